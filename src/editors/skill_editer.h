// The skill editor window: an empty window with a vertical scroll bar that
// knows the skill table and how many rows it would show. Opened from the map
// editor's system palette:
//   SkillEditer_main editor(instance); editor.doModal();
#pragma once

#include "editors/frame_wnd.h"

class SkillList;

class SkillEditer_main : public FWKZR {
 public:
  static constexpr int kMaxRows = 20;

  explicit SkillEditer_main(kit::ui::Instance instance);

  // The number of skills, at most 20.
  int getRowCount() const { return rowCount; }

 private:
  SkillList* skillList;
  int rowCount;
};
