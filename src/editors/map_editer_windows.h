// What the map editor hands to the map writers and to the editor windows of
// maps and events, one function each: the panel's save-all and map-status
// items, the event palette's object-kind button and the event tools' event
// editor; and the question asked before the edited map is left.
#pragma once

#include "field/map_leave.h"
#include "kit/ui/ui_types.h"

class FieldMap;
class MapEditer;
class MapObject;

// Main menu item 0: asks whether to save, then writes the map's folder (the
// grids, the object kinds, the placed objects, the map parameters); true
// when every file was written.
bool saveEditedMap(FieldMap& map, int time);
// Main menu item 1: the map status editor on the map, run modally.
void runMapStatusEditer(kit::ui::Instance instance, FieldMap& map);
// The event palette's "MOD": the map-object kind list editor, run modally.
void runMapObjectKindEditer(kit::ui::Instance instance, FieldMap& map);
// The event tools: the event editor on one placed object, run modally.
// Returns 0 applied, 1 discarded or closed, 2 deleted.
int runEventEditer(kit::ui::Instance instance, FieldMap& map, MapObject& object);

// Before the map the editor works on is left or read again, or the game
// ends: when the map has edits no save has written, asks whether to go on
// without them or to save every file first (a leave that can be called off
// may also stay; the default answers keep the edits). True to go on (the
// edits saved or given up), false to stay.
bool askBeforeLeavingMap(MapEditer& editer, MapLeave leave);
