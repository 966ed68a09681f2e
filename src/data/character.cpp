/*
 * Implements the shared combatant logic. The constructor wires the action record (ds_) to this
 * character's own record, base and effective blocks, counters and conditions, so the record always
 * sees the live values. The effective block is rebuilt by calcStatus from base + curse + buff, and
 * is recalculated after every change to a modifier. HP changes go through setHp, which clears
 * conditions on death; damage and revive then call the hpChanged hook. Costs and modifiers are
 * added with addSaturating so extreme inputs clamp instead of overflowing.
 */
#include "data/character.h"

#include "data/skill_list.h"
#include "shell/clamped_math.h"
#include "shell/message_boxes.h"
#include "shell/random_helpers.h"
#include "shell/shared_values.h"

// ds_ keeps pointers into this object's own members, which is why copying is deleted in the
// header.
Character::Character() : ds_(&attack_) {
  resetAttack();
  ds_.setInfo(&info_);
  ds_.setStatus(&baseStatus_);
  ds_.setEffStatus(&effStatus_);
  ds_.setCounter(&counters_);
  ds_.setCondition(&condition_);
  // The curse and buff blocks hold penalties, so they accept negatives; raising their limits keeps
  // large modifiers from being cut before they are added.
  curseStatus_.setAllowNegative(true);
  curseStatus_.raiseLimits();
  buffStatus_.setAllowNegative(true);
  buffStatus_.raiseLimits();
  // The effective block gets raised limits but no negatives, so its sum stays at or above 0.
  effStatus_.raiseLimits();
}

Character::~Character() = default;

void Character::addGrowth(const MetaStatus&, int, int) {}

void Character::calcStatus() {
  effStatus_.copy(baseStatus_);
  effStatus_.add(curseStatus_);
  effStatus_.add(buffStatus_);
}

void Character::reset() {
  info_.reset();
  counters_.reset();
  resetAttack();
  baseStatus_.clear();
  curseStatus_.clear();
  buffStatus_.clear();
  effStatus_.clear();
}

void Character::resetAttack() { attack_ = *SkillList::getInstance()->getSkill(-1); }

bool Character::checkEXP() { fatalError("Character::checkEXP()”を実装してください"); }

int Character::setHp(int hp) {
  if (hp < 1) clearCondition();
  return info_.setHp(hp);
}

int Character::damage(int amount) {
  setLastDamage(amount);
  // The amount is negated as a long long so that even the lowest int amount cannot overflow before
  // addSaturating clamps the sum.
  const int hp = setHp(addSaturating(getHp(), -static_cast<long long>(amount)));
  hpChanged();
  return hp;
}

int Character::healHp(int amount) {
  setLastDamage(addSaturating(0, -static_cast<long long>(amount)));
  // A dead character (HP 0) gains nothing, but the negated amount is still recorded as the last
  // change.
  if (getHp() > 0) setHp(addSaturating(getHp(), amount));
  return getHp();
}

int Character::revive(int hp) {
  // A living character is left untouched, so its conditions are not cleared.
  if (getHp() > 0) return getHp();
  clearCondition();
  const int stored = setHp(hp);
  hpChanged();
  return stored;
}

void Character::clearCondition() {
  condition_.clear();
  // The curse ends with the other conditions, and with it what it took away.
  curseStatus_.clear();
  calcStatus();
}

int Character::decMp(int d) { return setMp(addSaturating(getMp(), -static_cast<long long>(d))); }

int Character::healMp(int d) { return setMp(addSaturating(getMp(), d)); }

void Character::calcSpeed() {
  const int dex = effStatus_.getDex();
  // Effective agility 8 gives 6.0 plus randomTo(8).
  speed_ = 3.0 * dex / 4.0 + randomTo(dex);
}

void Character::clearDs() {
  deadMsgNo_ = 0;
  ds_.reset();
}

std::string Character::getProcBattle(DamageSource& source, int targetIndex) const {
  return source.getProcBattle(targetIndex, &info_, &baseStatus_, &effStatus_, &resist_, &counters_,
                              &condition_);
}

bool Character::canSelectCmd() const {
  return getStun() == -1 && !isSleep() && !isParalysis() && getHp() >= 1;
}

void Character::raise(int buffIndex, int code, int value, int turns) {
  // Adds to the existing modifier instead of replacing it, while the counter is reset to the new
  // turn count.
  buffStatus_.addParam(code, value);
  counters_.setBuffTurn(buffIndex, turns);
  calcStatus();
}

void Character::curseToParam(int code, int value) {
  curseStatus_.addParam(code, value);
  calcStatus();
}
