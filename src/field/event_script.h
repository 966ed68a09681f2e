// EventScript: the running event script of the field. It takes the script
// text of the map object whose event starts, expands the built-in macros in
// it once (user event files, the fall through the floor, the facility
// templates and the treasure triggers), and hands the interpreter one line
// at a time with its bracketed placeholders already replaced by the current
// values. It also carries what the script language keeps across lines (the
// Div stack of branch selectors, the For stack of open loops, the variables
// X0 to X3, a pending scripted battle) and the values the menus, windows and
// field actions leave for the script to read back (who uses what on whom,
// the chosen member, item, job, number or word, the arguments of the last
// treasure trigger).
//
// The work is split by responsibility: event_script.cpp (the reader),
// event_script_placeholders.cpp, event_script_macros.cpp,
// event_script_triggers.cpp, event_script_facilities.cpp (inn, shops,
// throne room, churches, job change) and event_script_offices.cpp (tavern,
// register office, deposit office).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "field/for_state.h"
#include "shell/text_string.h"

class MapObject;
class PlayerParty;

class EventScript {
 public:
  static constexpr int kVariableCount = 4;
  // "[F0]" to "[F6]": the loops whose counters the placeholders show.
  static constexpr int kLoopKeys = 7;
  static constexpr int kTriggerArgCount = 5;
  static constexpr size_t kTriggerArgMax = 23;
  static constexpr size_t kInputWordMax = 11;
  // The user and target placeholders serve PC ids 0 to 15 only.
  static constexpr int kPlaceholderPCs = 16;
  // The bag slot a bad item selection is corrected to: one past the 8 slots.
  static constexpr int kNoBagSlot = 8;
  // The most the bank holds: a deposit must keep the balance below 9990000.
  static constexpr int kBankMax = 9989999;
  // Bounds on data-driven loops; well-formed scripts stay far below them.
  // Named placeholder passes for one line (each nesting level takes one):
  static constexpr int kMaxNamedPasses = 64;
  // A line that grows past this while being substituted is given up:
  static constexpr size_t kMaxLineBytes = 65536;
  // User event files spliced into one event text at one (re)load:
  static constexpr int kMaxSplices = 64;
  static constexpr size_t kMaxUserEventName = 64;
  static constexpr char kUserEventFolder[] = "GameData/System/UserEvent/";
  static constexpr char kTrgEventPath[] = "GameData/Map/TrgEvent.txt";
  // Messages of the expansion.
  static constexpr char kMissingFileText[] = "ファイルが見つかりませんでした";
  static constexpr char kBadFileNameText[] = "ユーザーイベントのファイル名が不正です：";
  static constexpr char kTooManySplicesText[] =
      "ユーザーイベントの埋め込みが多すぎます（ファイルが自分自身を埋め込んでいませんか）";
  static constexpr char kEndlessLineText[] = "置き換えが終わらない行があります：";

  // Keeps the party (not owned); no event runs. Builds the skill and item
  // tables if they do not exist yet.
  explicit EventScript(PlayerParty* party);
  ~EventScript();
  EventScript(const EventScript&) = delete;
  EventScript& operator=(const EventScript&) = delete;

  // --- the reader (event_script.cpp) -----------------------------------------
  // Runs the object's event (not owned; it must outlive the run): reload,
  // then the begin type is kept and the line counter set to firstLine while
  // the reading starts at the text's first line whatever firstLine is (only
  // "Throw" passes a firstLine other than 0).
  void start(MapObject* object, int beginType, int firstLine);
  // Back to the top of the event object's text: message flag off, skip-step
  // flag on, line counter 0, the text copied anew from the object and its
  // macros expanded. Stacks, variables and selections stay.
  void reload();
  // The next line with its placeholders replaced; "" when no event runs
  // (the counter then stays) and past the end of the text.
  std::string nextLine();
  // True when no event runs or every line of the text has been read (the
  // next line would be one of the empty lines past its end).
  bool isTextEnd() const { return !eventObject_ || reader_.isEnd(); }
  // The line counter becomes n and the next line read is line n + 1 (past
  // the end of the text: empty lines).
  void gotoLine(int n);
  // A new innermost loop whose line is the current line counter.
  void pushFor(int start, int end, int step);
  // "Next": the innermost loop steps; while it goes on the next line read is
  // the one after its "For" line, else it is closed. Nothing when no loop is
  // open.
  void next();
  // No event; the Div stack and the For stack emptied.
  void stop();

  // --- placeholders (event_script_placeholders.cpp) --------------------------
  // One step of the substitution: a named pass while the last one changed
  // something, then the "[=" forms one at a time (last first), then the "[?"
  // forms. True when it did something that may call for another step; false
  // at once when the line holds no real "[" (one that is not the second byte
  // of a two-byte character).
  bool substitute(std::string& line);
  // Evaluates the last "[=" form (decimal) or "[?" form (full-width) of the
  // line and replaces every occurrence of it; false when there is none or it
  // has no closing bracket.
  bool replaceExpr(std::string& line);
  bool replaceExprWide(std::string& line);
  // The argument of the first "[" + name + ":" ... "]" in the text (up to the
  // next "]"); false when there is no such tag or no "]" after it.
  static bool getTagArg(std::string_view text, std::string_view name, std::string& out);
  // The whole substitution nextLine does: the previous line cleared, then
  // substitute until it is done. A line that is still changing after
  // kMaxNamedPasses named passes, or grows past kMaxLineBytes (a value that
  // holds its own key), is given up with an error box and left as it stands.
  void substituteLine(std::string& line);

  // --- macros (event_script_macros.cpp) ----------------------------------------
  // Every macro of the text, once: user event files (again while one was
  // spliced, at most kMaxSplices times), then the fall through the floor,
  // the facility templates and the treasure triggers.
  void expandMacros();
  // parseMacroCall over the text.
  int parseMacro(std::string& out, std::string_view keyword);
  // The last "[" + keyword call of the text: its argument text appended to
  // out with every blank and comma turned into a line break, every identical
  // call replaced by "[" + keyword + "]"; returns the number of separators.
  // -1 when the text holds no "[" + keyword; 0 (nothing replaced) when the
  // call has no closing bracket.
  static int parseMacroCall(std::string& text, std::string& out, std::string_view keyword);
  // The first "[" + keyword + " " call (up to the first "]"): its argument
  // and a line break appended to out, the call left as "[" + keyword + "]".
  // 1, or 0 when there is none.
  int parseFirstMacro(std::string& out, std::string_view keyword);
  // Splices the first "[EventFile name]" call: the lines of
  // GameData/System/UserEvent/<name> up to its first empty line. A missing
  // file (named in the box), or a name that is not one plain file name, is
  // reported in an error box and the call removed. True when a call was
  // found, spliced or not.
  bool expandEventFile();
  // Removes the first "[EventFile]" left by a call whose file was not
  // spliced; with it the line, when the call stood alone on it.
  void dropSpliceCall();
  // "[FallDown map,x,y]" (an empty argument: the party's current map, x or
  // y): the party vanishes into the floor and reappears on the map.
  void expandFallDown();

  // --- facility templates (event_script_facilities.cpp, _offices.cpp) ---------
  void expandInn3();
  // Both shops offer every item id the call lists, in one shop list and one
  // dialogue.
  void expandShop3I();
  void expandShop3W();
  void expandThroneRoom();
  void expandPub();
  void expandResister();
  void expandCloak3();
  void expandChurch3();
  void expandChurch4();
  void expandChangeJob3();

  // --- treasure triggers (event_script_triggers.cpp) --------------------------
  // "[TrgItem o i c k t]", "[TrgMonster ...]", "[TrgText ...]" in that order:
  // object id, treasure index, content id, container kind, content kind.
  void expandTriggers();
  void expandTrgItem();
  void expandTrgMonster();
  void expandTrgText();

  // --- state ---------------------------------------------------------------------
  PlayerParty* getParty() const { return party_; }
  MapObject* getEventObject() const { return eventObject_; }
  // The running event goes on on another object that holds the same text
  // (the field's copy, when a map change takes the original away); the
  // reading is not disturbed. Nothing when no event runs.
  void setEventObject(MapObject* object) {
    if (eventObject_) eventObject_ = object;
  }
  int getBeginType() const { return beginType_; }
  int getLineNumber() const { return lineCounter_; }
  bool isMessageShown() const { return messageShown_; }
  void setMessageShown(bool on) { messageShown_ = on; }
  bool isSkipStepEvent() const { return skipStepEvent_; }
  void setSkipStepEvent(bool on) { skipStepEvent_ = on; }
  // The event's text after macro expansion.
  const std::string& getText() const { return text_; }
  // Where line n of the expanded text stands in the text as written, for a
  // person: "n行目", or the line (or lines) of the macros whose expansion
  // holds it; 0 and below: the expansion itself.
  std::string describeLine(int n) const;
  std::vector<int>& getDivStack() { return divStack_; }
  const std::vector<int>& getDivStack() const { return divStack_; }
  // Open loops; depth 0 is the outermost. Null outside the stack.
  int getForDepth() const { return static_cast<int>(forStack_.size()); }
  const ForState* getFor(int depth) const;
  // Variables X0 to X3; an index outside is ignored (0 when read).
  void setX(int index, int value);
  int getX(int index) const;
  int getEventBattleId() const { return eventBattleId_; }
  void setEventBattleId(int row) { eventBattleId_ = row; }
  bool isFightDiv() const { return fightDiv_; }
  void setFightDiv(bool on) { fightDiv_ = on; }

  // The selections the menus and windows leave (plain stores).
  int getUserID() const { return userId_; }
  void setUserID(int pcId) { userId_ = pcId; }
  int getTargetItemID() const { return targetItem_; }
  // A new target item forgets the bag slot a sell list chose.
  void setTargetItemID(int itemId) {
    targetItem_ = itemId;
    targetItemSlot_ = -1;
  }
  // The bag slot of the target item where a menu chose it (the shop's sell
  // list, the item menu's use), and the PC id whose bag it is (-1: none).
  // "DelItem" of that item from that character takes this slot, so the sale
  // or the use takes the item the player chose and not another of its kind
  // (one equipped, say). Kept until used, until the target item changes or
  // until the script ends.
  int getTargetItemSlot() const { return targetItemSlot_; }
  int getTargetItemOwner() const { return targetItemOwner_; }
  void setTargetItemSlot(int slot, int ownerPcId) {
    targetItemSlot_ = slot;
    targetItemOwner_ = ownerPcId;
  }
  int getSkillID() const { return skillId_; }
  void setSkillID(int skillId) { skillId_ = skillId; }
  int getTargetPCID() const { return targetId_; }
  void setTargetPCID(int pcId) { targetId_ = pcId; }
  int getHowPoint() const { return price_; }
  void setHowPoint(int price) { price_ = price; }
  int getWhere() const { return where_; }
  void setWhere(int where) { where_ = where; }
  int getSelectMember() const { return selectMember_; }
  void setSelectMember(int pcId) { selectMember_ = pcId; }
  int getSelectItem() const { return selectItemSlot_; }
  void setSelectItem(int slot) { selectItemSlot_ = slot; }
  int getSelectItemPCID() const { return selectItemOwner_; }
  void setSelectItemPCID(int pcId) { selectItemOwner_ = pcId; }
  int getInputNumber() const { return inputNumber_; }
  void setInputNumber(int number) { inputNumber_ = number; }
  const std::string& getInputWord() const { return inputWord_; }
  // Kept to kInputWordMax bytes, never cut inside a two-byte character.
  void setInputWord(std::string_view word);
  // What "[SelectDiv]" shows; nothing in the scripts sets it, the field may
  // store the last "DivSelect" answer here.
  int getSelectDiv() const { return selectDiv_; }
  void setSelectDiv(int value) { selectDiv_ = value; }
  int getSelectJobID() const { return selectJob_; }
  void setSelectJobID(int job) { selectJob_ = job; }
  int getSelectCloakItem() const { return selectCloakSlot_; }
  void setSelectCloakItem(int place) { selectCloakSlot_ = place; }
  // Argument 0 to 4 of the last treasure trigger; "" outside.
  std::string getTriggerArg(int index) const;
  // The text last produced for "[SkillUseMsg]".
  const std::string& getSkillUseMsg() const { return skillUseMsg_; }

 private:
  // The ordered table of named placeholders (event_script_placeholders.cpp).
  struct Placeholders;

  // One named pass: every key of the table, in order, everywhere in the line.
  void namedPass(std::string& line);
  // A template that takes arguments: for each of the first n argument lines
  // of its call (n the separator count), build(line) replaces the first
  // "[" + keyword + "]" left in the text.
  template <class Build>
  void expandEach(std::string_view keyword, Build build);
  // A template without arguments: its text replaces the first placeholder.
  void expandBare(std::string_view keyword, std::string_view generated);
  // The shops: one shop list of every listed id, then the dialogue.
  void expandShop(std::string_view keyword, std::string_view dialogue);
  // The five trigger arguments of a call; false when the text holds no call
  // of the keyword or the call has no separator.
  bool parseTrigger(std::string_view keyword);

  PlayerParty* party_;
  MapObject* eventObject_ = nullptr;
  int beginType_ = 0;
  int lineCounter_ = 0;
  bool messageShown_ = false;
  bool skipStepEvent_ = false;
  std::string text_;
  std::string written_;  // the text before macro expansion
  std::string line_;
  std::string prevLine_;
  String reader_;
  std::vector<int> divStack_;
  std::array<int, kVariableCount> x_{};
  std::vector<std::unique_ptr<ForState>> forStack_;
  int eventBattleId_ = -1;
  bool fightDiv_ = false;
  int userId_ = 0;
  int targetItem_ = 0;
  int targetItemSlot_ = -1;
  int targetItemOwner_ = -1;
  int skillId_ = 0;
  int targetId_ = 0;
  int price_ = 0;
  int where_ = 0;
  int selectMember_ = 0;
  int selectItemSlot_ = 0;
  int selectItemOwner_ = 0;
  int inputNumber_ = 0;
  std::string inputWord_;
  int selectDiv_ = 0;
  int selectJob_ = 0;
  int selectCloakSlot_ = 0;
  std::array<std::string, kTriggerArgCount> triggerArgs_;
  std::string skillUseMsg_;
};
