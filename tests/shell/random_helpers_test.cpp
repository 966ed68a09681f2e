#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "kit/random.h"
#include "shell/random_helpers.h"

namespace {

// The generator starts where the Windows C library's unseeded rand does.
class RandomHelpers : public ::testing::Test {
 protected:
  void SetUp() override { kit::crtSrand(1); }
  // True when the next draw is the first value of the unseeded sequence, i.e.
  // nothing was drawn since SetUp.
  static bool nothingDrawn() { return randomTo(32767) == 41; }
};

TEST_F(RandomHelpers, UnseededSequence) {
  std::vector<int> got;
  for (int i = 0; i < 5; ++i) got.push_back(randomTo(32767));
  EXPECT_EQ(got, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

TEST_F(RandomHelpers, BoundsWithoutDraws) {
  EXPECT_EQ(randomTo(-1), -1);
  EXPECT_EQ(randomBetween(2, 5), 4);  // upper below lower: lower - 1
  EXPECT_EQ(randomBetween(INT_MIN, INT_MAX), INT_MAX - 1);
  EXPECT_TRUE(checkChance(0, 0));    // randomTo(-1) is -1
  EXPECT_FALSE(checkChance(-1, 0));
  EXPECT_EQ(countChance(1, 1, 1), 1);
  EXPECT_EQ(countChance(1, 1, -3), -3);
  EXPECT_EQ(ratio({}), -1);
  EXPECT_EQ(ratioArgs(2, 0, 0), -1);  // weights adding up to 0
  EXPECT_EQ(ratioArgs(2, -5, 5), -1);
  EXPECT_TRUE(nothingDrawn());
}

TEST_F(RandomHelpers, DrawsFromTheSequence) {
  EXPECT_EQ(randomBetween(6, 1), 1 + 41 % 6);
  EXPECT_EQ(randomTo(0), 0);  // still one draw (18467)
  EXPECT_EQ(ratioArgs(2, 1, 1), 6334 % 2);
  // 26500 % 3 = 1 < 2 succeeds, 19169 % 3 = 2 fails.
  EXPECT_EQ(countChance(2, 3, 4), 2);
}

TEST_F(RandomHelpers, RangesAndCertainties) {
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) {
    const int v = randomBetween(6, 1);
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 6);
    seen.insert(v);
    EXPECT_EQ(randomBetween(3, 3), 3);
    for (int n : {1, 2, 7, 32768, 100000}) {
      EXPECT_FALSE(checkChance(0, n)) << n;
      EXPECT_TRUE(checkChance(n, n)) << n;
    }
    for (int num : {1, 5, INT_MAX}) EXPECT_TRUE(checkChance(num, 0)) << num;
    EXPECT_EQ(ratioArgs(3, 0, 5, 0), 1);
    EXPECT_EQ(ratioArgs(1, 5, 7), 0);  // only the first count weights
    EXPECT_EQ(countChance(1, 1, 4), 4);
    EXPECT_EQ(countChance(0, 1, 4), 1);
    // The whole 32-bit span: lower + rand, with no overflow on the way.
    EXPECT_LE(randomBetween(INT_MAX, INT_MIN), INT_MIN + 32767);
  }
  EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
