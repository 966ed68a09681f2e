// MapEditer: the event tools. The selection is a cell and an entry among the
// objects over it (at any time of day); Put's entry n (one past the n
// objects) is the slot of a new object. An entry past the objects selects
// nothing.
#include "editors/map_editer.h"
#include "editors/panel_palettes.h"
#include "field/field_map.h"

int MapEditer::objectsOver(int x, int y, std::vector<MapObject*>& out) const {
  map_->getMapObjectsOver(x, y, -1, out);
  if (out.size() > static_cast<size_t>(kMaxObjectsOver)) out.resize(kMaxObjectsOver);
  return static_cast<int>(out.size());
}

void MapEditer::select(int x, int y) {
  selectedX_ = x;
  selectedY_ = y;
  selectedEntry_ = 0;
}

void MapEditer::clickEvent(int x, int y, int button) {
  switch (getSelect(EditerParts::kLeft)) {
    case EventEditerPalette::kPut:
      putEvent(x, y, button);
      break;
    case EventEditerPalette::kCopy:
      copyEvent(x, y, button);
      break;
    case EventEditerPalette::kDel:
      delEvent(x, y, button);
      break;
    case EventEditerPalette::kPaste:
      pasteEvent(x, y, button);
      break;
    default:
      break;
  }
}

void MapEditer::putEvent(int x, int y, int button) {
  std::vector<MapObject*> over;
  const int n = objectsOver(x, y, over);
  if (x != selectedX_ || y != selectedY_) {
    select(x, y);
    return;
  }
  if (button != EditerParts::kLeft) {
    selectedEntry_ = (selectedEntry_ + 1) % (n + 1);
    return;
  }
  if (selectedEntry_ == n) {
    const int index = map_->addMapObject();
    MapObject* object = map_->getMapObject(index);
    // A reused empty slot keeps nothing of the object it held.
    *object = MapObject();
    object->setId(index);
    object->setPosition(x, y);
    object->setInitX(x);
    object->setInitY(y);
    object->setDir(0);
    object->setInitDir(0);
    object->setMOD(map_->getKind(0));
    object->setEvent("");
    const int result = eventEditer_(*object);
    if (result == 1 || result == 2) map_->cancelNewMapObject(index);
  } else if (selectedEntry_ < n) {
    MapObject& object = *over[static_cast<size_t>(selectedEntry_)];
    if (eventEditer_(object) == 2) map_->deleteMapObject(object.getId());
  }
}

// Copy and Del: the first click on a cell selects it (a click on an empty
// cell clears the copy source instead); on the selected cell the right
// button steps through its objects. Returns the object the left button acts
// on, or null.
MapObject* MapEditer::pickObject(int x, int y, int button) {
  std::vector<MapObject*> over;
  const int n = objectsOver(x, y, over);
  if (x != selectedX_ || y != selectedY_) {
    if (n < 1)
      panel_->getEventPalette()->setCopySource(-1);
    else
      select(x, y);
    return nullptr;
  }
  if (n <= 0) return nullptr;
  if (button != EditerParts::kLeft) {
    selectedEntry_ = (selectedEntry_ + 1) % n;
    return nullptr;
  }
  return selectedEntry_ < n ? over[static_cast<size_t>(selectedEntry_)] : nullptr;
}

void MapEditer::copyEvent(int x, int y, int button) {
  if (MapObject* object = pickObject(x, y, button)) {
    EventEditerPalette* palette = panel_->getEventPalette();
    palette->setCopySource(object->getId());
    palette->setTool(EventEditerPalette::kPaste);
  }
}

void MapEditer::delEvent(int x, int y, int button) {
  if (MapObject* object = pickObject(x, y, button)) map_->deleteMapObject(object->getId());
}

void MapEditer::pasteEvent(int x, int y, int) {
  const int source = getSelect(EditerParts::kRight);
  if (!map_->isLiveObject(source)) return;
  const int index = map_->addMapObject();
  MapObject* copy = map_->getMapObject(index);
  *copy = *map_->getMapObject(source);
  copy->setId(index);
  copy->setPosition(x, y);
  copy->setInitX(x);
  copy->setInitY(y);
}
