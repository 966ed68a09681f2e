// The party, item, flag, battle, save and title commands: the party state a
// small script leaves, the boxes a number that names nothing brings, the
// scripted battle set up for the frame loop, the save book written, and the
// way back to the title.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scriptb_fixture.h"

namespace {

using test::ScriptCommandTest;

class PartyScriptTest : public ScriptCommandTest {
 protected:
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::string script;
    std::function<void()> check;
    // The error box the script brings, "" for none.
    std::string box{};
    // The one line an ignored line writes to standard error, "" for none.
    std::string skipped{};
  };

  void run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      rec().clearBoxes();
      rec().consoleClear();
      if (c.setup) c.setup();
      start(c.script + "\nEOF");
      EXPECT_FALSE(field().isScriptRunning());
      c.check();
      if (c.box.empty()) {
        EXPECT_TRUE(rec().boxes().empty());
      } else {
        ASSERT_EQ(rec().boxes().size(), 1u);
        EXPECT_EQ(test::withoutPlace(rec().boxes()[0].text), c.box);
      }
      if (c.skipped.empty()) {
        EXPECT_TRUE(skippedLines().empty());
      } else {
        EXPECT_EQ(skippedLines(), std::vector<std::string>{test::utf8(c.skipped)});
      }
    }
  }

  // The lines an ignored script line wrote to standard error (the debug
  // overlay writes there too).
  std::vector<std::string> skippedLines() {
    std::vector<std::string> out;
    for (const std::string& line : rec().consoleLines())
      if (line.find(test::utf8("（この行は無視しました）")) != std::string::npos) out.push_back(line);
    return out;
  }

  std::vector<int> bag(int id) {
    std::vector<int> ids;
    for (int i = 0; i < pc(id).getItemCount(); ++i) ids.push_back(pc(id).getItemBox().getItemID(i));
    return ids;
  }
  void fillBag(int id) {
    while (pc(id).getItemCount() < ItemBox::kCapacity) pc(id).addItem(0);
  }
  std::vector<int> memberIds() {
    std::vector<int> ids;
    for (int i = 0; i < party().getMemberCount(); ++i) ids.push_back(party().getMember(i)->getID());
    return ids;
  }
};

// The bundled bags: ゆうしゃ 16 21, ガンツ 16 22, ミレイ 21 0.
TEST_F(PartyScriptTest, ItemsGoIntoAndOutOfTheBags) {
  using V = std::vector<int>;
  run({
      {"GetItem: the first member with room", [this] { fillBag(0); }, "GetItem 3",
       [this] {
         EXPECT_EQ(bag(1), (V{16, 22, 3}));
         EXPECT_EQ(bag(2), (V{21, 0}));
       }},
      {"AddItem to a roster character", nullptr, "AddItem 3 4",
       [this] { EXPECT_EQ(bag(3).back(), 4); }},
      {"AddItem to a full bag", nullptr, "AddItem 0 4",
       [this] { EXPECT_EQ(bag(0), (V{16, 21, 0, 0, 0, 0, 0, 0})); }},
      {"AddItem of an unknown character is ignored", nullptr, "AddItem 40 4\nAddItem 3 5",
       [this] { EXPECT_EQ(bag(3).back(), 5); }, "",
       "AddItemで指定されたキャラクター【40】はありません（この行は無視しました）"},
      {"AddItem of an unknown item", nullptr, "AddItem 1 999",
       [this] { EXPECT_EQ(bag(1), (V{16, 22, 3})); }, "AddItemで指定されたアイテム【999】はありません"},
      {"DelItem: the first carrier in party order", nullptr, "DelItem 16",
       [this] {
         EXPECT_EQ(bag(0), (V{21, 0, 0, 0, 0, 0, 0}));
         EXPECT_EQ(bag(1), (V{16, 22, 3}));
       }},
      {"DelItem from a roster character", nullptr, "DelItem 16 1",
       [this] { EXPECT_EQ(bag(1), (V{22, 3})); }},
      {"DelItem of an item not carried", nullptr, "DelItem 16 1",
       [this] { EXPECT_EQ(bag(1), (V{22, 3})); }},
  });
}

TEST_F(PartyScriptTest, EquipPutsOnAndTakesOffByTheThirdWord) {
  // ガンツ wears どうのつるぎ (slot 0); てつのやり joins at slot 2.
  const ItemBox& box = pc(1).getItemBox();
  const int bareAtk = [&] {
    pc(1).unequip(0);
    return pc(1).getBaseStatus().getAtk();
  }();
  pc(1).equip(0);
  run({
      {"on", nullptr, "AddItem 1 17\nEquip 1 2",
       [&] {
         EXPECT_TRUE(box.isEquipped(2));
         EXPECT_FALSE(box.isEquipped(0));
         EXPECT_EQ(pc(1).getBaseStatus().getAtk(), bareAtk + 20);
       }},
      {"off with 0", nullptr, "Equip 1 2 0",
       [&] {
         EXPECT_FALSE(box.isEquipped(2));
         EXPECT_EQ(pc(1).getBaseStatus().getAtk(), bareAtk);
       }},
      {"on with 1", nullptr, "Equip 1 2 1", [&] { EXPECT_TRUE(box.isEquipped(2)); }},
      {"a place the bag does not have", nullptr, "Equip 1 5", [&] { EXPECT_TRUE(box.isEquipped(2)); },
       "Equipで指定されたどうぐの　ばしょ【5】はありません"},
      // ガンツ's herb at slot 3 has no part to be worn on: nothing changes.
      {"an item that is no equipment", [this] { pc(1).addItem(0); }, "Equip 1 3",
       [&] {
         EXPECT_FALSE(box.isEquipped(3));
         EXPECT_TRUE(box.isEquipped(2));
       },
       "", "Equipで指定されたそうびできる　どうぐの　ばしょ【3】はありません（この行は無視しました）"},
  });
}

// An item used from the menu on another member: the script's DelItem of the
// user takes the very item used, not the first of its kind (here the one
// worn), and forgets the slot once taken.
TEST_F(PartyScriptTest, DelItemOfTheUserTakesTheItemTheMenuUsed) {
  // ゆうしゃ wears どうのつるぎ at slot 0; the spare one goes last.
  ASSERT_EQ(bag(0).front(), 16);
  pc(0).equip(0);
  const std::vector<int> before = bag(0);
  pc(0).addItem(16);
  const int spare = pc(0).getItemCount() - 1;
  script().stop();
  script().setUserID(0);
  script().setTargetItemID(16);
  script().setTargetItemSlot(spare, 0);
  script().setTargetPCID(1);
  field().runScriptText("DelItem [TargetItemID] [UserID]\nEOF", Field::kBeginStep, 0);
  field().setMode(Field::kModeScript);
  settle();
  EXPECT_EQ(bag(0), before);
  EXPECT_TRUE(pc(0).getItemBox().isEquipped(0));
  EXPECT_EQ(script().getTargetItemSlot(), -1);
}

TEST_F(PartyScriptTest, MembersJoinAndLeaveAndTheTavernRosterChanges) {
  using V = std::vector<int>;
  run({
      {"AddMember", nullptr, "AddMember 3", [this] { EXPECT_EQ(memberIds(), (V{0, 1, 2, 3})); }},
      {"AddMember of a member", nullptr, "AddMember 1",
       [this] { EXPECT_EQ(memberIds(), (V{0, 1, 2, 3})); }},
      {"DecMember", nullptr, "DecMember 1", [this] { EXPECT_EQ(memberIds(), (V{0, 2, 3})); }},
      {"DecMember outside the party", nullptr, "DecMember 7",
       [this] { EXPECT_EQ(memberIds(), (V{0, 2, 3})); }},
      {"the last member stays", nullptr, "DecMember 0\nDecMember 0\nDecMember 0",
       [this] { EXPECT_EQ(memberIds(), (V{3})); }},
      {"DecPubList", nullptr, "DecPubList 3", [this] { EXPECT_FALSE(pc(3).isInPub()); }},
      {"AddPubList", nullptr, "AddPubList 3", [this] { EXPECT_TRUE(pc(3).isInPub()); }},
      // A free entry has no job: at the tavern it would make every book
      // saved after it refused.
      {"a free roster entry stays out of the tavern", nullptr, "AddPubList 5",
       [this] {
         EXPECT_FALSE(pc(5).isInPub());
         EXPECT_TRUE(party().save(1));
       },
       "", "AddPubListで指定された職業のあるキャラクター【5】はありません（この行は無視しました）"},
      {"a roster id outside the roster is ignored", nullptr, "AddMember 16\nAddMember 2",
       [this] { EXPECT_EQ(memberIds(), (V{3, 2})); }, "",
       "AddMemberで指定されたキャラクター【16】はありません（この行は無視しました）"},
      {"the same for the tavern roster", nullptr, "AddPubList -1", [] {}, "",
       "AddPubListで指定されたキャラクター【-1】はありません（この行は無視しました）"},
  });
}

TEST_F(PartyScriptTest, FlagsObjectsAndOwnedThings) {
  MapObject& door = *map().getMapObject(kDoor);
  run({
      {"event flag", nullptr, "EventFlag_ON 10\nEventFlag_ON 11\nEventFlag_OFF 11",
       [this] {
         EXPECT_TRUE(party().getEventFlag(10));
         EXPECT_FALSE(party().getEventFlag(11));
       }},
      {"event flag out of range", nullptr, "EventFlag_ON 256\nEventFlag_ON 12",
       [this] { EXPECT_TRUE(party().getEventFlag(12)); },
       "EventFlag_ONの番号【256】は0から255までにしてください"},
      {"event flag below range", nullptr, "EventFlag_OFF -1", [] {},
       "EventFlag_OFFの番号【-1】は0から255までにしてください"},
      {"treasure flag", nullptr, "OpenTreasure 5\nOpenTreasure 6\nCloseTreasure 6",
       [this] {
         EXPECT_TRUE(party().getMOFlag(5));
         EXPECT_FALSE(party().getMOFlag(6));
       }},
      {"treasure flag out of range", nullptr, "CloseTreasure -1", [] {},
       "CloseTreasureの番号【-1】は0から255までにしてください"},
      {"treasure flag above range", nullptr, "OpenTreasure 300",
       [this] { EXPECT_FALSE(party().getMOFlag(255)); },
       "OpenTreasureの番号【300】は0から255までにしてください"},
      {"object off", nullptr, "MOFlag_OFF 3", [&] { EXPECT_FALSE(door.isEnabled()); }},
      {"object on", nullptr, "MOFlag_ON 3", [&] { EXPECT_TRUE(door.isEnabled()); }},
      {"object out of range", nullptr, "MOFlag_OFF 99\nMOFlag_OFF 3",
       [&] { EXPECT_FALSE(door.isEnabled()); }, "",
       "MOFlag_OFFで指定されたマップオブジェクト【99】はありません（この行は無視しました）"},
      {"owned things", nullptr, "GetCarriage\nGetMonsDic\nGetAdvNote",
       [this] {
         EXPECT_TRUE(party().hasCarriage());
         EXPECT_TRUE(party().hasMonsDic());
         EXPECT_TRUE(party().hasAdvNote());
       }},
      {"dropped", nullptr, "DropCarriage\nDropMonsDic\nDropAdvNote",
       [this] {
         EXPECT_FALSE(party().hasCarriage());
         EXPECT_FALSE(party().hasMonsDic());
         EXPECT_FALSE(party().hasAdvNote());
       }},
  });
}

TEST_F(PartyScriptTest, ThisFlagSwitchesTheEventsOwnObject) {
  MapObject& person = *map().getMapObject(kPerson);
  for (const auto& [line, on] : {std::pair{"ThisFlag_OFF", false}, {"ThisFlag_ON", true}}) {
    person.setEvent(std::string(line) + "\nEOF");
    field().startEvent(&person, Field::kBeginTalk, 0);
    field().setMode(Field::kModeScript);
    settle();
    EXPECT_EQ(person.isEnabled(), on) << line;
  }
}

TEST_F(PartyScriptTest, FightSetsUpTheScriptedBattleForTheNextFrame) {
  for (const auto& [line, branches] : {std::pair{"Fight 2", false}, {"FightDiv 3", true}}) {
    SCOPED_TRACE(line);
    start(std::string(line) + "\nSubstituteX 1 1\nEOF");
    EXPECT_EQ(party().getMode(), Field::kModeBattle);
    EXPECT_TRUE(field().hasEventBattle());
    EXPECT_EQ(script().getEventBattleId(), branches ? 3 : 2);
    EXPECT_EQ(script().isFightDiv(), branches);
    // The script stays on its line after the battle line until the battle ends.
    EXPECT_TRUE(field().isScriptRunning());
    EXPECT_EQ(x(1), 0);
    script().setEventBattleId(-1);
  }
}

// With no battle the lines after the Fight in its branch, which wait for the
// battle, are skipped; the script goes on after the block.
TEST_F(PartyScriptTest, FightWithNoRowIsRefusedInsteadOfARandomBattle) {
  start("Switch 1\nDiv 1\nFight\nSubstituteX 1 1\nDiv -1\nSubstituteX 2 2\nEOF");
  EXPECT_FALSE(field().isScriptRunning());
  EXPECT_EQ(x(1), 0);
  EXPECT_EQ(x(2), 2);
  EXPECT_FALSE(field().hasEventBattle());
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(test::withoutPlace(rec().boxes()[0].text), "Fightで指定されたせんとう【-1】はありません");
}

TEST_F(PartyScriptTest, FightWaitsForAKeyOnlyWhenAMessageIsShown) {
  struct Case {
    const char* before;  // the lines before "Fight 1"
    bool waits;
  };
  const Case cases[] = {
      {"", false},
      {"Msg ことば", true},
      // The message window shown with no words, or words not drawn in a
      // black-out: nothing to read, and no cursor alone on the screen.
      {"CmdDisp Msg", false},
      {"Msg ことば\nBlackOut 1", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.before);
    commands().getMsgCmd().close();
    constexpr size_t kIdle = 40;
    rec().queueIdle(kIdle);
    rec().queueKeys({kDecide});
    start(std::string(k.before) + "\nFight 1\nEOF");
    EXPECT_EQ(party().getMode(), Field::kModeBattle);
    // A wait reads on up to the decide key; the script's own frames read
    // one key state each.
    EXPECT_EQ(rec().pendingInput() < kIdle / 2, k.waits) << rec().pendingInput();
    EXPECT_FALSE(commands().getMsgCmd().isVisible());
    EXPECT_FALSE(script().isMessageShown());
    while (rec().pendingInput() > 0) party().updateKeys();
    script().setEventBattleId(-1);
    party().setBlackOut(false);
    commands().setDrawEnabled(true);
  }
}

TEST_F(PartyScriptTest, SaveWritesTheBookWithTheRestartPointAndEventNames) {
  party().setX(6);
  party().setY(2);
  std::filesystem::remove(dir().path() / bookPath(0));  // the book the party came from
  const auto written = [this](int book) {
    return std::filesystem::exists(dir().path() / bookPath(book));
  };
  run({
      {"to the book loaded", nullptr, "Save Start Revive",
       [&] {
         EXPECT_TRUE(written(0));
         EXPECT_EQ(party().getRestartMap(), "Box");
         EXPECT_EQ(party().getRestartX(), 6);
         EXPECT_EQ(party().getRestartY(), 2);
         EXPECT_EQ(party().getInitEvent(), "Start");
         EXPECT_EQ(party().getDeadResEvent(), "Revive");
       }},
      {"to another book", nullptr, "Save King King 2",
       [&] {
         EXPECT_TRUE(written(2));
         EXPECT_EQ(party().getSaveNo(), 2);
         EXPECT_EQ(party().getInitEvent(), "King");
       }},
      {"an event name that is no file name", nullptr, "Save ../Start Revive 1",
       [&] {
         EXPECT_FALSE(written(1));
         EXPECT_EQ(party().getInitEvent(), "King");
       },
       "イベント名【../Start】はファイル名に使えません"},
      {"a book that does not exist", nullptr, "Save Start Revive 7",
       [&] { EXPECT_EQ(party().getSaveNo(), 2); },
       "GameData/save/save7.csv\nぼうけんのしょ7はありません。"},
  });
  ASSERT_TRUE(party().load(2));
  EXPECT_EQ(party().getInitEvent(), "King");
  EXPECT_EQ(party().getRestartMap(), "Box");
}

TEST_F(PartyScriptTest, TheWayBackToTheTitle) {
  commands().getMsgCmd().open();
  start("BlackOut_ForTitle\nSubstituteX 1 1\nGotoTitle\nSubstituteX 1 2\nEOF");
  EXPECT_TRUE(party().isBlackOut());
  EXPECT_FALSE(commands().getMsgCmd().isVisible());
  // The title comes at the next pass of the frame loop; the script waits on
  // the line after "GotoTitle".
  EXPECT_EQ(party().getMode(), 200);
  EXPECT_EQ(x(1), 1);
}

}  // namespace
