// A character's own action replaced by a skill (the equipment effect
// "add_at" of a party member's weapon or accessory).
#include "data/character.h"
#include "data/skill_list.h"

void Character::setAttack(int skillId, int mode, bool free) {
  SkillList* skills = SkillList::getInstance();
  const Skill* source = skills->getSkill(skillId);
  if (!source) return;
  attack_ = *source;
  const std::string plainMsg = skills->getNormalAttack()->getBattleUseMsg();
  if (mode == 0) {
    attack_.setUseMsg(plainMsg);
  } else if (mode == 2) {
    attack_.setUseMsg(plainMsg + "\n" + source->getBattleUseMsg());
  }
  if (free) attack_.setCost("0");
}
