/*
 * Tests the reading of GameData/System/InsideSettings.csv, a file of ten lines, each a value with
 * an optional comment after it. The values go partly into an InsideSettings record and partly into
 * process-wide shared values (pacing, den, critical sure-hit, paralysis default). Read gathers
 * every result of one read so that a whole case is compared at once. Each problem found in a read
 * is reported in a single error box, with a stated fallback value. A missing file ends the
 * process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/files.h"
#include "kit/system.h"
#include "shell/inside_settings.h"
#include "shell/macro.h"
#include "shell/shared_values.h"
#include "support/kit_fixture.h"

namespace {

// What one read gives.
struct Read {
  int battleInputMode = 0;
  bool keepDefend = false;
  int pacing = 0;
  bool expShared = false;
  int escapeChance = 0;
  int escapeMargin = 0;
  int den = 0;
  // The three church prices are kept as macro text, not as numbers.
  std::vector<std::string> prices;
  bool criticalSureHit = false;
  int paralysis = 0;
  // The defaulted equality and the printer below let gtest compare and show a whole read; the
  // printer sends the prices through utf8 so that they can be read.
  bool operator==(const Read&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Read& r) {
  os << r.battleInputMode << "," << r.keepDefend << "," << r.pacing << "," << r.expShared << ","
     << r.escapeChance << "," << r.escapeMargin << "," << r.den << ",[";
  for (const std::string& p : r.prices) os << test::utf8(p) << ";";
  return os << "]," << r.criticalSureHit << "," << r.paralysis;
}

class InsideSettingsFile : public test::KitTest {
 protected:
  void SetUp() override {
    test::KitTest::SetUp();
    resetSharedValues();
  }
  void TearDown() override {
    resetSharedValues();
    test::KitTest::TearDown();
  }
  Read readFrom(const std::string& bytes) {
    dir().write("GameData/System/InsideSettings.csv", bytes);
    return readNow();
  }
  // Builds a fresh record on each call, so any field the file does not give keeps its default; it
  // writes no file, so it can be called with no file present or with the root moved elsewhere.
  static Read readNow() {
    InsideSettings s;
    readInsideSettings(s);
    return Read{s.getBattleInputMode(), s.isKeepDefendOnBack(), getPacingSetting(),
                s.isExpShared(), s.getEscapeChance(), s.getEscapeLevelMargin(), getDen(),
                {s.getChurchPrice(0), s.getChurchPrice(1), s.getChurchPrice(2)},
                isCriticalSureHit(), getParalysisDefault()};
  }
};

// Ten lines "value,comment" with line n replaced.
std::string fileWith(std::vector<std::pair<int, std::string>> changes, const char* eol = "\n") {
  // The base lines give the record called full below; a change number n counts from 1, and eol
  // lets a case test CRLF line ends.
  std::vector<std::string> lines = {"4,入力",   "1,防御",     "2,VSync",        "true,経験値",
                                    "500,逃走", "-1,逃走Lv差", "1000,den",       "20*[Lv:m],7,9",
                                    "t,会心",   "3,麻痺"};
  for (auto& [n, text] : changes) lines[static_cast<size_t>(n - 1)] = text;
  std::string out;
  for (const std::string& l : lines) out += l + eol;
  return out;
}

TEST_F(InsideSettingsFile, LinesAndTheirRules) {
  // "true" on one line and "1" on another both read as true; the prices line splits at commas into
  // three texts.
  const Read full{4, true, 2, true, 500, -1, 1000, {"20*[Lv:m]", "7", "9"}, true, 3};
  const std::vector<std::string> defaults = {"10*[Lv:m]", "5", "10"};
  auto with = [&](auto change) {
    Read r = full;
    change(r);
    return r;
  };
  // Every error box text begins with the file path and a line end.
  const std::string head = "GameData/System/InsideSettings.csv\n";
  // Appended whenever the settings run out early: missing values read as 0, except the den (1000),
  // the paralysis strength (15) and the church prices (unchanged).
  const std::string lacking =
      "ない設定は0として読みます（確率の分母は1000、まひの強さは15、教会の値段はもとのまま）。";
  struct Case {
    const char* name;
    std::string file;
    Read want;
    // Left empty, the case expects no box at all.
    std::string box = {};  // the error box's text; none when empty
  };
  const Case cases[] = {
      {"comments", fileWith({}), full},
      {"CRLF", fileWith({}, "\r\n"), full},
      {"trailing comma",
       fileWith({{1, "4,"}, {2, "1,"}, {3, "2,"}, {4, "true,"}, {5, "500,"}, {6, "-1,"},
                 {7, "1000,"}, {9, "t,"}, {10, "3,"}}),
       full},
      {"blank before the comment", fileWith({{7, "1000 den"}}), full},
      {"prices ,,", fileWith({{8, ",,"}}), with([&](Read& r) { r.prices = defaults; })},
      {"prices x", fileWith({{8, "x"}}), with([](Read& r) { r.prices = {"x", "5", "10"}; })},
      {"prices split at blanks", fileWith({{8, "a b"}}),
       with([](Read& r) { r.prices = {"a", "b", "10"}; })},
      {"paralysis 0 means 15", fileWith({{10, "0,麻痺"}}), with([](Read& r) { r.paralysis = 15; })},
      {"paralysis last line without comment", fileWith({{10, "3"}}), full},
      {"flags as words and numbers", fileWith({{2, "FALSE,x"}, {4, "0,x"}, {9, "f,x"}}),
       with([](Read& r) { r.keepDefend = r.expShared = r.criticalSureHit = false; })},
      {"not a number", fileWith({{5, "abc,x"}}), with([](Read& r) { r.escapeChance = 0; }),
       head + "5行目のにげる成功率「abc」は数ではありません。0として読みます。"},
      {"full-width digits and a leading number", fileWith({{1, "４,x"}, {10, "3x,麻痺"}}),
       with([](Read& r) { r.battleInputMode = 0; }),
       head + "1行目の戦闘の入力方式「４」は数ではありません。0として読みます。\n"
              "10行目のまひの強さの初期値「3x」は数ではありません。3として読みます。"},
      {"no value", fileWith({{6, ",逃走Lv差"}}), with([](Read& r) { r.escapeMargin = 0; }),
       head + "6行目ににげるときのレベル差の値がありません。0として読みます。"},
      {"a flag that is no flag", fileWith({{2, "yes,x"}}), with([](Read& r) { r.keepDefend = false; }),
       head + "2行目のぼうぎょを残す設定「yes」は1か0で書きます。0として読みます。"},
      {"den 0", fileWith({{7, "0,den"}}), full,
       head + "7行目の確率の分母0は1より小さくできません。1000として読みます。"},
      {"den below 0", fileWith({{7, "-5,den"}}), full,
       head + "7行目の確率の分母-5は1より小さくできません。1000として読みます。"},
      {"den no number", fileWith({{7, "den,x"}}), full,
       head + "7行目の確率の分母「den」は数ではありません。1000として読みます。"},
      // Line 6 holds only its value: its line end ends the field, so the skip
      // that follows eats line 7, and every later value comes one line early.
      {"value-only line skips the next", fileWith({{6, "-1"}}),
       with([](Read& r) {
         r.den = 20;  // "20*[Lv:m]" of line 8
         r.prices = {"t", "会心", "10"};  // line 9 read as the prices
         r.criticalSureHit = true;        // "3" of line 10
         r.paralysis = 15;                // nothing left: 0
       }),
       head + "6行目は値のあとに「,説明」がないので、7行目を読みとばします（後ろの設定は1行ずつずれます）。\n"
              "8行目の確率の分母「20*[Lv:m]」は数ではありません。20として読みます。\n"
              "まひの強さの初期値から後ろの設定がありません（10行目で終わっています）。" +
           lacking},
      {"seven lines", "4,a\n1,b\n2,c\ntrue,d\n500,e\n-1,f\n1000,g\n",
       with([&](Read& r) {
         // No prices line, so the defaults stay; the missing paralysis value reads as 0, which the
         // reader turns into 15.
         r.prices = defaults;
         r.criticalSureHit = false;
         r.paralysis = 15;
       }),
       head + "教会の値段から後ろの設定がありません（7行目で終わっています）。" + lacking},
      {"empty file", "", Read{0, false, 0, false, 0, 0, 1000, defaults, false, 15},
       head + "設定がひとつもありません（ファイルが空です）。" + lacking},
  };
  // Shared values and recorded boxes are reset on each case so that a den or a box from one case
  // cannot leak into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetSharedValues();
    hb().clearBoxes();
    EXPECT_EQ(readFrom(c.file), c.want);
    if (c.box.empty()) {
      EXPECT_TRUE(hb().boxes().empty());
    } else {
      // All the problems of one read go into a single box, joined by line ends.
      ASSERT_EQ(hb().boxes().size(), 1u);
      EXPECT_EQ(test::utf8(hb().boxes()[0].title), test::utf8("エラー"));
      EXPECT_EQ(test::utf8(hb().boxes()[0].text), test::utf8(c.box));
    }
  }
}

// With den 100, percentOfDen(30) is 30 and checkProb(50) should pass about 1000 times in 2000
// draws; the bounds of 850 and 1150 allow for spread.
TEST_F(InsideSettingsFile, DenDrivesChancesAndMacros) {
  readFrom(fileWith({{7, "100,den"}}));
  EXPECT_EQ(percentOfDen(30), 30);
  int passed = 0;
  for (int i = 0; i < 2000; ++i) passed += checkProb(50) ? 1 : 0;
  EXPECT_GT(passed, 850);
  EXPECT_LT(passed, 1150);

  readFrom(fileWith({{7, "1000,den"}}));
  EXPECT_EQ(percentOfDen(30), 300);
  std::string text = "[den]";
  EXPECT_EQ(expandMacro(text), "1000");

  // The file gives no base below 1 (it is read as 1000); with a base of 0
  // every chance of 0 or more passes.
  setDen(0);
  for (int p : {0, 1, 1000}) EXPECT_TRUE(checkProb(p)) << p;
  EXPECT_FALSE(checkProb(-1));
}

// With no file the read shows a box titled デバッグ and ends with code 1, which the headless kit
// raises as kit::FatalExit.
TEST_F(InsideSettingsFile, MissingFileIsFatal) {
  try {
    readNow();
    ADD_FAILURE() << "no fatal box";
  } catch (const kit::FatalExit& e) {
    EXPECT_EQ(e.code, 1);
  }
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(hb().boxes()[0].title, "デバッグ");
  EXPECT_EQ(hb().boxes()[0].text, "GameData/System/InsideSettings.csvが開けませんでした。");
}

TEST_F(InsideSettingsFile, BundledFileReadsEveryLine) {
  // Points the file root at the source tree, so the bundled file itself is read; it gives a level
  // margin of 5, pacing 0 and paralysis 15 with no box.
  kit::setFileRoot(HAKONIWA_SOURCE_DIR);
  const Read want{4, false, 0, true, 500, 5, 1000, {"10*[Lv:m]", "5", "10"}, false, 15};
  EXPECT_EQ(readNow(), want);
  EXPECT_TRUE(hb().boxes().empty());
}

// Without any read the record holds the default prices; an index outside 0 to 2 gives an empty
// text.
TEST(InsideSettingsRecord, DefaultsAndBounds) {
  InsideSettings s;
  EXPECT_EQ(s.getChurchPrice(0), "10*[Lv:m]");
  EXPECT_EQ(s.getChurchPrice(1), "5");
  EXPECT_EQ(s.getChurchPrice(2), "10");
  EXPECT_EQ(s.getChurchPrice(3), "");
  EXPECT_EQ(s.getChurchPrice(-1), "");
  s.setChurchPrice(3, "x");
  s.setChurchPrice(1, "7");
  EXPECT_EQ(s.getChurchPrice(1), "7");
  EXPECT_EQ(getPoisonDefault(), 1);
}

}  // namespace
