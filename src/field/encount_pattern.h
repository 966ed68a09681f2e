// EncountPattern: which monsters a random battle on a cell may bring — 16
// slots of monster kinds (-1 empty), some for any time, some only by day or
// only by night — and the reader of GameData/MonsterData/encountpattern.csv.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

class EncountPattern {
 public:
  static constexpr int kSlots = 16;

  EncountPattern() { slots_.fill(-1); }

  // The first cell: the level the monster repel and the escape test compare.
  int getId() const { return id_; }
  void setId(int id) { id_ = id; }
  // The pattern's index in the file (the number a map's encounter grid
  // holds); -1 for a pattern not read from it.
  int getRow() const { return row_; }
  void setRow(int row) { row_ = row; }
  // The file and the line of the pattern, with its index, for the boxes
  // about it: "…encountpattern.csv の4行目（出現パターン1）".
  std::string describe() const;
  // -1 for an empty slot or a slot outside 0..15.
  int getMonster(int slot) const;
  // A slot outside 0..15 is ignored.
  void setMonster(int value, int slot);
  // Derives the day and night flags from the slots: slots 4, 10, 13 count by
  // day only, 5, 11, 14 by night only, every other slot at any time.
  void updateTimeFlags();

  // Slot 4 (by day) or slot 5 (by night) is set.
  bool hasTimeMonster(bool byDay) const { return getMonster(byDay ? 4 : 5) != -1; }
  // Some monster may appear at this time.
  bool isActiveAt(bool byDay) const { return byDay ? hasDay_ : hasNight_; }
  // One of the set slots 0..3 and the slot of the time (4 by day, 5 by
  // night), each equally likely; -1 when none is set.
  int selectMonster(bool byDay) const;

 private:
  int id_ = 0;
  int row_ = -1;
  std::array<int, kSlots> slots_;
  bool hasDay_ = false;
  bool hasNight_ = false;
};

// The patterns file, read once by every new map object.
inline constexpr char kEncountPatternPath[] = "GameData/MonsterData/encountpattern.csv";

// Line 1 the number of patterns, line 2 a header, then one line per pattern:
// id and the 16 slots (further fields ignored). A text that ends before the
// stated number of lines gives only the lines it has, with an error box.
std::vector<EncountPattern> parseEncountPatterns(std::string_view text);
// Reads the file. A file that cannot be read holds no pattern, as an empty
// one: no cell meets monsters, and the maps whose cells name patterns say
// so (a game without random battles needs no file).
std::vector<EncountPattern> readEncountPatterns();
// The patterns there are, for a box about a cell naming one that is not:
// "（パターンは0から6まで）", "（パターンは0個）", "（ファイルがありません）".
std::string describeEncountPatterns(int count);
