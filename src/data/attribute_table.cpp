/*
 * Maps each effect-kind row from -1 to 41 to the label the editors show and the keyword the files
 * use, through one static array indexed by row minus kFirstRow. The static_assert ties the array's
 * length to that range, so adding a row without widening the range (or the reverse) fails to
 * compile. rowAt turns an out-of-range row into null, and getLabel and getKeyword turn that into
 * "". find works the other way, matching a keyword to its row and falling back to a number. The
 * single instance holds no state of its own.
 */
#include "data/attribute_table.h"

#include "shell/text_format.h"

namespace {

struct Row {
  const char* label;
  const char* keyword;
};

// Rows -1 to 41 in order. Row 37's label is half-width katakana; row 40 is
// empty in both columns.
const Row kRows[] = {
    {"", "none"},       {"Lv", "lv"},        {"EXP", "exp"},
    {"種族", "race"},   {"職業", "class"},   {"仮職", "subclass"},
    {"MaxHP", "maxhp"}, {"HP攻撃", "dmg"},   {"HP回復", "heal"},
    {"MaxMP", "maxmp"}, {"MP攻撃", "mpdmg"}, {"MP回復", "mpheal"},
    {"攻撃", "atk"},    {"守備", "def"},     {"回数", "combo"},
    {"命中", "ta"},     {"回避", "er"},      {"会心", "crt"},
    {"基属", "at_el"},  {"守属", "df_el"},   {"AT率", "atrate"},
    {"EL率", "elrate"}, {"固定", "cstdmg"},  {"範囲", "range"},
    {"元力", "p_str"},  {"元体", "p_con"},   {"元速", "p_dex"},
    {"元賢", "p_int"},  {"元運", "p_luc"},   {"力", "str"},
    {"体", "con"},      {"速", "dex"},       {"賢", "int"},
    {"運", "luc"},      {"状態", "cond"},    {"防壁", "bar"},
    {"生命", "life"},   {"追加", "add_at"},  {"ﾜｰﾌﾟ", "tele"},
    {"鍵", "key"},      {"EVENT", "event"},  {"", ""},
    {"他", "other"},
};

// Array length must equal the row count (41 - (-1) + 1 = 43), so row r sits at index r + 1.
static_assert(sizeof(kRows) / sizeof(kRows[0]) ==
              AttributeTable::kLastRow - AttributeTable::kFirstRow + 1);

// Row -1 maps to index 0 and row 41 to index 42; any other row gives null.
const Row* rowAt(int row) {
  if (row < AttributeTable::kFirstRow || row > AttributeTable::kLastRow) return nullptr;
  return &kRows[row - AttributeTable::kFirstRow];
}

}  // namespace

AttributeTable* AttributeTable::getInstance() {
  // Built on the first call and shared by every later caller.
  static AttributeTable table;
  return &table;
}

int AttributeTable::find(std::string_view keyword) const {
  // The scan starts at row 0, so row -1's "none" never matches here and goes to strToInt instead;
  // with duplicate keywords the lowest row wins.
  for (int row = 0; row <= kLastRow; ++row) {
    if (keyword == rowAt(row)->keyword) return row;
  }
  return strToInt(keyword);
}

const char* AttributeTable::getLabel(int row) const {
  const Row* r = rowAt(row);
  return r ? r->label : "";
}

const char* AttributeTable::getKeyword(int row) const {
  const Row* r = rowAt(row);
  return r ? r->keyword : "";
}
