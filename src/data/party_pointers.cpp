/*
 * Defines the two party pointers; setPartyPointers points both at the same party.
 */
#include "data/party_pointers.h"

PlayerParty* gParty = nullptr;
PlayerParty* gWindowParty = nullptr;

void setPartyPointers(PlayerParty* party) {
  gParty = party;
  setWindowParty(party);
}

void setWindowParty(PlayerParty* party) { gWindowParty = party; }
