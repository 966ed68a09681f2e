/*
 * Builds CSV text for the game's tables in the layout the table readers take, and writes one small
 * complete set into a test root. Each row is its cells joined by commas, then the two-character
 * marker and a real line end. The row structs fix the cell order, the list functions add each
 * file's header lines, and writeMinimalTables writes every file through TempDir::write. DataTest
 * resets the shared values and tables around each KitTest.
 */
#include "support/data_fixture.h"

#include "data/data_tables.h"
#include "shell/shared_values.h"

namespace test {

namespace {

// Every cell, the last one included, is followed by a comma, so the marker stands as a cell of its
// own: {"a","b"} gives a,b,\n followed by a newline.
std::string joinRow(const std::vector<std::string>& cells) {
  std::string line;
  for (const std::string& c : cells) line += c + ",";
  return line + "\\n\n";
}

std::string joinRows(const std::vector<std::vector<std::string>>& rows) {
  std::string out;
  for (const auto& r : rows) out += joinRow(r);
  return out;
}

// The rows, each filled with "0" cells up to the table's width (a row short
// of cells is an author's mistake the game names in a box).
std::string joinFullRows(std::vector<std::vector<std::string>> rows, size_t width) {
  // Rows already at or above the width are left as they are.
  for (auto& r : rows)
    if (r.size() < width) r.resize(width, "0");
  return joinRows(rows);
}

}  // namespace

std::string SkillRow::csv() const {
  // The order of this list is the column order of the file, so moving a field moves its column.
  return joinRow({id,
                  name,
                  costKeyword,
                  cost,
                  flags,
                  actType,
                  element,
                  effect,
                  target,
                  param1,
                  param2,
                  param3,
                  success,
                  useMsg,
                  effectMsg,
                  noEffectMsg,
                  subEffect,
                  subChance,
                  aimAtFirst,
                  chainOnNoEffect,
                  chainAfterLast,
                  repeatPerTarget,
                  stored});
}

std::string ItemRow::csv() const {
  // flagsAgain left empty repeats flags, so the use flags match in both cells unless a test sets
  // them apart.
  std::vector<std::string> cells = {id,
                                    name,
                                    type,
                                    sex,
                                    cursed,
                                    vanishRate,
                                    vanishMsg,
                                    noDiscard,
                                    buy,
                                    sell,
                                    flags,
                                    costKeyword,
                                    cost,
                                    flagsAgain.empty() ? flags : flagsAgain,
                                    actType,
                                    element,
                                    effect,
                                    target,
                                    param1,
                                    param2,
                                    param3,
                                    success,
                                    useMsg,
                                    effectMsg,
                                    noEffectMsg,
                                    subEffect,
                                    subChance,
                                    aimAtFirst,
                                    chainOnNoEffect,
                                    chainAfterLast,
                                    repeatPerTarget,
                                    stored,
                                    equipValue};
  // Each of the three equip effects adds four cells: 33 + 3 × 4 = 45 cells.
  for (const auto& effect : equip) cells.insert(cells.end(), effect, effect + 4);
  return joinRow(cells);
}

std::string skillListCsv(const std::vector<SkillRow>& rows) {
  // The size is cast to int before subtracting, so two rows give "1" and an empty list gives "-1"
  // rather than a wrapped size_t.
  std::string out = std::to_string(static_cast<int>(rows.size()) - 1) + ",←,最大番号\n";
  for (const SkillRow& r : rows) out += r.csv();
  return out;
}

std::string itemListCsv(const std::vector<ItemRow>& rows) {
  // Unlike the skill file, this line holds the item count itself: three items give "3". The column
  // header that follows also ends with the marker.
  std::string out = std::to_string(rows.size()) + ",←,アイテム数\n";
  out += "ID,名前,種類,性別,呪い,消滅率,消滅メッセージ,捨不可,買値,売値,使用,\\n\n";
  for (const ItemRow& r : rows) out += r.csv();
  return out;
}

std::string itemTypeListCsv(const std::vector<int>& parts) {
  std::string out = "ID,かな,部位,説明,漢字\n";
  // The file always has 64 rows. With parts {1, 2}, row 0 gets part 1, row 1 part 2, and rows 2 to
  // 63 part 1.
  for (size_t t = 0; t < 64; ++t) {
    const int part = t < parts.size() ? parts[t] : 1;
    out += joinRow({std::to_string(t), "しゅるい" + std::to_string(t), std::to_string(part),
                    "せつめい", "種類" + std::to_string(t)});
  }
  return out;
}

std::string elementsCsv(const std::vector<std::string>& names) {
  std::string out;
  // Elements rows are "index,name" with a plain line end and no marker.
  for (size_t i = 0; i < names.size(); ++i) out += std::to_string(i) + "," + names[i] + "\n";
  return out;
}

std::string allElementsCsv() {
  std::vector<std::string> names;
  for (int e = 0; e < 32; ++e) names.push_back("ぞくせい" + std::to_string(e));
  return elementsCsv(names);
}

std::string transCsv(const std::vector<std::vector<std::string>>& rows) {
  // Trans rows are filled to 17 cells: two messages, then five groups of three.
  return "開始,終了,行動1,側1,重み1\n" + joinFullRows(rows, 17);
}

std::string curseCsv(const std::vector<std::vector<std::string>>& rows) {
  return "開始,解除,確率,行動,予備1,予備2\n" + joinFullRows(rows, 6);
}

std::string barriorCsv(int count, const std::vector<std::vector<std::string>>& rows) {
  // The count line is written as given, apart from how many rows follow.
  return "ID,開始,反応A,反応B,終了,種類,式A,式B,予備\n" + std::to_string(count) + ",←,種類数\n" +
         joinFullRows(rows, 9);
}

std::vector<std::string> scriptLines(const std::string& script) {
  std::vector<std::string> lines;
  size_t start = 0;
  // A final newline ends the loop without an empty last line; "a\n\nb" gives "a", "", "b", and a
  // '\r' stays in its line.
  while (start < script.size()) {
    size_t end = script.find('\n', start);
    if (end == std::string::npos) end = script.size();
    lines.push_back(script.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

void writeMinimalTables(const TempDir& dir) {
  dir.write(kElementsPath, elementsCsv({"なし", "ほのお"}));
  // Two messages, then five slots of action, side and weight.
  dir.write(kTransPath, transCsv({{"Msg へんしん\\n", "Msg もどった\\n", "0", "0", "1", "0", "0",
                                   "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}}));
  dir.write(kCursePath, curseCsv({{"Msg のろい\\n", "", "0", "", "", ""}}));
  dir.write(kBarriorPath, barriorCsv(1, {{"0", "Msg かべ\\n", "", "", "", "spell", "0", "0", ""}}));
  dir.write(kStunPath, "1,ID,かかった,すでに,うごけない,値\n0,しびれた！,すでに,うごけない！,0,\\n\n");
  // heal keeps the default id "0" and fire has id "1", so each id matches its row position; the
  // same holds for the three items.
  SkillRow heal;
  heal.name = "いやし";
  heal.effect = "heal";
  heal.target = "3";
  heal.flags = "3";
  heal.param1 = "30";
  SkillRow fire;
  fire.id = "1";
  fire.name = "ひのたま";
  fire.param1 = "12";
  fire.success = "[den]";
  dir.write(kSkillListPath, skillListCsv({heal, fire}));
  dir.write(kItemTypeListPath, itemTypeListCsv({1, 2}));
  ItemRow herb;
  herb.name = "やくそう";
  herb.param1 = "30";
  ItemRow sword;
  sword.id = "1";
  sword.name = "つるぎ";
  sword.type = "2";
  sword.flags = "0";
  sword.effect = "none";
  sword.equipValue = "10";
  ItemRow key;
  key.id = "2";
  key.name = "かぎ";
  key.effect = "key";
  key.param1 = "1";
  key.vanishRate = "0";
  dir.write(kItemListPath, itemListCsv({herb, sword, key}));
  // The job list gets only its header line, with no job rows.
  dir.write(kJobListPath, "職業ID,フォルダ名,職業名,略名,退職可,一人前Lv,就職可能性別,Exp初項,倍率補正,コメント,\\n\n");
}

void DataTest::SetUp() {
  KitTest::SetUp();
  // Shared values are reset before setDen, so the den of 1000 survives the reset.
  resetSharedValues();
  setDen(1000);
  resetDataTables();
}

void DataTest::TearDown() {
  // The resets run before KitTest::TearDown, in the reverse order of SetUp.
  resetDataTables();
  resetSharedValues();
  KitTest::TearDown();
}

}  // namespace test
