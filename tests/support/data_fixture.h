// Builders of small game tables for tests: one row of a skill or item table
// as named cells (written in the game's cell order), whole files of every
// table, a minimal complete set, and a fixture that starts each test with
// den 1000 and no table built.
#pragma once

#include <string>
#include <vector>

#include "support/kit_fixture.h"

namespace test {

// The record marker every row the game writes ends with: two characters.
inline constexpr char kMark[] = "\\n";

// One row of SkillList.csv: 23 cells and the closing marker.
struct SkillRow {
  std::string id = "0";
  std::string name = "スキル";
  std::string costKeyword = "MP";
  std::string cost = "0";
  std::string flags = "1";
  std::string actType = "spell";
  std::string element = "0";
  std::string effect = "dmg";
  std::string target = "0";
  std::string param1, param2, param3;
  std::string success;
  std::string useMsg, effectMsg, noEffectMsg;
  std::string subEffect;
  std::string subChance;
  std::string aimAtFirst = "false", chainOnNoEffect = "false", chainAfterLast = "false",
              repeatPerTarget = "false", stored = "false";
  std::string csv() const;
};

// One row of ItemList.csv: 45 cells and the closing marker. The use flags are
// written in cells 11 and 14.
struct ItemRow {
  std::string id = "0";
  std::string name = "どうぐ";
  std::string type = "1";
  std::string sex = "63";
  std::string cursed = "0";
  std::string vanishRate = "[den]";
  std::string vanishMsg;
  std::string noDiscard = "0";
  std::string buy = "10";
  std::string sell = "0";
  std::string flags = "3";
  std::string flagsAgain;  // cell 14; empty: the same as cell 11
  std::string costKeyword, cost;
  std::string actType = "item";
  std::string element = "0";
  std::string effect = "heal";
  std::string target = "3";
  std::string param1, param2, param3;
  std::string success;
  std::string useMsg, effectMsg, noEffectMsg;
  std::string subEffect;
  std::string subChance;
  std::string aimAtFirst = "0", chainOnNoEffect = "0", chainAfterLast = "0", repeatPerTarget = "0",
              stored = "0";
  std::string equipValue = "0";
  std::string equip[3][4] = {{"-1", "", "", ""}, {"-1", "", "", ""}, {"-1", "", "", ""}};
  std::string csv() const;
};

// Whole files. The skill file's first line is rows - 1 (the highest index).
std::string skillListCsv(const std::vector<SkillRow>& rows);
std::string itemListCsv(const std::vector<ItemRow>& rows);
// 64 type rows; parts[t] is the part of row t (rows past the list: part 1).
std::string itemTypeListCsv(const std::vector<int>& parts);
std::string elementsCsv(const std::vector<std::string>& names);
// Elements.csv naming all 32 elements ("ぞくせい0" to "ぞくせい31"), so that
// no row of a table names an element it lacks.
std::string allElementsCsv();
// Rows of cells (after the header), joined by commas, each closed by the
// marker; a row with fewer cells than its table reads is filled with "0".
std::string transCsv(const std::vector<std::vector<std::string>>& rows);
std::string curseCsv(const std::vector<std::vector<std::string>>& rows);
std::string barriorCsv(int count, const std::vector<std::vector<std::string>>& rows);

inline constexpr char kSkillListPath[] = "GameData/Useable/SkillList.csv";
inline constexpr char kItemTypeListPath[] = "GameData/Useable/ItemTypeList.csv";
inline constexpr char kItemListPath[] = "GameData/Useable/ItemList.csv";
inline constexpr char kElementsPath[] = "GameData/System/Elements.csv";
inline constexpr char kTransPath[] = "GameData/System/Trans.csv";
inline constexpr char kCursePath[] = "GameData/System/Curse.csv";
inline constexpr char kBarriorPath[] = "GameData/System/Barrior.csv";
inline constexpr char kStunPath[] = "GameData/System/stun.csv";
inline constexpr char kJobListPath[] = "GameData/PlayerCharacter/JobList.csv";

// The lines of a script without their line ends (no empty last line).
std::vector<std::string> scriptLines(const std::string& script);

// A small complete set: every table file with a few rows (two skills, 64
// types whose row 0 is a tool and row 1 a weapon, three items).
void writeMinimalTables(const TempDir& dir);

// A kit test whose game tables start unbuilt, with den 1000 (as the internal
// settings would set it); tables and shared values are reset afterwards.
class DataTest : public KitTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace test
