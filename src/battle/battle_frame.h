// What the main loop runs in the battle's game modes: the start of a battle
// in mode 101 (the scripted battle the field's event script holds, else a
// random one from the encounter pattern under the party) and one frame of a
// battle phase (107 to 134: the scene drawn, the phase's handler, the frame
// presented).
#pragma once

class BattleScene;
class Field;
class ScreenEffect;

// Whether the main loop hands a pass in this mode to the battle: 101 and the
// phases that have a handler.
bool isBattleMode(int mode);
// One pass of the main loop in a battle mode.
void runBattleFrame(BattleScene& battle, Field& field, ScreenEffect& screen);
