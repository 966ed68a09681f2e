// The monster party: random battles by the drawn slot of the encounter
// pattern, scripted battles, trimming to the screen, naming, placing and the
// appearance text, the pools, the targets within a group and the round's
// choices.
#include "battle/monster_party.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "battle/monster_fixture.h"
#include "data/job_files.h"
#include "field/encount_pattern.h"
#include "kit/graphics.h"
#include "kit/random.h"

namespace {

using test::utf8;

// Kinds of the fixture's table.
enum Kind { kSlime, kBat, kOtherSlime, kGoblin, kHuge, kWasp, kTooWide, kHealer };

// The pairs are written as (slot, kind) although setMonster takes the kind first. The pattern id
// is what the tests later read back as the escape level.
EncountPattern patternOf(int id, std::vector<std::pair<int, int>> slots) {
  EncountPattern p;
  p.setId(id);
  for (auto [slot, kind] : slots) p.setMonster(kind, slot);
  p.updateTimeFlags();
  return p;
}

class MonsterPartyTest : public test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTest::SetUp();
    // The rows are listed in Kind enum order, so each kind's id is also its row index and its
    // picture colour is monsterColour(kind).
    std::vector<test::MonsterRow> rows = {
        test::monsterRow(kSlime, "スライム", "S"),      test::monsterRow(kBat, "こうもり", "M"),
        test::monsterRow(kOtherSlime, "スライム", "S"), test::monsterRow(kGoblin, "ゴブリン", "S"),
        test::monsterRow(kHuge, "きょじん", "4L"),      test::monsterRow(kWasp, "はち", "S"),
        test::monsterRow(kTooWide, "やま", "30"),       test::monsterRow(kHealer, "いやす", "S")};
    // The healer's one action: skill 0 of the minimal tables, a heal of the own side.
    rows[kHealer].actions = {"0", "1", "-2", "0", "-2", "0", "-2", "0", "-2", "0"};
    // The slime's gold of 10 and regeneration of 4 are what PoolsAndTheChest (99999 + 10) and
    // EachRound (5 + 4 = 9) rely on.
    rows[kSlime].gold = "10";
    rows[kSlime].regen = "4";
    rows[kSlime].hp = "20";
    test::writeMonsterTable(dir(), rows);
    // makeEvent and the event slots take these rows by their index 0 to 9. A pair with count 0,
    // like the trailing pair of row 0, adds no group.
    writeEventPatterns({{kGoblin, 2, kWasp, 1, 0, 0},
                        {kSlime, 8, kBat, 8, kGoblin, 8, kOtherSlime, 1},
                        {kHuge, 2, kSlime, 3},
                        {kTooWide, 1},
                        {kSlime, 3},
                        {kSlime, 2, kBat, 1},
                        {kSlime, 1, kOtherSlime, 1},
                        {kBat, 8},
                        {kHealer, 3, kHealer, 1},
                        {kSlime, 3, kGoblin, 3, kWasp, 3}});
    // Two players, so the monster groups are numbered from target 2 on in
    // OwnSideActionsNameAGroup.
    party = partyOf({{10}, {10}});
    monsters = std::make_unique<MonsterParty>();
  }
  void TearDown() override {
    monsters.reset();
    party.reset();
    MonsterTest::TearDown();
  }
  // The names are compared as UTF-8 so that a failure prints readably.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (int i = 0; i < monsters->getMonsterCount(); ++i)
      out.push_back(utf8(monsters->getMonster(i)->getName()));
    return out;
  }
  std::vector<int> kinds() const {
    std::vector<int> out;
    for (int i = 0; i < monsters->getMonsterCount(); ++i)
      out.push_back(monsters->getMonster(i)->getID());
    return out;
  }
  std::vector<int> groupSizes() const {
    std::vector<int> out;
    for (int g = 0; g < monsters->getGroupCount(); ++g) out.push_back(monsters->getGroupSize(g));
    return out;
  }

  std::unique_ptr<PlayerParty> party;
  std::unique_ptr<MonsterParty> monsters;
};

// Slot 12 alone gives one wasp on every seed, by day and at night, with the pattern id 7 as the
// escape level.
TEST_F(MonsterPartyTest, OnlyTheSingleSlot) {
  const EncountPattern p = patternOf(7, {{12, kWasp}});
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    kit::crtSrand(seed);
    for (bool day : {true, false}) {
      EXPECT_EQ(utf8(monsters->makeRandom(p, day)), utf8("はちが　あらわれた"));
      EXPECT_EQ(kinds(), std::vector<int>{kWasp});
      EXPECT_EQ(monsters->getEscapeLevel(), 7);
    }
  }
}

// Slot 10 can be drawn only by day, so at night only slot 12's wasp comes. By day the bats take
// about half the draws, and the check requires between 16 and 44 of the 60 seeds.
TEST_F(MonsterPartyTest, ADayOnlySlotFailsAtNightAndIsDrawnAgain) {
  const EncountPattern p = patternOf(1, {{10, kBat}, {12, kWasp}});
  int batsByDay = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    kit::crtSrand(seed);
    monsters->makeRandom(p, false);
    EXPECT_EQ(kinds(), std::vector<int>{kWasp});
    monsters->makeRandom(p, true);
    if (monsters->getGroup(0).kind == kBat) {
      ++batsByDay;
      EXPECT_EQ(monsters->getGroupSize(0), 5);  // eight bats trimmed to the row
    } else {
      EXPECT_EQ(kinds(), std::vector<int>{kWasp});
    }
  }
  EXPECT_GT(batsByDay, 15);
  EXPECT_LT(batsByDay, 45);
}

// When no slot is usable at that time, no monster is made and one box is shown. The appearance
// text then keeps only its ending, with an empty name before が.
TEST_F(MonsterPartyTest, ImpossiblePatternsEndWithABox) {
  struct Case {
    const char* what;
    EncountPattern pattern;
    bool day;
  };
  const Case cases[] = {
      {"a night-only slot by day", patternOf(2, {{11, kBat}}), true},
      {"a night mixed slot by day", patternOf(2, {{5, kBat}}), true},
      {"nothing set", patternOf(2, {}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hb().clearBoxes();
    EXPECT_EQ(utf8(monsters->makeRandom(c.pattern, c.day)), utf8("が　あらわれた"));
    EXPECT_EQ(monsters->getMonsterCount(), 0);
    EXPECT_EQ(hb().boxes().size(), 1u);
  }
  // A mixed slot that fails at night is drawn again like a day-only slot.
  const EncountPattern p = patternOf(2, {{4, kWasp}, {11, kBat}});
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    kit::crtSrand(seed);
    monsters->makeRandom(p, false);
    // Every night draw ends on slot 11, whose eight bats are trimmed to five as in the day test
    // above.
    EXPECT_EQ(kinds(), std::vector<int>(5, kBat));
  }
}

// Slots 0 and 1 come at both times, slot 4 only by day and slot 5 only at night. Across 80 seeds
// every group count from 1 to 4 turns up, and no battle goes over 8 monsters.
TEST_F(MonsterPartyTest, MixedGroupsTakeTheTimesMonsters) {
  const EncountPattern p = patternOf(3, {{0, kSlime}, {1, kGoblin}, {4, kWasp}, {5, kBat}});
  std::set<int> byDay, atNight, groupCounts;
  for (uint32_t seed = 1; seed <= 80; ++seed) {
    kit::crtSrand(seed);
    monsters->makeRandom(p, true);
    for (int k : kinds()) byDay.insert(k);
    groupCounts.insert(monsters->getGroupCount());
    EXPECT_LE(monsters->getMonsterCount(), 8);
    monsters->makeRandom(p, false);
    for (int k : kinds()) atNight.insert(k);
  }
  EXPECT_EQ(byDay, (std::set<int>{kSlime, kGoblin, kWasp}));
  EXPECT_EQ(atNight, (std::set<int>{kSlime, kGoblin, kBat}));
  EXPECT_EQ(groupCounts, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(MonsterPartyTest, SlotSixAndFour) {
  // By day slot 4 is drawn too (mixed groups of wasps); slot 6 gives one
  // goblin and seven of the day's monster.
  const EncountPattern six = patternOf(0, {{6, kGoblin}, {4, kWasp}});
  int sixes = 0;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    kit::crtSrand(seed);
    monsters->makeRandom(six, true);
    // Seeds that drew slot 4 are skipped, because only slot 6 starts with the goblin.
    if (monsters->getGroup(0).kind != kGoblin) continue;
    ++sixes;
    ASSERT_EQ(monsters->getGroupCount(), 2);
    EXPECT_EQ(monsters->getGroupSize(0), 1);
    EXPECT_EQ(monsters->getGroup(1).kind, kWasp);
    EXPECT_EQ(monsters->getGroupSize(1), 7);
    // Two kinds together take the shared name まもののむれ.
    EXPECT_EQ(utf8(monsters->getName()), utf8("まもののむれ"));
  }
  EXPECT_GT(sixes, 0);
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    kit::crtSrand(seed);
    monsters->makeRandom(six, false);  // slot 4 fails at night; no night monster
    EXPECT_EQ(kinds(), std::vector<int>{kGoblin});
  }

  // Slot 15 splits four wasps into four groups of one, yet they are still lettered Ａ to Ｄ as one
  // name.
  monsters->makeRandom(patternOf(0, {{15, kWasp}}), false);
  EXPECT_EQ(groupSizes(), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(names(),
            test::utf8All(std::vector<std::string>{"はちＡ", "はちＢ", "はちＣ", "はちＤ"}));
}

// In slots 13 and 14 the kind field holds an event row. By day slot 13 reads row 4 (three slimes);
// at night slot 14 reads row 0. The escape level still comes from the pattern id, 9.
TEST_F(MonsterPartyTest, EventSlotsReadTheScriptedPatterns) {
  const EncountPattern p = patternOf(9, {{13, 4}, {14, 0}});
  monsters->makeRandom(p, true);
  EXPECT_EQ(kinds(), (std::vector<int>{kSlime, kSlime, kSlime}));
  EXPECT_EQ(monsters->getEscapeLevel(), 9);
  monsters->makeRandom(p, false);
  EXPECT_EQ(kinds(), (std::vector<int>{kGoblin, kGoblin, kWasp}));
}

// Row 0 is two goblins, one wasp and a 0,0 pair, so it makes two groups. A scripted battle has
// escape level 0, and each monster keeps its group number.
TEST_F(MonsterPartyTest, ScriptedBattleRows) {
  EXPECT_EQ(utf8(monsters->makeEvent(0)), utf8("まもののむれが　あらわれた"));
  EXPECT_EQ(monsters->getGroupCount(), 2);
  EXPECT_EQ(groupSizes(), (std::vector<int>{2, 1}));
  EXPECT_EQ(kinds(), (std::vector<int>{kGoblin, kGoblin, kWasp}));
  EXPECT_EQ(monsters->getEscapeLevel(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(monsters->getMonster(i)->getGroup(), i < 2 ? 0 : 1);

  // A row past the end: no monster, with a box.
  EXPECT_EQ(utf8(monsters->makeEvent(20)), utf8("が　あらわれた"));
  EXPECT_EQ(monsters->getGroupCount(), 0);
  EXPECT_EQ(hb().boxes().size(), 1u);

  // A missing file: no monster, with one box however often it is asked.
  std::filesystem::remove(dir().path() / MonsterParty::kEventPatternPath);
  // Once the file is gone, the box appears only once however many times the row is asked for.
  hb().clearBoxes();
  EXPECT_FALSE(monsters->chooseEvent(0));
  EXPECT_FALSE(monsters->chooseEvent(0));
  EXPECT_EQ(monsters->getGroupCount(), 0);
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(utf8(hb().boxes()[0].text),
            utf8("GameData/MonsterData/EventBattlePattern.csvが開けませんでした。\n"
                 "このせんとうは はじまりません。"));
}

// A kind past the monster table (an author's pattern naming a monster not
// yet added) is left out of the battle, with a box naming the table, the
// missing row and the pattern that named it; a pattern left with nothing
// gives no battle.
TEST_F(MonsterPartyTest, AKindTheTableLacksIsLeftOutAndNamedWithThePatternThatNamedIt) {
  const std::string lacks =
      "GameData/MonsterData/MonsterParam.csvにモンスター20の行（22行目）がありません\n";
  const std::string leftOut = "\nこのモンスターは出しません。";
  EncountPattern named = patternOf(7, {{12, 20}});
  named.setRow(2);
  // The pattern's only slot names the missing kind, so nothing is left to fight.
  EXPECT_FALSE(monsters->chooseRandom(named, true));
  EXPECT_EQ(monsters->getMonsterCount(), 0);
  // Event row 1 names kind 20 and one bat. The missing kind is dropped and the bat appears alone.
  writeEventPatterns({{kSlime, 1}, {20, 2, kBat, 1}});
  EXPECT_TRUE(monsters->chooseEvent(1));
  EXPECT_EQ(utf8(monsters->appear()), utf8("こうもりが　あらわれた"));
  EXPECT_EQ(kinds(), (std::vector<int>{kBat}));
  EXPECT_TRUE(monsters->chooseEvent(1));  // the same slip again: no second box
  std::vector<std::string> boxTexts;
  for (const auto& box : hb().boxes()) boxTexts.push_back(utf8(box.title + ": " + box.text));
  EXPECT_EQ(boxTexts,
            test::utf8All(std::vector<std::string>{
                "エラー: " + lacks +
                    "GameData/MonsterData/encountpattern.csv の5行目（出現パターン2）" + leftOut,
                "エラー: " + lacks + "GameData/MonsterData/EventBattlePattern.csv のパターン1" +
                    leftOut}));
  std::string why;
  EXPECT_TRUE(MonsterParty::canMakeEvent(1, why));
  writeEventPatterns({{kSlime, 1}, {20, 2, 21, 1}});
  EXPECT_FALSE(MonsterParty::canMakeEvent(1, why));
  EXPECT_EQ(utf8(why), utf8("GameData/MonsterData/EventBattlePattern.csv の4行目（パターン1）に出せるモンスターがいません"));
}

TEST_F(MonsterPartyTest, ParsingARow) {
  // After the two header lines, each row parses differently. Row 0 stops at its 0,0 pair and
  // ignores the 9,9 after it. Row 1 is split by spaces, and its count of -1 ends it after one
  // group. Row 2 keeps four pairs and drops the fifth. Rows 3 and -1 do not exist, so they give 0
  // groups and leave groups zeroed.
  const std::string text = "h1\nh2\n3,2,5,1,0,0,9,9\n1 4 2 -1 7 7\n6,1,2,3,4,5,1,2,8,8\n";
  struct Case {
    int row, groups;
    std::vector<std::pair<int, int>> pairs;
  };
  const Case cases[] = {
      {0, 2, {{3, 2}, {5, 1}, {0, 0}}},
      {1, 1, {{1, 4}, {2, -1}}},
      {2, 4, {{6, 1}, {2, 3}, {4, 5}, {1, 2}}},
      {3, 0, {{0, 0}}},
      {-1, 0, {{0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    MonsterParty::Groups groups{};
    EXPECT_EQ(MonsterParty::parseEventPattern(text, c.row, groups), c.groups);
    for (size_t i = 0; i < c.pairs.size(); ++i) {
      EXPECT_EQ(groups[i].kind, c.pairs[i].first) << i;
      EXPECT_EQ(groups[i].count, c.pairs[i].second) << i;
    }
  }
}

// Several monsters of one name get full-width letters from Ａ, with getSameNameNo counting from 0.
// A single kind gives the name '<name>のむれ'.
TEST_F(MonsterPartyTest, NamesAndNameTexts) {
  monsters->makeEvent(4);
  EXPECT_EQ(names(),
            test::utf8All(std::vector<std::string>{"スライムＡ", "スライムＢ", "スライムＣ"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(monsters->getMonster(i)->getSameNameNo(), i);
  EXPECT_EQ(utf8(monsters->getName()), utf8("スライムのむれ"));
  EXPECT_EQ(utf8(monsters->getAppearText()), utf8("スライムのむれが　あらわれた"));
  EXPECT_EQ(utf8(monsters->getGroupName(0)), utf8("スライム"));

  monsters->makeEvent(5);
  // The lone bat beside two slimes stays unlettered.
  EXPECT_EQ(names(),
            test::utf8All(std::vector<std::string>{"スライムＡ", "スライムＢ", "こうもり"}));
  EXPECT_EQ(utf8(monsters->getName()), utf8("まもののむれ"));

  // Two kinds with one name are lettered across their groups.
  monsters->makeEvent(6);
  EXPECT_EQ(names(), test::utf8All(std::vector<std::string>{"スライムＡ", "スライムＢ"}));
}

TEST_F(MonsterPartyTest, TrimmingAndPlacing) {
  // Eight of width 4 need 39 cells: five remain (24 cells), centred on the row.
  monsters->makeEvent(7);
  ASSERT_EQ(monsters->getMonsterCount(), 5);
  EXPECT_EQ(utf8(monsters->getName()), utf8("こうもりのむれ"));
  for (int i = 0; i < 5; ++i) {
    // The five bats are placed 80 apart starting at x 64, all at y 288.
    EXPECT_EQ(monsters->getMonster(i)->getX(), 64 + 80 * i) << i;
    EXPECT_EQ(monsters->getMonster(i)->getY(), 288) << i;
  }
  // One monster at a time from the last group on, then 0, 1, 2, 3, 0 ...
  monsters->makeEvent(1);
  // Trimming removes one monster from the last group first, then cycles from group 0. Counts of 8,
  // 8, 8 and 1 therefore end at 2, 2, 3 and 0.
  EXPECT_EQ(groupSizes(), (std::vector<int>{2, 2, 3, 0}));
  monsters->makeEvent(9);  // nine of width 2: the last group gives one up
  EXPECT_EQ(groupSizes(), (std::vector<int>{3, 3, 2}));
  // Group 0 keeps one; the others may fall to none and still count.
  monsters->makeEvent(2);
  EXPECT_EQ(groupSizes(), (std::vector<int>{1, 0}));
  EXPECT_EQ(utf8(monsters->getName()), utf8("まもののむれ"));
  EXPECT_EQ(monsters->getMonster(0)->getX(), 256 - 16 * 28 / 2);
  EXPECT_TRUE(hb().boxes().empty());
  // A monster wider than the row stays, with a box.
  monsters->makeEvent(3);
  EXPECT_EQ(kinds(), std::vector<int>{kTooWide});
  EXPECT_EQ(hb().boxes().size(), 1u);
}

// makeEvent itself leaves the monsters on the front buffer before any text is asked for.
TEST_F(MonsterPartyTest, TheMonstersAreShownBeforeTheText) {
  monsters->makeEvent(4);
  const kit::Surface& shown = *kit::graphSurface(kit::kFrontBuffer);
  const Monster& first = *monsters->getMonster(0);
  EXPECT_EQ(shown.at(first.getX(), 287), test::monsterColour(kSlime));
  monsters->getMonster(1)->setHp(0);
  // With the draw target cleared first, Draw leaves the dead second slime's place at 0 and paints
  // the living third.
  kit::clearDrawTarget();
  monsters->Draw();
  const kit::Surface& back = *kit::graphSurface(kit::kBackBuffer);
  EXPECT_EQ(back.at(monsters->getMonster(1)->getX(), 287), 0u);
  EXPECT_EQ(back.at(monsters->getMonster(2)->getX(), 287), test::monsterColour(kSlime));
}

// addGold caps the pool at 99999 and floors it at 0. addGoldOf adds a monster's own gold without
// the cap (99999 + 10 = 100009) and ignores a slot that is not in use. Experience goes past 99999
// with no cap shown.
TEST_F(MonsterPartyTest, PoolsAndTheChest) {
  monsters->makeEvent(4);
  monsters->addGold(99999);
  monsters->addGold(99999);
  EXPECT_EQ(monsters->getGold(), 99999);
  monsters->addGoldOf(0);  // a monster's own gold is not capped
  EXPECT_EQ(monsters->getGold(), 100009);
  monsters->addGoldOf(7);  // not in use
  EXPECT_EQ(monsters->getGold(), 100009);
  monsters->addGold(-200000);
  EXPECT_EQ(monsters->getGold(), 0);
  monsters->addExp(5000000);
  monsters->addExp(6000000);
  EXPECT_EQ(monsters->getExp(), 11000000);

  // There is no chest holder until one is set, and index 3 is past the three monsters, so it gives
  // no chest. A new battle resets the holder to -1 and both pools to 0.
  EXPECT_EQ(monsters->getChestMonster(), nullptr);
  monsters->setTreasureHolder(2);
  EXPECT_EQ(monsters->getChestMonster(), monsters->getMonster(2));
  monsters->setTreasureHolder(3);
  EXPECT_EQ(monsters->getChestMonster(), nullptr);
  monsters->makeEvent(4);
  EXPECT_EQ(monsters->getTreasureHolder(), -1);
  EXPECT_EQ(monsters->getGold(), 0);
  EXPECT_EQ(monsters->getExp(), 0);
}

// findLiving takes a group and an index within it. Index 1 of group 0 is slot 1, a negative index
// gives the first member, and one past the group gives -1.
TEST_F(MonsterPartyTest, TargetsWithinAGroup) {
  monsters->makeEvent(5);  // group 0: slots 0 and 1; group 1: slot 2
  EXPECT_EQ(monsters->findLiving(0, 1), 1);
  EXPECT_EQ(monsters->findLiving(0, -4), 0);
  EXPECT_EQ(monsters->findLiving(0, 2), -1);
  EXPECT_EQ(monsters->findLiving(1, 0), 2);
  EXPECT_EQ(monsters->getFirstOfGroup(1), 2);

  // Over the 20 seeds, each member of group 0 is picked at least once.
  std::set<int> picked;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    kit::crtSrand(seed);
    picked.insert(monsters->pickTarget(0));
  }
  EXPECT_EQ(picked, (std::set<int>{0, 1}));
  // The remembered target stays while it lives.
  const int kept = monsters->pickTarget(0);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(monsters->getTargetInGroup(0), kept);
  monsters->getMonster(kept)->setHp(0);
  EXPECT_EQ(monsters->getTargetInGroup(0), 1 - kept);
  EXPECT_EQ(monsters->getLivingCountInGroup(0), 1);
  EXPECT_EQ(monsters->getFirstOfGroup(0), 0);
  monsters->getMonster(1 - kept)->setHp(0);
  EXPECT_EQ(monsters->getTargetInGroup(0), -1);
  EXPECT_EQ(monsters->getFirstOfGroup(0), -1);
  EXPECT_EQ(monsters->getLivingCount(), 1);
  EXPECT_FALSE(monsters->isAllDown());
  monsters->getMonster(2)->setHp(0);
  EXPECT_TRUE(monsters->isAllDown());
  // With every monster down, a pick gives -1.
  EXPECT_EQ(monsters->pickTarget(9), -1);
}

// The slime regains its 4 per round (5 to 9), while the dead one stays at 0. Speed is drawn within
// the bounds checked below.
TEST_F(MonsterPartyTest, EachRound) {
  monsters->makeEvent(5);
  monsters->getMonster(0)->setHp(5);
  monsters->getMonster(1)->setHp(0);
  monsters->regenerate();
  EXPECT_EQ(monsters->getMonster(0)->getHp(), 9);
  EXPECT_EQ(monsters->getMonster(1)->getHp(), 0);

  monsters->prepareSpeed();
  for (int i = 0; i < 3; ++i) {
    const Monster& m = *monsters->getMonster(i);
    EXPECT_GE(m.getSpeed(), 3.0 * 4 / 4);
    EXPECT_LE(m.getSpeed(), 3.0 * 4 / 4 + 4);
  }
  // selectActs clears the death-message number set here.
  monsters->getMonster(2)->setDeadMsgNo(3);
  monsters->selectActs(*party);
  for (int i = 0; i < 3; ++i) {
    const Monster& m = *monsters->getMonster(i);
    EXPECT_EQ(m.getBattleCmd(), -1) << i;  // their one action: the plain attack
    EXPECT_TRUE(m.getTarget() == 0 || m.getTarget() == 1) << i;
  }
  EXPECT_EQ(monsters->getMonster(2)->getDeadMsgNo(), 0);
}

// Row 8 is two groups of healers, four monsters in all. Their heal of their own side names a
// group, numbered after the two players.
TEST_F(MonsterPartyTest, OwnSideActionsNameAGroup) {
  monsters->makeEvent(8);
  ASSERT_EQ(monsters->getMonsterCount(), 4);
  std::set<int> targets;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    kit::crtSrand(seed);
    monsters->selectActs(*party);
    for (int i = 0; i < 4; ++i) targets.insert(monsters->getMonster(i)->getTarget());
  }
  // Two members outside: group 0 is target 2 and group 1 target 3.
  EXPECT_EQ(targets, (std::set<int>{2, 3}));
}

// The pictures of both the monsters and the group prototypes are released, and the monster objects
// remain with a handle of -1.
TEST_F(MonsterPartyTest, ClearingReleasesThePictures) {
  monsters->makeEvent(5);
  std::vector<int> handles;
  for (int i = 0; i < 3; ++i) handles.push_back(monsters->getMonster(i)->getGraph());
  for (int g = 0; g < 2; ++g) handles.push_back(monsters->getGroupProto(g)->getGraph());
  for (int h : handles) EXPECT_TRUE(kit::isGraph(h));
  monsters->clearMonsters();
  for (int h : handles) EXPECT_FALSE(kit::isGraph(h));
  EXPECT_EQ(monsters->getMonster(0)->getGraph(), -1);
}

}  // namespace
