// The skill editor window. Skills are not edited in a window: it says so,
// naming the file they are edited in, shows how many the game has, and has a
// close button (Escape and the close box close it too). It keeps the
// vertical scroll bar and the row count of the skill editor it stands for.
// Opened from the map editor's system palette:
//   SkillEditer_main editor(instance); editor.doModal();
#pragma once

#include "editors/frame_wnd.h"

class SkillList;

class SkillEditer_main : public FWKZR {
 public:
  static constexpr int kMaxRows = 20;
  static constexpr int kCloseId = 1;
  static constexpr char kSkillFile[] = "GameData/Useable/SkillList.csv";

  explicit SkillEditer_main(kit::ui::Instance instance);

  int onCommand(WParam wParam, LParam lParam) override;

  // The number of skills, at most 20.
  int getRowCount() const { return rowCount; }

 private:
  SkillList* skillList;
  int rowCount;
};
