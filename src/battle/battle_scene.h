// BattleScene: the battle. One object, built once at start-up with the party
// and the field's event script and reused for every battle of the run. A
// battle starts in game mode 101 and runs as a chain of phases, each a game
// mode from 107 to 134 whose handler setMode installs and the main loop calls
// once per frame (Draw, runPhase, present). It ends by setting a field mode:
// 141 (walk on), 142 (party wiped), 143 (back into the interrupted script) or
// 133 (warped out by the battle-action script).
//
// The scene owns the monsters of the battle and the battle menus with their
// message window; it keeps the combatant table (the members outside the
// carriage in party order, then every monster in monster-party order; a
// combatant number is an index into it), the turn order, and the
// battle-action script each turn writes and then plays.
//
// The work is split by phase family: battle_scene.cpp (the object, start,
// end, the phase switch, drawing), battle_round.cpp (107, 111-114),
// battle_turn.cpp (115: one combatant's turn), battle_ticks.cpp (the
// end-of-action ticks), battle_spoils.cpp (121-127, 131, 132, 134),
// battle_script.cpp (playback, branches, the word filler, members leaving),
// battle_script_commands.cpp (the commands of the battle-action script) and
// battle_frame.cpp (what the main loop runs in the battle's modes). The
// script's messages, waits, effects and sounds go to a BattleOutput.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/battle_output.h"

class BattleCommands;
class Character;
class DamageSource;
class EncountPattern;
class EventScript;
class MonsterParty;
class MsgCmd;
class PC;
class PlayerParty;

class BattleScene {
 public:
  // Four members outside the carriage and eight monsters at most.
  static constexpr int kMaxCombatants = 12;

  // The game modes of a battle.
  enum Mode : int {
    kStart = 101,
    kRoundStart = 107,
    kInputCommand = 111,
    kMonsterSelect = 112,
    kRunAway = 113,
    kDecideOrder = 114,
    kAction = 115,
    kVictory = 121,
    kTreasure = 122,
    kSelectDiscarder = 123,
    kWaitDiscarder = 124,
    kDiscardItem = 125,
    kTakeTreasure = 126,
    kSpoils = 127,
    kAnnihilated = 131,
    kEscaped = 132,
    kWarpOut = 133,
    kCloseBattle = 134,
    kWalkOn = 141,
    kWipedOut = 142,
    kBackToScript = 143,
  };
  // Outcomes of endBattle, pushed on the event script's Div stack after a
  // "FightDiv" battle.
  enum Outcome : int { kWon = 1, kWiped = 2, kFled = 3 };
  // Battle commands the scene reads (Character::getBattleCmd).
  static constexpr int kCmdRun = 4;
  static constexpr int kCmdDefend = 5;
  static constexpr int kCmdItem = 6;
  static constexpr int kCmdNoAction = -4;

  // A battle-action script line split into its first five words.
  using Words = std::array<std::string, 5>;
  // Called with every script handed to playback (the turn's script and
  // each nested "Reflect" text), before it plays.
  using ScriptObserver = std::function<void(const std::string&)>;

  // Builds the monster party and the battle menus over it (the menus need
  // the party pointers set). Keeps both references; no battle runs.
  BattleScene(PlayerParty& party, EventScript& eventScript);
  ~BattleScene();
  BattleScene(const BattleScene&) = delete;
  BattleScene& operator=(const BattleScene&) = delete;

  // --- start, phases, end (battle_scene.cpp) -----------------------------------
  // A random battle with the monsters of the encounter pattern at this time
  // of day: the debug console cleared, the battle music, the start
  // transition, the monsters, the menus opened, the appearance text added to
  // the message window, the combatant table. The monsters are chosen before
  // the music and the transition: false, with nothing started, when the
  // pattern leaves no monster to fight (an author's slip, named in a box).
  bool startRandomBattle(const EncountPattern& pattern, bool spellsSealed, bool teleportAllowed);
  // The scripted battle of the event script's pending battle id (a battle
  // that can never be escaped); the debug console is left alone. False, as
  // above, when its row leaves no monster to fight.
  bool startEventBattle(bool spellsSealed, bool teleportAllowed);
  // A battle that could not start: no music, no outcome, no pending scripted
  // battle; the party walks on (or its script goes on) from the next frame.
  // The lines of a scripted battle's outcomes are skipped: the block of a
  // "FightDiv", the rest of the block a "Fight" stands in.
  void cancelStart();
  // The rest of mode 101's frame after a start: the message window current,
  // the scene drawn (which types the appearance text), the frame presented,
  // a key waited for, then mode 107 (or, when no monster could be made, the
  // victory at once, so no menu waits on an empty monster list).
  void announce();
  // Stores the mode in the party and installs the handler of a battle
  // phase; modes 123, 124, 125 and 134 also put up their window each time.
  // Any other mode (133 included) keeps the handler it had.
  void setMode(int mode);
  // The current phase's handler, once (nothing before the first setMode).
  void runPhase();
  // The view black, the living monsters, the battle windows.
  void Draw();
  // The members outside the carriage, then every monster.
  void setCombatants();
  // The monsters emptied, the members' battle conditions cleared, the
  // pending scripted battle cleared; after a "FightDiv" battle the outcome
  // is pushed on the event script's Div stack and the flag cleared.
  void endBattle(int outcome);
  // The battle was started by the event script's "FightDiv": its outcome
  // goes back to the script.
  bool isFightDiv() const;

  BattleCommands& getBattleCommands() { return *commands_; }
  MonsterParty& getMonsterParty() { return *monsters_; }
  PlayerParty& getParty() { return *party_; }
  int getActorIndex() const { return actorIndex_; }
  void setActorIndex(int index) { actorIndex_ = index; }
  // The combatant number whose turn it is; -1 when the turn order has no
  // such entry or it names a combatant the table no longer holds.
  int getActor() const;
  // One actor on; whether it is still within the combatants.
  bool nextActor();
  int getCombatantCount() const { return combatantCount_; }
  void setCombatantCount(int count);
  // Null outside the table.
  Character* getCombatant(int number) const;
  // The combatant number at a place of the turn order; -1 outside.
  int getTurnOrder(int place) const;
  void redrawStatus();
  bool isSpellsSealed() const { return spellsSealed_; }
  bool isTeleportAllowed() const { return teleportAllowed_; }
  // 0 a random battle, 1 a scripted one.
  int getBattleKind() const { return battleKind_; }
  // The script of the current turn as written so far.
  const std::string& getScript() const { return script_; }
  void setScriptObserver(ScriptObserver observer) { observer_ = std::move(observer); }
  // Where the scripts' messages, waits, effects and sounds go; null puts
  // back the scene's own screen output.
  void setOutput(BattleOutput* output) { output_ = output ? output : &screenOutput_; }
  BattleOutput& getOutput() { return *output_; }
  // The item of the treasure chest offered after the victory; -1 none.
  int getTreasureItem() const { return treasureItem_; }

  // --- a round (battle_round.cpp) ------------------------------------------------
  void roundStart();     // 107
  void inputCommand();   // 111
  void monsterSelect();  // 112
  void runAway();        // 113
  void decideOrder();    // 114
  // The turn order by falling speed; equal speeds keep the table order.
  void sortOrder();

  // --- one combatant's turn (battle_turn.cpp) ------------------------------------
  void action();  // 115
  bool checkBeforeAct();
  bool checkDefend();
  bool checkSeal();
  bool runCommand();
  bool retargetEnemy(int user);
  bool retargetGroup(int user);
  // One use of ds over the targets first to end - 1 (end -1: first alone),
  // written to out (null: the turn's script); the nested uses it makes (the
  // plain attack first, a reflection, the additional effect) write to the
  // same text.
  void useOn(DamageSource& ds, int user, int first, int end, std::string* out = nullptr);
  void escapeAction(int user);
  bool checkEnd();
  void nextTurn();

  // --- end-of-action ticks (battle_ticks.cpp) -------------------------------------
  void endAct();
  void tickConditions();
  void tickBuffs();

  // --- victory, spoils, defeat, flight (battle_spoils.cpp) -----------------------
  void victory();          // 121
  void treasure();         // 122
  void selectDiscarder();  // 123
  void waitDiscarder();    // 124
  void discardItem();      // 125
  void takeTreasure();     // 126
  void spoils();           // 127
  void annihilated();      // 131
  void escaped();          // 132
  void closeBattle();      // 134
  void defeatMessage();
  void getGold();
  void levelUpAll();
  void levelUp(PC& member);

  // --- the battle-action script (battle_script.cpp) ------------------------------
  // How a played script ends: as written, or as a turn's script, whose last
  // line is the turn's own closing "WaitKey": that wait is left out when the
  // turn has shown nothing (a fallen actor, a member idle after a failed
  // flight), so no key is waited for under an empty message window.
  enum class ScriptEnd { AsWritten, TurnWait };
  // Plays the text line by line up to its end or its first empty line, then
  // marks the status window for redrawing. Blocking: messages, waits and
  // screen effects run their own frames. Members a line exiled leave the
  // party when the outermost playback ends (see applyExiles).
  void playScript(std::string script, ScriptEnd ending = ScriptEnd::AsWritten);
  // The first five words of a line: split at ASCII blanks, commas and line
  // ends, double quotes dropped, tabs deleted from the first word.
  static Words splitWords(std::string_view line);
  // Whether the line lies in a branch not taken; keeps the Div stack.
  static bool isSkipLine(const Words& words, std::vector<int>& divStack);
  // "[TargetName]", "[UserName]", "[tarID]", "[NoDmgWord]", "[NoDmgMsg]".
  void replaceWord(std::string& text, int user, int target) const;
  static void catScript(std::string& script, std::string_view a, std::string_view b = {},
                        std::string_view c = {}, std::string_view d = {});
  static void addScriptLine(std::string& script, std::string_view a, std::string_view b = {},
                            std::string_view c = {}, std::string_view d = {});
  void addActText(std::string_view a, std::string_view b = {}, std::string_view c = {},
                  std::string_view d = {});
  void addActLine(std::string_view a, std::string_view b = {}, std::string_view c = {},
                  std::string_view d = {});
  const std::vector<int>& getDivStack() const { return divStack_; }

 private:
  using Handler = void (BattleScene::*)();
  using Command = void (BattleScene::*)(const Words&);
  struct CommandRow;
  struct ParamRow;

  MsgCmd& msg() const;
  int membersOutside() const;
  void startEffect();
  // After a warp out of the battle: the clean-up of endBattle without an
  // outcome.
  void leaveByWarp();
  // The actor's character; null when there is none.
  Character* actor() const;
  // The used-up test of an item after a command's use.
  void checkItemUsedUp(int user);
  // Whether a line of the script being played exiled that member.
  bool isExiled(int number) const;
  // The members exiled during a playback leave the party now: the combatant
  // table is rebuilt and the turn order is carried over to the new numbers,
  // so that every remaining combatant keeps its one turn of the round.
  void applyExiles();
  // The barrier checks of one target of useOn.
  bool blockedByBarrier(DamageSource& ds, Character& target, int user, int i, std::string& out);

  // The battle-action script's commands (battle_script_commands.cpp).
  static const CommandRow* findCommand(std::string_view word);
  static const ParamRow* findParam(std::string_view word, int& kind);
  void runCommandLine(const Words& words);
  // Runs one line and, when it changed what the status strip shows, draws
  // the strip at once.
  void runLineShowingStatus(const Words& words);
  // Every member's short status text brought up to date.
  void refreshStatusLabels();
  void runParamLine(const ParamRow& row, int kind, const Words& words);
  // Reading argument words: a combatant number (d), an actor word ("-1" the
  // actor, else e); null with an error box when it names no combatant, and
  // null without one for a member exiled earlier in the playback.
  Character* combatantArg(const Words& words, int index, int* number = nullptr);
  Character* actorArg(const Words& words, int index, int* number = nullptr);
  PC* memberArg(const Words& words, int index);
  // A defeated monster's spoils (flags bit 0 experience, bit 1 gold) and its
  // defeat count.
  void giveSpoils(Character& monster, int monsterIndex, int flags);
  void outOfRange(std::string_view word, int value) const;
  // A kind of a table of count rows, or -1 for none; another value shows
  // the error box.
  bool kindOrNoneArg(std::string_view word, int kind, int count) const;

  void cmdVoid(const Words&);
  void cmdIf(const Words&);
  void cmdMsg(const Words&);
  void cmdDeadMsg(const Words&);
  void cmdAliveMsg(const Words&);
  void cmdHitSound(const Words&);
  void cmdCriticalSound(const Words&);
  void cmdDamageAction(const Words&);
  void cmdBlink(const Words&);
  void cmdTakeBackSound(const Words&);
  void cmdSpellEffect(const Words&);
  void cmdWaitKey(const Words&);
  void cmdDamage(const Words&);
  void cmdMpDamage(const Words&);
  void cmdExile(const Words&);
  void cmdReflect(const Words&);
  void cmdHealHP(const Words&);
  void cmdHealMP(const Words&);
  void cmdDecHP(const Words&);
  void cmdDecMP(const Words&);
  void cmdRes(const Words&);
  void cmdDelItem(const Words&);
  void cmdDelItemLoc(const Words&);
  void cmdSleep(const Words&);
  void cmdParalysis(const Words&);
  void cmdPoison(const Words&);
  void cmdSeal(const Words&);
  void cmdPanic(const Words&);
  void cmdFog(const Words&);
  void cmdStun(const Words&);
  void cmdTrans(const Words&);
  void cmdCurse(const Words&);
  void cmdCurseToParam(const Words&);
  void cmdBarrior(const Words&);
  void cmdWakeup(const Words&);
  void cmdCureParalysis(const Words&);
  void cmdCurePoison(const Words&);
  void cmdCureSeal(const Words&);
  void cmdCureFog(const Words&);
  void cmdCurePanic(const Words&);
  void cmdCureTrans(const Words&);
  void cmdCureCurse(const Words&);
  void cmdDebarrior(const Words&);
  void cmdEscape(const Words&);
  void cmdAddExp(const Words&);
  void cmdAddGold(const Words&);
  void cmdDecGold(const Words&);

  PlayerParty* party_;
  EventScript* eventScript_;
  std::unique_ptr<MonsterParty> monsters_;
  std::unique_ptr<BattleCommands> commands_;
  std::vector<int> divStack_;
  Handler phaseHandler_ = nullptr;
  bool spellsSealed_ = false;
  bool teleportAllowed_ = false;
  int battleKind_ = 0;
  int combatantCount_ = 0;
  std::array<Character*, kMaxCombatants> combatants_{};
  std::array<int, kMaxCombatants> turnOrder_{};
  int actorIndex_ = 0;
  std::string script_;
  ScriptObserver observer_;
  BattleScreenOutput screenOutput_;
  BattleOutput* output_ = &screenOutput_;
  int treasureItem_ = -1;
  // Members exiled by the script being played, by combatant number.
  std::array<bool, kMaxCombatants> exiled_{};
  // Nesting of playbacks ("Reflect") and of uses (extra attacks,
  // reflections, sub-effects), each bounded so a self-feeding text ends.
  int playDepth_ = 0;
  int useDepth_ = 0;
};
