// BattleCommands: the battle's command set. Once per round it takes the
// party's orders: for each member outside the carriage who can act, in party
// order, the player picks a command in the main window and, where the command
// needs them, a spell or an item and a target (a monster group or a member);
// the party as a whole can also flee or change who fights. Each finished
// choice goes into the member's Character record (command, skill id or bag
// slot, target as a combatant index), where the battle reads it at the
// member's turn. After a victory the same set serves the yes/no choice, the
// choice of who throws an item away and of which item, and the result window.
//
// The battle calls runActCmd once per frame and reads its code: 0 going on,
// 1 the round's orders are complete (or, after a victory, the codes of the
// after-battle states below). Combatant index: the members outside the
// carriage are 0 to n - 1 in party order; monster group g is n + g.
//
// battle_commands.cpp holds the set itself (windows, states, the round's
// order of members, the main window, the hand-over, the carriage swap);
// battle_commands_handlers.cpp the handlers of the target, spell, item,
// use/equip, replacement and after-battle windows.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "menus/aggregate_command.h"

class Item;
class MonsterParty;
class PC;
class PlayerParty;
class SkillList;
class SortPartyCmd;

class BattleCommands : public AggregateCommand {
 public:
  // Window slots.
  enum Slot {
    kMainWindow = 0,
    kStatusWindow = 1,
    kMonsterWindow = 2,
    kMemberWindow = 3,
    kSpellWindow = 4,
    kItemWindow = 5,
    kResultWindow = 6,
    kUseEquipWindow = 7,
    kReplaceWindow = 8,
    kYesNoWindow = 9,
    kDiscardItemWindow = 10,
    kSlotCount = 11,
  };
  // The after-battle state in which window 3 chooses who throws an item away.
  static constexpr int kDiscardMemberState = 51;

  // Items of the main window; kEquip is the main command of "そうび".
  enum MainItem {
    kFight = 0,
    kSpell = 1,
    kTactics = 2,
    kReplace = 3,
    kFlee = 4,
    kDefend = 5,
    kItem = 6,
    kEquip = 7,
  };
  // The command of a member who does nothing this round.
  static constexpr int kNoAction = -4;
  // The input mode of the internal settings in which every round opens with
  // the party menu.
  static constexpr int kPartyMenuMode = 4;

  // Result codes of runActCmd.
  static constexpr int kGoingOn = 0;
  static constexpr int kOrdersComplete = 1;
  static constexpr int kYes = 101;
  static constexpr int kNo = 102;
  static constexpr int kMemberChosen = 1;
  static constexpr int kCancelled = -1;
  static constexpr int kMayNotDiscard = 101;
  static constexpr int kMayDiscard = 102;
  static constexpr int kResultClosed = 1;

  static constexpr char kTacticsRefused[] = "さくせんはたてられない！";
  static constexpr char kNoItemsTail[] = "は　どうぐを　もっていない。";
  static constexpr char kCannotUseFormat[] = "%Sは　%Sを";
  static constexpr char kCannotUse[] = "つかえない。";
  static constexpr char kShortOfHp[] = "しかし　ＨＰが　たりない！";
  static constexpr char kShortOfMp[] = "しかし　ＭＰが　たりない！";
  static constexpr char kShortOfGold[] = "しかし　おかねが　たりない！";
  static constexpr char kJumpedOutTail[] = "が　ばしゃから　とびだした！";
  static constexpr char kPartyMenuTitle[] = "＃＃＃＃＃";
  static constexpr char kBadMainChoice[] = "BattleCommands::cmdMainCmdでありえない選択がされました。";

  // Builds the 11 windows over the battle's monster party (kept by address,
  // so the monster window always reads the party the set was given) and the
  // party behind gParty, which must be set. The message window takes the
  // battle layout; the main window's handler is installed.
  explicit BattleCommands(MonsterParty& monsters);
  ~BattleCommands() override;

  // --- called by the battle ---------------------------------------------------
  // At every battle start: the message window opened, windows 9 and 10
  // hidden, window 3 put back in place with its "→", the status strip and
  // the monster list opened, a round prepared (startTurn, its result
  // ignored), and the message window made current (showMsg).
  void open() override;
  // Nothing.
  void close() override;
  // The current state's handler, once per frame; its code (see above).
  int runActCmd() override;
  // Makes a state current: the base set's act, then the state's own set-up
  // and handler (-1 message, 0 main, 2 monsters, 3 members, 4 spells, 5 bag,
  // 6 result, 7 use/equip, 8 replacement, 9 yes/no, 10 discard bag, 51
  // discard member). Any other state keeps the handler it had.
  void setActCmd(int state) override;
  // Prepares the command input of a round: carriage members come out when
  // every fighter is down, the escape choice is cleared, every fighter's
  // action record, defend flag and third turn flag are reset, and the first
  // member who can act (the party menu in input mode 4) gets the menu. True
  // when a menu waits for input; false (message window current) when nobody
  // can be given a command.
  bool startTurn();
  // The message window current and the message view on.
  void showMsg();
  // Living carriage members take the places of the fighters, each announced
  // with its name + "が　ばしゃから　とびだした！"; then a key is waited for,
  // the message window closed and the status strip rebuilt.
  void swapCarriage();
  // The after-battle states: yes/no (9), who throws something away (51,
  // window 3 moved to 320, 96 without "→"), which item (10, the bag of the
  // member at the member index) and the result window (6).
  void selectYesNo();
  void selectDiscardMember();
  void selectDiscardItem();
  void showResult();
  int getMemberIndex() const { return memberIndex_; }
  int getItemIndex() const { return itemIndex_; }
  // The status strip redrawn into its image / rebuilt at its new size; the
  // monster list rebuilt.
  void redrawStatus();
  void rebuildStatus();
  void rebuildMonsSel();
  // What the status strip shows of the party now: its title and its rows.
  std::string statusText();
  // The status strip redrawn at once, when it is on screen (a turn's
  // script changed a member between its messages).
  void showStatus();

  // --- the set's state (also what its handlers use) -----------------------------
  // The party's member at the member index; null when the index names none.
  PC* getCurrentMember() const;
  void setMemberIndex(int index) { memberIndex_ = index; }
  void setMainCmd(int command) { mainCmd_ = command; }
  void setItemIndex(int index) { itemIndex_ = index; }
  void setTargetIndex(int target) { target_ = target; }
  int getMainCmd() const { return mainCmd_; }
  int getTargetIndex() const { return target_; }
  // Main command, item index and target back to 0, the main window filled
  // for the member at the member index (the party menu at -1) and opened.
  void beginMemberCmd();
  // Stores the current member's choice in its record and moves on to the
  // next member who can act: 0 with that member's menu open, 1 (message
  // window current) when the round's orders are complete.
  int finishMemberCmd();
  // On: the message window shown, the main and monster windows hidden. Off:
  // the reverse. The status strip is shown and the result, member, bag,
  // use/equip and spell windows hidden either way.
  void setMsgView(bool on);

 private:
  using Handler = int (BattleCommands::*)();

  PlayerParty& party() const;
  MetaCmd& window(int slot);
  SortPartyCmd& replaceWindow();
  int membersOutside() const;
  void setUpWindows();
  // A slot's window named and given its kind.
  MetaCmd& kindWindow(int slot, std::string_view name, std::string_view kind);
  // Position; width and height in cells (0: from the kind or the items);
  // columns (kColumnsNotSet: the window keeps its one column) with the x of
  // each in cells; items per page (0: no paging).
  static constexpr int kColumnsNotSet = 0;
  static void layOut(MetaCmd& w, int x, int y, int width, int height, int columns,
                     std::initializer_list<int> columnX, int pageSize = 0);

  // --- the round's order of members (battle_commands.cpp) -----------------------
  // Moves the member index to the next member outside who can act
  // (Character::canAct gives the others their own command), or to the
  // number of members outside.
  void nextMember();
  // The cancel key in a member's menu: back to the previous member who can
  // take a command (those passed over get no action this round), or the
  // round's input starts over. Returns the handler's code.
  int prevMember();
  // The extra key: every member before the current one does nothing this
  // round, and the party menu follows.
  void backToPartyMenu();
  // The menu of the member at the member index (0), or, when the index is
  // past the members outside, the end of the orders (1).
  int enterMemberMenu();
  void openMemberMenu();
  void refreshMainCmd();
  void storeMemberCmd();

  // --- handlers -----------------------------------------------------------------
  int cmdMsg();
  int cmdMainCmd();
  int cmdMonsSel();      // battle_commands_handlers.cpp from here on
  int cmdMemberSel();
  int cmdSkill();
  int cmdItem();
  int cmdUseEquip();
  int cmdReplaceMember();
  int cmdYesNo();
  int cmdDiscardMember();
  int cmdDiscardItem();
  int cmdResult();

  // --- handler helpers (battle_commands_handlers.cpp) ---------------------------
  // Back to the current member's main window: 0.
  int backToMainCmd();
  // The spell window bound to the member's skills, on the page and place of
  // the member's last spell as far as the cursor memory setting keeps them.
  void openSpellWindow();
  // Where a chosen spell or item goes by its target kind: the foes' kinds
  // alike from every window; the own side's by the window the choice came
  // from (the spell window, the bag, or "つかう").
  enum class Route { Spell, Item, UsedItem };
  int routeTarget(int targetType, Route route);
  // The member's right to use the item, then its use in battle: an item
  // that has none there finishes with target 0; others go by routeTarget.
  int useItem(const PC& pc, const Item& item, Route route);
  // Whether the member may use the item; when not, the refusal is shown and
  // a key waited for.
  bool checkUseRight(const PC& pc, const Item& item);
  // The message window opened, the text typed, a key pressed in a later
  // update waited for, the window closed.
  void explain(std::string_view text);
  // Ends a replacement: the members picked fight in the order picked, the
  // others ride in the carriage in their old order; then the first fighter
  // who can act gets the menu (0), or the orders are complete (1).
  int applyReplace();

  MonsterParty* monsters_;
  Handler handler_;
  int memberIndex_ = -1;
  int mainCmd_ = 0;
  int itemIndex_ = 0;
  int target_ = 0;
  // The "%Sは　%Sを" text of the last refusal.
  std::string text_;
  SkillList* skills_;
  SortPartyCmd* replace_ = nullptr;
};
