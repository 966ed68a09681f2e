// The editors of four files in a job's folder, each reading its file when it
// opens (a missing file gives empty boxes) and writing it when it closes:
// the experience table (ExpTable.csv), the growth parameters
// (GrowthParam.csv), the job traits (Ability.csv) and the job-change
// conditions (JCC.csv). Closed without a change, a window leaves its file
// as it was (or absent), byte for byte. While a box holds a text that cannot be stored, a
// close asks whether to drop the edits (the file stays as it was) or go back
// to the window.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "editors/editer_common.h"
#include "editors/frame_wnd.h"

class JobList;

// 10 x 10 boxes: box (i, j) holds the experience of level 10 i + j + 1.
class JobEditer_exp : public FWKZR {
 public:
  JobEditer_exp(kit::ui::Instance instance, const std::string& jobName, std::string path);
  int onClose(WParam wParam, LParam lParam) override;
  // The file text the boxes make: 100 cells, each followed by a comma.
  std::string fileText() const;
  // What cannot be stored (the first box naming its field), "" when all can.
  editer::Problem problem() const;

 private:
  std::string path;
  std::string openedText;  // the file text the boxes made as the window opened
  std::string jobName;
  std::array<std::array<Handle, 10>, 10> boxes{};
};

// 10 rows of 11 boxes: the level up to which the row applies, then fixed and
// variable part of strength, constitution, speed, intelligence and luck. Tab
// walks the boxes in reading order.
class JobEditer_param : public FWKZR {
 public:
  static constexpr int kRows = 10;
  static constexpr int kColumns = 11;

  JobEditer_param(kit::ui::Instance instance, const std::string& jobName, std::string path);
  int onKeyDown(WParam wParam, LParam lParam) override;
  int onClose(WParam wParam, LParam lParam) override;
  std::string fileText() const;
  // What cannot be stored (the first box naming its field), "" when all can.
  editer::Problem problem() const;

 private:
  std::string path;
  std::string openedText;  // the file text the boxes made as the window opened
  std::string jobName;
  std::array<std::array<Handle, kColumns>, kRows> boxes{};
};

// Five traits, each a kind (combo entry kind + 1; entry 0 is "none", -1) and
// a value text.
class JobEditer_Abi : public FWKZR {
 public:
  static constexpr int kRows = 5;
  // Kinds -1 to kLastKind are offered.
  static constexpr int kLastKind = 63;

  JobEditer_Abi(kit::ui::Instance instance, const std::string& jobName, std::string path);
  int onClose(WParam wParam, LParam lParam) override;
  std::string fileText() const;
  // What cannot be stored (the first box naming its field), "" when all can.
  editer::Problem problem() const;

 private:
  std::string path;
  std::string openedText;  // the file text the boxes made as the window opened
  std::string jobName;
  struct Row {
    Handle kind;
    Handle value;
    int storedKind = -1;  // kept when the combo box cannot show it
  };
  std::array<Row, kRows> rows{};
};

// Five alternative lines of five (condition code, value) slots. The code of a
// slot is its combo entry - 1: -1 unset, 0 job, 1 item consumed, 2 lowest
// level, 3 highest level, 4 registration only. A line is written with its
// set slots first; the file gets the lines it had and the lines given a
// condition, since a line that starts unset lets everybody change jobs.
class JobEditer_JCC : public FWKZR {
 public:
  static constexpr int kLines = 5;
  static constexpr int kSlots = 5;

  JobEditer_JCC(kit::ui::Instance instance, int job, std::string path, JobList* jobList);
  int onClose(WParam wParam, LParam lParam) override;
  std::string fileText() const;
  // What cannot be stored (the first box naming its field), "" when all can.
  editer::Problem problem() const;

 private:
  struct Slot {
    Handle code;
    Handle value;
    int storedCode = -1;  // kept when the combo box cannot show it
  };
  std::string path;
  std::string openedText;  // the file text the boxes made as the window opened
  std::array<std::array<Slot, kSlots>, kLines> slots{};
  int linesInFile = 0;  // lines the file had before its first empty one
  int job;
  JobList* jobList;
};
