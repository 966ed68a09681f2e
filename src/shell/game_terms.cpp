/*
 * Maps the small integer codes of the rules to message fragments and yes/no answers. Each message
 * function picks one of two fixed strings through bySide. The target-kind tests check ranges of
 * codes, the sex mask packs three flags into bits 0 to 2, and the direction steps give the x and y
 * change of one move.
 */
#include "shell/game_terms.h"

namespace {
// Only side 0 gets the member's text, so 1, -1 or any other value reads as a monster.
const char* bySide(int side, const char* member, const char* monster) {
  return side == 0 ? member : monster;
}
}  // namespace

const char* getTargetParticle(int side) { return bySide(side, "は", "に"); }
const char* getDamageSuffix(int side) { return bySide(side, "をうけた！", "！"); }
const char* getNoDmgWord(int side) { return bySide(side, "は", "から"); }
const char* getNoDmgMsg(int side) { return bySide(side, "うけない！", "うばえない！"); }
const char* getDeadMsg(int side) { return bySide(side, "は　しんでしまった！", "を　やっつけた！"); }
const char* getSleepMsg(int side) {
  return bySide(side, "は　ねむってしまった！", "を　ねむらせた！");
}
const char* getKillMsg(int side) {
  return bySide(side, "は　しんでしまった！", "の　いきのねを　とめた！");
}

bool isSingleTarget(int kind) { return kind == 0 || kind == 3; }
bool isGroupTarget(int kind) { return kind == 1 || kind == 4; }
bool isAllTarget(int kind) { return kind == 2 || kind == 5; }
bool isOpponentTarget(int kind) { return kind >= 0 && kind <= 2; }
bool isOwnSideTarget(int kind) { return kind >= 3 && kind <= 5; }

int packSexFlags(bool male, bool female, bool other) {
  return (male ? 1 : 0) | (female ? 2 : 0) | (other ? 4 : 0);
}
bool isSexMale(int mask) { return (mask & 1) != 0; }
bool isSexFemale(int mask) { return (mask & 2) != 0; }
bool isSexOther(int mask) { return (mask & 4) != 0; }

// Directions run 0 up, 1 left, 2 down, 3 right, and any other value gives no step on either axis.
// For example, getDx(3) is 1 while getDy(3) is 0.
int getDx(int dir) { return dir == 1 ? -1 : (dir == 3 ? 1 : 0); }
int getDy(int dir) { return dir == 0 ? -1 : (dir == 2 ? 1 : 0); }
