// What a change of a loaded map's size, or of whether it loops, would leave
// outside the map: checked before the map status window keeps the change, so
// that no party, book or object is stranded where the game then refuses it
// or nobody can reach it. Only what lies on the map now and would not
// afterwards counts; what is out of place already is left to the checks that
// name it where it is read.
#pragma once

#include <string>

#include "field/map_destination.h"

class FieldMap;
class PlayerParty;

// "" when the map may take the new shape; else what it would leave outside,
// as the refusal box says it, the first found of: the party's own cell, its
// revival and return places and its vehicles parked on the map (party may be
// null: no game is running); the places and vehicles of the new-book
// template and of the save books, as the title reads them once the map is
// saved (the reason names the file and the line); the first cells of the
// map's placed objects (with how many more there are).
std::string shapeChangeProblem(const FieldMap& map, const MapShape& to, const PlayerParty* party);
