// The keyword table, the action-type and message-cell helpers, the element,
// transformation, curse and barrier tables, and the boxes that name the
// skill, item and monster rows naming a kind those tables lack.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/attribute_table.h"
#include "data/condition_tables.h"
#include "data/data_tables.h"
#include "data/elements.h"
#include "data/item_list.h"
#include "data/kind_refs.h"
#include "data/monster.h"
#include "data/skill_list.h"
#include "data/stun.h"
#include "data/table_reader.h"
#include "kit/random.h"
#include "kit/system.h"
#include "shell/data_warnings.h"
#include "shell/inside_settings.h"
#include "shell/shared_values.h"
#include "support/data_fixture.h"

namespace {

using test::utf8;

// Matching is exact and case-sensitive, so "Heal", "heal " and an unknown word like "lv" all give
// row 0. Text that starts with digits is read as a number, even past the table ("-1") or with
// trailing letters ("7abc" gives 7). The empty keyword matches row 40.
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
  // The keyword is streamed into each failure so a failing case can be told apart from the others.
  for (const Case& c : cases) EXPECT_EQ(t->find(c.keyword), c.row) << c.keyword;
}

// Rows run from -1 to 41: row -1 has an empty label but the keyword "none", row 40 is blank in
// both, and rows 42 and -2 fall outside and give empty strings.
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

// The brackets around a keyword are optional and case matters, so "Spell" and "walk" give -1. A
// leading number is read as is ("3x" gives 3). A lone minus has no digits and reads as 0.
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
  // Names are indexed by code from 0 to 6; code 7 and -1 lie outside and give the empty string.
  EXPECT_STREQ(getActTypeName(0), "こうげき");
  EXPECT_STREQ(getActTypeName(3), "じゅもん");
  EXPECT_STREQ(getActTypeName(6), "うた");
  EXPECT_STREQ(getActTypeName(7), "");
  EXPECT_STREQ(getActTypeName(-1), "");
}

// Each escaped line end becomes a real one, and text that does not end in a line end gets one
// added. Empty input stays empty.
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
  // Each input is copied into a std::string of its own before unescaping, so the case table's
  // literals are never handed over directly.
  for (const Case& c : cases) {
    std::string s = c.in;
    EXPECT_EQ(utf8(unescapeText(s)), utf8(c.out)) << utf8(c.in);
  }
  std::string empty;
  // Unlike unescapeText, the keep-empty variant turns an empty cell into a single line end.
  EXPECT_EQ(unescapeTextKeepEmpty(empty), "\n");
}

// Cases that need table files on disk share this fixture. Its helper reloads the skill table so
// the boxes of one load can be checked.
class SystemTables : public test::DataTest {
 protected:
  // The box a skill table's load shows, or "" without one.
  std::string skillListBox() {
    // Clearing the boxes and resetting the singleton makes getInstance read the skill file again,
    // so only the boxes of this load are seen. More than one box fails the test.
    hb().clearBoxes();
    SkillList::resetInstance();
    SkillList::getInstance();
    if (hb().boxes().empty()) return "";
    EXPECT_EQ(hb().boxes().size(), 1u);
    return utf8(hb().boxes()[0].text);
  }
};

// Only 20 of the 32 element slots are named here. Element -1 keeps its built-in name, while
// unnamed slots (20 through 31) and anything outside -1..31 read as empty. A short file by itself
// raises no box.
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

// A blank separates cells just as a comma does, so "かみ なり" keeps only its first word. The carriage
// return before each line end is dropped.
TEST_F(SystemTables, ElementsSplitOnBlanksAndDropCarriageReturns) {
  dir().write(test::kElementsPath, "0 ほのお\r\n1,こおり\r\n2,かみ なり\n");
  EXPECT_EQ(utf8(getElementName(0)), utf8("ほのお"));
  EXPECT_EQ(utf8(getElementName(1)), utf8("こおり"));
  EXPECT_EQ(utf8(getElementName(2)), utf8("かみ"));
}

// Each table is empty when its file is missing, yet its getters still answer: element -1 keeps its
// name, and barrier kind 0 reports act type 0.
TEST_F(SystemTables, MissingSystemFilesLeaveEmptyTablesWithoutABoxOfTheirOwn) {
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

// A row holds a start message, an end message, then five slots of three cells: action, side and
// weight. Row 0's first slot is (4, 0, 1) and its second is (-1, 1, 3). The short second row stops
// after action 5 and side 1, so its weight reads 0.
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
  // Action -1 here is the value written in the file, the same value an out-of-range lookup
  // returns.
  EXPECT_EQ(t->getAction(0, 1), -1);
  EXPECT_EQ(t->getSide(0, 1), 1);
  EXPECT_EQ(t->getWeight(0, 1), 3);
  EXPECT_EQ(t->getAction(1, 0), 5);
  EXPECT_EQ(t->getSide(1, 0), 1);
  EXPECT_EQ(t->getWeight(1, 0), 0);
  // Kind 2 lies past the count even though a row follows the blank line.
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

// The five slots are (10,0,0), (11,0,1), (12,0,0), (13,1,3) and (14,0,0). The weights total 4, so
// in 4000 draws action 13 is expected about 3000 times. The 2800..3200 window allows for chance.
TEST_F(SystemTables, TransPicksByWeight) {
  // Weights 0, 1, 0, 3, 0: slot 0 and 2 never come up; slot 3 about 3 in 4.
  dir().write(test::kTransPath, test::transCsv({{"", "", "10", "0", "0", "11", "0", "1", "12", "0",
                                                 "0", "13", "1", "3", "14", "0", "0"}}));
  const Trans* t = Trans::getInstance();
  // Sized to index by action number, which here runs up to 14.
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

// After the headings, each kind has a start message, a cure message, a chance, an act message and
// two spare texts. The blank line ends the table, so the row after it is never read.
TEST_F(SystemTables, CurseRowsEndAtAnEmptyLine) {
  dir().write(test::kCursePath,
              "開始,解除,確率,行動,予備,予備\n"
              "Msg のろわれた\\n,Msg とけた\\n,-percent[25],Msg うごけない\\n,x,y,\\n\n"
              "いち\\nに\\n,,,,,\n"
              "\n"
              "Msg よまれない\\n,,,,,\n");
  // The count is 2: the first row and the row of "いち", with the blank line ending the table before
  // the third.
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
  // Only spare indexes 0 and 1 exist.
  EXPECT_EQ(c->getSpareText(0, 2), "");
}

// The written count is clamped to the rows that are there: 7 and 12 become 5, and -2 becomes 0.
// Only counts above the rows are checked for a box. Each row holds an id, four messages, an
// act-type keyword, two formulas and a spare text.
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
    // Resetting for each case makes the next getInstance read the newly written file.
    Barrior::resetInstance();
    hb().clearBoxes();
    dir().write(test::kBarriorPath, test::barriorCsv(c.written, rows));
    const Barrior* b = Barrior::getInstance();
    EXPECT_EQ(b->getCount(), c.count) << c.written;
    // A count above the rows is named with the rows there are.
    if (c.written > 5) {
      ASSERT_EQ(hb().boxes().size(), 1u);
      EXPECT_EQ(utf8(hb().boxes()[0].text),
                utf8(std::string(Barrior::kPath) + "\n2行目の種類数が" + std::to_string(c.written) +
                     "ですが、3行目から後ろの種類の行は5行しかありません。"
                     "ない種類の防壁はなにもおこしません。"));
    }
    // The raw count from the file is kept apart from the clamped one.
    EXPECT_EQ(b->getWrittenCount(), c.written);
    // Rows past the count are read all the same.
    EXPECT_EQ(utf8(b->getStartMsg(4)), utf8("Msg かべ4\n"));
  }
  const Barrior* b = Barrior::getInstance();
  // "spell" in row 0 parses to act type 3, while row 1's "[attack]" gives 1.
  EXPECT_EQ(b->getActType(0), 3);
  EXPECT_EQ(b->getActType(1), 1);
  EXPECT_EQ(b->getMsgA(0), "Msg A\n");
  EXPECT_EQ(b->getMsgB(0), "Msg B\n");
  EXPECT_EQ(utf8(b->getEndMsg(0)), utf8("Msg おわり\n"));
  EXPECT_EQ(b->getFormulaA(0), "[den]/2\n");
  EXPECT_EQ(b->getFormulaB(0), "0\n");
  EXPECT_EQ(utf8(b->getSpareText(0)), utf8("メモ\n"));
  // Kind 5 was never read and reports 0, while 10 and -1 are out of range and report -1.
  EXPECT_EQ(b->getActType(5), 0);  // an unread kind
  EXPECT_EQ(b->getActType(10), -1);
  EXPECT_EQ(b->getActType(-1), -1);
  EXPECT_EQ(b->getFormulaA(10), "");
  EXPECT_EQ(b->getStartMsg(-1), "");
}

// This outcome sentence ends each box about a condition or barrier kind that will do nothing.
constexpr char kNothing[] = "使っても「しかし　なにもおこらなかった！」となります。";

// The effect keyword defaults to "dmg" and the first parameter to "10"; any field not set here
// keeps SkillRow's default.
test::SkillRow skill(const std::string& id, const std::string& name, const std::string& element,
                     const std::string& effect = "dmg", const std::string& p1 = "10",
                     const std::string& p2 = "") {
  test::SkillRow r;
  r.id = id;
  r.name = name;
  r.element = element;
  r.effect = effect;
  r.param1 = p1;
  r.param2 = p2;
  return r;
}

// Elements.csv names 20 elements and Barrior.csv holds 3 kinds, while Curse.csv holds 2. Every
// finding goes into one box, with rows counted from the second file line. The findings are grouped
// by table rather than by row order. A negative second parameter names a kind by its magnitude, so
// "-3" asks for transformation kind 3.
TEST_F(SystemTables, RowsNamingKindsTheTablesLackAreNamedOnceAtLoad) {
  test::writeMinimalTables(dir());
  std::vector<std::string> names;
  for (int i = 0; i < 20; ++i) names.push_back("ぞくせい" + std::to_string(i));
  dir().write(test::kElementsPath, test::elementsCsv(names));
  std::vector<std::vector<std::string>> barriers;
  for (int k = 0; k < 3; ++k) barriers.push_back({std::to_string(k), "Msg かべ\\n"});
  dir().write(test::kBarriorPath, test::barriorCsv(3, barriers));
  dir().write(test::kCursePath, test::curseCsv({{"Msg のろい\\n"}, {"Msg のろい2\\n"}}));
  Stun::getInstance();  // read before the skills, as at the start of the game
  dir().write(test::kSkillListPath,
              test::skillListCsv({
                  skill("0", "ひのたま", "40"),
                  skill("1", "こおり", "25"),
                  skill("2", "かみなり", "19"),  // the 20th line: named
                  skill("3", "へんげ", "-1", "cond", "[trans]", "-3"),
                  skill("4", "かべ", "0", "bar", "9"),
                  skill("5", "のろい", "0", "cond", "[curse]", "-2"),
                  skill("6", "しびれ", "0", "cond", "[stun]", "-1"),
                  skill("7", "なぞ", "0", "cond", "12", "-1"),
                  skill("8", "ゆらぎ", "0", "bar", "[lv]"),  // known only at a use
                  skill("9", "もどる", "0", "cond", "[trans]", "1"),  // a lifting names no kind
                  skill("10", "かべ2", "0", "bar", "percent[400]/[den]"),
                  skill("11", "ふぶき", "31"),
              }));
  // Every box starts with the skill file's path on a line of its own.
  const std::string path = std::string(SkillList::kPath) + "\n";
  EXPECT_EQ(skillListBox(),
            utf8(path +
                 "2行目（スキル0「ひのたま」）の属性40は0から31のどれでもありません。"
                 "使う人の属性の倍率も、相手の属性の守りもはたらきません。\n"
                 "3行目（スキル1「こおり」）の属性25はGameData/System/Elements.csvにありません"
                 "（20行目までしかありません）。ほかに1個もあります。"
                 "名前のないまま、その番号の属性として使います。\n"
                 "9行目（スキル7「なぞ」）の状態の種類12は0から8のどれでもありません。" +
                 kNothing +
                 "\n8行目（スキル6「しびれ」）のスタンの種類1はGameData/System/stun.csvにありません"
                 "（種類は0だけです）。" +
                 kNothing +
                 "\n5行目（スキル3「へんげ」）の変身の種類3はGameData/System/Trans.csvにありません"
                 "（種類は0だけです）。" +
                 kNothing +
                 "\n7行目（スキル5「のろい」）ののろいの種類2はGameData/System/Curse.csvにありません"
                 "（種類は0から1までです）。" +
                 kNothing +
                 "\n6行目（スキル4「かべ」）の防壁の種類9はGameData/System/Barrior.csvにありません"
                 "（種類は1から3までです）。ほかに1個もあります。" +
                 kNothing));
  // The same file again: nothing more to say.
  EXPECT_EQ(skillListBox(), "");
}

// An item's element must lie in 0..31. An equipment effect is numbered from 1 in the box. For the
// element effects, an element past the named lines is used without a name, while an attack-rate
// entry past the table is turned off. Every finding goes into one box.
TEST_F(SystemTables, ItemRowsNameTheirUseAndEquipmentElements) {
  test::writeMinimalTables(dir());
  SkillList::getInstance();
  test::ItemRow wand;
  wand.name = "つえ";
  wand.element = "32";
  test::ItemRow sword;
  sword.id = "1";
  sword.name = "つるぎ";
  sword.type = "2";  // a weapon
  sword.effect = "none";
  sword.equip[0][0] = "17";  // at_el 40
  sword.equip[0][1] = "40";
  sword.equip[1][0] = "18";  // df_el 5: Elements.csv names 0 and 1
  sword.equip[1][1] = "5";
  sword.equip[2][0] = "19";  // atrate 39: past the 39 entries
  sword.equip[2][1] = "39";
  test::ItemRow ring = sword;
  ring.id = "2";
  ring.name = "ゆびわ";
  ring.type = "1";  // a tool: its equipment effects are never applied
  test::ItemRow spear = sword;
  spear.id = "3";
  spear.name = "やり";
  spear.equip[0][0] = "18";  // df_el -1: no element has a defence of -1
  spear.equip[0][1] = "-1";
  spear.equip[1][0] = "19";  // atrate 3: an action type
  spear.equip[1][1] = "3";
  spear.equip[2][0] = "-1";
  // All four items go into one file, so one load covers a wand, a weapon, a tool and a second
  // weapon.
  dir().write(test::kItemListPath, test::itemListCsv({wand, sword, ring, spear}));
  ItemList::getInstance();
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(utf8(hb().boxes()[0].text),
            utf8(std::string(ItemList::kPath) +
                 "\n3行目（アイテム0「つえ」）の属性32は0から31のどれでもありません。ほかに1個もあります。"
                 "使う人の属性の倍率も、相手の属性の守りもはたらきません。\n"
                 "4行目（アイテム1「つるぎ」）の装備効果2（守属）の属性5はGameData/System/"
                 "Elements.csvにありません（2行目までしかありません）。"
                 "名前のないまま、その番号の属性として使います。\n"
                 "4行目（アイテム1「つるぎ」）の装備効果3（AT率）の値1の39は表の外です"
                 "（基属と守属は属性0から31、AT率は0から38までです）。ほかに1個もあります。"
                 "この装備効果ははたらきません。"));
}

// A value below 0 is reported as outside the attack-rate table, the same as one above 38.
TEST_F(SystemTables, AnAttackRateEntryAtTheFarNegativeEndIsOutsideTheTable) {
  test::writeMinimalTables(dir());
  SkillList::getInstance();
  test::ItemRow sword;
  sword.name = "つるぎ";
  sword.type = "2";  // a weapon
  sword.effect = "none";
  sword.equip[0][0] = "19";  // atrate, counted from the action types
  // The box quotes this value digit for digit.
  sword.equip[0][1] = "-2147483647";  // the lowest a formula gives
  dir().write(test::kItemListPath, test::itemListCsv({sword}));
  ItemList::getInstance();
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(utf8(hb().boxes()[0].text),
            utf8(std::string(ItemList::kPath) +
                 "\n3行目（アイテム0「つるぎ」）の装備効果1（AT率）の値1の-2147483647は表の外です"
                 "（基属と守属は属性0から31、AT率は0から38までです）。"
                 "この装備効果ははたらきません。"));
}

// The minimal tables name only elements 0 and 1, so only element 7's nonzero defence is named. A
// defence of 0 is not named. Both monsters share these defences, so the single finding adds that
// one more exists.
TEST_F(SystemTables, MonsterDefencesForElementsWithoutALineAreNamed) {
  test::writeMinimalTables(dir());
  std::string defences;
  // This builds 32 cells, one per element: a formula for element 0, -100 for element 7 and 0 for
  // all the rest.
  for (int e = 0; e < 32; ++e) defences += e == 0 ? "[den]/2," : e == 7 ? "-100," : "0,";
  dir().write(std::string(Monster::kPath),
              "2,名前\n"
              "0,スライム,Slime.bmp,1,7,0,8,2,4,900,20,6,4,0,0,S,0,0,0,-1,7,-2,0,-2,0,-2,0,-2,0," +
                  defences + "ぷるぷる,\\n\n" +
                  "1,ゴースト,Ghost.bmp,1,7,0,8,2,4,900,20,6,4,0,0,S,0,0,0,-1,7,-2,0,-2,0,-2,0,-2,0," +
                  defences + "ひゅう,\\n\n");
  std::vector<std::string> found = findMonsterKindSlips(dir().read(Monster::kPath), 2);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(utf8(found[0]),
            utf8("2行目（モンスター0「スライム」）の守りの属性7はGameData/System/Elements.csv"
                 "にありません（2行目までしかありません）。ほかに1個もあります。"
                 "名前のないまま、その番号の属性として使います。"));
}

// Each of the battle's system files missing, empty or short: a skill naming
// a kind the file lacks is named once at load, in the same words but for
// why, and its use does nothing. The settings file missing stops the game
// (its box names it); empty or short, it is named and read with den 1000.
TEST_F(SystemTables, EveryStateOfASystemFileGivesOneSoundResult) {
  enum State { Missing, Empty, Short };
  struct Case {
    const char* file;
    State state;
    test::SkillRow user;
    const char* box;  // for the settings file, the whole box
  };
  const std::string shortSettings = "4,a\n0,b\n0,c\n1,d\n500,e\n5,f\n";
  // For the system tables the box text goes between the skill file's path and the outcome. The
  // element case adds no outcome, because its text already says how the element is used.
  const Case cases[] = {
      {test::kElementsPath, Missing, skill("0", "ふぶき", "5"),
       "2行目（スキル0「ふぶき」）の属性5はGameData/System/Elements.csvにありません（ファイルがありません）。"
       "名前のないまま、その番号の属性として使います。"},
      {test::kElementsPath, Empty, skill("0", "ふぶき", "5"),
       "2行目（スキル0「ふぶき」）の属性5はGameData/System/Elements.csvにありません（ファイルが空です）。"
       "名前のないまま、その番号の属性として使います。"},
      {test::kElementsPath, Short, skill("0", "ふぶき", "5"),
       "2行目（スキル0「ふぶき」）の属性5はGameData/System/Elements.csvにありません（2行目までしかありません）。"
       "名前のないまま、その番号の属性として使います。"},
      {test::kTransPath, Missing, skill("0", "へんげ", "0", "cond", "[trans]", "-1"),
       "2行目（スキル0「へんげ」）の変身の種類1はGameData/System/Trans.csvにありません（ファイルがありません）。"},
      {test::kTransPath, Empty, skill("0", "へんげ", "0", "cond", "[trans]", "-1"),
       "2行目（スキル0「へんげ」）の変身の種類1はGameData/System/Trans.csvにありません（種類がひとつもありません）。"},
      {test::kTransPath, Short, skill("0", "へんげ", "0", "cond", "[trans]", "-1"),
       "2行目（スキル0「へんげ」）の変身の種類1はGameData/System/Trans.csvにありません（種類は0だけです）。"},
      {test::kCursePath, Missing, skill("0", "のろい", "0", "cond", "[curse]", "-1"),
       "2行目（スキル0「のろい」）ののろいの種類1はGameData/System/Curse.csvにありません（ファイルがありません）。"},
      {test::kCursePath, Empty, skill("0", "のろい", "0", "cond", "[curse]", "-1"),
       "2行目（スキル0「のろい」）ののろいの種類1はGameData/System/Curse.csvにありません（種類がひとつもありません）。"},
      {test::kCursePath, Short, skill("0", "のろい", "0", "cond", "[curse]", "-1"),
       "2行目（スキル0「のろい」）ののろいの種類1はGameData/System/Curse.csvにありません（種類は0だけです）。"},
      {test::kBarriorPath, Missing, skill("0", "かべ", "0", "bar", "2"),
       "2行目（スキル0「かべ」）の防壁の種類2はGameData/System/Barrior.csvにありません（ファイルがありません）。"},
      {test::kBarriorPath, Empty, skill("0", "かべ", "0", "bar", "2"),
       "2行目（スキル0「かべ」）の防壁の種類2はGameData/System/Barrior.csvにありません（種類がひとつもありません）。"},
      {test::kBarriorPath, Short, skill("0", "かべ", "0", "bar", "2"),
       "2行目（スキル0「かべ」）の防壁の種類2はGameData/System/Barrior.csvにありません（種類は1だけです）。"},
      {kInsideSettingsPath, Missing, {}, "GameData/System/InsideSettings.csvが開けませんでした。"},
      {kInsideSettingsPath, Empty, {},
       "GameData/System/InsideSettings.csv\n設定がひとつもありません（ファイルが空です）。"
       "ない設定は0として読みます（確率の分母は1000、まひの強さは15、教会の値段はもとのまま）。"},
      {kInsideSettingsPath, Short, {},
       "GameData/System/InsideSettings.csv\n確率の分母から後ろの設定がありません（6行目で終わっています）。"
       "ない設定は0として読みます（確率の分母は1000、まひの強さは15、教会の値段はもとのまま）。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.state));
    // All tables, remembered warnings and boxes are cleared, and the minimal files are rewritten,
    // so each case starts alike before its file is removed, emptied or left short.
    resetDataTables();
    forgetFileWarnings();
    hb().clearBoxes();
    test::writeMinimalTables(dir());
    const std::string path = c.file;
    if (c.state == Missing) std::filesystem::remove(dir().path() / path);
    if (c.state == Empty) dir().write(path, "");
    if (path == kInsideSettingsPath) {
      if (c.state == Short) dir().write(path, shortSettings);
      // Setting den to 0 first shows that the 1000 comes from reading the settings file.
      setDen(0);
      InsideSettings settings;
      if (c.state == Missing) {
        EXPECT_THROW(readInsideSettings(settings), kit::FatalExit);
      } else {
        // Reading twice still leaves a single box, so the finding is shown only once.
        readInsideSettings(settings);
        EXPECT_EQ(getDen(), 1000);
        readInsideSettings(settings);  // once for the file's content
      }
      ASSERT_EQ(hb().boxes().size(), 1u);
      EXPECT_EQ(utf8(hb().boxes()[0].text), utf8(c.box));
      continue;
    }
    dir().write(test::kSkillListPath, test::skillListCsv({c.user}));
    // Only the element case ends without the "nothing happens" sentence.
    const std::string outcome = path == test::kElementsPath ? "" : kNothing;
    EXPECT_EQ(skillListBox(), utf8(std::string(SkillList::kPath) + "\n" + c.box + outcome));
  }
}

}  // namespace
