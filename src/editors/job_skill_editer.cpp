#include "editors/job_skill_editer.h"

#include <algorithm>

#include "data/job_list.h"
#include "data/skill_list.h"
#include "editors/editer_common.h"
#include "editors/job_file_editers.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

namespace ui = kit::ui;
using editer::kComboStyle;
using editer::kEditStyle;

namespace {

constexpr int kGap = 3;  // the framework's space after each placed control
// Columns of the control ids (id / 20): 1 skill, 2 level, 3 margin.
constexpr int kSkillColumn = 1;
constexpr int kLevelColumn = 2;
constexpr int kMarginColumn = 3;

}  // namespace

JobEditer_skill::JobEditer_skill(ui::Instance instance, int job, JobList* jobList)
    : JobEditer_skill(instance, job, jobList, jobList->getFolderPath(job)) {}

JobEditer_skill::JobEditer_skill(ui::Instance instance, int job, JobList* jobList,
                                 const std::string& folderPath)
    : FWKZR(instance, "職業編集:習得スキル:" + intToStr(job) + ":" + jobList->getName(job), 210,
            110, ui::style::VScroll),
      jobList(jobList),
      skillList(SkillList::getInstance()),
      job(job),
      path(folderPath + "/SkillList.csv") {
  const std::optional<std::string> text = editer::readEditedFile(path);
  // Without a file the list starts empty, and closing makes the file: a
  // member of the job reads it, so a job without it is never offered.
  if (!text) errorBox(path + kNoFile);
  learnSkills.load(text.value_or(std::string()), path);
  const int skills = skillList->getSize();
  setVScrollRange(0, skills - 1, kRows);

  addLabel("職業編集:" + jobList->getName(job));
  newLine();
  addLabel("********************");
  newLine();
  // The skill boxes are wide enough to show the longest skill name whole.
  const int ch = getCharHeight();
  int skillWidth = 7 * ch;
  for (int k = 0; k < skills; ++k)
    if (const Skill* skill = skillList->getSkill(k))
      skillWidth = std::max(skillWidth, getTextWidth(skill->getName()) + editer::kComboChrome);
  addLabel("番号");
  addLabel(" 　スキル名　 ", skillWidth);
  addCursorX(kGap);
  addLabel("習得Lv");
  addLabel("誤差");
  newLine();
  // A table of fewer skills than rows shows one row per skill.
  rowCount = std::min(kRows, learnSkills.getSize());
  for (int i = 0; i < rowCount; ++i) {
    Row& r = rows[static_cast<size_t>(i)];
    r.numberLabel = addLabelByChars(intToStr(i), 2);
    r.skill = addComboBox(skillWidth, 10 * getTextHeight("0"), 20 + i, kComboStyle);
    insertComboString(r.skill, kNoSkill, 0);
    for (int k = 0; k < skills; ++k) {
      const Skill* skill = skillList->getSkill(k);
      insertComboString(r.skill, skill ? skill->getName() : std::string(), k + 1);
    }
    r.level = addEdit(4, 40 + i, "", kEditStyle);
    r.margin = addEdit(4, 60 + i, "", kEditStyle);
    newLine();
  }
  fillRows(0);
  fitWindow();
  openedText = fileText();
}

void JobEditer_skill::fillRows(int p) {
  for (int i = 0; i < rowCount; ++i) {
    const Row& r = rows[static_cast<size_t>(i)];
    const int entry = p + i;
    if (entry < 0 || entry >= learnSkills.getSize()) continue;
    const LearnSkill& e = learnSkills.getLearnSkill(entry);
    getLabel(r.numberLabel)->setText(intToStr(entry));
    ui::comboSelect(r.skill, e.getSkillID() + 1);
    ui::setWindowText(r.level, intToStr(e.getLv()));
    ui::setWindowText(r.margin, intToStr(e.getMarginOfError()));
  }
}

bool JobEditer_skill::rowOf(Handle control, int& row, int& column) const {
  for (int i = 0; i < rowCount; ++i) {
    const Row& r = rows[static_cast<size_t>(i)];
    const Handle cells[] = {r.skill, r.level, r.margin};
    for (int c = 0; c < 3; ++c) {
      if (control && cells[c] == control) {
        row = i;
        column = c + kSkillColumn;
        return true;
      }
    }
  }
  return false;
}

std::string JobEditer_skill::editProblem(int row, int column) const {
  if (row < 0 || row >= rowCount || column == kSkillColumn) return {};
  const Row& r = rows[static_cast<size_t>(row)];
  const bool level = column == kLevelColumn;
  return editer::numberProblem(level ? "習得Lv" : "誤差",
                               ui::getWindowText(level ? r.level : r.margin), editer::kNonNegative);
}

void JobEditer_skill::applyEdit(int row, int column) {
  if (dropping || row < 0 || row >= rowCount) return;
  const int entry = row + getVScrollPos();
  if (entry < 0 || entry >= learnSkills.getSize()) return;
  LearnSkill& e = learnSkills.getLearnSkill(entry);
  const Row& r = rows[static_cast<size_t>(row)];
  const std::string problem = editProblem(row, column);
  if (!problem.empty()) {
    // The box shows again what the entry keeps.
    const bool level = column == kLevelColumn;
    const Handle box = level ? r.level : r.margin;
    ui::setWindowText(box, intToStr(level ? e.getLv() : e.getMarginOfError()));
    editer::showProblem({problem, box});
    return;
  }
  switch (column) {
    case kSkillColumn:
      // Entry 0 is no skill (-1): the row is emptied.
      if (ui::comboSelection(r.skill) >= 0) e.setSkillID(ui::comboSelection(r.skill) - 1);
      break;
    case kLevelColumn:
      e.setLv(editer::controlInt(r.level));
      break;
    case kMarginColumn:
      e.setMarginOfError(editer::controlInt(r.margin));
      break;
    default:
      break;
  }
}

int JobEditer_skill::onCommand(WParam w, LParam l) {
  const int id = static_cast<int>(ui::loWord(w));
  const unsigned code = ui::hiWord(w);
  if (id >= 20 && id < 20 * (kMarginColumn + 1)) {
    const int column = id / 20;
    if ((column == kSkillColumn && code == ui::notify::SelChange) ||
        (column != kSkillColumn && code == ui::notify::KillFocus))
      applyEdit(id % 20, column);
  }
  return FWKZR::onCommand(w, l);
}

int JobEditer_skill::onVScroll(WParam w, LParam l) {
  // What is being typed belongs to the entry shown before the scroll.
  int row = 0, column = 0;
  if (rowOf(ui::getFocus(), row, column) && column != kSkillColumn) applyEdit(row, column);
  FWKZR::onVScroll(w, l);
  fillRows(getVScrollPos());
  return 0;
}

std::string JobEditer_skill::fileText() const {
  LearnSkillList kept = learnSkills;
  kept.pack();
  std::string out = intToStr(kept.getCount()) + ",←,最大数\n";
  out += std::string("Lv,ID,誤差,") + editer::kMarker;
  for (int i = 0; i < kept.getCount(); ++i) {
    const LearnSkill& e = kept.getLearnSkill(i);
    out += intToStr(e.getLv()) + "," + intToStr(e.getSkillID()) + "," +
           intToStr(e.getMarginOfError()) + "," + editer::kMarker;
  }
  return out;
}

int JobEditer_skill::onClose(WParam w, LParam l) {
  // The box being typed in gives up the focus now, so its value reaches its
  // entry before the entries are packed; a text it cannot take is asked about.
  int row = 0, column = 0;
  if (rowOf(ui::getFocus(), row, column)) {
    const std::string problem = editProblem(row, column);
    if (!problem.empty()) {
      if (!editer::askDiscard(getHwnd(), {problem, ui::getFocus()})) return 0;
      dropping = true;  // the file stays as it was
      const int result = FWKZR::onClose(w, l);
      if (ui::isWindow(getHwnd())) dropping = false;  // the close was refused
      return result;
    }
    ui::setFocus(Handle{});
  }
  learnSkills.pack();
  // Should the close be refused, the rows show the packed entries.
  fillRows(getVScrollPos());
  // A member of the job reads the file when it takes the job.
  writeJobFileOnClose(path, openedText, fileText(), MemberReads::Yes);
  return FWKZR::onClose(w, l);
}
