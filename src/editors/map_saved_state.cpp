#include "editors/map_saved_state.h"

#include <optional>

#include "editors/map_writers.h"
#include "field/field_map.h"

namespace {

// A writer's text, or what it would refuse to write (kept apart from any text).
std::string textOr(const std::optional<std::string>& text, const std::string& fault) {
  return text ? *text : "\x01" + fault;
}

}  // namespace

MapSavedState::MapSavedState(const FieldMap* map) : map_(map) { takeAll(); }

std::string MapSavedState::objectsText(const FieldMap& map) {
  std::string fault;
  return textOr(map_writers::objectsText(map, &fault), fault);
}

MapSavedState::Texts MapSavedState::textsOf(const FieldMap& map) {
  using map_writers::Grid;
  std::string fault;
  Texts t;
  t.tiles = textOr(map_writers::gridText(map, Grid::Tiles, &fault), fault);
  t.mask = textOr(map_writers::gridText(map, Grid::Mask, &fault), fault);
  t.encount = textOr(map_writers::gridText(map, Grid::Encount, &fault), fault);
  t.kinds = textOr(map_writers::kindsText(map, &fault), fault);
  t.objects = objectsText(map);
  t.param = textOr(map_writers::mapParamText(map, &fault), fault);
  return t;
}

void MapSavedState::follow() {
  if (!map_) return;
  if (map_->getLoadCount() != loads_) {
    takeAll();
  } else if (map_->getObjectLoadCount() != objectLoads_) {
    takeObjects();
  }
}

void MapSavedState::takeAll() {
  if (!map_) return;
  loads_ = map_->getLoadCount();
  objectLoads_ = map_->getObjectLoadCount();
  saved_ = map_->getFolder().empty() ? Texts{} : textsOf(*map_);
}

void MapSavedState::takeObjects() {
  if (!map_) return;
  if (map_->getLoadCount() != loads_) {
    takeAll();
    return;
  }
  // Only the objects were read again (from the file of the other time of
  // day, or the same one): what else is unsaved stays unsaved.
  objectLoads_ = map_->getObjectLoadCount();
  saved_.objects = objectsText(*map_);
}

bool MapSavedState::objectsChanged() {
  follow();
  return map_ && !map_->getFolder().empty() && objectsText(*map_) != saved_.objects;
}

bool MapSavedState::anyChanged() {
  // A map read anew since the editor last looked holds no edits (every edit
  // comes through the editor, which looks first): nothing is compared, and
  // its texts are taken when the editor next looks. So a map change in play,
  // the editor long off, writes no texts of the map it leaves.
  if (!map_ || map_->getLoadCount() != loads_ || map_->getFolder().empty()) return false;
  if (map_->getObjectLoadCount() != objectLoads_) takeObjects();
  return !(textsOf(*map_) == saved_);
}
