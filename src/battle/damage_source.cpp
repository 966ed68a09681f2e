#include "battle/damage_source.h"

#include "data/basic_info.h"
#include "data/item.h"
#include "data/skill_list.h"
#include "shell/shared_values.h"

DamageSource::DamageSource(const Skill* defaultAttack) : defaultAttack_(defaultAttack) { reset(); }

DamageSource::~DamageSource() = default;

void DamageSource::reset() {
  text_.clear();
  ownAction_ = false;
  selfTarget_ = false;
  reflected_ = false;
  barrierCut_ = 0;
  barrierReflect_ = 0;
  targetInfo_ = nullptr;
  targetStatus_ = nullptr;
  targetEffStatus_ = nullptr;
  skill_ = nullptr;
  item_ = nullptr;
  deleteSub();
  noEffect_ = false;
}

DamageSource& DamageSource::setup(int targetIndex, const BasicInfo* info, const MetaStatus* status,
                                  const MetaStatus* effStatus, const ResistTable* resist,
                                  const TurnCounter* counter, const Condition* condition) {
  if (info_) info_->setTarget(targetIndex);
  targetInfo_ = info;
  targetStatus_ = status;
  targetEffStatus_ = effStatus;
  targetResist_ = resist;
  targetCounter_ = counter;
  targetCondition_ = condition;
  return *this;
}

void DamageSource::setUseable(const Skill* skill) {
  skill_ = skill ? skill : SkillList::getInstance()->getSkill(-1);
}

const Useable* DamageSource::getUseable() const {
  if (ownAction_) return &ownUseable_;
  switch (battleCmd_) {
    case kCmdFight:
      return defaultAttack_;
    case kCmdSkill:
      return skill_;
    case kCmdItem:
      return item_;
    default:
      return nullptr;
  }
}

namespace {

// A value of the thing in use, or the owner's fallback when the thing's own
// is -1 or nothing is in use.
int ownOr(const Useable* u, int (Useable::*get)() const, int fallback) {
  const int v = u ? (u->*get)() : -1;
  return v != -1 ? v : fallback;
}

}  // namespace

int DamageSource::getActType() const {
  return ownOr(getUseable(), &Useable::getActType, info_ ? info_->getActType() : 1);
}

int DamageSource::getTargetType() const {
  return ownOr(getUseable(), &Useable::getTargetType, info_ ? info_->getTargetType() : 0);
}

int DamageSource::getElement() const {
  return ownOr(getUseable(), &Useable::getElement, info_ ? info_->getAtkElement() : 0);
}

int DamageSource::getEffectKind() const {
  const Useable* u = getUseable();
  return u ? u->getEffectKind() : -1;
}

std::string DamageSource::getEffectParam(int index) const {
  const Useable* u = getUseable();
  return u ? u->getEffectParam(index) : std::string();
}

std::string DamageSource::getBattleUseMsg() const {
  const Useable* u = getUseable();
  return u ? u->getBattleUseMsg() : std::string();
}

int DamageSource::getTarget() const { return info_ ? info_->getTarget() : 0; }

int DamageSource::getUserActRate(int type) const {
  return info_ ? info_->getActRate(type) : getDen();
}

int DamageSource::getUserElementRate(int element) const {
  return info_ ? info_->getElementRate(element) : getDen();
}

void DamageSource::appendLine(std::string_view text) {
  text_ += text;
  text_ += '\n';
}

int DamageSource::makeSubEffect() {
  const Useable* u = getUseable();
  return u ? makeSubSkill(u->getSubEffect()) : -1;
}

int DamageSource::makeSubSkill(int skillId) {
  if (skillId < 0) return skillId;
  const Skill* skill = SkillList::getInstance()->getSkill(skillId);
  if (!skill) return -1;
  makeSub(kCmdSkill, skill);
  return skillId;
}

void DamageSource::makeSub(int battleCmd, const Skill* skill) {
  deleteSub();
  auto sub = std::make_unique<DamageSource>(defaultAttack_);
  sub->setInfo(info_);
  sub->setStatus(status_);
  sub->setEffStatus(effStatus_);
  sub->setCounter(counter_);
  sub->setCondition(condition_);
  sub->setup(getTarget(), targetInfo_, targetStatus_, targetEffStatus_, targetResist_,
             targetCounter_, targetCondition_);
  sub->setBattleCmd(battleCmd);
  sub->skill_ = skill;
  sub_ = std::move(sub);
}
