#include "editors/job_editer_detail.h"

#include <string>
#include <utility>

#include "data/data_names.h"
#include "data/job_list.h"
#include "editors/editer_common.h"
#include "editors/job_file_editers.h"
#include "editors/job_item_editer.h"
#include "editors/job_skill_editer.h"
#include "shell/game_terms.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

namespace ui = kit::ui;
using editer::kButtonStyle;
using editer::kCheckStyle;
using editer::kEditStyle;

JobEditer_detail::JobEditer_detail(ui::Instance instance, int job, JobList* jobList)
    : FWKZR(instance, formatStr("職業編集:%d", job), 220, 120, 0),
      instance(instance),
      jobList(jobList),
      job(job) {
  const int sex = jobList->getSex(job);
  addLabel(formatStr("職業ID:%d", job));
  newLine();
  addLabel("略:");
  shortNameEdit = addEdit(2, kNameId, jobList->getShortName(job), kEditStyle);
  addLabel("名前:");
  nameEdit = addEdit(14, kNameId, jobList->getName(job), kEditStyle);
  newLine();
  addLabel("フォルダ名:");
  folderEdit = addEdit(16, kFolderId, jobList->getFolderName(job), kEditStyle);
  newLine();
  addLabel("******* 能力関連 *******");
  newLine();
  addLabel("初項:");
  expBaseEdit = addEdit(4, kExpId, intToStr(jobList->getExpBase(job)), kEditStyle);
  addLabel("倍率:");
  expRateEdit = addEdit(2, kExpId, intToStr(jobList->getExpRate(job)), kEditStyle);
  buttons[0] = addButton(kExpTableId, "テーブル編集", 0, kButtonStyle);
  newLine();
  buttons[1] = addButton(kSkillId, "スキル", 0, kButtonStyle);
  buttons[2] = addButton(kParamId, "能力値", 0, kButtonStyle);
  buttons[3] = addButton(kAbilityId, " 特性 ", 0, kButtonStyle);
  buttons[4] = addButton(kItemId, " 道具 ", 0, kButtonStyle);
  newLine();
  addLabel("****** 転職関連 ******");
  newLine();
  retirableCheck = addCheckBox(kRetirableId, "転職可能 ", jobList->isRetirable(job), kCheckStyle);
  addLabel("一人前Lv:");
  masterLvEdit = addEdit(2, kMasterLvId, intToStr(jobList->getMasterLv(job)), kEditStyle);
  newLine();
  maleCheck = addCheckBox(kMaleId, "男 ", isSexMale(sex), kCheckStyle);
  femaleCheck = addCheckBox(kFemaleId, "女 ", isSexFemale(sex), kCheckStyle);
  otherCheck = addCheckBox(kOtherId, "？ ", isSexOther(sex), kCheckStyle);
  buttons[5] = addButton(kJCCId, "転職条件", 0, kButtonStyle);
  newLine();
  addLabel("****** コメント ******");
  newLine();
  commentBox =
      addEditBox(40, 2, kCommentId, jobList->getComment(job), kEditStyle | ui::style::Multiline);
  setWindowSize(500, 400);
}

int JobEditer_detail::onCommand(WParam w, LParam) {
  constexpr std::pair<int, Child> children[] = {
      {kExpTableId, Child::ExpTable}, {kSkillId, Child::Skill}, {kParamId, Child::Param},
      {kAbilityId, Child::Ability},   {kItemId, Child::Item},   {kJCCId, Child::JCC},
  };
  for (const auto& [id, kind] : children)
    if (static_cast<int>(ui::loWord(w)) == id) runChild(kind);
  return 0;
}

namespace {

// Builds a child editor, runs it modally and destroys it.
template <class Editor, class... Args>
void runModal(Args&&... args) {
  Editor child(std::forward<Args>(args)...);
  child.doModal();
}

}  // namespace

void JobEditer_detail::runChild(Child kind) {
  bool& isRunning = running[static_cast<size_t>(kind)];
  if (isRunning) return;
  // The file editors work in the job's folder; a job without a usable folder
  // has no files to edit.
  const std::string& folder = jobList->getFolderName(job);
  if (kind != Child::Item && !isSafeFileName(folder, JobList::kFolderNameMax)) {
    errorBox("職業" + intToStr(job) + "のフォルダ名「" + folder + "」にはファイルを置けません。");
    return;
  }
  const std::string folderPath = jobList->getFolderPath(job);
  const std::string& name = jobList->getName(job);
  ++childCount;
  isRunning = true;
  switch (kind) {
    case Child::ExpTable:
      runModal<JobEditer_exp>(instance, name, folderPath + "/ExpTable.csv");
      break;
    case Child::Skill:
      runModal<JobEditer_skill>(instance, job, jobList);
      break;
    case Child::Param:
      runModal<JobEditer_param>(instance, name, folderPath + "/GrowthParam.csv");
      break;
    case Child::Ability:
      runModal<JobEditer_Abi>(instance, name, folderPath + "/Ability.csv");
      break;
    case Child::Item:
      runModal<JobEditer_Item>(instance, job, jobList);
      break;
    case Child::JCC:
      runModal<JobEditer_JCC>(instance, job, folderPath + "/JCC.csv", jobList);
      break;
    case Child::Count:
      break;
  }
  isRunning = false;
  --childCount;
}

bool JobEditer_detail::textsWritable() const {
  const std::pair<const char*, Handle> fields[] = {{"フォルダ名", folderEdit},
                                                   {"名前", nameEdit},
                                                   {"略", shortNameEdit},
                                                   {"コメント", commentBox}};
  for (const auto& [field, edit] : fields)
    if (!editer::checkCellText(field, editer::controlText(edit))) return false;
  return true;
}

int JobEditer_detail::onClose(WParam w, LParam l) {
  if (childCount > 0) {
    errorBox("子ウィンドウが開いています");
    return 0;
  }
  if (!textsWritable()) return 0;
  jobList->setEditRow(job);
  jobList->setFolderName(editer::controlText(folderEdit));
  jobList->setName(editer::controlText(nameEdit));
  jobList->setShortName(editer::controlText(shortNameEdit));
  jobList->setRetirable(ui::isChecked(retirableCheck));
  jobList->setSex(packSexFlags(ui::isChecked(maleCheck), ui::isChecked(femaleCheck),
                               ui::isChecked(otherCheck)));
  jobList->setMasterLv(editer::controlInt(masterLvEdit));
  jobList->setExpBase(editer::controlInt(expBaseEdit));
  jobList->setExpRate(editer::controlInt(expRateEdit));
  jobList->setComment(editer::controlText(commentBox));
  return FWKZR::onClose(w, l);
}
