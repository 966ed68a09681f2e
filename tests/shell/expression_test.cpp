#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <string>

#include "shell/expression.h"
#include "support/kit_fixture.h"

namespace {

class Expression : public test::KitTest {};

struct Case {
  std::string text;
  int value;
};

TEST_F(Expression, TableAlgorithmResults) {
  const Case cases[] = {
      {"1+2*3", 7},       {"2-3*4", -10},     {"-3", -3},          {"2*-3", -6},
      {"(-3)", -3},       {"1-(-2)", 3},      {"-3*-3", 9},        {"1--2", 3},
      {"6/4", 1},         {"-7/2", -3},       {"7%3", 1},          {"-7%2", -1},
      {"7%2*3", 3},       {"10-2-3", 5},      {"1&&1&&0", 0},      {"2==2==0", 0},
      {"1+2>2", 1},       {"3>=3&&2<1||1", 1}, {"(1==1)+(2!=2)", 1}, {"2*3==6?10:20", 10},
      {"0?2:3", 3},       {"1?0?5:6:7", 6},   {"1?-5:3", -5},      {"0?1:-4*2", -8},
      {"1 2", 12},        {"a1b2", 12},       {"1&2", 1},          {"1=2", 1},
      {"1234567", 1234567}, {"", -1},         {"abc", -1},         {"((2+3)*(4-1))", 15},
      {"10*12", 120},     {"5>3", 1},         {"3>5", 0},          {"2<=2", 1},
      {"0||0", 0},        {"0!5", 1},         {"3!5", 0},          {"!0", -13},
      // "&&" has its pass before "||": it binds tighter, as in C.
      {"1||0&&0", 1},     {"0&&1||1", 1},
      // One pass per operator group, in order: == != >= > <= <.
      {"2>1==0", 1},      {"1!=2>=1", 1},     {"5>=5>1", 0},       {"2<1<=1", 0},
      // A Japanese character never reads as an operator: "ポ" is 83 7C ('|').
      {"0ポ|1", 0},       {"敵の数3+1", 4},
      // Every binary minus turns into a plus that negates its right operand,
      // also one that an earlier minus's operand search passed over: both
      // minuses here negate the 3 (and the last three negate the 2).
      {"5-()-3", 8},      {"9-()-()-2", 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(evalExpression(c.text), c.value) << test::utf8(c.text);
    EXPECT_EQ(evalExpression(c.text.c_str()), c.value) << test::utf8(c.text);
  }
  EXPECT_EQ(evalExpression(static_cast<const char*>(nullptr)), -1);
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(Expression, UnbalancedBracketsShowABoxAndGoOn) {
  struct BracketCase {
    const char* text;
    int value;
    const char* box;
  };
  const BracketCase cases[] = {
      {"(1", -8, "対応する閉じ括弧がありません"},
      {"1)", 1, "始まりの括弧が足りません"},
      {"+3)", 3, "始まりの括弧が足りません"},
      {")(", -9, "始まりの括弧が足りません"},
      {"(2+3)*(4", 20, "対応する閉じ括弧がありません"},  // the "(" is passed over
      {"5-)-3", 11, "始まりの括弧が足りません"},          // both minuses negate the 3
  };
  for (const BracketCase& c : cases) {
    hb().clearBoxes();
    EXPECT_EQ(evalExpression(c.text), c.value) << c.text;
    ASSERT_EQ(hb().boxes().size(), 1u) << c.text;
    EXPECT_EQ(hb().boxes()[0].title, "エラー");
    EXPECT_EQ(hb().boxes()[0].text, c.box) << c.text;
  }
}

TEST_F(Expression, BeyondFixedTablesAndFaults) {
  std::string sum = "1";
  for (int i = 0; i < 199; ++i) sum += "+1";
  std::string nested;
  for (int i = 0; i < 15; ++i) nested += "1?";
  nested += "7";
  for (int i = 0; i < 15; ++i) nested += ":0";
  std::string deep = std::string(100, '(') + "4" + std::string(100, ')');
  const Case cases[] = {
      {"5/0", 0},
      {"5%0", 0},
      {"-5/(3-3)+2", 2},
      {"12345678", 12345678},          // more than 7 digits
      {"123456789012", INT_MAX},       // saturates
      {"99999*99999", INT_MAX},
      {"-99999*99999", -INT_MAX},
      {"2147483647+1", INT_MAX},
      {"0-2147483647-5", -INT_MAX},
      {"5:3", 5},                      // ':' with no '?' is passed over
      {"[Lv:m]*2", 0},                 // an unreplaced placeholder: no left operand
      {"[Lv:m]", -42},                 // the lone ":" code is the result
      {"1:2?3:4", 1},
      {sum, 200},
      {nested, 7},
      {deep, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(evalExpression(c.text), c.value) << c.text;
  EXPECT_TRUE(hb().boxes().empty());
}

// Up to 1024 tokens (the end token included) an expression is worked out; a
// longer one is refused at once with a box, however it is shaped: deep
// brackets, many bracket pairs and long chains all cost time in the square of
// their length.
TEST_F(Expression, TooManyTokensAreRefusedQuickly) {
  auto nest = [](int depth) { return std::string(depth, '(') + "4" + std::string(depth, ')'); };
  auto pairs = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "(1)+";
    return s + "1";
  };
  auto chain = [](int n) {
    std::string s = "1";
    for (int i = 0; i < n; ++i) s += "+1";
    return s;
  };
  // 511 levels: 1023 tokens and the end.
  const Case within[] = {{nest(511), 4}, {pairs(204), 205}, {chain(511), 512}, {"-" + chain(510), 509}};
  for (const Case& c : within) EXPECT_EQ(evalExpression(c.text), c.value) << c.text.size();
  EXPECT_TRUE(hb().boxes().empty());

  const std::string beyond[] = {nest(512), chain(512), nest(200000), pairs(200000), chain(200000)};
  for (const std::string& text : beyond) {
    hb().clearBoxes();
    const std::clock_t start = std::clock();
    EXPECT_EQ(evalExpression(text), 0) << text.size();
    EXPECT_LT(std::clock() - start, 2 * CLOCKS_PER_SEC) << text.size();
    ASSERT_EQ(hb().boxes().size(), 1u) << text.size();
    EXPECT_EQ(hb().boxes()[0].title, "エラー");
    EXPECT_EQ(hb().boxes()[0].text, "式が長すぎます");
  }
}

}  // namespace
