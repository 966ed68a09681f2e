// The check of a table file for an author's mistakes that the readers read
// silently: short rows, rows past the count or the end, and rows read but
// never used.
#include "data/table_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/encoding.h"

namespace {

using Mistakes = std::vector<std::string>;

std::vector<std::string> utf8(const Mistakes& m) {
  std::vector<std::string> out;
  for (const std::string& s : m) out.push_back(kit::toUtf8(s));
  return out;
}

TEST(TableCheck, CellsAreCountedAsTheReadersTakeThem) {
  const struct {
    const char* line;
    Separators separators;
    int cells;
  } cases[] = {
      {"1,a,\\n", Separators::Comma, 2},  // the record end marker is no cell
      {"1,a", Separators::Comma, 2},
      {"1,a,", Separators::Comma, 2},  // nor the nothing after a last comma
      {"1,,\\n", Separators::Comma, 2},
      {"1,a b,c,\\n", Separators::Comma, 3},
      {"1,a b,c,\\n", Separators::CommaAndBlank, 4},
      {"Msg a\\n,x,\\n", Separators::Comma, 2},  // a cell ending in backslash-n is a cell
      {"", Separators::Comma, 0},
      {"\\n", Separators::Comma, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(countTableCells(c.line, c.separators), c.cells) << c.line;
}

TEST(TableCheck, ACountedTableNamesShortRowsAndRowsPastItsCount) {
  const TableLayout layout{.path = "T.csv",
                           .firstRowLine = 3,
                           .rows = 3,
                           .end = TableEnd::Count,
                           .countName = "1行目の数",
                           .cells = 4,
                           .textCells = cellBits({1})};
  const struct {
    std::string text;
    Mistakes found;
  } cases[] = {
      {"3,\\n\nh,\\n\n1,a,b,c,\\n\n2,a,b,c,\\n\n3,a,b,c,\\n\n", {}},
      // Blank lines after the rows are nothing.
      {"3\nh\n1,a,b,c\n2,a,b,c\n3,a,b,c\n\n,,,\\n\n", {}},
      {"3\nh\n1,a,b,c\n2,a,b,\\n\n3,a,b,c\n",
       {"4行目のセルが足りません（4個のところ3個）。足りないセルは空や0として読みます。"}},
      {"3\nh\n1,a,b\n2,a,b,c\n3,a\n",
       {"3行目のセルが足りません（4個のところ3個）。ほかに1行も足りません。"
        "足りないセルは空や0として読みます。"}},
      {"3\nh\n1,a,b,c\n2,a,b,c\n3,a,b,c\n4,a,b,c\n\n5,a,b,c\n",
       {"1行目の数が3なので、6行目から後ろの行は読みません（2行）。"}},
      // Lines of tabs alone are blank too.
      {"3\nh\n1,a,b,c\n2,a,b,c\n3,a,b,c\n\t\n\t\t\n", {}},
      // A count above the rows there are (a blank line is a row short of its
      // cells); a count with no rows at all is not looked into.
      {"3\nh\n1,a,b,c\n2,a,b,c\n",
       {"1行目の数が3ですが、3行目から後ろの行は2行しかありません。ない1行は空や0として読みます。"}},
      {"3\nh\n1,a,b,c\n\n",
       {"4行目のセルが足りません（4個のところ0個）。足りないセルは空や0として読みます。",
        "1行目の数が3ですが、3行目から後ろの行は2行しかありません。ない1行は空や0として読みます。"}},
      {"3\nh\n1,a,b,c\n",
       {"1行目の数が3ですが、3行目から後ろの行は1行しかありません。ない2行は空や0として読みます。"}},
      {"3\nh\n", {}},
      // A comma typed into a cell (the row's end marker, or a cell filled,
      // past the last cell read); empty cells after the last are nothing.
      {"3\nh\n1,a,b,c,,,\n2,a,x,b,,\\n\n3,a,b,c,d\n",
       {"4行目のセルが多すぎます（4個のところ5個）。ほかに1行も多すぎます。"
        "名前や文にカンマを書くと、そこでセルが分かれ、後ろのセルがずれて読まれます。"
        "4個より後ろのセルは読みません。"}},
      // Cells parted by tabs.
      {"3\nh\n1\ta\tb\tc\n2,a,b,c\n3,a,b\n",
       {"3行目のセルが足りません（4個のところ1個）。ほかに1行も足りません。"
        "3行目にはタブがありますが、タブはセルの区切りになりません（セルはカンマで区切ります）。"
        "足りないセルは空や0として読みます。"}},
      // The first of two rows parted by tabs is named.
      {"3\nh\n1,a,b,c\n2\ta\tb\tc\n3\ta\tb\tc\n",
       {"4行目のセルが足りません（4個のところ1個）。ほかに1行も足りません。"
        "4行目にはタブがありますが、タブはセルの区切りになりません（セルはカンマで区切ります）。"
        "足りないセルは空や0として読みます。"}},
      // Full-width digits in a number cell; a text cell may hold them.
      {"3\nh\n1,５００,５００,c\n2,a,1５,c\n3,a, －３ ,c\n",
       {"3行目の「５００」は全角の数字です。ほかに2個もあります。"
        "数は半角の数字で書きます（全角の数字は読まず、0などになります）。"}},
      // "０" and "９" are the ends of the full-width digits.
      {"3\nh\n1,a,９,c\n2,a,b,c\n3,a,b,c\n",
       {"3行目の「９」は全角の数字です。数は半角の数字で書きます（全角の数字は読まず、0などになります）。"}},
      {"3\nh\n1,a,b,c\n2,a,b,０\n3,a,b,c\n",
       {"4行目の「０」は全角の数字です。数は半角の数字で書きます（全角の数字は読まず、0などになります）。"}},
      {"3\nh\n1,a,５b,c\n2,a,b,c\n3,a,b,c\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(utf8(findTableMistakes(c.text, layout)), utf8(c.found));
  }
}

// A number below its cell's least (a negative price): the first such cell
// of each floor is named with what it is read as.
TEST(TableCheck, NumbersBelowTheLeastOfTheirCellAreNamed) {
  static constexpr CellFloor kFloors[] = {
      {.cell = 2, .least = 0, .name = "買値", .readAs = "0として読みます。"},
      {.cell = 3, .least = -1, .name = "売値", .readAs = "-1として読みます。"}};
  const TableLayout layout{.path = "T.csv",
                           .firstRowLine = 1,
                           .rows = 3,
                           .end = TableEnd::Count,
                           .countName = "数",
                           .cells = 4,
                           .floors = kFloors};
  const struct {
    std::string text;
    Mistakes found;
  } cases[] = {
      {"1,a,0,-1\n2,a,5,0\n3,a,,0\n", {}},
      {"1,a,5,0\n2,a,-25,0\n3,a,-1,-2\n",
       {"2行目の買値「-25」は0より小さくできません。ほかに1行もあります。0として読みます。",
        "3行目の売値「-2」は-1より小さくできません。-1として読みます。"}},
      // A short row has no cell to look at.
      {"1,a\n2,a,5,0\n3,a,5,0\n",
       {"1行目のセルが足りません（4個のところ2個）。足りないセルは空や0として読みます。"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(utf8(findTableMistakes(c.text, layout)), utf8(c.found));
  }
}

TEST(TableCheck, TablesWithoutACountEndWhereTheirReadersStop) {
  const struct {
    TableEnd end;
    std::string text;
    Mistakes found;
  } cases[] = {
      // Slots: an empty slot is fine, lines past the slots are not read.
      {TableEnd::Slots, "a,1\n\nc,3\n", {}},
      {TableEnd::Slots,
       "a,1\n\nc,3\nd,4\n",
       {"表に入るのは3行までです。4行目から後ろの行は読みません（1行）。"}},
      {TableEnd::Slots,
       "a\n\nc,3\n",
       {"1行目のセルが足りません（2個のところ1個）。足りないセルは空や0として読みます。"}},
      // An empty line ends the table.
      {TableEnd::EmptyLine, "a,1\nb,2\n", {}},
      {TableEnd::EmptyLine,
       "a,1\n\nc,3\n",
       {"2行目が空で表が終わるので、3行目から後ろの行は読みません（1行）。"}},
      {TableEnd::EmptyLine,
       "a,1\nb,2\nc,3\nd,4\n",
       {"表に入るのは3行までです。4行目から後ろの行は読みません（1行）。"}},
      // A row without its first cell ends the table; more such rows are no
      // mistake, a row with one after them is.
      {TableEnd::EmptyFirstCell, "a,1\n,2\n,3\n", {}},
      {TableEnd::EmptyFirstCell,
       "a,1\n,\nc,3\n",
       {"2行目の最初のセルが空で表が終わるので、3行目から後ろの行は読みません（1行）。"}},
      {TableEnd::EmptyFirstCell,
       "a,1\nb,2\nc,3\nd,4\n,5\n",
       {"表に入るのは3行までです。4行目から後ろの行は読みません（1行）。"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TableLayout layout{
        .path = "T.csv", .firstRowLine = 1, .rows = 3, .end = c.end, .cells = 2};
    EXPECT_EQ(utf8(findTableMistakes(c.text, layout)), utf8(c.found));
  }
}

TEST(TableCheck, RowsReadPastTheCountInUseAreNamed) {
  TableLayout layout{.path = "B.csv",
                     .firstRowLine = 3,
                     .rows = 10,
                     .end = TableEnd::EmptyLine,
                     .cells = 1,
                     .usedRows = 2,
                     .usedName = "2行目の種類数"};
  EXPECT_EQ(utf8(findTableMistakes("h\n2\na\nb\nc\nd\n", layout)),
            utf8({"2行目の種類数が2なので、5行目から後ろの行は使われません（2行）。"}));
  layout.usedRows = 4;
  EXPECT_TRUE(findTableMistakes("h\n2\na\nb\nc\nd\n", layout).empty());
}

}  // namespace
