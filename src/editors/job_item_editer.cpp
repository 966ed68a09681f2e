/*
 * Builds one job's item-permission window, a grid of all item types four to a row, each with its
 * name and an equip and a use check box ticked from the job table. On close it copies every pair
 * of boxes back into the job table before the frame closes the window.
 */
#include "editors/job_item_editer.h"

#include "data/item_type_list.h"
#include "data/job_list.h"
#include "editors/editer_common.h"
#include "shell/text_format.h"

namespace ui = kit::ui;
using editer::kCheckStyle;

JobEditer_Item::JobEditer_Item(ui::Instance instance, int job, JobList* jobList)
    : FWKZR(instance, "職業編集:道具装備使用:" + intToStr(job) + ":" + jobList->getName(job), 220,
            120, 0),
      job(job),
      jobList(jobList),
      itemTypes(ItemTypeList::getInstance()) {
  const int w = getTextWidth("　　　　　");
  addLabel(intToStr(job) + ":" + jobList->getName(job));
  newLine();
  newLine();
  addLabel("****** 装備/使用 ******");
  newLine();
  for (int c = 0; c < 4; ++c) {
    addLabel(" :");
    addLabel("種別", w);
    addLabel("装", 14);
    addLabel("使", 14);
    addLabel(": ");
  }
  newLine();
  // Type t sits in row t / 4, column t % 4, so type 9 is in row 2, column 1; a type the list lacks
  // shows an empty name.
  for (int r = 0; r < 17; ++r) {
    for (int c = 0; c < 4; ++c) {
      const int t = 4 * r + c;
      if (t >= kTypes) break;
      const ItemType* type = itemTypes->getType(t);
      addLabel(" :");
      addLabel(type ? type->getKanjiName() : std::string(), w);
      Pair& p = pairs[static_cast<size_t>(t)];
      p.equip = addCheckBox(6 * t, "", jobList->canEquip(job, t), kCheckStyle);
      p.use = addCheckBox(6 * t, "", jobList->canUse(job, t), kCheckStyle);
      addLabel(": ");
    }
    newLine();
  }
  setMaxX(getMaxX() + getMargin());
  fitWindow();
}

int JobEditer_Item::onClose(WParam w, LParam l) {
  // setItemFlags names no job, so this job is made the table's edit row before the flag pairs are
  // written.
  jobList->setEditRow(job);
  for (int t = 0; t < kTypes; ++t) {
    const Pair& p = pairs[static_cast<size_t>(t)];
    jobList->setItemFlags(t, ui::isChecked(p.equip), ui::isChecked(p.use));
  }
  return FWKZR::onClose(w, l);
}
