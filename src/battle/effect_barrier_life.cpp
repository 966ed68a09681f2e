// The barrier and life builders of DamageSource: raising a barrier kind on
// the target, and revival, exile and instant death. Both fill the
// placeholders of their own text before handing it back.
#include "battle/damage_source.h"
#include "data/basic_info.h"
#include "data/condition.h"
#include "data/condition_tables.h"
#include "data/kind_refs.h"
#include "shell/game_terms.h"

std::string DamageSource::getProcBarrior() {
  // Kinds are counted from 1 in the data; the barrier slot is kind - 1.
  const int kind = calcFormula(getEffectParam(0));
  const int turns = calcFormula(getEffectParam(1));
  const int target = getTarget();
  const std::string nothing = formatStr("AliveMsg %d しかし　なにもおこらなかった！\n", target);
  if (barrierSlip(kind)) {
    nameKindSlip(KindSlip::Barrier, 0, kind);
  } else if (targetCondition().getBarrior(kind - 1)) {
    text_ += nothing;
  } else {
    appendTakeHold(Barrior::getInstance()->getStartMsg(kind - 1),
                   formatStr("Barrior %d %d %d\n", target, kind - 1, turns), nothing);
  }
  return replacePlaceholders(text_);
}

std::string DamageSource::getProcLife() {
  const int v = calcFormula(getEffectParam(0));
  const int target = getTarget();
  if (v > 0) {
    if (targetHp() != 0) {
      text_ += kNothingHappens;
    } else {
      appendTakeHold("Msg [TargetName]は　いきかえった！\n", formatStr("Res %d %d\n", target, v),
                     "Msg しかし　[TargetName]は　いきかえらない！\n");
    }
    return replacePlaceholders(text_);
  }
  if (targetHp() == 0) return text_;
  // v doubles as the flags word of the line (bit 0 experience, bit 1 gold);
  // its bit of weight 4 (set in -1 to -4, clear in 0 and -8) chooses exile.
  const std::string killed =
      formatStr("AliveMsg %d [TargetName]%s\n", target, getKillMsg(targetSide()));
  if ((static_cast<unsigned>(v) & 4u) != 0) {
    appendTakeHold(killed, formatStr("Exile %d %d\n", target, v),
                   "AliveMsg [tarID] [TargetName]には　きかなかった！\n");
  } else {
    const int maxHp = targetInfo_ ? targetInfo_->getMaxHp() : 0;
    appendTakeHold(killed, formatStr("Damage %d %d %d\n", target, maxHp, v),
                   "AliveMsg [tarID] [TargetName]は　しななかった！\n");
  }
  return replacePlaceholders(text_);
}
