/*
 * Keeps every shared value in one function-local static struct, created on first use, that all the
 * getters and setters go through. resetSharedValues overwrites it with a default-built struct.
 */
#include "shell/shared_values.h"

#include "shell/clamped_math.h"
#include "shell/random_helpers.h"

namespace {

struct SharedValues {
  int den = 0;
  bool denSet = false;
  bool criticalSureHit = false;
  // The paralysis default is 15 until setParalysisDefault is called or the values are reset.
  int paralysisDefault = 15;
  int lastDamage = 0;
  int lastCost = 0;
  int pacing = 0;
};

SharedValues& values() {
  static SharedValues v;
  return v;
}

}  // namespace

int getDen() { return values().den; }
double getDenF() { return static_cast<double>(values().den); }
void setDen(int den) {
  values().den = den;
  values().denSet = true;
}
bool isDenSet() { return values().denSet; }

int percentOfDen(int x) {
  // The product is widened to 64 bits before dividing so it cannot overflow. For example, x 50
  // with den 1000 gives 500.
  return clampToInt(static_cast<long long>(x) * values().den / 100);
}

// With den 0, checkChance draws from randomTo(-1), which is -1, so any p of 0 or more passes.
bool checkProb(int p) { return checkChance(p, values().den); }

void setCriticalSureHit(bool on) { values().criticalSureHit = on; }
bool isCriticalSureHit() { return values().criticalSureHit; }

void setParalysisDefault(int value) { values().paralysisDefault = value; }
int getParalysisDefault() { return values().paralysisDefault; }
int getPoisonDefault() { return 1; }

void setLastDamage(int value) { values().lastDamage = value; }
int getLastDamage() { return values().lastDamage; }
void setLastCost(int value) { values().lastCost = value; }
int getLastCost() { return values().lastCost; }

void setPacingSetting(int value) { values().pacing = value; }
int getPacingSetting() { return values().pacing; }

void resetSharedValues() { values() = SharedValues{}; }
