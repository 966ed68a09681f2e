// The parameter builders of DamageSource: a timed raise or cut of one value
// of the target's status, held between a floor and a ceiling, told with a
// name line and a raise or lower message, and applied by its "…Up" line.
#include <algorithm>

#include "battle/damage_source.h"
#include "data/meta_status.h"

// One status value the family changes.
struct DamageSource::ParamEffect {
  // Read as a pointer to member on targetEffStatus_. A target with no status counts as 0.
  int (MetaStatus::*current)() const;  // the target's effective value
  // Used as the ceiling when the limit is -1 or above it: 2048 for attack and defence, 999 for the
  // rest.
  int cap;                             // the highest value a raise reaches
  // Formatted with the target and the raise amount. The Ta, Er and Crt texts contain no number, so
  // the amount is passed but not shown.
  const char* raiseMsg;
  // Formatted with the cut already made positive, so a change of -12 is told as 12.
  const char* lowerMsg;
  // Printed just before the raise or lower message. Every kind here uses kNameNo except Er, which
  // uses kNameHa.
  const char* nameLine;
  // Formatted with the target, the signed amount and the turn count.
  const char* scriptLine;
};

namespace {

constexpr char kNameNo[] = "AliveMsg %d [TargetName]の\n";
constexpr char kNameHa[] = "AliveMsg %d [TargetName]は\n";
constexpr int kAtkDefCap = 2048;
constexpr int kParamCap = 999;

}  // namespace

std::string DamageSource::getProcParam(const ParamEffect& effect) {
  // The value is held as long long so that current + change cannot overflow int before the cut.
  const long long wanted = calcEffect(getEffectParam(0));
  const int limit = calcFormula(getEffectParam(1));
  const int turns = calcFormula(getEffectParam(2));
  const long long current = targetEffStatus_ ? (targetEffStatus_->*effect.current)() : 0;
  long long change = wanted;
  // A limit of -1 means none. The cut is made against the current value, so
  // a raise above a ceiling lower than the value turns into a lowering (and
  // a lowering below a floor higher than the value into a raise): kept, and
  // told with the message of the change as cut.
  if (change < 0) {
    // A limit of -1 or any other negative limit gives floor 0. Example: current 10, wanted -15 and
    // no limit give a change of -10.
    const long long floor = limit == -1 ? 0 : std::max(limit, 0);
    if (current + change < floor) change = floor - current;
  } else if (change > 0) {
    // Example: strength 990, wanted +20 and no limit give ceiling 999 and a change of 9. With
    // limit 500 and current 600, the same raise becomes -100.
    const long long ceiling = limit == -1 ? effect.cap : std::min(limit, effect.cap);
    if (current + change > ceiling) change = ceiling - current;
  }
  value_ = static_cast<double>(change);
  // A cut that leaves nothing to change sets value_ to 0 and reports no effect.
  if (change == 0) {
    noEffect_ = true;
    appendNoEffect();
    return text_;
  }
  const int target = getTarget();
  const int amount = toInt(static_cast<double>(change));
  // When appendHitMsg supplies the thing's own text, the name line and the raise or lower message
  // are skipped.
  if (!appendHitMsg()) {
    appendFormat(effect.nameLine, target);
    if (change < 0) {
      appendFormat(effect.lowerMsg, target, -amount);
    } else {
      appendFormat(effect.raiseMsg, target, amount);
    }
  }
  // The script line goes out on every path that reaches here, whether or not a hit message was
  // used.
  appendFormat(effect.scriptLine, target, amount, turns);
  return text_;
}

std::string DamageSource::getProcAtk() {
  // The table is built once, on the first call, and the builders share it for the rest of the run.
  static const ParamEffect kEffect = {&MetaStatus::getAtk,
                                      kAtkDefCap,
                                      "AliveMsg %d こうげきりょくが　%Dあがった！\n",
                                      "AliveMsg %d こうげきりょくが　%Dさがった！\n",
                                      kNameNo,
                                      "AtkUp %d %d %d\n"};
  return getProcParam(kEffect);
}

std::string DamageSource::getProcDef() {
  static const ParamEffect kEffect = {&MetaStatus::getDef,
                                      kAtkDefCap,
                                      "AliveMsg %d しゅびりょくが　%Dあがった！\n",
                                      "AliveMsg %d しゅびりょくが　%Dさがった！\n",
                                      kNameNo,
                                      "DefUp %d %d %d\n"};
  return getProcParam(kEffect);
}

std::string DamageSource::getProcStr() {
  static const ParamEffect kEffect = {&MetaStatus::getStr,
                                      kParamCap,
                                      "AliveMsg %d ちからが　%Dあがった！\n",
                                      "AliveMsg %d ちからが　%Dさがった！\n",
                                      kNameNo,
                                      "StrUp %d %d %d\n"};
  return getProcParam(kEffect);
}

std::string DamageSource::getProcCon() {
  static const ParamEffect kEffect = {&MetaStatus::getCon,
                                      kParamCap,
                                      "AliveMsg %d たいりょくが　%Dあがった！\n",
                                      "AliveMsg %d たいりょくが　%Dさがった！\n",
                                      kNameNo,
                                      "ConUp %d %d %d\n"};
  return getProcParam(kEffect);
}

std::string DamageSource::getProcDex() {
  static const ParamEffect kEffect = {&MetaStatus::getDex,
                                      kParamCap,
                                      "AliveMsg %d すばやさが　%Dあがった！\n",
                                      "AliveMsg %d すばやさが　%Dさがった！\n",
                                      kNameNo,
                                      "DexUp %d %d %d\n"};
  return getProcParam(kEffect);
}

std::string DamageSource::getProcInt() {
  static const ParamEffect kEffect = {&MetaStatus::getInt,
                                      kParamCap,
                                      "AliveMsg %d かしこさが　%Dあがった！\n",
                                      "AliveMsg %d かしこさが　%Dさがった！\n",
                                      kNameNo,
                                      "IntUp %d %d %d\n"};
  return getProcParam(kEffect);
}

std::string DamageSource::getProcLuc() {
  static const ParamEffect kEffect = {&MetaStatus::getLuc,
                                      kParamCap,
                                      "AliveMsg %d うんのよさが　%Dあがった！\n",
                                      "AliveMsg %d うんのよさが　%Dさがった！\n",
                                      kNameNo,
                                      "LucUp %d %d %d\n"};
  return getProcParam(kEffect);
}

std::string DamageSource::getProcTa() {
  // Accuracy has no amount in its texts: only the direction of the change is told.
  static const ParamEffect kEffect = {&MetaStatus::getTa,
                                      kParamCap,
                                      "AliveMsg %d こうげきが　あたりやすくなった！\n",
                                      "AliveMsg %d こうげきが　あたりにくくなった！\n",
                                      kNameNo,
                                      "TaUp %d %d %d\n"};
  return getProcParam(kEffect);
}

std::string DamageSource::getProcEr() {
  // Evasion is the one kind named with kNameHa.
  static const ParamEffect kEffect = {&MetaStatus::getEr,
                                      kParamCap,
                                      "AliveMsg %d こうげきを　かわしやすくなった！\n",
                                      "AliveMsg %d こうげきを　かわしにくくなった！\n",
                                      kNameHa,
                                      "ErUp %d %d %d\n"};
  return getProcParam(kEffect);
}

std::string DamageSource::getProcCrt() {
  static const ParamEffect kEffect = {&MetaStatus::getCrt,
                                      kParamCap,
                                      "AliveMsg %d かいしんのいちげきが　でやすくなった！\n",
                                      "AliveMsg %d かいしんのいちげきが　でにくくなった！\n",
                                      kNameNo,
                                      "CrtUp %d %d %d\n"};
  return getProcParam(kEffect);
}
