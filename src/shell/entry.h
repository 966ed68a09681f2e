// The entry function of the game: sets the kit up, builds the party, shows
// the title screen and then runs the frame loop, one pass per frame,
// dispatching on the party's game mode.
#pragma once

// Runs the game on the kit backend already installed. Never returns while
// the game runs; the process ends inside the kit (window closed, quit) or
// at a fatal box.
int gameMain();

class PlayerParty;
// Once per frame: stops the music and waits while the window is inactive,
// restarts the music when it is active again.
void updateWindowFocus(PlayerParty& party);
