// ResistTable: what a character resists, read by the effect resolution: one
// value per element (a monster's from its data row, a party member's summed
// from its equipment) and one per action type, in units of the probability
// base, each subtracted from the base as a reduction.
#pragma once

#include <array>

class ResistTable {
 public:
  static constexpr int kElementCount = 32;
  static constexpr int kActTypeCount = 7;
  static constexpr int kExtraCount = 9;

  // Kind 0, every table cleared.
  ResistTable() { reset(0); }

  // Stores kind unless it is -1, then sets every table to 0.
  void reset(int kind);

  // 0 when built; 1 for a monster.
  int getKind() const { return kind_; }
  // Element 0 to 31; 0 (no resistance) for any other element, and writing
  // one outside the table is ignored.
  int getElementResist(int element) const;
  void setElementResist(int element, int value);
  void addElementResist(int element, int value);
  // Action type 0 to 6; 0 for any other type, and writing one outside the
  // table is ignored. No character rule of the game writes it.
  int getActResist(int type) const;
  void setActResist(int type, int value);

 private:
  int kind_ = 0;
  std::array<int, kElementCount> elementDefence_{};
  std::array<int, kActTypeCount> actResist_{};
  std::array<int, kExtraCount> extra_{};
};
