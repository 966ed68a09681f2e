// The entry function of the game: sets the kit up, builds the party, shows
// the title screen and then runs the frame loop, one pass per frame,
// dispatching on the party's game mode.
#pragma once

// Runs the game on the kit backend already installed. Never returns while
// the game runs; the process ends inside the kit (window closed, quit) or
// at a fatal box.
int gameMain();

class BattleScene;
class Field;
class PlayerParty;

// The field scene of the running game (null before gameMain has built it).
Field* gameField();
// The battle scene of the running game (null before gameMain has built it).
BattleScene* gameBattle();
// One field frame (modes 1, 2, 12, 13, 23): the work after a step, the map
// with the mask value at the leader's cell, the animation, the handler of
// the sub-mode, the frame end, and one line of the running script after the
// frame is shown.
void runFieldFrame(PlayerParty& party, Field& field);
// Lets the field and the party of the last run go (for tests, before the kit
// they were built with goes).
void releaseGameScenes();

// Once per frame: stops the music and waits while the window is inactive,
// restarts the music when it is active again.
void updateWindowFocus(PlayerParty& party);
