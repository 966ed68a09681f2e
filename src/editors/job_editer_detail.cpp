#include "editors/job_editer_detail.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "data/data_names.h"
#include "data/job.h"
#include "data/job_list.h"
#include "editors/editer_common.h"
#include "editors/job_file_editers.h"
#include "editors/job_item_editer.h"
#include "editors/job_skill_editer.h"
#include "kit/files.h"
#include "kit/ui/ui.h"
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
  // Three characters: a rate of 100 or more shows whole.
  expRateEdit = addEdit(3, kExpId, intToStr(jobList->getExpRate(job)), kEditStyle);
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
  // The file editors work in the folder the box names now (what was typed
  // is what the row will hold); a name that cannot be a folder has no files.
  // A typed one must be one the window would keep: the files are written
  // nowhere else.
  const std::string folder = ui::getWindowText(folderEdit);
  if (kind != Child::Item) {
    if (!isSafeFileName(folder, JobList::kFolderNameMax)) {
      editer::showProblem({"職業" + intToStr(job) + "のフォルダ名「" + quoteForBox(folder) +
                               "」にはファイルを置けません。",
                           folderEdit});
      return;
    }
    if (const std::string p = folderProblem(); !p.empty()) {
      editer::showProblem({p, folderEdit});
      return;
    }
  }
  const std::string folderPath = std::string(JobList::kFolderRoot) + folder;
  const std::string& name = jobList->getName(job);
  ++childCount;
  isRunning = true;
  switch (kind) {
    case Child::ExpTable:
      runModal<JobEditer_exp>(instance, name, folderPath + "/ExpTable.csv",
                              typedExpBase() < 1 ? MemberReads::Yes : MemberReads::No);
      break;
    case Child::Skill:
      runModal<JobEditer_skill>(instance, job, jobList, folderPath);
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

editer::Problem JobEditer_detail::problem() const {
  const std::pair<const char*, Handle> fields[] = {{"フォルダ名", folderEdit},
                                                   {"名前", nameEdit},
                                                   {"略", shortNameEdit},
                                                   {"コメント", commentBox}};
  for (const auto& [field, edit] : fields) {
    std::string p = editer::cellTextProblem(field, ui::getWindowText(edit));
    if (!p.empty()) return {p, edit};
  }
  // What was typed is checked; what the table held stays as good as it was.
  const std::string name = ui::getWindowText(nameEdit);
  const std::string shortName = ui::getWindowText(shortNameEdit);
  const std::string folder = ui::getWindowText(folderEdit);
  const bool namesTyped = name != jobList->getName(job) ||
                          shortName != jobList->getShortName(job) ||
                          folder != jobList->getFolderName(job);
  // A row in use (one with any name) needs all three; an unused row none.
  const bool inUse = !name.empty() || !shortName.empty() || !folder.empty();
  const auto required = namesTyped && inUse ? editer::Required::Yes : editer::Required::No;
  const std::string comment = ui::getWindowText(commentBox);
  const struct {
    const char* field;
    Handle edit;
    const std::string& text;
    const std::string& stored;
    size_t max;
    editer::Required required;
  } names[] = {
      {"名前", nameEdit, name, jobList->getName(job), JobList::kNameMax, required},
      {"略", shortNameEdit, shortName, jobList->getShortName(job), JobList::kShortNameMax,
       required},
      {"コメント", commentBox, comment, jobList->getComment(job), JobList::kCommentMax,
       editer::Required::No},
  };
  for (const auto& n : names) {
    if (n.text == n.stored && n.required == editer::Required::No) continue;
    std::string p = editer::nameProblem(n.field, n.text, n.max, n.required);
    if (!p.empty()) return {p, n.edit};
  }
  const struct {
    const char* field;
    Handle edit;
    int stored;
  } numbers[] = {
      {"初項", expBaseEdit, jobList->getExpBase(job)},
      {"倍率", expRateEdit, jobList->getExpRate(job)},
      {"一人前Lv", masterLvEdit, jobList->getMasterLv(job)},
  };
  for (const auto& n : numbers) {
    const std::string text = ui::getWindowText(n.edit);
    if (text == intToStr(n.stored)) continue;
    std::string p = editer::numberProblem(n.field, text, editer::kNonNegative);
    if (!p.empty()) return {p, n.edit};
  }
  if (editer::Problem p = expTermsProblem(); !p.empty()) return p;
  if (folder.empty() && required == editer::Required::Yes)
    return {"フォルダ名が空です。", folderEdit};
  if (std::string p = folderProblem(); !p.empty()) return {p, folderEdit};
  return needsProblem();
}

int JobEditer_detail::typedExpBase() const {
  const std::string text = ui::getWindowText(expBaseEdit);
  if (!editer::numberProblem("", text, editer::kAnyNumber).empty()) return jobList->getExpBase(job);
  return editer::numberValue(text);
}

editer::Problem JobEditer_detail::expTermsProblem() const {
  // Typed terms of the formula (a base of 1 or more): the totals must rise
  // level by level, or a member takes a level it has not earned.
  const std::string base = ui::getWindowText(expBaseEdit);
  const std::string rate = ui::getWindowText(expRateEdit);
  if (base == intToStr(jobList->getExpBase(job)) && rate == intToStr(jobList->getExpRate(job)))
    return {};
  const int baseValue = editer::numberValue(base);
  if (baseValue < 1) return {};
  const int rateValue = editer::numberValue(rate);
  std::vector<int> needs;
  for (int level = 1; level < Job::kTopLevel; ++level)
    needs.push_back(expByFormula(baseValue, rateValue, level));
  const int level = firstLevelRisenAtOnce(needs);
  if (level == 0) return {};
  return {"初項「" + base + "」と倍率「" + rate + "」では、" + risenAtOnceText(needs, level),
          expRateEdit};
}

editer::Problem JobEditer_detail::needsProblem() const {
  // A member of the job reads its files from the folder (the experience
  // table when the base is below 1) and is drawn from its pictures: a row
  // that points a member at what is not there makes every save book holding
  // such a member unreadable, new books too. So a changed folder or base is
  // kept only when the folder has all of it, as the game checks it.
  // A sex ticked is a change of the same kind: its members are drawn from
  // its picture.
  const std::string folder = ui::getWindowText(folderEdit);
  const std::string base = ui::getWindowText(expBaseEdit);
  const bool folderTyped = folder != jobList->getFolderName(job);
  const bool baseTyped = base != intToStr(jobList->getExpBase(job));
  const std::array<Handle, 3> sexChecks = {maleCheck, femaleCheck, otherCheck};
  Handle sexTicked;  // the first box of a sex the row did not take
  for (size_t sex = 0; sex < sexChecks.size() && !sexTicked; ++sex)
    if (ui::isChecked(sexChecks[sex]) && !jobList->takesSex(job, static_cast<int>(sex)))
      sexTicked = sexChecks[sex];
  if (folder.empty() || (!folderTyped && !baseTyped && !sexTicked)) return {};
  const int sexBits =
      packSexFlags(ui::isChecked(maleCheck), ui::isChecked(femaleCheck), ui::isChecked(otherCheck));
  const std::vector<std::string> needs =
      JobList::memberNeedsIn(std::string(JobList::kFolderRoot) + folder, sexBits, typedExpBase());
  if (needs.empty()) return {};
  std::string text = "職業" + intToStr(job) + "のフォルダ「" + folder +
                     "」には、この職業の仲間に要るものがそろっていません。";
  for (const std::string& need : needs) text += "\n" + need;
  text +=
      "\nこのままでは、この職業の仲間のいるぼうけんのしょが開けなくなります。"
      "\n画像はフォルダに置いてください。ファイルは「テーブル編集」「スキル」「能力値」の"
      "ウィンドウを閉じると作られます（経験値テーブルは、数を入れたところまでしかレベルが上がり"
      "ません）。";
  return {text, folderTyped ? folderEdit : baseTyped ? expBaseEdit : sexTicked};
}

std::string JobEditer_detail::folderProblem() const {
  // A folder name left as it was is as good as before (an unused row has
  // none); a typed one must be a cell of the table and name a folder that
  // is there: a member of a job without its folder makes every book
  // holding it unreadable.
  const std::string folder = ui::getWindowText(folderEdit);
  if (folder == jobList->getFolderName(job)) return {};
  if (folder.empty()) return "フォルダ名が空です。";
  if (std::string p = editer::cellTextProblem("フォルダ名", folder); !p.empty()) return p;
  if (!isSafeFileName(folder, JobList::kFolderNameMax))
    return "フォルダ名「" + quoteForBox(folder) + "」はフォルダの名前に使えません。";
  if (!kit::directoryExists(std::string(JobList::kFolderRoot) + folder))
    return "フォルダ名「" + folder + "」のフォルダが" + JobList::kFolderRoot + "にありません。";
  return {};
}

int JobEditer_detail::onClose(WParam w, LParam l) {
  if (childCount > 0) {
    errorBox("子ウィンドウが開いています");
    return 0;
  }
  const editer::Problem p = problem();
  if (!p.empty()) return editer::askDiscard(getHwnd(), p) ? FWKZR::onClose(w, l) : 0;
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
