// The condition operations of Character: the setters the battle, the field
// and the scripts call, the wake-up test and the barrier reaction sums.
#include "battle/damage_source.h"
#include "data/character.h"
#include "data/condition_tables.h"
#include "shell/clamped_math.h"
#include "shell/expression.h"
#include "shell/macro.h"
#include "shell/shared_values.h"

// A value other than 0 also ends a confusion ("Wakeup" passes 0).
void Character::setSleep(int value, int turns) {
  condition_.setSleep(value);
  if (value != 0) condition_.setPanic(-1);
  counters_.setCondTurn(condition_code::kSleep, turns);
}

// The turn count is kept only for a value of 1 or more.
void Character::setParalysis(int value, int turns) {
  condition_.setParalysis(value);
  counters_.setCondTurn(condition_code::kParalysis, value >= 1 ? turns : 0);
}

// One step of a paralysis wearing off (each step on the field).
void Character::decParalysis() {
  if (condition_.isParalysis()) condition_.setParalysis(condition_.getParalysis() - 1);
}

void Character::setPanic(int value, int turns) {
  condition_.setPanic(value);
  counters_.setCondTurn(condition_code::kPanic, turns);
}

void Character::setPoison(int value, int amount) { condition_.setPoison(value, amount); }

// An action type outside 0 to 6 is ignored.
void Character::setSeal(int actType, bool on) { condition_.setSeal(actType, on); }

void Character::setFog(int value) { condition_.setFog(value); }

void Character::setStun(int kind) { condition_.setStun(kind); }

void Character::setTrans(int kind, int turns) {
  condition_.setTrans(kind);
  counters_.setCondTurn(condition_code::kTrans, turns);
}

// A negative kind lifts the curse: what it added or took away goes back at once.
void Character::setCurse(int kind) {
  condition_.setCurse(kind);
  if (kind < 0) {
    curseStatus_.clear();
    calcStatus();
  }
}

// A kind outside 0 to 9 is ignored (flag and counter both).
void Character::setBarrior(int kind, bool on, int turns) {
  if (!Condition::isBarriorIndex(kind)) return;
  condition_.setBarrior(kind, on);
  counters_.setBarriorTurn(kind, turns);
}

bool Character::checkWakeUp() const { return !isSleep() || !checkProb(getSleep()); }

void Character::sumBarriorA(DamageSource& source, std::string& text) const {
  sumBarrior(BarriorSum::A, source, text);
}

void Character::sumBarriorB(DamageSource& source, std::string& text) const {
  sumBarrior(BarriorSum::B, source, text);
}

void Character::sumBarrior(BarriorSum which, DamageSource& source, std::string& text) const {
  if (source.getTargetType() == 7) return;
  int type = source.getActType();
  if (type == 0) type = 1;  // the plain attack meets the barriers of techniques
  const Barrior* table = Barrior::getInstance();
  int sum = 0;
  for (int k = 0; k < table->getCount(); ++k) {
    if (!condition_.getBarrior(k) || table->getActType(k) != type) continue;
    std::string formula = which == BarriorSum::A ? table->getFormulaA(k) : table->getFormulaB(k);
    sum = addSaturating(sum, evalExpression(expandMacro(formula)));
    text += which == BarriorSum::A ? table->getMsgA(k) : table->getMsgB(k);
  }
  if (which == BarriorSum::A) {
    source.setBarrierCut(sum);
  } else {
    source.setBarrierReflect(sum);
  }
}
