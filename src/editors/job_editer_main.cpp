/*
 * Shows the job table as rows of labels, scrolled kRows at a time, and opens a modal detail window
 * for a clicked row. On close it saves the table as CSV text. The constructor records the table's
 * CSV as openedText, and onClose rebuilds it with jobListCsv and writes the file only when the two
 * differ. While a detail window runs, childOpen blocks further clicks and closing. After the
 * window returns, the rows are refilled from the table so that edits show.
 */
#include "editors/job_editer_main.h"

#include "data/item_type_list.h"
#include "data/job_list.h"
#include "editors/editer_common.h"
#include "editors/job_editer_detail.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

namespace ui = kit::ui;

namespace {

constexpr char kHeader[] =
    "職業ID,フォルダ名,職業名,略名,退職可,一人前Lv,就職可能性別,Exp初項,倍率補正,コメント";

}  // namespace

JobEditer_main::JobEditer_main(ui::Instance instance)
    : FWKZR(instance, "職業編集", 200, 100, ui::style::VScroll),
      instance(instance),
      itemTypes(ItemTypeList::getInstance()),
      jobList(JobList::getInstance()) {
  setFont("FixedSys");
  const char* heads[4] = {"ID", "略", "名前", "コメント"};
  std::array<int, 4> columnX{};
  // Each column starts where the previous one ends: widths 24, 24, 168 and 480 give x = 0, 24, 48
  // and 216, so the window is 216 + 480 = 696 wide.
  for (size_t c = 1; c < 4; ++c) columnX[c] = columnX[c - 1] + columnWidth[c - 1];
  for (size_t c = 0; c < 4; ++c) addLabel(columnX[c], rowY, heads[c]);
  rowY += kRowHeight;
  for (int i = 0; i < kRows; ++i) {
    const std::string texts[4] = {intToStr(i), jobList->getShortName(i), jobList->getName(i),
                                  jobList->getComment(i)};
    for (size_t c = 0; c < 4; ++c)
      rowLabels[static_cast<size_t>(i)][c] = addLabel(columnX[c], rowY, texts[c]);
    rowY += kRowHeight;
  }
  setVScrollRange(0, JobList::kMaxJobs - 1, kRows);
  setWindowSize(columnX[3] + columnWidth[3], rowY + 34);
  openedText = jobListCsv(*jobList, *itemTypes);
}

void JobEditer_main::fillRows(int p) {
  for (int i = 0; i < kRows; ++i) {
    const int job = p + i;
    const std::string texts[4] = {intToStr(job), jobList->getShortName(job), jobList->getName(job),
                                  jobList->getComment(job)};
    for (size_t c = 0; c < 4; ++c)
      getLabel(rowLabels[static_cast<size_t>(i)][c])->setText(texts[c]);
  }
}

int JobEditer_main::onVScroll(WParam w, LParam l) {
  FWKZR::onVScroll(w, l);
  // The base handler runs first, then the rows are refilled from the position getVScrollPos
  // reports.
  fillRows(getVScrollPos());
  return 0;
}

int JobEditer_main::onLButtonUp(WParam, LParam l) {
  const int y = ui::pointY(l);
  if (y < kRowHeight || childOpen) return 0;
  // Below the shown rows (an enlarged window) there is no job to open.
  const int row = y / kRowHeight - 1;
  const int job = row + getVScrollPos();
  if (row >= kRows || job >= JobList::kMaxJobs) return 0;
  {
    JobEditer_detail detail(instance, job, jobList);
    childOpen = true;
    detail.doModal();
    // The labels are refilled before childOpen is cleared, so no click or close acts on stale
    // rows.
    fillRows(getVScrollPos());
    ui::invalidate(getHwnd(), true);
    childOpen = false;
  }
  return 0;
}

int JobEditer_main::onClose(WParam w, LParam l) {
  if (childOpen) {
    errorBox("子ウィンドウが開いてます");
    return 0;
  }
  // Nothing changed in the list or the windows it opened: the file stays.
  const std::string text = jobListCsv(*jobList, *itemTypes);
  // Nothing is written when the text is unchanged, and the rows are recounted only after a
  // successful write.
  if (text != openedText && editer::writeEditedFile(JobList::kPath, text))
    jobList->countEveryRow();
  return FWKZR::onClose(w, l);
}

std::string jobListCsv(const JobList& jobs, const ItemTypeList& types) {
  std::string out = kHeader;
  for (int t = 0; t < ItemTypeList::kCount; ++t) {
    out += ',';
    // A missing type still gets its comma, so the header always has the same number of cells.
    if (const ItemType* type = types.getType(t)) out += type->getKanjiName();
  }
  out += ',';
  out += editer::kMarker;
  for (int job = 0; job < JobList::kMaxJobs; ++job) {
    out += intToStr(job) + ",";
    out += jobs.getFolderName(job) + ",";
    out += jobs.getName(job) + ",";
    out += jobs.getShortName(job) + ",";
    out += formatStr("%b,%d,%d,%d,%d,", jobs.isRetirable(job) ? 1 : 0, jobs.getMasterLv(job),
                     jobs.getSex(job), jobs.getExpBase(job), jobs.getExpRate(job));
    out += jobs.getComment(job) + ",";
    // The item flag cells follow the comment, one comma-ended cell per item row.
    for (int t = 0; t < JobList::kItemRows; ++t) out += intToStr(jobs.getItemFlags(job, t)) + ",";
    out += editer::kMarker;
  }
  return out;
}
