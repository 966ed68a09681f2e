// The condition builders of DamageSource: sleep, paralysis, poison,
// confusion, seals, fog, stun, transformation and curse, each inflicted or
// lifted by the sign of its strength (effect parameter 1: below 0 inflicts
// with strength -v, above 0 lifts) and put to the success chance only on the
// paths that need it: the formula is evaluated and the chance drawn right
// where a path tests it, so a refusal for the target's state draws nothing.
#include "battle/damage_source.h"
#include "data/basic_info.h"
#include "data/condition.h"
#include "data/condition_tables.h"
#include "data/kind_refs.h"
#include "data/stun.h"
#include "data/table_reader.h"
#include "shell/game_terms.h"
#include "shell/shared_values.h"

// Builds the battle-script text for one condition effect: effect parameter 0 picks one of nine
// builders, and each reads its strength from parameter 1 and, for most of them, a turn count from
// parameter 2. A negative strength inflicts the condition and a positive one lifts it. Each
// builder checks the target's current Condition first, so some paths end with a fixed message and
// no chance test. The others pass the success text, the script line and an optional failure text
// to appendTakeHold or appendLift. Every builder appends to text_ and returns it.
std::string DamageSource::getProcBattle_TP_Condition() {
  using Builder = std::string (DamageSource::*)();
  // The value of parameter 0 indexes this table: 0 sleep, 1 paralysis, 2 poison, 3 confusion, 4
  // seal, 5 fog, 6 stun, 7 transformation, 8 curse. The order must stay in step with
  // condition_code.
  static constexpr Builder kBuilders[condition_code::kCount] = {
      &DamageSource::getProcSleep, &DamageSource::getProcParalysis, &DamageSource::getProcPoison,
      &DamageSource::getProcPanic, &DamageSource::getProcSeal,      &DamageSource::getProcFog,
      &DamageSource::getProcStun,  &DamageSource::getProcTrans,     &DamageSource::getProcCurse};
  const int condition = calcFormula(getEffectParam(0));
  // The range is checked before the table is indexed. A formula giving 9 or -1 ends here with the
  // nothing-happens text and never reads outside kBuilders.
  if (condition < 0 || condition >= condition_code::kCount) {
    nameKindSlip(KindSlip::Condition, 0, condition);
    return text_;
  }
  return (this->*kBuilders[condition])();
}

void DamageSource::nameKindSlip(KindSlip slip, int param, int value) {
  const Useable* u = getUseable();
  // The warning is raised only when a useable exists and its parameter is a formula rather than a
  // constant. The nothing-happens text is appended in every case, so callers need add nothing
  // after it.
  if (u && !constantFormula(u->getEffectParam(param))) warnKindSlip(*u, slip, value);
  text_ += kNothingHappens;
}

std::string DamageSource::getProcSleep() {
  // Example: a value of -3 inflicts sleep with strength 3, 0 only reports that the target stays
  // awake, and a positive value tries to wake the target.
  const int v = calcFormula(getEffectParam(1));
  const int turns = calcFormula(getEffectParam(2));
  const int target = getTarget();
  const std::string staysAwake =
      formatStr("AliveMsg %d [TargetName]は　ねむらなかった！\n", target);
  if (v == 0) {
    noEffect_ = true;
    appendNoEffect(staysAwake);
  } else if (v < 0) {
    // A target already asleep gets a message only: no chance test and no Sleep line.
    if (targetCondition().isSleep()) {
      appendFormat("AliveMsg %d [TargetName]は　ねむっている！\n", target);
    } else {
      // The script line carries the strength made positive, so -3 with 2 turns gives "Sleep t 3
      // 2". The stays-awake text is the failure text, and FailFlag::Clear goes with it.
      appendTakeHold(formatStr("AliveMsg %d [TargetName]%s\n", target, getSleepMsg(targetSide())),
                     formatStr("Sleep %d %d %d\n", target, negate(v), turns), staysAwake,
                     FailFlag::Clear);
    }
  } else if (!targetCondition().isSleep()) {
    // Waking an awake target draws no chance at all.
    text_ += kNothingHappens;
  } else if (checkPlainChance()) {
    appendFormat("AliveMsg %d [TargetName]は　めをさました！\n", target);
    appendFormat("Wakeup %d\n", target);
  } else {
    appendFormat("AliveMsg %d [TargetName]は　めをさまさなかった！\n", target);
  }
  return text_;
}

std::string DamageSource::getProcParalysis() {
  const int v = calcFormula(getEffectParam(1));
  const int turns = calcFormula(getEffectParam(2));
  const int target = getTarget();
  if (v == 0) {
    noEffect_ = true;
    appendNoEffect();
  } else if (v < 0) {
    // Unlike sleep, the failure text here is empty ({}).
    if (!targetCondition().isParalysis()) {
      appendTakeHold(formatStr("AliveMsg %d [TargetName]は\n"
                               "AliveMsg %d からだが　しびれて　うごけなくなった。\n",
                               target, target),
                     formatStr("Paralysis %d %d %d\n", target, negate(v), turns), {},
                     FailFlag::Clear);
    } else if (targetSide() == 0) {
      appendFormat("AliveMsg %d [TargetName]は　しびれてうごけない！\n", target);
    } else {
      appendFormat("AliveMsg %d [TargetName]は\n", target);
      appendFormat("AliveMsg %d からだが　しびれて　うごけない！\n", target);
    }
  } else {
    appendLift(targetCondition().isParalysis(),
               formatStr("AliveMsg %d [TargetName]の　からだから　しびれがきえた！\n", target),
               formatStr("CureParalysis %d\n", target));
  }
  return text_;
}

std::string DamageSource::getProcPoison() {
  int v = calcFormula(getEffectParam(1));
  const int deadly = calcFormula(getEffectParam(2));
  if (v == 0) v = getPoisonDefault();  // a positive strength: it lifts poison
  const int target = getTarget();
  // Only poison slot 0 decides whether the target is already poisoned.
  const bool poisoned = targetCondition().getPoison(0) != 0;
  if (v > 0) {
    appendLift(poisoned,
               formatStr("AliveMsg %d [TargetName]の　からだから　どくがきえた！\n", target),
               formatStr("CurePoison %d\n", target));
  } else if (poisoned) {
    appendFormat("AliveMsg %d [TargetName]は　どくに　おかされている！\n", target);
  } else {
    // A nonzero second parameter picks the deadly-poison message. Both values are negated for the
    // line, so v = -5 and deadly = -1 give "Poison t 5 1".
    appendTakeHold(formatStr(deadly != 0 ? "AliveMsg %d [TargetName]は　もうどくに　おかされた！\n"
                                         : "AliveMsg %d [TargetName]は　どくに　おかされた！\n",
                             target),
                   formatStr("Poison %d %d %d\n", target, negate(v), negate(deadly)));
  }
  return text_;
}

std::string DamageSource::getProcPanic() {
  const int v = calcFormula(getEffectParam(1));
  const int turns = calcFormula(getEffectParam(2));
  const int target = getTarget();
  // The line is built before the branches so the deepen and take-hold paths share it; the lift
  // path never uses it.
  const std::string line = formatStr("Panic %d %d %d\n", target, negate(v), turns);
  if (v > 0) {
    appendLift(targetCondition().isPanic(),
               formatStr("AliveMsg %d [TargetName]は　われにかえった！\n", target),
               formatStr("CurePanic %d\n", target));
  } else if (targetCondition().isPanic()) {
    // Confusion deepens without a chance test.
    appendFormat("AliveMsg %d [TargetName]は　ますます　こんらんした！\n", target);
    // Deepening resends the line, so the new strength and turns are applied without a chance test.
    text_ += line;
  } else {
    appendTakeHold(formatStr("AliveMsg %d [TargetName]は　こんらんした！\n", target), line);
  }
  return text_;
}

std::string DamageSource::getProcSeal() {
  const int v = calcFormula(getEffectParam(1));
  const int turns = calcFormula(getEffectParam(2));
  const int target = getTarget();
  // The sealed thing is an action type: -v to seal (0 seals the plain
  // attack), v to lift.
  const int kind = v <= 0 ? negate(v) : v;
  // Only the same kind counts as already sealed. With v = -2, kind 2 is checked, and a seal of
  // another kind does not block it.
  const bool sealed = targetCondition().isSealed(kind);
  const char* name = getActTypeName(kind);
  if (v > 0) {
    appendLift(sealed,
               formatStr("AliveMsg %d [TargetName]の　%sふうじが　とけた！\n", target, name),
               formatStr("CureSeal %d %d\n", target, kind));
  } else if (sealed) {
    text_ += kNothingHappens;
  } else {
    appendTakeHold(formatStr("AliveMsg %d [TargetName]の　%sを　ふうじこめた！\n", target, name),
                   formatStr("Seal %d %d %d\n", target, kind, turns));
  }
  return text_;
}

std::string DamageSource::getProcFog() {
  const int v = calcFormula(getEffectParam(1));
  const int turns = calcFormula(getEffectParam(2));
  const int target = getTarget();
  const bool fogged = targetCondition().getFog() != 0;
  if (v > 0) {
    // CureFog carries the lift strength v. A v of 0 is not singled out here: it reaches the
    // inflict branches as "Fog t 0 turns".
    appendLift(fogged, formatStr("AliveMsg %d [TargetName]をつつむ　きりがはれた！\n", target),
               formatStr("CureFog %d %d\n", target, v));
  } else if (fogged) {
    text_ += kNothingHappens;
  } else {
    appendTakeHold(formatStr("AliveMsg %d [TargetName]は　まぼろしに　つつまれた！\n", target),
                   formatStr("Fog %d %d %d\n", target, negate(v), turns));
  }
  return text_;
}

std::string DamageSource::getProcStun() {
  // The parameter's sign is flipped: -2 names stun kind 2, and any positive value gives a negative
  // kind.
  const int kind = negate(calcFormula(getEffectParam(1)));
  const int turns = calcFormula(getEffectParam(2));
  const int target = getTarget();
  // A kind the stun table does not hold has no texts to show and cannot take
  // hold: it is told like a lifting, which stuns have none of.
  const StunEntry* entry = kind >= 0 ? Stun::getInstance()->getEntry(kind) : nullptr;
  if (kind >= 0 && !entry) {
    nameKindSlip(KindSlip::Stun, 1, kind);
  } else if (!entry) {
    text_ += kNothingHappens;
  } else if (targetCondition().isStunned()) {
    // The no-effect text of the entry goes out as a plain Msg line rather than an AliveMsg.
    appendFormat("Msg %S\n", entry->noEffectMsg);
  } else {
    appendTakeHold(formatStr("AliveMsg %d %S\n", target, entry->takeMsg),
                   formatStr("Stun %d %d %d\n", target, kind, turns),
                   formatStr("AliveMsg %d %S\n", target, entry->noEffectMsg), FailFlag::Clear);
  }
  return text_;
}

std::string DamageSource::getProcTrans() {
  // A parameter of -3 asks for form 3 and 0 asks for form 0. Any positive parameter gives a
  // negative kind, which means a return to the own form.
  const int kind = negate(calcFormula(getEffectParam(1)));
  const int turns = calcFormula(getEffectParam(2));
  const int target = getTarget();
  const std::string nothing = formatStr("AliveMsg %d しかし　なにもおこらなかった！\n", target);
  const std::string line = formatStr("Trans %d %d %d\n", target, kind, turns);
  if (kind < 0) {
    // Back to the own form: the thing's own effect text may tell it.
    if (targetCondition().isTrans() && checkPlainChance()) {
      if (!appendHitMsg())
        appendFormat("AliveMsg %d [TargetName]は　もとのすがたにもどった！\n", target);
      appendFormat("CureTrans %d\n", target);
    } else {
      text_ += kNothingHappens;
    }
  } else if (kind >= Trans::getInstance()->getKindCount()) {
    nameKindSlip(KindSlip::Trans, 1, kind);
  } else if (targetCondition().getTrans() == kind) {
    // The same form again: its turns start over, without a chance test.
    text_ += nothing;
    text_ += line;
  } else {
    // The start text comes from the Trans table for the form; nothing is the failure text.
    appendTakeHold(Trans::getInstance()->getStartMsg(kind), line, nothing);
  }
  return text_;
}

std::string DamageSource::getProcCurse() {
  const int kind = negate(calcFormula(getEffectParam(1)));
  const int target = getTarget();
  const Condition& condition = targetCondition();
  if (kind < 0) {
    // Lifting needs no chance test.
    if (condition.isCursed()) {
      // The cure text is looked up by the curse the target holds now, not by the kind parameter.
      const std::string& cure = Curse::getInstance()->getCureMsg(condition.getCurse());
      text_ += cure.empty() ? "AliveMsg [tarID] [TargetName]の　のろいがとけた！\n" : cure;
      text_ += "CureCurse [tarID]\n";
    } else {
      text_ += kNothingHappens;
    }
  } else if (kind >= Curse::getInstance()->getKindCount()) {
    nameKindSlip(KindSlip::Curse, 1, kind);
  } else if (condition.isCursed()) {
    appendFormat("AliveMsg %d しかし　[TargetName]には　きかなかった！\n", target);
    appendFormat("Curse %d %d \n", target, kind);  // a blank before the line end, as ever
  } else {
    appendTakeHold(Curse::getInstance()->getStartMsg(kind),
                   formatStr("Curse %d %d\n", target, kind),
                   formatStr("AliveMsg %d しかし　なにもおこらなかった！\n", target));
  }
  // Only this builder returns through replacePlaceholders; its lifting texts use [tarID] instead
  // of a formatted target number.
  return replacePlaceholders(text_);
}
