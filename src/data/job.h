// Job: the job of one party member, loaded from its row of the job table and
// the files of its folder: the walking images of the member's sex, the
// traits (Ability.csv), the skills learned by level (SkillList.csv), the
// experience needed for the next level (ExpTable.csv or the formula of the
// job table), the actions of a confused member (PanicActList.csv) and the
// growth of the five stats at a level-up (GrowthParam.csv).
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "data/learn_skill_list.h"
#include "data/walking_graphs.h"

// Growth of the five stats, in this order.
enum GrowthStat { kGrowthStr, kGrowthCon, kGrowthDex, kGrowthInt, kGrowthLuc, kGrowthStatCount };
using GrowthBlock = std::array<int, kGrowthStatCount>;

// The experience that leads from a level to the next by the job table's
// formula: step = base, c = rate x 0.01 - 2.2, total = base; for i = 1 to
// level - 1, step = trunc(step x (2 - (i + c) / (i + 0.15))) and total +=
// step. Worked in 64 bits and kept within 0 to INT_MAX (so no result reads
// as the -1 of the top level).
int expByFormula(int base, int rate, int level);

// The first level at which a member meets the need for the next level as it
// arrives, without earning anything there: needs[L - 1] is the experience
// total that leads from level L to the next (up to the first -1, the end),
// and that of level L is not above that of the level before (0 before level
// 1). A need above the most experience a member holds is never met, so the
// levels past it are not looked at. 0 when every level has to be earned.
int firstLevelRisenAtOnce(std::span<const int> needs);

class Job {
 public:
  static constexpr int kMaxTraits = 5;
  static constexpr int kMaxPanicActs = 8;
  static constexpr size_t kTraitTextMax = 63;
  // From this level on there is no next level.
  static constexpr int kTopLevel = 99;

  Job() = default;
  virtual ~Job() = default;
  // One owner per set of images: moved, never copied.
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;
  Job(Job&&) = default;
  Job& operator=(Job&&) = default;

  // The first line of the box of a job picture that cannot be used.
  static constexpr char kPictureFailed[] = "キャラクタの画像ファイルの読み込みに失敗しました。";

  // Loads job jobId of the job table: its names and permissions, the image
  // "<folder>/<imageNumber>.bmp" (the member's sex), traits, learned skills,
  // the next-level experience for level and the panic actions. A job id the
  // table does not have, a picture that is missing, unreadable or too small,
  // or a missing SkillList.csv, GrowthParam.csv or (when used) ExpTable.csv
  // is refused with an error box naming it: false, nothing changed.
  bool load(int jobId, int imageNumber, int level);

  int getID() const { return id_; }
  std::string getName() const;  // as the job table has them now: a rename shows at once
  std::string getShortName() const;
  bool isRetirable() const { return retirable_; }
  // "GameData/PlayerCharacter/" + the folder name.
  const std::string& getFolderPath() const { return folderPath_; }
  // The experience total that leads to the next level: 0 for level 0 and
  // below, -1 from level 99 on.
  int getNextExp() const { return nextExp_; }
  // The walking image for a direction (0 up, 1 left, 2 down, 3 right) and a
  // frame (0, 1); -1 outside those ranges or before loading.
  int getGraph(int direction, int frame) const { return graphs_.get(direction, frame); }
  // An item type t above 0 uses the permission of item-type row t - 1 (false
  // past the 64 rows); a type of 0 or below is reserved for job -t.
  bool canEquip(int itemType) const;
  bool canUse(int itemType) const;
  LearnSkillList& getLearnSkillList() { return learnSkills_; }
  const LearnSkillList& getLearnSkillList() const { return learnSkills_; }

  // Recomputes the next-level experience for the level. Only a repeated
  // call for the level last computed keeps the stored value as it is.
  void setExpLevel(int level);

  // The growth of one level-up to level, for a member whose stats are now
  // current: each stat grows by its fixed part plus randomTo(its variable
  // part) of GrowthParam.csv's row for the level, then is kept so that the
  // stat stays within the sums of the fixed parts and of fixed plus
  // variable parts over the levels passed (a stat below the minimum grows by
  // the most one level gives). The file is read at each call; missing is fatal
  // (a member never takes a job without it: load refuses the job).
  GrowthBlock getGrowthParam(int level, const GrowthBlock& current);
  // The result of the last getGrowthParam.
  const GrowthBlock& getGrowth() const { return growth_; }

  // Panic actions: -1 when the job has no PanicActList.csv.
  int getPanicCount() const { return panicCount_; }
  bool hasPanicAct() const { return panicCount_ > 0; }
  // A battle-action script drawn uniformly among the entries with the kit's
  // random draw; "" when there is none.
  std::string getPanicAct() const;

  // Traits of Ability.csv (value, text); no rule reads them.
  int getAbilityCount() const { return static_cast<int>(traits_.size()); }
  int getAbilityValue(int i) const;
  std::string getAbilityText(int i) const;

 private:
  struct Trait {
    int value = 0;
    std::string text;
  };
  bool permitted(int itemType, const std::array<bool, 64>& byRow) const;
  void loadTraits();
  void loadLearnSkills();
  void loadPanicActs();
  int expFromTable(int level) const;

  int id_ = -1;
  std::string folderPath_;
  std::string name_;
  std::string shortName_;
  bool retirable_ = false;
  GrowthBlock growth_{};
  LearnSkillList learnSkills_;
  std::vector<Trait> traits_;
  int panicCount_ = -1;
  std::array<std::string, kMaxPanicActs> panicActs_;
  int nextExp_ = 0;
  int rememberedLevel_ = 0;
  WalkingGraphs graphs_;
  std::array<bool, 64> equip_{};
  std::array<bool, 64> use_{};
};
