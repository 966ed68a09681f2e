// The two process-wide pointers to the one party and game state: gParty for
// the menus, commands and game rules, gWindowParty for the command windows
// (frame colour, keys, message speed). Both are set once, right after the
// entry function builds the party.
#pragma once

class PlayerParty;

extern PlayerParty* gParty;
extern PlayerParty* gWindowParty;

// Sets gParty and, through setWindowParty, gWindowParty.
void setPartyPointers(PlayerParty* party);
void setWindowParty(PlayerParty* party);
