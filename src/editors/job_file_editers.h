// The editors of four files in a job's folder, each reading its file when it
// opens (a missing file gives empty boxes) and writing it when it closes:
// the experience table (ExpTable.csv), the growth parameters
// (GrowthParam.csv), the job traits (Ability.csv) and the job-change
// conditions (JCC.csv). Closed without a change, a window leaves its file
// as it was, byte for byte, or absent unless a member of the job reads it.
// While a box holds a text that cannot be stored, a close asks whether to
// drop the edits (the file stays as it was) or go back to the window.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editors/editer_common.h"
#include "editors/frame_wnd.h"

class JobList;

// Whether a member of the job reads a window's file (SkillList.csv and
// GrowthParam.csv always, ExpTable.csv when the experience base is below 1).
// A job whose folder lacks such a file is never offered, so its absence
// counts as a change: closing the window writes the file even when nothing
// was typed (an empty list of skills, a growth table of zeros).
enum class MemberReads { No, Yes };
// A job file window's file on its close: written when its text differs from
// `opened`, or when a member reads it and it is absent (as
// editer::writeEditedFileIfChanged otherwise). True when nothing needed
// writing or the write worked.
bool writeJobFileOnClose(std::string_view path, std::string_view opened, std::string_view text,
                         MemberReads reads);

// What a member does at the level firstLevelRisenAtOnce found in needs:
// "Lv<L>の経験値<n>が<the need before>より大きくないので、Lv<L>に着いた仲間は、
// 経験値をかせがずにすぐ次のレベルに上がります。"
std::string risenAtOnceText(std::span<const int> needs, int level);

// 10 x 10 boxes: box (i, j) holds the experience of level 10 i + j + 1.
// The needs must rise level by level up to the table's end (a -1 or an
// empty box, which the game reads alike).
class JobEditer_exp : public FWKZR {
 public:
  // reads: whether a member of the job reads the table (its experience
  // base, as the detail window holds it, is below 1).
  JobEditer_exp(kit::ui::Instance instance, const std::string& jobName, std::string path,
                MemberReads reads = MemberReads::No);
  int onClose(WParam wParam, LParam lParam) override;
  // The file text the boxes make: 100 cells, each followed by a comma.
  std::string fileText() const;
  // What cannot be stored (the first box naming its field), "" when all can.
  editer::Problem problem() const;

 private:
  std::string path;
  std::string openedText;  // the file text the boxes made as the window opened
  std::string jobName;
  MemberReads reads;
  std::array<std::array<Handle, 10>, 10> boxes{};
};

// 10 rows of 11 boxes: the level up to which the row applies, then fixed and
// variable part of strength, constitution, speed, intelligence and luck. Tab
// walks the boxes in reading order.
// A member of the job reads the file at every level-up.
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
