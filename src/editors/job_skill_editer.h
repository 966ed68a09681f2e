// The editor of a job's learnt skills (SkillList.csv in the job's folder):
// a scrolling list of rows, each an entry of the job's own LearnSkillList
// with its skill (chosen by name; the first entry "（なし）" empties the row),
// level and margin. A level or margin that is not a number of 0 or more is
// refused with a box when its box is left, the box showing the kept value
// again. Closing drops the empty entries and writes the file when a row
// changed or the file is not there (a box says so as the window opens: a
// member of the job reads it); a close while the box being typed in holds
// such a text asks whether to drop the edits.
#pragma once

#include <array>
#include <string>

#include "data/learn_skill_list.h"
#include "editors/frame_wnd.h"

class JobList;
class SkillList;

class JobEditer_skill : public FWKZR {
 public:
  static constexpr int kRows = 20;
  // The skill combo boxes' first entry: no skill (the row is dropped on
  // saving); entry k + 1 is skill k.
  static constexpr char kNoSkill[] = "（なし）";
  // The box of a folder without SkillList.csv, after the file's path.
  static constexpr char kNoFile[] =
      "\nがないので、習得スキルのない表から始めます。\nこのウィンドウを閉じると、このファイルを作り"
      "ます。";

  // The job's SkillList.csv in the folder the job table names for it.
  JobEditer_skill(kit::ui::Instance instance, int job, JobList* jobList);
  // The SkillList.csv of the job folder given as its path: the detail window
  // passes the folder its box names now, as it does to the other file editors.
  JobEditer_skill(kit::ui::Instance instance, int job, JobList* jobList,
                  const std::string& folderPath);

  int onCommand(WParam wParam, LParam lParam) override;
  int onVScroll(WParam wParam, LParam lParam) override;
  int onClose(WParam wParam, LParam lParam) override;

  const LearnSkillList& getLearnSkills() const { return learnSkills; }
  // The file text of the entries whose skill is set, in entry order.
  std::string fileText() const;

 private:
  struct Row {
    int numberLabel = -1;
    Handle skill;
    Handle level;
    Handle margin;
  };
  // The rows show entries p onward.
  void fillRows(int p);
  // What a box of the row holds goes to the entry the row shows; a level or
  // margin that is no number of 0 or more is refused (box, kept value shown).
  void applyEdit(int row, int column);
  // Why the row's box of that column cannot be taken ("" when it can).
  std::string editProblem(int row, int column) const;
  // The row and column of a control of this window, false for others.
  bool rowOf(Handle control, int& row, int& column) const;

  std::array<Row, kRows> rows{};
  int rowCount = 0;  // rows shown: 20, or fewer when there are fewer skills
  JobList* jobList;
  SkillList* skillList;
  LearnSkillList learnSkills;
  int job;
  std::string path;
  std::string openedText;  // the file text of the entries as the window opened
  bool dropping = false;  // the window goes without storing what its boxes hold
};
