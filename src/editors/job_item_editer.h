// The item-permission editor of one job: an equip and a use check box for
// each of the 64 item types. Closing writes the permissions into the job
// table in memory; JobList.csv gets them when the job list window closes.
#pragma once

#include <array>

#include "editors/frame_wnd.h"

class ItemTypeList;
class JobList;

class JobEditer_Item : public FWKZR {
 public:
  static constexpr int kTypes = 64;

  JobEditer_Item(kit::ui::Instance instance, int job, JobList* jobList);
  int onClose(WParam wParam, LParam lParam) override;

 private:
  struct Pair {
    Handle equip;
    Handle use;
  };
  std::array<Pair, kTypes> pairs{};
  int job;
  JobList* jobList;
  ItemTypeList* itemTypes;
};
