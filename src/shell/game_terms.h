// Small shared vocabularies of the rules: the side-dependent fragments of
// battle messages (side 0 a party member, 1 a monster), the target kinds of
// usable things, the three-flag sex mask and the direction steps.
#pragma once

// Fragments by side; any side other than 0 reads as a monster's.
const char* getTargetParticle(int side);  // "は" / "に"
const char* getDamageSuffix(int side);    // "をうけた！" / "！"
const char* getNoDmgWord(int side);       // "は" / "から"
const char* getNoDmgMsg(int side);        // "うけない！" / "うばえない！"
const char* getDeadMsg(int side);         // "は　しんでしまった！" / "を　やっつけた！"
const char* getSleepMsg(int side);        // "は　ねむってしまった！" / "を　ねむらせた！"
const char* getKillMsg(int side);         // "は　しんでしまった！" / "の　いきのねを　とめた！"

// Target kinds: 0 one, 1 a group, 2 all of the opposing side; 3 one, 4 a
// group, 5 all of the user's own side; 6 the user; 7 no target.
bool isSingleTarget(int kind);    // 0, 3
bool isGroupTarget(int kind);     // 1, 4
bool isAllTarget(int kind);       // 2, 5
bool isOpponentTarget(int kind);  // 0, 1, 2
bool isOwnSideTarget(int kind);   // 3, 4, 5

// Sex mask: bit 0 male ("男"), bit 1 female ("女"), bit 2 other ("？").
int packSexFlags(bool male, bool female, bool other);
bool isSexMale(int mask);
bool isSexFemale(int mask);
bool isSexOther(int mask);

// Steps of a direction (0 up, 1 left, 2 down, 3 right).
int getDx(int dir);  // -1 for 1, +1 for 3, else 0
int getDy(int dir);  // -1 for 0, +1 for 2, else 0
