#include "editors/map_editer_windows.h"

#include "editors/event_editer.h"
#include "editors/event_mod_editers.h"
#include "editors/map_writers.h"

// The time of day does not choose the file: the objects go back into the file
// they were loaded from.
bool saveEditedMap(FieldMap& map, int) {
  return map_writers::saveAll(map) == map_writers::SaveResult::Saved;
}

void runMapStatusEditer(kit::ui::Instance instance, FieldMap& map) {
  map_writers::openMapStatus(instance, map);
}

void runMapObjectKindEditer(kit::ui::Instance instance, FieldMap& map) {
  Event_MODListEditer editer(instance, &map);
  editer.doModal();
}

int runEventEditer(kit::ui::Instance instance, FieldMap& map, MapObject& object) {
  EventEditer editer(instance, &map, &object);
  return editer.messageLoop(true);
}
