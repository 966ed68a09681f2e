/*
 * Table tests for the shell's text helpers: formatStr directive substitution, full-width number
 * rendering, saturating string-to-int parsing, replacement and macro-argument cutting that respect
 * double-byte characters, integer helpers, and writeTextFile. Most tests pair a computed result
 * with the expected one and report any mismatch with its case index.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "kit/files.h"
#include "shell/number_helpers.h"
#include "shell/text_format.h"
#include "shell/text_replace.h"
#include "support/kit_fixture.h"

namespace {

struct Expect {
  std::string got;
  std::string want;
};

// EXPECT_EQ does not stop the loop, so every failing case is reported, each with its index and its
// text passed through test::utf8 for readability.
void checkAll(const std::vector<Expect>& cases) {
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i << ": " << test::utf8(cases[i].got);
}

// Each argument fills the first directive still left in the result, including directives that
// arrived with inserted text, as "A%d" shows. For %b, any nonzero value gives "1" and zero gives
// "0", so 5 and -3 both give "1".
TEST(FormatStr, DirectivesReplaceTheFirstOccurrenceInOrder) {
  // Two 5000-byte insertions check that a 10000-byte result comes back whole.
  const std::string longText(5000, 'x');
  checkAll({
      {formatStr("%d/%d", 3, 4), "3/4"},
      {formatStr("%s%d", "A%d", 7), "A7%d"},  // the inserted "%d" is the first one
      {formatStr("%b", 5), "1"},
      {formatStr("%b%b", 0, -3), "01"},
      {formatStr("%x%d", 2), "%x2"},  // 'x' takes no argument
      {formatStr("%D", 12), "１２"},
      {formatStr("%%d", 5), "%5"},  // pairs "%%" and "%d"
      {formatStr("%S！", std::string("ゆうしゃ")), "ゆうしゃ！"},
      {formatStr("%d-%d", -1), "-1-%d"},     // no argument left: stays
      {formatStr("%d", 1, 2), "1"},          // extra arguments are ignored
      {formatStr("%s/%d", 42, "12x"), "42/12"},  // mismatched kinds convert
      {formatStr("100%"), "100%"},
      {formatStr("[%s]", static_cast<const char*>(nullptr)), "[]"},
      {formatStr("%s%s", longText, longText), longText + longText},
      {formatStr("%s%d", "ー", 1), "ー1"},
  });
}

// A positive width pads on the left with full-width spaces, and a negative width pads with
// full-width zeros. A width shorter than the number keeps its low digits, so 1234 at width 2 gives
// "３４", while width 0 gives the number unpadded.
TEST(IntToWide, WidthsPadsAndCuts) {
  checkAll({
      {intToWide(5, 3), "　　５"},
      {intToWide(5, -3), "００５"},
      {intToWide(1234, 2), "３４"},
      {intToWide(70, 0), "７０"},
      {intToWide(123, 5), "　　１２３"},
      {intToWide(123, -5), "００１２３"},
      {intToWide(123, -1), "３"},
      {intToWide(-5, 0), "－５"},  // the full-width minus, 81 7C
      {intToWide(-5, 3), "　－５"},
      {intToWide(-12, -4), "０－１２"},  // zeros fill before the sign, as the text reads
      {intToWide(INT_MIN, 0), "－２１４７４８３６４８"},
      {intToWide(7, INT_MIN), std::string("００") + intToWide(0, -61) + "７"},  // width capped at 64
  });
  // The width is capped at 64 characters, and each full-width character is two bytes, so the
  // result is 128 bytes.
  EXPECT_EQ(intToWide(1, 1000).size(), 128u);
}

// strToInt reads like atoi: leading whitespace, one optional sign, then digits up to the first
// non-digit. Out-of-range values clamp to INT_MAX or INT_MIN instead of wrapping. Full-width
// digits are not digits, so "１２" gives 0.
TEST(StrToInt, AtoiThatSaturates) {
  const std::pair<const char*, int> cases[] = {
      {"12abc", 12},          {"  -7", -7},          {"+3", 3},
      {"", 0},                {"abc", 0},            {"１２", 0},
      {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"-2147483648", INT_MIN},
      {"-99999999999999999999", INT_MIN}, {"007", 7}, {"\t\n9", 9},
      // A sign with no digits after it is 0, as is any text without digits.
      {"-", 0},               {"+", 0},              {"  -", 0},
      {"-x", 0},              {"--5", 0},            {"- 5", 0},
      {"+-5", 0},             {"-0", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(strToInt(text), value) << text;
  EXPECT_EQ(intToStr(-42), "-42");
  EXPECT_EQ(repeatStr("＃", 3), "＃＃＃");
  EXPECT_EQ(repeatStr("ab", 0), "");
}

// replaceAll resumes after each inserted text, so replacing "aa" with "a" in "aaaa" gives "aa",
// not "a". With an empty pattern, replaceAll changes nothing while replaceFirst inserts at the
// start. A match starts only on a character boundary, so a trail byte equal to '[' or ']' never
// matches.
TEST(Replace, AllFirstAndCharacterBoundaries) {
  auto all = [](std::string t, const char* from, const char* to) { return replaceAll(t, from, to); };
  auto first = [](std::string t, const char* from, const char* to) {
    return replaceFirst(t, from, to);
  };
  checkAll({
      {all("aaaa", "aa", "a"), "aa"},  // the search goes on after each insertion
      {all("abcabc", "b", "bb"), "abbcabbc"},
      {all("abc", "", "x"), "abc"},
      {first("abc", "", "x"), "xabc"},
      {first("abab", "ab", "c"), "cab"},
      {first("abc", "z", "c"), "abc"},
      // "ー" is 81 5B: its second byte is '[' and never starts a match.
      {all("ーden]", "[den]", "9"), "ーden]"},
      {all("ー[den]", "[den]", "9"), "ー9"},
      {all("ゾ]", "]", ")"), "ゾ)"},  // "ゾ" ends in 0x5D
  });
}

// getMacroArgs finds the first name[...] call and splits its inside on ':'. It replaces the call
// with "[name]" and returns the argument count, or -1 when the call is absent. Empty brackets give
// one empty argument, and a call with no ']' runs to the end of the text.
TEST(MacroArgs, CallsAreCutOutAndSplit) {
  struct Case {
    std::string text;
    const char* name;
    int count;
    std::vector<std::string> args;
    std::string after;
  };
  const Case cases[] = {
      {"10+rand[2:5]*3", "rand", 2, {"2", "5"}, "10+[rand]*3"},
      {"percent[]", "percent", 1, {""}, "[percent]"},
      {"a:b", "rand", -1, {}, "a:b"},
      {"rand[1:2", "rand", 2, {"1", "2"}, "[rand]"},          // runs to the end
      {"rand[1]x] rand[2]", "rand", 1, {"1"}, "[rand]x] rand[2]"},  // the first call only
      {"rand[::]", "rand", 3, {"", "", ""}, "[rand]"},
      {"ビand[1]", "rand", -1, {}, "ビand[1]"},  // "ビ" is 83 72: no "rand" inside it
      {"stow[ゾ1]", "stow", 1, {"ゾ1"}, "[stow]"},   // 0x5D inside a character is not ']'
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    std::vector<std::string> args;
    EXPECT_EQ(getMacroArgs(text, c.name, args), c.count) << test::utf8(c.text);
    if (c.count >= 0) {
      EXPECT_EQ(args, c.args) << test::utf8(c.text);
    }
    EXPECT_EQ(text, c.after) << test::utf8(c.text);
  }
  // getMacroArg returns the inside unsplit and reports 0. Once the call has become "[percent]", no
  // call is found and it reports -1.
  std::string text = "percent[50:2]+1";
  std::string arg;
  EXPECT_EQ(getMacroArg(text, "percent", arg), 0);
  EXPECT_EQ(arg, "50:2");
  EXPECT_EQ(text, "[percent]+1");
  EXPECT_EQ(getMacroArg(text, "percent", arg), -1);
}

// divCeil rounds up, returns 0 for a zero divisor and saturates INT_MIN / -1 to INT_MAX. wrapIndex
// maps into [0, n) and gives 0 when n is 0. powInt gives 1 for a negative exponent, and 2 to the
// 31st wraps to INT_MIN. getDigit counts places from the units and keeps the sign.
TEST(NumberHelpers, Table) {
  struct Case {
    int got;
    int want;
  };
  const Case cases[] = {
      {divCeil(7, 2), 4},       {divCeil(6, 2), 3},          {divCeil(-7, 2), -2},
      {divCeil(5, 0), 0},       {divCeil(INT_MIN, -1), INT_MAX},
      {wrapIndex(-1, 10), 9},   {wrapIndex(10, 10), 0},      {wrapIndex(3, 10), 3},
      {wrapIndex(3, 0), 0},     {wrapIndex(INT_MAX, INT_MAX), 0},
      {powInt(2, 10), 1024},    {powInt(5, 0), 1},           {powInt(3, -2), 1},
      {powInt(-3, 3), -27},     {powInt(2, 31), INT_MIN},    {powInt(1, INT_MAX), 1},
      {getDigit(1234, 0), 4},   {getDigit(1234, 2), 2},      {getDigit(1234, 9), 0},
      {getDigit(-1234, 1), -3}, {getDigit(5, -1), 5},
      {getSign(-9), -1},        {getSign(0), 0},             {getSign(INT_MAX), 1},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

class WriteText : public test::KitTest {};

// A missing folder makes the write fail. An injected write failure also makes it fail, and the
// existing file must keep its old contents.
TEST_F(WriteText, WritesWholeAndReportsFailure) {
  EXPECT_TRUE(writeTextFile("memo.txt", "一行目\n二行目\n"));
  EXPECT_EQ(dir().read("memo.txt"), "一行目\n二行目\n");
  EXPECT_FALSE(writeTextFile("NoFolder/memo.txt", "x"));
  kit::setWriteFailureAfter(2);
  EXPECT_FALSE(writeTextFile("memo.txt", "replaced"));
  EXPECT_EQ(dir().read("memo.txt"), "一行目\n二行目\n");
}

}  // namespace
