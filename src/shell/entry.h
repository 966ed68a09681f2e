// The entry function of the game: sets the kit up and runs the frame loop.
#pragma once

// Runs the game on the kit backend already installed. Never returns while
// the game runs; the process ends inside the kit (window closed, quit).
int gameMain();

class PlayerParty;
// Once per frame: stops the music and waits while the window is inactive,
// restarts the music when it is active again.
void updateWindowFocus(PlayerParty& party);
