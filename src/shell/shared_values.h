// Values the whole game shares but no single object owns: the probability
// base "den" and the chance test on it, the undodgeable-critical flag, the
// default paralysis and poison strengths, the last HP change and the last
// cost (read back by battle messages), and the frame-pacing setting that the
// screen-effect object takes at start-up. Most are set by readInsideSettings.
#pragma once

// The probability base: chances and rates are written in units of it.
int getDen();
double getDenF();
void setDen(int den);
// Whether setDen has run (the internal settings were read), whatever the value.
bool isDenSet();
// x * den / 100, truncating (saturating at 32 bits).
int percentOfDen(int x);
// checkChance(p, den): a random number 0..den-1 below p. With den 0 every
// p >= 0 passes.
bool checkProb(int p);

// Critical hits cannot be dodged while this is set.
void setCriticalSureHit(bool on);
bool isCriticalSureHit();

// The strength of "Paralysis" commands given no value (15 until the settings say).
void setParalysisDefault(int value);
int getParalysisDefault();
// The strength of poison given no value: always 1.
int getPoisonDefault();

// The last HP change (damage as the amount, a heal as minus the amount).
void setLastDamage(int value);
int getLastDamage();
// The last cost paid for an action.
void setLastCost(int value);
int getLastCost();

// Line 3 of the internal settings: 0 paces frames in 16-ms steps, any other
// value turns vertical sync on with that fixed frame step. Held here until the
// screen-effect object is built and takes it.
void setPacingSetting(int value);
int getPacingSetting();

// Puts every value above back to its start (den 0, paralysis 15, ...).
void resetSharedValues();
