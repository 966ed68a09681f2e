#include "editors/skill_editer.h"

#include <algorithm>

#include "data/skill_list.h"

SkillEditer_main::SkillEditer_main(kit::ui::Instance instance)
    : FWKZR(instance, "スキル編集", 240, 140, kit::ui::style::VScroll),
      skillList(SkillList::getInstance()),
      rowCount(std::min(skillList->getSize(), kMaxRows)) {
  fitWindow();
}
