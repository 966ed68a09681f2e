/*
 * Implements the bounds-checked access to the three effect parameters, the test for whether the
 * sub-effect follows a target, and the target-shape tests, and fills in the fixed record of the
 * plain attack.
 */
#include "data/useable.h"

#include "data/attribute_table.h"
#include "shell/game_terms.h"
#include "shell/macro.h"
#include "shell/shared_values.h"

const std::string& Useable::getEffectParam(int index) const {
  // A single empty string that lives for the whole program, so an index outside the range still
  // gets a valid reference back.
  static const std::string kNone;
  return index >= 0 && index < kParamCount ? params_[static_cast<size_t>(index)] : kNone;
}

void Useable::setEffectParam(int index, std::string_view text) {
  if (index >= 0 && index < kParamCount) params_[static_cast<size_t>(index)] = text;
}

bool Useable::checkSubEffect(bool noEffect, bool lastTarget) const {
  // The cheap tests run first, so checkProb draws only when the chain could follow. For example,
  // noEffect true with chainOnNoEffect_ false returns false without any draw.
  if (subEffect_ < 0) return false;
  if (noEffect && !chainOnNoEffect_) return false;
  if (!lastTarget && chainAfterLastTarget_) return false;
  return checkProb(macroToInt(subEffectChance_));
}

bool Useable::isTargetSingle() const { return isSingleTarget(targetType_); }
bool Useable::isTargetGroup() const { return isGroupTarget(targetType_); }
bool Useable::isTargetAll() const { return isAllTarget(targetType_); }

NormalAttack::NormalAttack() {
  id_ = -1;
  name_ = "たたかう";
  kind_ = useable_kind::kPlainAttack;
  actType_ = 0;
  element_ = -1;
  effectKind_ = effect_kind::kDamage;
  flags_ = kUseInBattle;
  targetType_ = -1;
  params_[0] = "[atk]/2";
  successFormula_ = "percent[100]";
  useMsg_ = "Msg [UserName]の　こうげき！\nTakeBackSound\n";
  noEffectMsg_ =
      "AliveMsg [tarID] ミス！\n"
      "AliveMsg [tarID] [TargetName][NoDmgWord]　ダメージ[NoDmgMsg]\n";
  costType_ = -1;
  subEffect_ = -2;
}
