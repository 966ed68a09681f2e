// The skills a job teaches by level: one LearnSkill entry (skill id, level,
// margin) per row of the job's SkillList.csv, held in an array with one slot
// per skill of the skill table, and the rule that decides whether a member
// of a given level learns an entry's skill.
#pragma once

#include <string_view>
#include <vector>

class LearnSkill {
 public:
  int getSkillID() const { return skillId_; }
  void setSkillID(int id) { skillId_ = id; }
  int getLv() const { return level_; }
  void setLv(int level) { level_ = level; }
  // "誤差": the levels over which learning is left to chance.
  int getMarginOfError() const { return margin_; }
  void setMarginOfError(int margin) { margin_ = margin; }

  // Never below the entry's level; always from level + margin on; in between
  // when the level reaches level + randomTo(margin) (one draw).
  bool canLearn(int level) const;

 private:
  int skillId_ = -1;
  int level_ = 0;
  int margin_ = 0;
};

class LearnSkillList {
 public:
  LearnSkillList() = default;
  virtual ~LearnSkillList() = default;

  // Reads a job's SkillList.csv (its whole text; path names it in messages).
  // Lines 1 ("%d,←,最大数") and 2 (the header) are skipped; the array gets
  // one empty entry (skill id -1, level 0, margin 0) per skill of the skill
  // table; then each line fills the next entry with level, skill id and
  // margin until a line whose first cell is empty or the array is full. A
  // row naming a skill the table does not have is left out, with an error box.
  void load(std::string_view text, std::string_view path);

  // The number of entries read (or kept by pack).
  int getCount() const { return count_; }
  // The number of entry slots (the skill count when loaded).
  int getSize() const { return static_cast<int>(entries_.size()); }
  // Entry i; an index outside the slots is fatal
  // ("LearnSkillListで呼び出そうとした配列が大きすぎます").
  LearnSkill& getLearnSkill(int i);
  const LearnSkill& getLearnSkill(int i) const;
  // Writes entry i; false (nothing written) for an index outside the slots.
  bool set(int i, int skillId, int level, int margin);
  // Drops the entries whose skill id is -1, keeping the others in order at
  // the front; the count becomes the number kept and the freed slots empty.
  void pack();

 private:
  std::vector<LearnSkill> entries_;
  int count_ = 0;
};
