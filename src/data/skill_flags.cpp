/*
 * Keeps one learned flag per skill row, sized once from the skill table when built. count walks
 * the flags and asks SkillList whether each learned skill works in the field or in battle.
 */
#include "data/skill_flags.h"

#include "data/skill_list.h"

SkillFlags::SkillFlags()
    : flags_(static_cast<size_t>(SkillList::getInstance()->getSize()), false) {}

bool SkillFlags::isLearned(int skill) const {
  return skill >= 0 && skill < getSize() && flags_[static_cast<size_t>(skill)];
}

void SkillFlags::setLearned(int skill, bool on) {
  if (skill >= 0 && skill < getSize()) flags_[static_cast<size_t>(skill)] = on;
}

int SkillFlags::count(int mode) const {
  const SkillList* list = SkillList::getInstance();
  int n = 0;
  for (int i = 0; i < getSize(); ++i) {
    if (!flags_[static_cast<size_t>(i)]) continue;
    const Skill* skill = list->getSkill(i);
    if (mode == kCountAll) {
      ++n;
    } else if (skill && (mode == kCountField ? skill->canUseInField() : skill->canUseInBattle())) {
      ++n;
    }
  }
  return n;
}
