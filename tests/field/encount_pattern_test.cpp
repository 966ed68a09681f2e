// Encounter patterns: the day and night flags from the slots, the choice of
// a monster by time of day, and the patterns file.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "field/encount_pattern.h"
#include "kit/random.h"
#include "kit/system.h"
#include "support/kit_fixture.h"

namespace {

EncountPattern patternOf(std::initializer_list<std::pair<int, int>> slots) {
  EncountPattern p;
  for (auto [slot, monster] : slots) p.setMonster(monster, slot);
  p.updateTimeFlags();
  return p;
}

class EncountPatterns : public test::KitTest {};

TEST_F(EncountPatterns, TimeFlagsFollowTheSlots) {
  struct Case {
    int slot;
    bool day, night;
  } cases[] = {{0, true, true},  {3, true, true},   {4, true, false},  {5, false, true},
               {6, true, true},  {9, true, true},   {10, true, false}, {11, false, true},
               {12, true, true}, {13, true, false}, {14, false, true}, {15, true, true}};
  for (const Case& c : cases) {
    const EncountPattern p = patternOf({{c.slot, 2}});
    EXPECT_EQ(p.isActiveAt(true), c.day) << c.slot;
    EXPECT_EQ(p.isActiveAt(false), c.night) << c.slot;
  }
  const EncountPattern none;
  EXPECT_FALSE(none.isActiveAt(true));
  EXPECT_FALSE(none.isActiveAt(false));
  EXPECT_EQ(none.getMonster(0), -1);
  EXPECT_EQ(none.getMonster(16), -1);
  EXPECT_EQ(none.getMonster(-1), -1);
}

TEST_F(EncountPatterns, SelectMonsterDrawsEachSetSlotAlike) {
  // Slots 0 and 2 at any time, slot 4 by day: thirds by day, halves by night.
  const EncountPattern p = patternOf({{0, 10}, {2, 12}, {4, 14}, {6, 99}});
  for (bool byDay : {true, false}) {
    kit::crtSrand(3);
    std::map<int, int> seen;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) ++seen[p.selectMonster(byDay)];
    const std::map<int, double> expected =
        byDay ? std::map<int, double>{{10, 1.0 / 3}, {12, 1.0 / 3}, {14, 1.0 / 3}}
              : std::map<int, double>{{10, 0.5}, {12, 0.5}};
    ASSERT_EQ(seen.size(), expected.size()) << byDay;
    for (auto [monster, share] : expected)
      EXPECT_NEAR(seen[monster], share * draws, 0.05 * draws) << byDay << " " << monster;
  }
  EXPECT_EQ(patternOf({{6, 1}, {12, 2}, {5, 3}}).selectMonster(true), -1);
  EXPECT_EQ(patternOf({{5, 3}}).selectMonster(false), 3);
  EXPECT_EQ(EncountPattern().selectMonster(true), -1);
}

TEST_F(EncountPatterns, TheFileGivesIdsSlotsAndFlags) {
  const auto patterns = parseEncountPatterns(
      "3,ignored\n"
      "ID,slots\n"
      "7,1,2,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,more,fields\n"
      "8 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 5 -1 -1 -1 -1\n"
      "\n");
  ASSERT_EQ(patterns.size(), 3u);
  EXPECT_EQ(patterns[0].getId(), 7);
  EXPECT_EQ(patterns[0].getMonster(1), 2);
  EXPECT_EQ(patterns[0].getMonster(2), -1);
  EXPECT_EQ(patterns[1].getId(), 8);
  EXPECT_EQ(patterns[1].getMonster(11), 5);
  EXPECT_FALSE(patterns[1].isActiveAt(true));  // only slot 11: by night only
  EXPECT_TRUE(patterns[1].isActiveAt(false));
  // An empty line is a row whose fields all read 0, named as a row short of
  // its cells.
  EXPECT_EQ(patterns[2].getMonster(15), 0);
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(
      test::utf8(hb().boxes()[0].text),
      test::utf8(
          "GameData/MonsterData/encountpattern.csv\n5行目のセルが足りません（17個のところ0個）。"
          "足りないセルは空や0として読みます。"));
}

TEST_F(EncountPatterns, AShortFileGivesTheRowsItHas) {
  const auto patterns = parseEncountPatterns("5\nheader\n1,0\n2,1\n");
  EXPECT_EQ(patterns.size(), 2u);
  ASSERT_EQ(hb().boxes().size(), 2u);
  EXPECT_EQ(hb().boxes()[0].title, "エラー");
  EXPECT_EQ(hb().boxes()[0].text,
            "GameData/MonsterData/"
            "encountpattern.csv\nの出現パターンは5個のはずですが、2個しかありません");
  // The rows it has are short of their sixteen slots as well.
  EXPECT_NE(test::utf8(hb().boxes()[1].text).find(test::utf8("3行目のセルが足りません")),
            std::string::npos);
  hb().clearBoxes();
  EXPECT_TRUE(parseEncountPatterns("-3\nheader\n").empty());
  EXPECT_TRUE(parseEncountPatterns("").empty());
  EXPECT_TRUE(hb().boxes().empty());
}

// A game without random battles needs no patterns file: without one there
// is no pattern, and nothing is said until a map's cell names one (the map
// names it, see the pointed files' test).
TEST_F(EncountPatterns, AMissingFileHoldsNoPattern) {
  EXPECT_TRUE(readEncountPatterns().empty());
  EXPECT_TRUE(hb().boxes().empty());
  EXPECT_EQ(test::utf8(describeEncountPatterns(0)), test::utf8("（ファイルがありません）"));
  dir().write("GameData/MonsterData/encountpattern.csv", "1\nh\n3,4\n");
  const auto patterns = readEncountPatterns();
  ASSERT_EQ(patterns.size(), 1u);
  EXPECT_EQ(patterns[0].getId(), 3);
  EXPECT_EQ(patterns[0].getMonster(0), 4);
  EXPECT_EQ(test::utf8(describeEncountPatterns(1)), test::utf8("（パターンは0から0まで）"));
}

}  // namespace
