// The party and status commands: the members' HP, MP, values and conditions
// a small script leaves, the roster entries deleted and registered, job
// changes, gold, the bank and the item storage.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scriptb_fixture.h"
#include "shell/shared_values.h"

namespace {

using test::ScriptCommandTest;

// Gives members 0 to 2 full HP 100 and MP 50 before each test. The cases of one run() share that
// state, so each case starts from whatever the cases before it left.
class StatusScriptTest : public ScriptCommandTest {
 protected:
  // The base SetUp runs first, so pc() is ready before the members are filled.
  void SetUp() override {
    ScriptCommandTest::SetUp();
    for (int id = 0; id < 3; ++id) {
      pc(id).setMaxHp(100);
      pc(id).setMaxMp(50);
      pc(id).setHp(100);
      pc(id).setMp(50);
    }
  }

  // setup may be null and is then skipped. check is called unconditionally, so a case with nothing
  // to check still needs an empty lambda, as "Heal outside the party" has.
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::string script;
    std::function<void()> check;
  };

  // Plays the cases in order with no reset between them. SCOPED_TRACE names the failing case in
  // every failure message.
  void run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      if (c.setup) c.setup();
      // Each script gets a closing "EOF" line, so the case strings hold only their commands.
      start(c.script + "\nEOF");
      // Each case's script must run to its end at once, without waiting for a key or a box.
      EXPECT_FALSE(field().isScriptRunning());
      c.check();
    }
  }

  void hp(int id, int v) { pc(id).setHp(v); }
  void mp(int id, int v) { pc(id).setMp(v); }
  // Members in id order, so one vector comparison checks all three.
  std::vector<int> hps() { return {pc(0).getHp(), pc(1).getHp(), pc(2).getHp()}; }
  std::vector<int> mps() { return {pc(0).getMp(), pc(1).getMp(), pc(2).getMp()}; }
};

using V = std::vector<int>;

// The cases chain. Member 2 gets HP 0 only in the Res cases, and member 1 stays dead from "Heal
// leaves the dead dead" until ResAll.
TEST_F(StatusScriptTest, HealingHurtingAndReviving) {
  run({
      {"Heal by min", [this] { hp(0, 10); }, "Heal 0 50", [this] { EXPECT_EQ(pc(0).getHp(), 60); }},
      {"Heal from min to max", [this] { hp(0, 1); }, "Heal 0 30 50",
       [this] {
         // HP 1 plus a heal somewhere from 30 to 50 gives 31 to 51.
         EXPECT_GE(pc(0).getHp(), 31);
         EXPECT_LE(pc(0).getHp(), 51);
       }},
      {"Heal with max 0 is min", [this] { hp(0, 1); }, "Heal 0 30 0",
       [this] { EXPECT_EQ(pc(0).getHp(), 31); }},
      {"Heal leaves the dead dead", [this] { hp(1, 0); }, "Heal 1 50",
       [this] { EXPECT_EQ(pc(1).getHp(), 0); }},
      {"Heal outside the party does nothing", nullptr, "Heal 5 50", [] {}},
      {"HealAll",
       [this] {
         hp(0, 10);
         hp(2, 20);
       },
       "HealAll 5",
       [this] { EXPECT_EQ(hps(), (V{15, 0, 25})); }},
      {"DecHPAll kills", nullptr, "DecHPAll 20",
       [this] {
         // 15 - 20 stops at 0 and kills member 0, 25 - 20 leaves 5, and the dead member 1 stays at
         // 0.
         EXPECT_EQ(hps(), (V{0, 0, 5}));
         EXPECT_EQ(pc(0).getStatusLabel(), "しに");
       }},
      {"HealMP also for the dead",
       [this] {
         for (int id = 0; id < 3; ++id) mp(id, 0);
       },
       "HealMP 0 7",
       [this] { EXPECT_EQ(mps(), (V{7, 0, 0})); }},
      {"HealMPAll", nullptr, "HealMPAll 3", [this] { EXPECT_EQ(mps(), (V{10, 3, 3})); }},
      {"Rest revives nobody", nullptr, "Rest",
       [this] {
         // Only living member 2 is filled: HP 5 to 100 and MP 3 to 50. The dead keep HP 0 and
         // their MP.
         EXPECT_EQ(hps(), (V{0, 0, 100}));
         EXPECT_EQ(mps(), (V{10, 3, 50}));
       }},
      {"Res with an HP", nullptr, "Res 0 20", [this] { EXPECT_EQ(pc(0).getHp(), 20); }},
      {"Res never above the maximum", nullptr, "Res 1 500",
       [this] { EXPECT_EQ(pc(1).getHp(), 100); }},
      {"Res of the living changes nothing", nullptr, "Res 0 90",
       [this] { EXPECT_EQ(pc(0).getHp(), 20); }},
      // The church revives with "Res <member> -1": full HP.
      {"Res with no HP is full HP", [this] { hp(2, 0); }, "Res 2",
       [this] {
         EXPECT_EQ(pc(2).getHp(), 100);
         EXPECT_NE(pc(2).getStatusLabel(), "しに");
       }},
      {"Res with HP 0 is full HP", [this] { hp(2, 0); }, "Res 2 0",
       [this] {
         EXPECT_EQ(pc(2).getHp(), 100);
         EXPECT_NE(pc(2).getStatusLabel(), "しに");
       }},
      {"ResAll revives every dead member at full HP",
       [this] {
         hp(0, 0);
         hp(1, 0);
       },
       "ResAll", [this] { EXPECT_EQ(hps(), (V{100, 100, 100})); }},
  });
}

// The baseline is read before each command, so the check holds whatever the value was. Both the
// bonus block and the effective status must rise by the same 3.
TEST_F(StatusScriptTest, ValuesGrowInTheBonusBlockAndTheStatusFollows) {
  struct Grow {
    const char* word;
    // A pointer to a const getter of MetaStatus lets one loop cover the five values.
    int (MetaStatus::*get)() const;
  };
  for (const Grow& g : {Grow{"AddStr", &MetaStatus::getStr}, Grow{"AddCon", &MetaStatus::getCon},
                        Grow{"AddDex", &MetaStatus::getDex}, Grow{"AddInt", &MetaStatus::getInt},
                        Grow{"AddLuc", &MetaStatus::getLuc}}) {
    SCOPED_TRACE(g.word);
    const int bonus = (pc(1).getBonusStatus().*g.get)();
    const int eff = (pc(1).getEffStatus().*g.get)();
    start(std::string(g.word) + " 1 3\nEOF");
    EXPECT_EQ((pc(1).getBonusStatus().*g.get)(), bonus + 3);
    EXPECT_EQ((pc(1).getEffStatus().*g.get)(), eff + 3);
  }
  // Member 2's maxima of 100 and 50 from SetUp become 110 and 55.
  start("AddMaxHP 2 10\nAddMaxMP 2 5\nEOF");
  EXPECT_EQ(pc(2).getMaxHp(), 110);
  EXPECT_EQ(pc(2).getMaxMp(), 55);
}

TEST_F(StatusScriptTest, PoisonAndParalysisWithTheirDefaults) {
  const int paralysis = getParalysisDefault();
  // A default of 0 would make "paralysis left out" pass on an uncured zero, so the test stops
  // here.
  ASSERT_NE(paralysis, 0);
  auto poison = [this](int id) { return V{pc(id).getPoison(0), pc(id).getPoison(1)}; };
  auto still = [this](int id) { return pc(id).isParalysis(); };
  // PoisonAll takes its second number, 4, for both poison values of every member and ignores the
  // 9.
  run({
      {"strength left out", nullptr, "Poison 0", [&] { EXPECT_EQ(poison(0), (V{1, 0})); }},
      {"strength 0", nullptr, "Poison 1 0", [&] { EXPECT_EQ(poison(1), (V{1, 0})); }},
      {"both values", nullptr, "Poison 2 7 3", [&] { EXPECT_EQ(poison(2), (V{7, 3})); }},
      {"cured", nullptr, "CurePoison 2", [&] { EXPECT_EQ(poison(2), (V{0, 0})); }},
      {"all: the second word gives both", nullptr, "PoisonAll 9 4",
       [&] {
         for (int id = 0; id < 3; ++id) EXPECT_EQ(poison(id), (V{4, 4}));
       }},
      {"paralysis left out", nullptr, "Paralysis 1",
       [&] { EXPECT_EQ(pc(1).getCondition().getParalysis(), paralysis); }},
      {"paralysis given", nullptr, "Paralysis 0 4",
       [&] { EXPECT_EQ(pc(0).getCondition().getParalysis(), 4); }},
      {"paralysis cured", nullptr, "CureParalysis 0", [&] { EXPECT_FALSE(still(0)); }},
      // One is cured again: a party all paralysed is wiped out at the end.
      {"all paralysed", nullptr, "ParalysisAll 9 6\nCureParalysis 0",
       [&] {
         EXPECT_FALSE(still(0));
         for (int id = 1; id < 3; ++id) EXPECT_EQ(pc(id).getCondition().getParalysis(), 6);
       }},
  });
}

// branchOf answers the branch a line takes. Branch 2 comes for member 1, for id 40 that names
// nothing, and for a bare line once no one waits. Branch 1 comes when a tavern entry was deleted.
TEST_F(StatusScriptTest, DeleteMemberLeavesTheTavernRosterAndAnswersItsBranch) {
  struct Case {
    const char* line;
    int branch;
  };
  // PC 3 waits at the tavern; PCs 1 and 2 are members.
  for (const Case& c : {Case{"DeleteMember 1", 2}, Case{"DeleteMember 40", 2},
                        Case{"DeleteMember", 1}, Case{"DeleteMember", 2}}) {
    SCOPED_TRACE(c.line);
    // The order of the cases matters: the first bare line removes PC 3, so the second finds no one
    // and answers 2.
    EXPECT_EQ(branchOf(c.line, {}), c.branch);
  }
  EXPECT_FALSE(pc(3).isInPub());
  EXPECT_TRUE(pc(1).isInPub());
  // An entry put at the tavern by hand is deleted by id and answers 1.
  pc(5).setInPub(true);
  EXPECT_EQ(branchOf("DeleteMember 5", {}), 1);
  EXPECT_FALSE(pc(5).isInPub());
}

TEST_F(StatusScriptTest, RemakeMemberRegistersInTheFirstFreeEntry) {
  // An empty first field picks the first free entry, here 4. The fields after it give name, level,
  // job id and sex.
  start("RemakeMember ,ナナ,5,3,1\nEOF");
  PC& nana = pc(4);
  EXPECT_EQ(nana.getName(), "ナナ");
  EXPECT_EQ(nana.getLv(), 5);
  EXPECT_EQ(nana.getJob().getID(), 3);
  EXPECT_EQ(nana.getSex(), 1);
  EXPECT_TRUE(nana.isInPub());
  // An entry at the tavern is not registered anew.
  start("RemakeMember 3,ロロ,2,2,0\nRemakeMember 4,ロロ,2,2,0\nEOF");
  EXPECT_NE(pc(3).getName(), "ロロ");
  EXPECT_EQ(nana.getName(), "ナナ");
}

TEST_F(StatusScriptTest, ChangeJobResetsAndUnequipsUnlessToldNotTo) {
  PC& gantz = pc(1);
  gantz.setLv(10);
  gantz.setExp(500);
  gantz.getGrowthStatus().setStr(21);
  // calcStatus recomputes the derived values from the growth of 21 before any job change.
  gantz.calcStatus();
  gantz.setHp(90);
  // Without an equipped slot 0 the unequip checks further down would prove nothing.
  ASSERT_TRUE(gantz.getItemBox().isEquipped(0));

  // Both trailing zeros keep the level and the equipment.
  start("ChangeJob 1 2 0 0\nEOF");
  EXPECT_EQ(gantz.getJob().getID(), 2);
  EXPECT_EQ(gantz.getLv(), 10);
  EXPECT_TRUE(gantz.getItemBox().isEquipped(0));

  // With the flags left out the member goes back to level 1 and exp 0. Growth strength becomes 10,
  // HP and MP maxima become 50 and 25, current HP is also 50, and slots 0 and 1 are unequipped.
  start("ChangeJob 1 3\nEOF");
  EXPECT_EQ(gantz.getJob().getID(), 3);
  EXPECT_EQ(gantz.getLv(), 1);
  EXPECT_EQ(gantz.getExp(), 0);
  EXPECT_EQ(gantz.getGrowthStatus().getStr(), 10);
  EXPECT_EQ(gantz.getMaxHp(), 50);
  EXPECT_EQ(gantz.getHp(), 50);
  EXPECT_EQ(gantz.getMaxMp(), 25);
  EXPECT_FALSE(gantz.getItemBox().isEquipped(0));
  EXPECT_FALSE(gantz.getItemBox().isEquipped(1));
}

TEST_F(StatusScriptTest, SpendJobItemTakesWhatTheJobsConditionNames) {
  // ゆうしゃ needs ゆうしゃのしるし (35) from level 30.
  PC& gantz = pc(1);
  gantz.addItem(35);
  gantz.addItem(35);
  start("SpendJobItem 1 0\nEOF");
  // The bag held two items before the two copies of 35.
  EXPECT_EQ(gantz.getItemCount(), 4) << "below the level the condition holds for no line";
  gantz.setLv(30);
  start("SpendJobItem 1 0\nEOF");
  // One copy is spent, and findItem reports 2 for the copy left.
  EXPECT_EQ(gantz.getItemCount(), 3);
  EXPECT_EQ(gantz.findItem(35), 2);
}

TEST_F(StatusScriptTest, GoldBankAndTheItemStorage) {
  using V = std::vector<int>;
  // The item ids of a member's bag in bag order, up to its item count.
  auto bag = [this](int id) {
    V ids;
    for (int i = 0; i < pc(id).getItemCount(); ++i) ids.push_back(pc(id).getItemBox().getItemID(i));
    return ids;
  };
  auto stored = [this] {
    V ids;
    for (int i = 0; i < party().getCloakItemCnt(); ++i) ids.push_back(party().getCloakItem(i));
    return ids;
  };
  run({
      {"gold", [this] { party().setGold(150); }, "AddGold 50\nDecGold 20",
       [this] { EXPECT_EQ(party().getGold(), 180); }},
      {"gold is capped", nullptr, "AddGold 99999", [this] { EXPECT_EQ(party().getGold(), 99999); }},
      {"bank", nullptr, "Deposit 100\nDrawDeposit 30",
       [this] { EXPECT_EQ(party().getBankGold(), 70); }},
      {"stored", nullptr, "CheckItem 0 0",
       [&] {
         EXPECT_EQ(bag(0), (V{21, 0, 0}));
         EXPECT_EQ(stored(), (V{16}));
       }},
      {"drawn", nullptr, "DrawCloak 2 0",
       [&] {
         EXPECT_EQ(bag(2), (V{21, 0, 16}));
         EXPECT_TRUE(stored().empty());
       }},
      {"a full bag keeps it stored",
       [this] {
         // One item 5 goes to the storage, then member 1's bag is filled with item 0 up to
         // ItemBox::kCapacity.
         party().addDeposit(5);
         while (pc(1).getItemCount() < ItemBox::kCapacity) pc(1).addItem(0);
       },
       "DrawCloak 1 0", [&] { EXPECT_EQ(stored(), (V{5})); }},
      {"a full storage keeps it in the bag",
       [this] {
         // addDeposit returns false once the storage is full, so the loop fills it to
         // kDepositCapacity.
         while (party().addDeposit(6)) {
         }
       },
       "CheckItem 0 0",
       [&] {
         EXPECT_EQ(bag(0), (V{21, 0, 0}));
         EXPECT_EQ(party().getCloakItemCnt(), PlayerParty::kDepositCapacity);
       }},
  });
  // A bag place or roster id that names nothing: the line is ignored with one
  // line on standard error; a storage index that names nothing brings the box.
  rec().consoleClear();
  start("CheckItem 0 5\nCheckItem 20 0\nDrawCloak 0 300\nEOF");
  // Of the three lines only the storage index opens a box.
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(test::withoutPlace(rec().boxes()[0].text), "DrawCloakで指定されたあずけた　どうぐ【300】はありません");
  // Only lines carrying the ignore mark are kept, so other console output cannot upset the
  // comparison. They come in script order.
  std::vector<std::string> skipped;
  for (const std::string& line : rec().consoleLines())
    if (line.find(test::utf8("無視")) != std::string::npos) skipped.push_back(line);
  EXPECT_EQ(skipped,
            (std::vector<std::string>{
                test::utf8("CheckItemで指定されたどうぐの　ばしょ【5】はありません（この行は無視しました）"),
                test::utf8("CheckItemで指定されたキャラクター【20】はありません（この行は無視しました）")}));
}

TEST_F(StatusScriptTest, WalkersHideAndTeleportDestinationsAreLearned) {
  // Invisible without a flag hides the walker, a flag of 0 shows it, and AddTeleport registers
  // only the id it names.
  start("Invisible 1\nInvisible 2 1\nInvisible 3 0\nEOF");
  EXPECT_TRUE(party().isInvisible(1));
  EXPECT_TRUE(party().isInvisible(2));
  EXPECT_FALSE(party().isInvisible(3));
  start("Invisible 1 0\nAddTeleport 2\nEOF");
  EXPECT_FALSE(party().isInvisible(1));
  EXPECT_TRUE(party().getTeleportList().isRegistered(2));
  EXPECT_FALSE(party().getTeleportList().isRegistered(1));
}

}  // namespace
