// InsideSettings: the part of the internal settings file kept inside the
// party and game state (battle input mode, keep-defend, shared experience,
// escape chance and level margin, the church price formulas), and the reader
// of GameData/System/InsideSettings.csv, which also sets the process-wide
// values of shell/shared_values.h.
#pragma once

#include <array>
#include <string>
#include <string_view>

class InsideSettings {
 public:
  static constexpr int kChurchPriceCount = 3;

  // 4: every battle round opens with the party menu; else with the command
  // window of the first member who can act.
  int getBattleInputMode() const { return battleInputMode_; }
  void setBattleInputMode(int mode) { battleInputMode_ = mode; }
  // A member keeps the defend choice when the player steps back to it.
  bool isKeepDefendOnBack() const { return keepDefendOnBack_; }
  void setKeepDefendOnBack(bool on) { keepDefendOnBack_ = on; }
  // Experience of a victory is divided among the members.
  bool isExpShared() const { return expShared_; }
  void setExpShared(bool on) { expShared_ = on; }
  // Chance of a successful escape, in units of den.
  int getEscapeChance() const { return escapeChance_; }
  void setEscapeChance(int chance) { escapeChance_ = chance; }
  // -1 switches the level rule of escaping off; else the margin over the
  // monsters' escape level at which an escape succeeds at once.
  int getEscapeLevelMargin() const { return escapeLevelMargin_; }
  void setEscapeLevelMargin(int margin) { escapeLevelMargin_ = margin; }
  // Price formulas of the church: 0 revival, 1 curing poison, 2 kept, unused.
  // An index outside 0..2 reads as "" and is not stored.
  std::string getChurchPrice(int index) const;
  void setChurchPrice(int index, std::string_view formula);

 private:
  int battleInputMode_ = 0;
  bool keepDefendOnBack_ = false;
  bool expShared_ = false;
  int escapeChance_ = 0;
  int escapeLevelMargin_ = 0;
  std::array<std::string, kChurchPriceCount> churchPrice_ = {"10*[Lv:m]", "5", "10"};
};

// The internal settings file.
inline constexpr char kInsideSettingsPath[] = "GameData/System/InsideSettings.csv";

// Reads the internal settings file into the record and the shared values
// (pacing, den, undodgeable criticals, paralysis default). No header; the
// value is the first cell of each line, the rest of the line is a comment:
//   1 battle input mode, 2 keep defend (flag), 3 frame pacing, 4 shared
//   experience (flag), 5 escape chance, 6 escape level margin, 7 den,
//   8 the three church prices (split at ',' and ' '; an empty one keeps its
//   value), 9 undodgeable criticals (flag), 10 paralysis default (0 means 15).
// After each value the rest of its line is skipped with a line read, so a line
// holding only its value (no ',' or ' ' after it) makes the reader pass over
// the next line: files write "value,comment". A missing file is fatal (a box
// naming it). What else the author got wrong is named in one error box (once
// per content of the file) and the game goes on: a value that is no number
// (read as its leading number, 0 without one), a value-only line, a den
// below 1 (read as 1000), and a file that ends before its tenth setting (the
// settings it lacks read as 0, den as 1000, the prices keep theirs).
void readInsideSettings(InsideSettings& settings);
