// The job list editor: a scrolling list of the 23 jobs (ID, short name, name,
// comment); a click on a row opens that job's detail window, and closing the
// list writes the whole job table to GameData/PlayerCharacter/JobList.csv.
// Opened from the map editor's system palette:
//   JobEditer_main editor(instance); editor.doModal();
#pragma once

#include <array>
#include <string>

#include "editors/frame_wnd.h"

class ItemTypeList;
class JobList;

class JobEditer_main : public FWKZR {
 public:
  static constexpr int kRows = 20;
  static constexpr int kRowHeight = 24;

  explicit JobEditer_main(kit::ui::Instance instance);

  int onLButtonUp(WParam wParam, LParam lParam) override;
  int onVScroll(WParam wParam, LParam lParam) override;
  int onClose(WParam wParam, LParam lParam) override;

  bool isChildOpen() const { return childOpen; }

 private:
  // The rows show jobs p to p + 19.
  void fillRows(int p);

  kit::ui::Instance instance;
  ItemTypeList* itemTypes;
  bool childOpen = false;
  JobList* jobList;
  std::string openedText;  // the file text of the table as the window opened
  int rowY = 0;
  std::array<std::array<int, 4>, kRows> rowLabels{};
  static constexpr std::array<int, 4> columnWidth = {24, 24, 168, 480};
};

// The text of JobList.csv for the whole table: the header with the 64 item
// type names, then exactly 23 job lines of 74 comma-ended cells and the marker.
std::string jobListCsv(const JobList& jobs, const ItemTypeList& types);
