// Building and resetting the game tables as a whole.
//
// Every table is built on first use (no file is read before main), but the
// entry function builds them all at start-up, in this order, so that a
// missing file stops the game at once rather than in the middle of play:
//
//   1. the kit is initialised (the tables report through its message boxes);
//   2. readInsideSettings (shell/inside_settings.h) has run: it sets the
//      probability base den, which ItemList needs to expand "[den]" in its
//      vanish rates (ItemList stops with a fatal box when den is not set);
//   3. buildDataTables(): AttributeTable, Elements, Trans, Curse, Barrior,
//      Stun, SkillList, ItemTypeList, ItemList (item kinds come from the types),
//      JobList.
#pragma once

void buildDataTables();

// Drops every table and empties the shared effect-script text, so the next
// use reads the files again (tests, with a new file root).
void resetDataTables();
