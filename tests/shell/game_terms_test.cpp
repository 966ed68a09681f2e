/*
 * Checks the game's fixed word tables and small rules: battle message fragments chosen by side,
 * the target-kind predicates, packing and reading of sex flags, the step offsets of the
 * directions, and the version tag with its parsing and comparison. Each test loops over a table of
 * cases, so one failing entry is reported with its key.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "shell/game_terms.h"
#include "shell/version_tag.h"

namespace {

// Each case pairs a fragment getter with its text for side 0 (a party member) and side 1 (a
// monster); only these two sides are checked.
TEST(GameTerms, MessageFragmentsBySide) {
  struct Case {
    const char* (*get)(int);
    const char* member;
    const char* monster;
  };
  const Case cases[] = {
      {getTargetParticle, "は", "に"},
      {getDamageSuffix, "をうけた！", "！"},
      {getNoDmgWord, "は", "から"},
      {getNoDmgMsg, "うけない！", "うばえない！"},
      {getDeadMsg, "は　しんでしまった！", "を　やっつけた！"},
      {getSleepMsg, "は　ねむってしまった！", "を　ねむらせた！"},
      {getKillMsg, "は　しんでしまった！", "の　いきのねを　とめた！"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(c.get(0), c.member);
    EXPECT_STREQ(c.get(1), c.monster);
  }
}

// Kinds 0 to 2 aim at the opponent and 3 to 5 at one's own side, single, group and all in turn;
// kind -1 and kinds 6 to 8 match no predicate, so, for example, kind 4 gives "-1--1".
TEST(GameTerms, TargetKinds) {
  // single, group, all, opponent, own side for kinds -1 .. 8
  const std::array<const char*, 10> want = {"-----", "1--1-", "-1-1-", "--11-", "1---1",
                                            "-1--1", "--1-1", "-----", "-----", "-----"};
  for (int kind = -1; kind <= 8; ++kind) {
    std::string got;
    for (bool b : {isSingleTarget(kind), isGroupTarget(kind), isAllTarget(kind),
                   isOpponentTarget(kind), isOwnSideTarget(kind)})
      got += b ? '1' : '-';
    EXPECT_EQ(got, want[static_cast<size_t>(kind + 1)]) << kind;
  }
}

TEST(GameTerms, SexMaskAndDirections) {
  // The arguments set bits 1, 2 and 4 in order, so (true, false, true) gives 1 + 4 = 5, which
  // reads as male and other.
  EXPECT_EQ(packSexFlags(true, false, true), 5);
  EXPECT_EQ(packSexFlags(false, true, false), 2);
  EXPECT_TRUE(isSexMale(5) && !isSexFemale(5) && isSexOther(5));
  EXPECT_TRUE(!isSexMale(2) && isSexFemale(2) && !isSexOther(2));
  // Directions 0 to 3 step up, left, down and right, with y growing downwards; direction 4 stays
  // in place.
  const int dx[] = {0, -1, 0, 1, 0};
  const int dy[] = {-1, 0, 1, 0, 0};
  for (int dir = 0; dir <= 4; ++dir) {
    EXPECT_EQ(getDx(dir), dx[dir]) << dir;
    EXPECT_EQ(getDy(dir), dy[dir]) << dir;
  }
}

TEST(VersionTag, TagAndComparison) {
  const std::string tag = getVersionTag();
  EXPECT_EQ(tag, "KZRVer.8.14.3.11");
  const std::pair<const char*, bool> older[] = {
      {"KZRVer.8.14.3.10", true},
      {"KZRVer.8.14.3.11", false},
      {"KZRVer.8.14.3.12", false},
      {"KZRVer.9.0.0.0", false},
      {"KZRVer.8.13.99.99", true},
      {"KZRVer.8.14", true},      // missing parts read as 0
      {"KZRVer.8.15", false},
      {"KZRVer", true},
      {"MapData", true},           // no tag: written before the tag existed
      {"", true},
  };
  for (const auto& [text, isOlder] : older) EXPECT_EQ(isOlderVersion(text, tag), isOlder) << text;

  std::array<int, 4> v{};
  // Parsing stops at the line end; on "8.x" it fails at the second part, with 8 already stored and
  // the other parts set to 0.
  EXPECT_TRUE(parseVersionTag("KZRVer.8.14.3.11\n256,256", v));
  EXPECT_EQ(v, (std::array<int, 4>{8, 14, 3, 11}));
  EXPECT_FALSE(parseVersionTag("KZRVer.8.x", v));
  EXPECT_EQ(v, (std::array<int, 4>{8, 0, 0, 0}));
}

}  // namespace
