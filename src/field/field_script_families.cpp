// The list of command families of the event-script language. A family is a
// file of its own with one registration function that adds its command
// words (and, for the conditions, its condition words) to the tables; add
// the call of a new family here.
#include "field/field_script_table.h"

void registerScriptFamilies(ScriptTables& tables) {
  registerCoreCommands(tables);
  registerFacilityCommands(tables);
  registerPartyCommands(tables);
  registerStatusCommands(tables);
  registerConditions(tables);
  // Further families register here, each from its own file: the movement,
  // map and screen-effect commands; the window, message and choice
  // commands; the shop, tavern, church and job-change commands; the party,
  // item, flag, battle, save and title commands; the party and status
  // commands (into tables.party); the conditions of "If" (into
  // tables.conditions).
}
