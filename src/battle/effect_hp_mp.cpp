// The HP and MP builders of DamageSource: damage with its hit test, critical
// hits and death line, MP damage, and the two recoveries.
#include "battle/damage_source.h"

#include "data/basic_info.h"
#include "data/condition.h"
#include "data/meta_status.h"
#include "shell/game_terms.h"
#include "shell/random_helpers.h"
#include "shell/shared_values.h"

namespace {

// A critical hit is told by who struck it: a party member or a monster.
const char* criticalLine(int userSide) {
  return userSide == 0 ? "AliveMsg %d かいしんのいちげき！\n"
                       : "AliveMsg %d つうこんのいちげき！\n";
}

}  // namespace

bool DamageSource::resolveHit() {
  // The minus sign is put before the formula's text, so it signs only the
  // first term ("10-4" becomes "-10-4"): kept as the data is written for it.
  // (Appended rather than concatenated: GCC 12 warns falsely on "-" + text.)
  std::string formula = "-";
  formula += getEffectParam(0);
  value_ = -static_cast<double>(calcEffect(formula));
  const int type = getActType();
  if (type != 0 && type != 1) return true;
  if (getElement() == 0 && value_ < 1) value_ = randomTo(1);
  if (selfTarget_) return true;
  // Drawn in this order: the hit test on hit rate minus evasion, then the
  // fog test only when the hit test passed; the undodgeable critical hit is
  // looked at after both, so it never saves a draw.
  const int hitRate = effStatus_ ? effStatus_->getTa() : 0;
  const int evasion = targetEffStatus_ ? targetEffStatus_->getEr() : 0;
  const int fog = condition_ ? condition_->getFog() : 0;
  const bool evaded = !checkProb(hitRate - evasion) || checkProb(fog);
  const bool sureHit = critical_ && info_ && info_->getCritSureHit();
  if (!evaded || sureHit) return true;
  setLastDamage(0);
  const int target = getTarget();
  if (critical_) appendFormat(criticalLine(info_ ? info_->getSide() : 0), target);
  appendFormat("AliveMsg %d %Sは　すばやくみをかわした！\n", target, targetName());
  return false;
}

bool DamageSource::landDamage() {
  if (!checkProb(calcFormula(getSuccessFormula()))) value_ = 0;
  setLastDamage(toInt(value_));
  if (value_ >= 1) return true;
  noEffect_ = true;
  appendNoEffect();
  return false;
}

std::string DamageSource::getProcDamage() {
  const bool noDeathLine = strToInt(getEffectParam(1)) > 0;
  if (!resolveHit()) return text_;
  const int target = getTarget();
  if (critical_) {
    setLastDamage(toInt(value_));
    appendFormat(criticalLine(info_ ? info_->getSide() : 0), target);
  }
  if (!landDamage()) return text_;
  const int damage = toInt(value_);
  const int side = targetSide();
  const std::string name = targetName();
  if (!appendHitMsg()) {
    appendFormat("%s %d\n", critical_ ? "CriticalSound" : "HitSound", target);
    appendFormat("DamageAction %d\n", target);
    appendFormat("AliveMsg %d %S%s　%Dのダメージ%s\n", target, name, getTargetParticle(side),
                 damage, getDamageSuffix(side));
  }
  appendFormat("Damage %d %d\n", target, damage);
  if (!noDeathLine) appendFormat("DeadMsg %d 1 %S%s\n", target, name, getDeadMsg(side));
  return text_;
}

std::string DamageSource::getProcMpDamage() {
  if (!resolveHit() || !landDamage()) return text_;
  const int amount = toInt(value_);
  if (!appendHitMsg()) {
    text_ += "AliveMsg [tarID] [TargetName]のＭＰが　";
    appendFormat("%Dさがった！\n", amount);
  }
  appendFormat("MpDamage %d %d\n", getTarget(), amount);
  return text_;
}

std::string DamageSource::recover(std::string_view message, std::string_view line) {
  value_ = calcEffect(getEffectParam(0));
  const int amount = toInt(value_);
  setLastDamage(amount);
  if (value_ < 1) {
    noEffect_ = true;
    appendNoEffect();
    return text_;
  }
  if (!appendHitMsg()) text_ += message;
  appendFormat(line, getTarget(), amount);
  return text_;
}

std::string DamageSource::getProcHeal() {
  return recover("AliveMsg [tarID] [TargetName]のきずが　かいふくした！\n", "HealHP %d %d\n");
}

std::string DamageSource::getProcMpHeal() {
  return recover("AliveMsg [tarID] [TargetName]のＭＰが　かいふくした！\n", "HealMP %d %d\n");
}
