/*
 * Holds one character's action for the turn and turns it into battle-action script lines, one
 * target at a time. getUseable picks what is in use from the own-action flag and the battle
 * command, and the type, element and effect getters read it, falling back on the owner's record.
 * setup, or getProcBattle which calls it, must link the target first, because calcValue reads
 * those links to scale a formula. getProcBattle then runs the builder of the effect kind found in
 * kBuilders, and makeSub copies every link into a nested record for a follow-up effect.
 */
#include "battle/damage_source.h"

#include <cmath>
#include <limits>

#include "data/attribute_table.h"
#include "data/basic_info.h"
#include "data/condition.h"
#include "data/item.h"
#include "data/meta_status.h"
#include "data/resist_table.h"
#include "data/skill_list.h"
#include "shell/message_boxes.h"
#include "shell/shared_values.h"

DamageSource::DamageSource(const Skill* defaultAttack) : defaultAttack_(defaultAttack) { reset(); }

DamageSource::~DamageSource() = default;

void DamageSource::reset() {
  text_.clear();
  ownAction_ = false;
  selfTarget_ = false;
  reflected_ = false;
  critical_ = false;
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
  // The index goes into the owner's shared record, not this one; without an owner record it is
  // dropped and getTarget reports 0.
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
  // The own action wins over any command: with battle command 6 and the flag set, ownUseable_ is
  // returned, not the item.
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
  // -1 marks "not set": a skill whose action type is -1, used by an owner whose default is 2,
  // gives 2; with nothing in use and no owner record getActType gives 1.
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
  // getDen is the probability base; a rate equal to it leaves a value unchanged in calcValue,
  // since v * den / den is v.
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
  // Negative ids come back unchanged so a caller can tell "no sub-effect" from a built one; an id
  // the table lacks gives -1.
  if (skillId < 0) return skillId;
  const Skill* skill = SkillList::getInstance()->getSkill(skillId);
  if (!skill) return -1;
  makeSub(kCmdSkill, skill);
  return skillId;
}

bool DamageSource::makeSubAttack() {
  const Useable* u = getUseable();
  if (!u || !u->isRepeatPerTarget()) return false;
  makeSub(kCmdFight, nullptr);
  return true;
}

void DamageSource::makeSub(int battleCmd, const Skill* skill) {
  deleteSub();
  auto sub = std::make_unique<DamageSource>(defaultAttack_);
  sub->setInfo(info_);
  sub->setStatus(status_);
  sub->setEffStatus(effStatus_);
  sub->setCounter(counter_);
  sub->setCondition(condition_);
  // getTarget reads the index from the shared owner record and setup writes it back there, so the
  // index stays the same.
  sub->setup(getTarget(), targetInfo_, targetStatus_, targetEffStatus_, targetResist_,
             targetCounter_, targetCondition_);
  sub->setBattleCmd(battleCmd);
  sub->skill_ = skill;
  sub_ = std::move(sub);
}

// Examples: -2.7 gives -2, 3e9 gives the highest int, NaN gives 0; the bounds are tested before
// the cast because casting an out-of-range double to int is undefined.
int DamageSource::toInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(v);
}

// Worked example with base 100, formula 50, no critical, action rate 100, action resistance 20,
// element rate 150, element resistance 0, barrier cut 10 and no reflect: 50, then 50, 40, 40 (150
// / 100 is 1), 40, and 40 - 4 = 36.
int DamageSource::calcValue(std::string_view formula, bool applyDefence, bool allowCritical) {
  const int type = getActType();
  const bool physical = type == 0 || type == 1;
  // The chance test is drawn only when a critical hit is possible at all.
  critical_ = allowCritical && physical && checkProb(effStatus_ ? effStatus_->getCrt() : 0);
  double v = calcFormula(formula);
  // Doubling comes before the scaling, so every rate and resistance applies to the doubled value.
  if (critical_) v += v;
  const int den = getDen();
  if (den > 0) {
    const double base = den;
    const int element = getElement();
    const int actResist = targetResist_ ? targetResist_->getActResist(type) : 0;
    const int elementResist = targetResist_ ? targetResist_->getElementResist(element) : 0;
    v = v * getUserActRate(type) / base;
    v = v * (base - actResist) / base;
    // The element rate counts in whole multiples of the base only.
    v = v * (getUserElementRate(element) / den);
    v = v * (base - elementResist) / base;
    v = v - v * barrierCut_ / base;
    // This step leaves v * reflect / base: with base 100 and reflect 30, a value of 40 becomes 12.
    if (barrierReflect_ != 0) v = v - v * (base - barrierReflect_) / base;
  }
  if (applyDefence && v < 0) {
    // The defence quarter is integer division done before it is added: defence 10 adds 2, so -12
    // becomes -10.
    if (physical && !critical_) v += (targetEffStatus_ ? targetEffStatus_->getDef() : 0) / 4;
    // A small loss cannot turn into a gain: -1 with defence 8 would become 1 and is held at 0.
    if (v > 0) v = 0;
  }
  return toInt(v);
}

namespace {

// The builder of each effect kind that has one.
struct BuilderRow {
  int kind;
  std::string (DamageSource::*build)();
};

// Searched in order, and the first row whose kind matches runs; a kind with no row reaches the
// error box.
constexpr BuilderRow kBuilders[] = {
    {effect_kind::kDamage, &DamageSource::getProcDamage},
    {effect_kind::kHeal, &DamageSource::getProcHeal},
    {effect_kind::kMpDamage, &DamageSource::getProcMpDamage},
    {effect_kind::kMpHeal, &DamageSource::getProcMpHeal},
    {effect_kind::kAtk, &DamageSource::getProcAtk},
    {effect_kind::kDef, &DamageSource::getProcDef},
    {effect_kind::kHitRate, &DamageSource::getProcTa},
    {effect_kind::kEvasion, &DamageSource::getProcEr},
    {effect_kind::kCritical, &DamageSource::getProcCrt},
    {effect_kind::kStr, &DamageSource::getProcStr},
    {effect_kind::kCon, &DamageSource::getProcCon},
    {effect_kind::kDex, &DamageSource::getProcDex},
    {effect_kind::kInt, &DamageSource::getProcInt},
    {effect_kind::kLuc, &DamageSource::getProcLuc},
    {effect_kind::kCondition, &DamageSource::getProcBattle_TP_Condition},
    {effect_kind::kBarrier, &DamageSource::getProcBarrior},
    {effect_kind::kLife, &DamageSource::getProcLife},
};

}  // namespace

std::string DamageSource::getProcBattle(int targetIndex, const BasicInfo* info,
                                        const MetaStatus* status, const MetaStatus* effStatus,
                                        const ResistTable* resist, const TurnCounter* counter,
                                        const Condition* condition) {
  text_.clear();
  setup(targetIndex, info, status, effStatus, resist, counter, condition);
  const int kind = getEffectKind();
  for (const BuilderRow& row : kBuilders) {
    if (row.kind != kind) continue;
    // The flag tells of this target only: a target the effect missed must
    // not hold back the sub-effect on the next one.
    noEffect_ = false;
    (this->*row.build)();
    return text_;
  }
  errorBox(
      "DamageSource::getProcBattle\nありえない処理を要求されました\n"
      "とりあえずゲームは続行させます");
  return std::string();
}

std::string DamageSource::getSuccessFormula() const {
  const Useable* u = getUseable();
  return u ? u->getSuccessFormula() : std::string();
}

// Goes through calcPlainEffect, so the chance gets no critical doubling or defence, but the user's
// rates, the target's resistances and the barriers still scale it.
bool DamageSource::checkPlainChance() { return checkProb(calcPlainEffect(getSuccessFormula())); }

bool DamageSource::appendHitMsg() {
  const Useable* u = getUseable();
  if (!u || !u->hasEffectMsg()) return false;
  text_ += u->getEffectMsg();
  return true;
}

void DamageSource::appendNoEffect(std::string_view fallback) {
  const Useable* u = getUseable();
  // The thing's own text is used when it has one or when no fallback is given; with nothing in
  // use, a default Useable's no-effect text is used.
  if ((u && u->hasNoEffectMsg()) || fallback.empty()) {
    text_ += u ? u->getNoEffectMsg() : Useable().getNoEffectMsg();
  } else {
    text_ += fallback;
  }
}

void DamageSource::appendTakeHold(std::string_view message, std::string_view line,
                                  std::string_view fallback, FailFlag flag) {
  if (checkPlainChance()) {
    if (!appendHitMsg()) text_ += message;
    text_ += line;
  } else {
    if (flag == FailFlag::Set) noEffect_ = true;
    appendNoEffect(fallback);
  }
}

void DamageSource::appendLift(bool inState, std::string_view message, std::string_view line) {
  // The chance test is drawn only when the target is in the state, because || stops at the first
  // true operand.
  if (!inState || !checkPlainChance()) {
    text_ += kNothingHappens;
  } else {
    text_ += message;
    text_ += line;
  }
}

int DamageSource::targetSide() const { return targetInfo_ ? targetInfo_->getSide() : 1; }

std::string DamageSource::targetName() const {
  return targetInfo_ ? targetInfo_->getName() : std::string();
}

int DamageSource::targetHp() const { return targetInfo_ ? targetInfo_->getHp() : 0; }

const Condition& DamageSource::targetCondition() const {
  // One shared cleared set, built once and living for the whole program, so the returned reference
  // never dangles.
  static const Condition kCleared;
  return targetCondition_ ? *targetCondition_ : kCleared;
}
