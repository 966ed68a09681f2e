// The keyword table, the action-type and message-cell helpers, and the
// element, transformation, curse and barrier tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/attribute_table.h"
#include "data/condition_tables.h"
#include "data/elements.h"
#include "data/table_reader.h"
#include "kit/random.h"
#include "support/data_fixture.h"

namespace {

using test::utf8;

TEST(AttributeTableTest, KeywordLookup) {
  const AttributeTable* t = AttributeTable::getInstance();
  struct Case {
    const char* keyword;
    int row;
  } cases[] = {
      {"heal", 7},   {"other", 41}, {"none", 0}, {"12", 12},  {"", 40},
      {"Heal", 0},   {"lv", 0},     {"dmg", 6},  {"-1", -1},  {"tele", 37},
      {"p_luc", 27}, {"cond", 33},  {"key", 38}, {"7abc", 7}, {"heal ", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(t->find(c.keyword), c.row) << c.keyword;
}

TEST(AttributeTableTest, LabelsAndKeywordsByRow) {
  const AttributeTable* t = AttributeTable::getInstance();
  EXPECT_STREQ(t->getLabel(-1), "");
  EXPECT_STREQ(t->getKeyword(-1), "none");
  EXPECT_STREQ(t->getLabel(6), "HP攻撃");
  EXPECT_STREQ(t->getLabel(37), "ﾜｰﾌﾟ");
  EXPECT_EQ(std::string(t->getLabel(37)).size(), 4u);  // half-width katakana, one byte each
  EXPECT_STREQ(t->getLabel(40), "");
  EXPECT_STREQ(t->getKeyword(40), "");
  EXPECT_STREQ(t->getLabel(41), "他");
  EXPECT_STREQ(t->getLabel(42), "");
  EXPECT_STREQ(t->getKeyword(-2), "");
  // Every keyword finds its own row (row -1 is not searched, "" finds 40).
  for (int row = 0; row <= 41; ++row) EXPECT_EQ(t->find(t->getKeyword(row)), row) << row;
}

TEST(ActTypeTest, KeywordsNumbersAndNames) {
  struct Case {
    const char* text;
    int code;
  } cases[] = {
      {"[spell]", 3}, {"spell", 3},  {"-1", -1},    {"7", 7},      {"walk", -1},
      {"", -1},       {"attack", 1}, {"[item]", 2}, {"breath", 4}, {"[dance]", 5},
      {"sing", 6},    {"Spell", -1}, {"3x", 3},     {"-", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(parseActType(c.text), c.code) << c.text;
  EXPECT_STREQ(getActTypeName(0), "こうげき");
  EXPECT_STREQ(getActTypeName(3), "じゅもん");
  EXPECT_STREQ(getActTypeName(6), "うた");
  EXPECT_STREQ(getActTypeName(7), "");
  EXPECT_STREQ(getActTypeName(-1), "");
}

TEST(UnescapeTextTest, LineEndsAndPairs) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"Msg あ\\n", "Msg あ\n"},
      {"Msg あ", "Msg あ\n"},
      {"Msg あ\\nMsg い\\n", "Msg あ\nMsg い\n"},
      {"a\\n\\n", "a\n\n"},     // a run of three line ends leaves two
      {"a\\n\\n\\n", "a\n\n"},  // four leave two
      // The second byte of "ソ" is a backslash: "ソn" is not an escape, "ソ\n" is.
      {"ソn", "ソn\n"},
      {"ソ\\n", "ソ\n"},
      {"表\\nx", "表\nx\n"},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    EXPECT_EQ(utf8(unescapeText(s)), utf8(c.out)) << utf8(c.in);
  }
  std::string empty;
  EXPECT_EQ(unescapeTextKeepEmpty(empty), "\n");
}

class SystemTables : public test::DataTest {};

TEST_F(SystemTables, ElementsFromAShortFile) {
  std::vector<std::string> names;
  for (int i = 0; i < 20; ++i) names.push_back("ぞくせい" + std::to_string(i));
  dir().write(test::kElementsPath, test::elementsCsv(names));
  EXPECT_EQ(utf8(getElementName(-1)), utf8("無効"));
  EXPECT_EQ(utf8(getElementName(0)), utf8("ぞくせい0"));
  EXPECT_EQ(utf8(getElementName(19)), utf8("ぞくせい19"));
  EXPECT_EQ(getElementName(20), "");
  EXPECT_EQ(getElementName(31), "");
  EXPECT_EQ(getElementName(32), "");
  EXPECT_EQ(getElementName(-2), "");
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(SystemTables, ElementsSplitOnBlanksAndDropCarriageReturns) {
  dir().write(test::kElementsPath, "0 ほのお\r\n1,こおり\r\n2,かみ なり\n");
  EXPECT_EQ(utf8(getElementName(0)), utf8("ほのお"));
  EXPECT_EQ(utf8(getElementName(1)), utf8("こおり"));
  EXPECT_EQ(utf8(getElementName(2)), utf8("かみ"));
}

TEST_F(SystemTables, MissingSystemFilesLeaveEmptyTablesSilently) {
  EXPECT_EQ(utf8(getElementName(-1)), utf8("無効"));
  EXPECT_EQ(getElementName(0), "");
  EXPECT_EQ(Trans::getInstance()->getKindCount(), 0);
  EXPECT_EQ(Trans::getInstance()->getStartMsg(0), "");
  EXPECT_EQ(Trans::getInstance()->pickAction(0), -1);  // all weights 0: no draw
  EXPECT_EQ(Curse::getInstance()->getKindCount(), 0);
  EXPECT_EQ(Barrior::getInstance()->getCount(), 0);
  EXPECT_EQ(Barrior::getInstance()->getActType(0), 0);
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(SystemTables, TransRowsSlotsAndMessages) {
  dir().write(test::kTransPath,
              test::transCsv({
                  {"Msg へんしん！\\n", "", "4", "0", "1", "-1", "1", "3", "0", "0", "0", "0", "0",
                   "0", "0", "0", "0"},
              }) +
                  "Msg に\\n,Msg もどる\\n,5,1,\\n\n"  // short row: the rest reads 0
                  "\n" +
                  "Msg よまれない\\n,,1,0,1,\\n\n");
  const Trans* t = Trans::getInstance();
  EXPECT_EQ(t->getKindCount(), 2);  // the empty line ends the table
  EXPECT_EQ(utf8(t->getStartMsg(0)), utf8("Msg へんしん！\n"));
  EXPECT_EQ(t->getEndMsg(0), "\n");  // an empty message cell reads as one line end
  EXPECT_EQ(t->getAction(0, 0), 4);
  EXPECT_EQ(t->getAction(0, 1), -1);
  EXPECT_EQ(t->getSide(0, 1), 1);
  EXPECT_EQ(t->getWeight(0, 1), 3);
  EXPECT_EQ(t->getAction(1, 0), 5);
  EXPECT_EQ(t->getSide(1, 0), 1);
  EXPECT_EQ(t->getWeight(1, 0), 0);
  EXPECT_EQ(t->getStartMsg(2), "");
  // Out of the table: empty texts, action -1, side 0.
  EXPECT_EQ(t->getStartMsg(10), "");
  EXPECT_EQ(t->getEndMsg(-1), "");
  EXPECT_EQ(t->getAction(10, 0), -1);
  EXPECT_EQ(t->getAction(0, 5), -1);
  EXPECT_EQ(t->getSide(0, -1), 0);
  EXPECT_EQ(t->pickAction(-3), -1);
  EXPECT_EQ(t->pickAction(1), -1);  // weights sum to 0
}

TEST_F(SystemTables, TransPicksByWeight) {
  // Weights 0, 1, 0, 3, 0: slot 0 and 2 never come up; slot 3 about 3 in 4.
  dir().write(test::kTransPath, test::transCsv({{"", "", "10", "0", "0", "11", "0", "1", "12", "0",
                                                 "0", "13", "1", "3", "14", "0", "0"}}));
  const Trans* t = Trans::getInstance();
  int counts[15] = {};
  for (int i = 0; i < 4000; ++i) {
    const int a = t->pickAction(0);
    ASSERT_TRUE(a == 11 || a == 13) << a;
    ++counts[a];
  }
  EXPECT_GT(counts[13], 2800);
  EXPECT_LT(counts[13], 3200);
  // The draw is the weighted draw of the C runtime generator: r = rand % 4,
  // slot 3 when r >= 1.
  kit::crtSrand(7);
  kit::CrtRandom replay;
  replay.seed(7);
  for (int i = 0; i < 20; ++i) {
    const int r = replay.next() % 4;
    EXPECT_EQ(t->pickSlot(0), r < 1 ? 1 : 3);
  }
}

TEST_F(SystemTables, CurseRowsEndAtAnEmptyLine) {
  dir().write(test::kCursePath,
              "開始,解除,確率,行動,予備,予備\n"
              "Msg のろわれた\\n,Msg とけた\\n,-percent[25],Msg うごけない\\n,x,y,\\n\n"
              "いち\\nに\\n,,,,,\n"
              "\n"
              "Msg よまれない\\n,,,,,\n");
  const Curse* c = Curse::getInstance();
  EXPECT_EQ(c->getKindCount(), 2);
  EXPECT_EQ(utf8(c->getStartMsg(0)), utf8("Msg のろわれた\n"));
  EXPECT_EQ(utf8(c->getCureMsg(0)), utf8("Msg とけた\n"));
  EXPECT_EQ(c->getChance(0), "-percent[25]\n");  // every cell is unescaped
  EXPECT_EQ(utf8(c->getActMsg(0)), utf8("Msg うごけない\n"));
  EXPECT_EQ(c->getSpareText(0, 0), "x\n");
  EXPECT_EQ(c->getSpareText(0, 1), "y\n");
  EXPECT_EQ(utf8(c->getStartMsg(1)), utf8("いち\nに\n"));
  EXPECT_EQ(c->getCureMsg(1), "");  // an empty cell stays empty
  EXPECT_EQ(c->getStartMsg(2), "");
  EXPECT_EQ(c->getStartMsg(10), "");
  EXPECT_EQ(c->getActMsg(-1), "");
  EXPECT_EQ(c->getSpareText(0, 2), "");
}

TEST_F(SystemTables, BarrierCountIsKeptWithinTheRowsRead) {
  std::vector<std::vector<std::string>> rows;
  for (int k = 0; k < 5; ++k) {
    rows.push_back({std::to_string(k), "Msg かべ" + std::to_string(k) + "\\n", "Msg A\\n",
                    "Msg B\\n", "Msg おわり\\n", k == 1 ? "[attack]" : "spell", "[den]/2", "0",
                    "メモ"});
  }
  struct Case {
    int written;
    int count;
  } cases[] = {{3, 3}, {7, 5}, {12, 5}, {-2, 0}, {5, 5}};
  for (const Case& c : cases) {
    Barrior::resetInstance();
    dir().write(test::kBarriorPath, test::barriorCsv(c.written, rows));
    const Barrior* b = Barrior::getInstance();
    EXPECT_EQ(b->getCount(), c.count) << c.written;
    EXPECT_EQ(b->getWrittenCount(), c.written);
    // Rows past the count are read all the same.
    EXPECT_EQ(utf8(b->getStartMsg(4)), utf8("Msg かべ4\n"));
  }
  const Barrior* b = Barrior::getInstance();
  EXPECT_EQ(b->getActType(0), 3);
  EXPECT_EQ(b->getActType(1), 1);
  EXPECT_EQ(b->getMsgA(0), "Msg A\n");
  EXPECT_EQ(b->getMsgB(0), "Msg B\n");
  EXPECT_EQ(utf8(b->getEndMsg(0)), utf8("Msg おわり\n"));
  EXPECT_EQ(b->getFormulaA(0), "[den]/2\n");
  EXPECT_EQ(b->getFormulaB(0), "0\n");
  EXPECT_EQ(utf8(b->getSpareText(0)), utf8("メモ\n"));
  EXPECT_EQ(b->getActType(5), 0);  // an unread kind
  EXPECT_EQ(b->getActType(10), -1);
  EXPECT_EQ(b->getActType(-1), -1);
  EXPECT_EQ(b->getFormulaA(10), "");
  EXPECT_EQ(b->getStartMsg(-1), "");
}

}  // namespace
