// The list of command families of the event-script language. A family is a
// file of its own with one registration function that adds its command
// words (and, for the conditions, its condition words) to the tables; add
// the call of a new family here.
#include "field/field_script_table.h"

void registerScriptFamilies(ScriptTables& tables) {
  registerCoreCommands(tables);
  registerMapCommands(tables);
  registerMoveCommands(tables);
  registerWindowCommands(tables);
  registerFacilityCommands(tables);
  registerPartyCommands(tables);
  registerStatusCommands(tables);
  registerConditions(tables);
}
