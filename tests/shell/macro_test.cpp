/*
 * Tests expandMacro, which turns constant tokens such as [den], the [tp_...] values, the state
 * names and the action names into numbers, and the calls percent, rand, MinMax, stow, wtos and the
 * two margin functions into their values, leaving unknown text as it is. Constants are replaced
 * before calls, so a call may take a constant as its argument. The fixture resets the shared
 * values and seeds the C-library generator with 1, so any draw follows the unseeded sequence.
 * macroToInt expands the text and then reads its leading number.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "kit/random.h"
#include "shell/macro.h"
#include "shell/shared_values.h"
#include "support/kit_fixture.h"

namespace {

class Macro : public ::testing::Test {
 protected:
  void SetUp() override {
    resetSharedValues();
    kit::crtSrand(1);
  }
  void TearDown() override { resetSharedValues(); }
  static std::string expand(std::string text) { return expandMacro(text); }
};

TEST_F(Macro, ConstantsAndFixedFunctions) {
  struct Case {
    int den;
    std::string text;
    std::string expanded;
  };
  // percent scales to the den: 50 gives 50 when den is 100 and 500 when den is 1000.
  const Case cases[] = {
      {100, "percent[50]", "50"},
      {1000, "percent[50]", "500"},
      {100, "percent[]", "0"},
      {100, "percent[[den]]", "100"},  // constants go first
      {1000, "[den]*2", "1000*2"},
      {100, "rand[3:3]", "3"},
      {100, "rand[1:6]", "5"},  // upper below lower: lower - 1
      {100, "MinMax[4:4]", "4"},
      {100, "MinMax[1:6]", "5"},  // the first argument is the upper bound, as for rand
      {100, "rand[3:3]*[rand]", "3*3"},  // the token takes the call's value
      {100, "[rand]", "[rand]"},          // no call: stays
      {100, "stow[12]", "１２"},
      {100, "wtos[007]", "7"},
      {100, "wtos[abc]", "0"},
      {100, "[tp_luc]+[poison]", "32+2"},
      {100, "[tp_atk][tp_def][tp_str][tp_dex][tp_con][tp_int][tp_ta][tp_er][tp_crt]",
       "111228302931141516"},
      {100, "[sleep][paralysis][seal][fog][panic][stun][trans][curse]", "01453678"},
      {100, "[attack][useitem][spell][breath][dance][sing]", "123456"},
      {100, "[unknown]+rnd[1:2]", "[unknown]+rnd[1:2]"},
      {100, "marginOfErrorByPoint[100:0]", "100"},
      {100, "marginOfErrorByRate[200:0:0]", "200"},
      {0, "marginOfErrorByRate[200:10:0]", "200"},  // no base and den 0: no margin
      {1000, "percent[2147483647]", "2147483647"},  // saturates
      {100, "ー[den]", "ー100"},
  };
  for (const Case& c : cases) {
    // The den is set per case, since percent, [den] and marginOfErrorByRate read it.
    setDen(c.den);
    EXPECT_EQ(expand(c.text), c.expanded) << test::utf8(c.text);
  }
}

// The point margin keeps 100 within 90 to 110, and the rate margin keeps 200 within 180 to 220
// whether its base is 100 or 0 (the den); the two ends of each range must both appear within 300
// draws.
TEST_F(Macro, RandomFunctionsStayInTheirRanges) {
  setDen(100);
  std::set<std::string> dice;
  // The margins spread to both sides of the centre: each range's two ends
  // are drawn over the run.
  std::set<int> points, rates, ratesDen;
  // "d+rand[6:1]" and "10+d*3" with d a digit in range.
  auto oneDigitThen = [](const std::string& text, const std::string& before, char lo, char hi,
                         const std::string& after) {
    // True when the text is before, then one digit from lo to hi, then after.
    return text.size() == before.size() + 1 + after.size() && text.starts_with(before) &&
           text.ends_with(after) && text[before.size()] >= lo && text[before.size()] <= hi;
  };
  for (int i = 0; i < 300; ++i) {
    const std::string d = expand("rand[6:1]");
    dice.insert(d);
    const int point = std::stoi(expand("marginOfErrorByPoint[100:10]"));
    EXPECT_TRUE(point >= 90 && point <= 110) << point;
    const int rate = std::stoi(expand("marginOfErrorByRate[200:10:100]"));
    EXPECT_TRUE(rate >= 180 && rate <= 220) << rate;
    const int rateDen = std::stoi(expand("marginOfErrorByRate[200:10:0]"));
    EXPECT_TRUE(rateDen >= 180 && rateDen <= 220) << rateDen;
    points.insert(point);
    rates.insert(rate);
    ratesDen.insert(rateDen);
    // Only the first call in the text is replaced; the second rand stays as it was written.
    EXPECT_TRUE(oneDigitThen(expand("rand[6:1]+rand[6:1]"), "", '1', '6', "+rand[6:1]"));
    // A call after other text is still found, and the text around it is kept.
    EXPECT_TRUE(oneDigitThen(expand("10+rand[5:2]*3"), "10+", '2', '5', "*3"));
  }
  // All six faces of the die appear in the 300 draws.
  EXPECT_EQ(dice, (std::set<std::string>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(*points.begin(), 90);
  EXPECT_EQ(*points.rbegin(), 110);
  for (const std::set<int>* drawn : {&rates, &ratesDen}) {
    EXPECT_EQ(*drawn->begin(), 180);
    EXPECT_EQ(*drawn->rbegin(), 220);
  }
}

TEST_F(Macro, DrawsTheUnseededSequence) {
  EXPECT_EQ(expand("rand[6:1]"), "6");  // 1 + 41 % 6
}

TEST_F(Macro, MacroToInt) {
  setDen(100);
  EXPECT_EQ(macroToInt("percent[50]"), 50);
  EXPECT_EQ(macroToInt("3+[sing]"), 3);  // atoi stops at the '+'
  // The std::string overload gives the same result as the one taking C text.
  EXPECT_EQ(macroToInt(std::string("[tp_crt]")), 16);
  // Empty text expands to nothing and reads as 0.
  EXPECT_EQ(macroToInt(""), 0);
}

}  // namespace
