// The job detail window: edits one row of the job table (names, folder,
// experience terms, mastery level, sex bits, retirable flag, comment) and
// opens the editors of the job's own files: experience table, learnt skills,
// growth parameters, traits, item permissions and job-change conditions.
// The row is written into the table when the window closes; when something
// cannot be stored, typed experience terms would give a member a level it
// has not earned, or a changed folder or experience base or a sex ticked
// would leave a member of the job without a picture or file it needs,
// closing asks whether to drop the edits or go back. The file editors open
// only on a folder the window would keep.
#pragma once

#include <array>
#include <string>

#include "editors/editer_common.h"
#include "editors/frame_wnd.h"

class JobList;

class JobEditer_detail : public FWKZR {
 public:
  // Control ids.
  enum : int {
    kNameId = 1,  // short name and name
    kFolderId = 2,
    kExpId = 6,  // experience base and rate
    kExpTableId = 8,
    kSkillId = 9,
    kParamId = 10,
    kAbilityId = 11,
    kItemId = 12,
    kRetirableId = 13,
    kMasterLvId = 14,
    kMaleId = 15,
    kFemaleId = 16,
    kOtherId = 17,
    kJCCId = 18,
    kCommentId = 19,
  };

  JobEditer_detail(kit::ui::Instance instance, int job, JobList* jobList);

  int onCommand(WParam wParam, LParam lParam) override;
  int onClose(WParam wParam, LParam lParam) override;

  int getChildCount() const { return childCount; }

 private:
  enum class Child { ExpTable, Skill, Param, Ability, Item, JCC, Count };
  void runChild(Child kind);
  // What cannot be stored in the table (the first thing, naming its field
  // and box), none when everything can: a text the file cannot hold, a
  // changed folder name that is empty or names no job folder, experience
  // terms that give a level unearned.
  editer::Problem problem() const;
  std::string folderProblem() const;
  // What a member of the job would not find in the folder, once the folder
  // or the experience base has been changed or a sex ticked (the pictures
  // of the sexes ticked, the files it reads); none when nothing is missing.
  editer::Problem needsProblem() const;
  // Typed experience terms of the formula whose totals do not rise level by
  // level; none when they rise or were not changed.
  editer::Problem expTermsProblem() const;
  // The experience base as its box holds it; the table's while the box
  // holds no number.
  int typedExpBase() const;

  kit::ui::Instance instance;
  JobList* jobList;
  Handle nameEdit;
  Handle shortNameEdit;
  Handle folderEdit;
  Handle expBaseEdit;
  Handle expRateEdit;
  std::array<Handle, 6> buttons{};
  Handle retirableCheck;
  Handle masterLvEdit;
  Handle maleCheck;
  Handle femaleCheck;
  Handle otherCheck;
  Handle commentBox;
  int job;
  int childCount = 0;
  // Which editors run, so a file is never open in two editors at once.
  std::array<bool, static_cast<size_t>(Child::Count)> running{};
};
