// FieldCommands: the window set of the field scene. Every menu of the field
// runs in it through one state machine: the command menu that the decide key
// opens while walking (talk, spells, status, items, equipment, search), the
// settings menu of the setup key, and every window an event script shows
// (yes/no, option lists, number and word entry, member and item choice, the
// shop, the tavern, the church, the deposit office, job change, discarding,
// the world map). The states are numbered like the 49 window slots; the field
// calls runActCmd once per frame while a menu is up and acts on the code it
// returns (0 nothing yet, -1 and 1 close the menu, 2 talk, 3 search, 4 cast
// the prepared spell, 6 use the prepared key, 8 use the prepared item,
// 101 to 107 the choice 1 to 7 of an event-script window).
//
// The work is split by responsibility: field_commands.cpp (construction,
// opening, the state table, messages, the main menu), field_commands_slots.cpp
// (what each window slot shows), field_commands_items.cpp (items and
// equipment), field_commands_spells.cpp (spells, status pages, party order),
// field_commands_shop.cpp, field_commands_facilities.cpp (tavern, church,
// deposit office, job change), field_commands_book.cpp (monster book and
// settings) and field_commands_script_windows.cpp (the event-script windows).
#pragma once

#include <string>
#include <string_view>

#include "data/item_box.h"
#include "menus/aggregate_command.h"

class EquipCmd;
class EventScript;
class Item;
class ItemList;
class PC;
class SkillList;
class SortPartyCmd;

class FieldCommands : public AggregateCommand {
 public:
  static constexpr int kSlots = 49;
  // Window slots (and the states answered by them).
  enum Slot {
    kMainCmd = 0,
    kStatusStrip = 1,
    kGoldWnd = 2,
    kInputNumber = 3,
    kInputWord = 4,
    kWhoUseSkill = 5,
    kSkill = 6,
    kStatusSub = 7,
    kStatusWho = 8,
    kDetailStatus = 9,
    kMidStatus = 10,
    kSortParty = 11,
    kReplaceParty = 12,
    kWhoUseItem = 13,
    kItemBox = 14,
    kHowItem = 15,
    kItemTo = 16,     // answered by kUseTo
    kItemWhere = 17,  // answered by kTeleport
    kGiveTo = 18,     // answered by kUseTo
    kWhoEquips = 19,
    kEquip = 20,
    kUseTo = 21,
    kTeleport = 22,
    kMemberSelect = 23,
    kItemSelect = 24,
    kItemCloak = 25,
    kDivSelect = 26,
    kYesNo = 27,
    kShopHow = 28,
    kShopList = 29,
    kShopWho = 30,
    kShopSellWho = 31,  // answered by kShopWho
    kShopSell = 32,
    kPubMenu = 33,
    kPubList = 34,
    kPubParty = 35,
    kDisItemWho = 36,
    kDisItemWhat = 37,
    kChurchMenu = 38,
    kChurchWho = 39,
    kChangeJobWho = 40,
    kJobWhat = 41,
    kMap = 42,
    kLiteMsg = 43,
    kSetup = 44,
    kMonsDicContents = 45,
    kMonsDicPage = 46,
    kSetupMemCmd = 47,
    kSetupMsgSpd = 48,
  };

  // runActCmd's result codes.
  static constexpr int kStay = 0;
  static constexpr int kMenuCancelled = -1;
  static constexpr int kMenuDone = 1;
  static constexpr int kTalk = 2;
  static constexpr int kSearch = 3;
  static constexpr int kSpellCast = 4;
  static constexpr int kKeyUsed = 6;
  static constexpr int kItemUsed = 8;
  // Choice n of an event-script window is kChoice + n - 1.
  static constexpr int kChoice = 101;

  // The option list holds at most this many options.
  static constexpr int kDivOptions = 8;
  // The shop list holds at most this many goods.
  static constexpr int kShopGoods = ItemBox::kCapacity;

  static constexpr char kBadState[] =
      "セットしようとしたコマンド【 i = %d 】は存在しません\nFieldCommands::setActCmd(int i)";
  static constexpr char kBadMainChoice[] = "FieldCommands::MainCmdでありえない選択がされました。";
  static constexpr char kBadItemChoice[] =
      "FieldCommands::cmdItemHow()で選択された値【%d】がよく分かりません";
  static constexpr char kBadStatusChoice[] =
      "FieldCommands::cmdStatusHow関数内でありえない選択がされました";
  static constexpr char kBadChurchService[] = "FieldCommands::cmdChurchWho()\nありえない選択肢";
  static constexpr char kNoItemDestination[] =
      "Error:テレポート先の登録が一件も無いのに【どうぐ】->【どこに？】が呼び出されました！";
  static constexpr char kNoSpellDestination[] =
      "Error:テレポート先の登録が一件も無いのに【じゅもん】->【どこに？】が呼び出されました！";
  static constexpr char kBadDivIndex[] = "AddDivSelectの番号【%d】は0から7までにしてください";

  // The 49 windows set up, the message window in the field layout; the
  // script (not owned) receives what the windows hand to event scripts and
  // must outlive the set. Nothing is current (act -2). Needs the party
  // pointers, the keyboard layout file and the monster parameter file.
  explicit FieldCommands(EventScript& script);
  ~FieldCommands() override;

  // --- the state machine (field_commands.cpp) ----------------------------------
  // The base part, then the state's preparation and handler. A state without
  // a handler (1, 2, 43, below -2 or above 48) is fatal. States 16, 17, 18
  // and 31 close their own plain slot again and run the base part once more
  // with the window that answers them (21, 22, 21, 30).
  void setActCmd(int state) override;
  // The current state's handler once; 0 when none is set.
  int runActCmd() override;
  // The windows, after the choice windows left on screen that the current
  // one covers for the most part or whose words it would cut have gone
  // (looked at where the script has placed the current window).
  void Draw() override;
  // The field menus: main choice, member, entry, second choice and target
  // become 0; the party strip and the gold window open, the message window
  // is put in front, the main command window opens; state 0.
  void open() override;
  // No state (base part only), every window closed.
  void close() override;
  // The message window opened with the text; the menu goes on in state next
  // (-2: the menu ends) once the player has read it. Returns 0.
  int showMsg(std::string_view text, int next);
  // The party member at the member index; null when there is none.
  PC* getUser() const;

  // --- hooks of the event-script commands ------------------------------------------
  // "ResetDivSelect": every option taken off the list, the count 0.
  void resetDivSelect();
  // "AddDivSelect": option index gets the text, is listed and counted. An
  // index outside 0 to 7 is refused with an error box and not counted.
  void addDivSelect(int index, std::string_view text);
  // "SexDivSelect": of options 0 (a man), 1 (a woman) and 2 (the third sex),
  // those the job does not take leave the list. The count stays, so each
  // option left answers as before and cancel still answers after the last.
  void keepDivSelectSexes(int job);
  // "SelectJob" for a character being registered: no member is changing
  // jobs, so the job window's answer 3 (the member's present job) is not
  // given, whatever member an earlier window chose.
  void forgetJobChangeMember() { target_ = -1; }
  // "ClearShopList": the shop list emptied.
  void clearShopList();
  // "AddShopList": the item joins the shop list; -1 (nothing added) when the
  // list holds 8 goods or there is no such item.
  int addShopList(int itemId);
  // "Church Menu3": type 4 lists all six church entries, any other type
  // takes the first two off the list.
  void setChurchMenu(int type);
  // "Church" with a service word: 1 cure poison, 2 revive, 3 remove curse.
  void setChurchService(int service) { entry_ = service; }

  // --- preparations of states (field_commands_slots.cpp, _script_windows.cpp) --------
  // "まものずかん" and "たびのきろく" of the status menu listed while the party
  // owns the monster book and the adventure note.
  void refreshStatusSub();
  // The option list's width: its longest listed label in characters + 3.
  void fitDivSelect();

  // --- the fields, as the handlers leave them --------------------------------------
  int getMainChoice() const { return mainChoice_; }
  int getMember() const { return member_; }
  int getEntry() const { return entry_; }
  int getSecondChoice() const { return secondChoice_; }
  int getTarget() const { return target_; }
  int getDestination() const { return destination_; }
  int getPreview() const { return preview_; }
  int getDivCount() const { return divCount_; }
  const ItemBox& getShopList() const { return shopList_; }
  const Item* getChosenItem() const { return chosenItem_; }
  EventScript& getScript() const { return script_; }

 private:
  using Handler = int (FieldCommands::*)();

  // The handler of a state; null for a state that has none.
  static Handler handlerOf(int state);
  // Closes the script choice windows left on screen that the current choice
  // window covers for half or more, or whose words it would cut.
  void closeOverlappedChoices();
  // The window that answers a state (21, 22, 21, 30 for 16, 17, 18, 31).
  static int answeringWindow(int state);
  // One input step of a slot's window.
  int selectIn(int slot);
  // The member of that index, or null.
  static PC* memberAt(int index);
  // The PC id of the member of that index; -1 when there is none.
  static int pcIdOf(int index);
  // The message window opened, the text appended, the message state made
  // current: the menu comes back to the state it was in.
  void printMsg(std::string_view text);
  // Whether the first effect parameter asks the player for a destination
  // (a teleport whose two lowest bits are both set).
  static bool choosesDestination(int effectKind, const std::string& param);

  // --- set-up of the window slots (field_commands_slots.cpp) ---------------------
  void setupSlots();
  void setupMenuSlots();
  void setupStatusSlots();
  void setupItemSlots();
  void setupScriptSlots();
  void setupFacilitySlots();
  void setupSpecialSlots();
  void setupBookAndSettingSlots();

  // --- state 6's preparation and the message and main states (field_commands.cpp) ---
  void restoreSkillPage();
  int cmdMsg();
  void closeForScript();
  int MainCmd();
  // The list beside the member window bound to the object, on its first page
  // and item, shown and redrawn; preview 0 (the first member).
  void showBeside(int slot, void* object);

  // --- items and equipment (field_commands_items.cpp) ------------------------------
  int cmdItemWho();
  int cmdItemWhat();
  int cmdItemHow();
  int useItem();
  int cmdItemTo();
  int cmdItemWhere();
  int cmdGiveTo();
  int cmdEquipWho();
  int cmdEquip();
  // The item in the entry slot used by the user: its field script written,
  // user and item handed to the script; null when there is no user.
  PC* prepareItemUse();
  int useKeyItem();
  int useItemSelf();
  int useItemOn();
  int equipItem();
  int dropItem();
  // The equipment window's next part, or 1 after the fifth.
  int nextEquipStep();
  EquipCmd& equipWindow();

  // --- spells, status pages, party order (field_commands_spells.cpp) -------------
  int cmdSkillWho();
  int cmdSkillWhat();
  int cmdSkillTo();
  int cmdSkillWhere();
  int useSkill();
  int cmdStatusHow();
  int cmdStatusWho();
  int cmdDetailStatus();
  int cmdMidStatus();
  int cmdSortParty();
  int cmdReplaceParty();
  bool checkAllDownOrder();
  // Cancel in the order window: the last place picked is taken back.
  void undoLastPick(SortPartyCmd& sort);
  // The picked order made the party order: entries 0 to places - 1.
  void applyOrder(SortPartyCmd& sort, int places);
  SortPartyCmd& sortWindow(int slot);

  // --- shop (field_commands_shop.cpp) ------------------------------------------------
  int cmdShopHow();
  int cmdShopBuy();
  int cmdShopWho();
  int cmdShopSellWho();
  int cmdShopSellWhat();

  // --- tavern, church, deposit office, job change (field_commands_facilities.cpp) ----
  int cmdPubMenu();
  int cmdPubList();
  int cmdPubParty();
  int cmdChurchMenu();
  int cmdChurchWho();
  int cmdItemCloak();
  int cmdChangeJobWho();
  int cmdChangeJobWhat();

  // --- monster book and settings (field_commands_book.cpp) ---------------------------
  int cmdMonsDicContents();
  int cmdMonsDicPage();
  int cmdSetup();
  int cmdSetupMemCmd();
  int cmdSetupMsgSpd();
  // Steps target through the monster kinds by step (1 or n - 1) to the next
  // one defeated, then shows its page.
  void leafMonsterBook(int step);

  // --- event-script windows (field_commands_script_windows.cpp) ----------------------
  int cmdYesNo();
  int cmdDivSelect();
  int cmdMemberSelect();
  int cmdItemSelect();
  int cmdInputNumber();
  int cmdInputWord();
  int cmdDisItemWho();
  int cmdDisItemWhat();
  int cmdMap();

  int mainChoice_ = 0;
  int member_ = 0;
  int entry_ = 0;
  int secondChoice_ = 0;
  int target_ = 0;
  int destination_ = 0;
  EventScript& script_;
  ItemBox shopList_;
  // The areas of the current choice window (kept: looked at every frame).
  std::vector<kit::Rect> frontAreas_;
  const Item* chosenItem_ = nullptr;
  int preview_ = 0;
  std::string text_;
  Handler handler_ = nullptr;
  SkillList* skills_;
  ItemList* items_;
  // Options added to the option list since the last reset: the count and
  // the bits of their indexes (an index added again is counted once).
  int divCount_ = 0;
  unsigned divAdded_ = 0;
};
