// SkillFlags: which skills of SkillList a character knows, one flag per skill
// index 0 to SkillList::getSize() - 1.
#pragma once

#include <vector>

class SkillFlags {
 public:
  // Modes of count().
  static constexpr int kCountAll = -1;
  static constexpr int kCountField = 0;
  static constexpr int kCountBattle = 1;

  // One cleared flag per skill of the skill table (read now if it is not yet).
  SkillFlags();

  int getSize() const { return static_cast<int>(flags_.size()); }
  // False for an index outside the table; setting one there is ignored
  // (indexes come from save books and job files).
  bool isLearned(int skill) const;
  void setLearned(int skill, bool on);
  // Mode -1: the known skills; mode 0: those usable on the field; any other
  // mode: those usable in battle.
  int count(int mode) const;

 private:
  std::vector<bool> flags_;
};
