/*
 * Queries and edits the map loaded into FieldMap. Cell lookups use the outside kind for cells
 * beyond the edge, or wrap coordinates on loop maps, and most accessors return -1, null or 0 for
 * an index they don't hold. Placed objects are owned through unique_ptr, and each list index
 * doubles as the object's id. Deleting marks a slot with id -1 instead of removing it, and
 * addMapObject reuses such slots first, so the indices other code holds stay valid. Passability
 * asks the first object covering a cell before the cell's tile kind.
 */
#include "field/field_map.h"

#include "data/data_names.h"
#include "kit/graphics.h"
#include "shell/clamped_math.h"
#include "shell/text_format.h"

namespace {

// What a grid file character can hold: '0' + v must be one byte.
constexpr int kGridValueMin = -'0';
// With ASCII '0' at 48 the range is -48..207, so setEncountIndex refuses any index a one-character
// grid cell could not write back.
constexpr int kGridValueMax = 255 - '0';

}  // namespace

FieldMap::FieldMap() {
  // -1 marks "no handle", so deleteMaskImage skips parts never loaded and getMaskGraph reports
  // them as not loaded.
  for (auto& parts : maskGraphs_) parts.fill(-1);
  // The patterns are read once here and shared by every map loaded into this object later.
  patterns_ = readEncountPatterns();
}

FieldMap::~FieldMap() {
  // deleteMaskImage frees a handle that fills several parts only once, so every image is released
  // exactly once.
  for (size_t i = 0; i < maskGraphs_.size(); ++i) deleteMaskImage(i);
}

bool FieldMap::isValidMapName(std::string_view name) { return isSafeFileName(name, kNameMax); }

std::string FieldMap::describeObject(int index) {
  return formatStr("%d番目の配置（EventID %d）", index + 1, index);
}

std::string FieldMap::getMaskName(int i) const {
  return (i >= 0 && i < kMaskImages) ? maskNames_[static_cast<size_t>(i)] : std::string();
}

void FieldMap::setMaskName(int i, std::string_view name) {
  if (i >= 0 && i < kMaskImages) maskNames_[static_cast<size_t>(i)] = std::string(name);
}

int FieldMap::getMaskGraph(int i, int part) const {
  if (i < 0 || i >= kMaskImages || part < 0 || part >= kDayParts) return -1;
  return maskGraphs_[static_cast<size_t>(i)][static_cast<size_t>(part)];
}

int FieldMap::getForbidden(int i) const {
  return (i >= 0 && i < getForbiddenCount()) ? forbidden_[static_cast<size_t>(i)] : -1;
}

// ---- cells --------------------------------------------------------------------

const Cell& FieldMap::getCell(int x, int y) const {
  // Tile values are range-checked when the grid is read and in setCellKind, so the index stays
  // within the kinds loaded.
  if (!inside(x, y)) return getOutsideCell();
  return cells_[tiles_[static_cast<size_t>(x)][static_cast<size_t>(y)]];
}

const Cell& FieldMap::getOutsideCell() const {
  const Cell* c = getTileKind(outsideKind_);
  // A negative outside kind (a loop map) or one past 15 gives kind 0.
  return c ? *c : cells_[0];
}

const Cell& FieldMap::getLoopCell(int x, int y) const { return getCell(loopX(x), loopY(y)); }

Cell* FieldMap::getTileKind(int i) {
  return (i >= 0 && i < kTileKinds) ? &cells_[static_cast<size_t>(i)] : nullptr;
}

const Cell* FieldMap::getTileKind(int i) const {
  return (i >= 0 && i < kTileKinds) ? &cells_[static_cast<size_t>(i)] : nullptr;
}

int FieldMap::getMask(int x, int y) const {
  // While the mask flag is off the grid may still hold values from MapMask.txt; they are hidden
  // here but kept for getMaskValue.
  if (!maskUsed_ || !inside(x, y)) return 0;
  return maskGrid_[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

int FieldMap::getEncountIndex(int x, int y) const {
  return inside(x, y) ? encountGrid_[static_cast<size_t>(x)][static_cast<size_t>(y)] : 0;
}

const EncountPattern& FieldMap::getEncountPattern(int x, int y) const {
  static const EncountPattern kNone;
  if (patterns_.empty()) return kNone;
  const int index = getEncountIndex(x, y);
  // An out-of-range index maps to pattern 0; kNone is static so the returned reference outlives
  // the call.
  if (index < 0 || index >= getEncountPatternCount()) return patterns_[0];
  return patterns_[static_cast<size_t>(index)];
}

int FieldMap::loopX(long long v) const { return wrapInto(v, width_); }

int FieldMap::loopY(long long v) const { return wrapInto(v, height_); }

bool FieldMap::setCellKind(int x, int y, int kind) {
  if (!inside(x, y) || kind < 0 || kind >= tileKindCount_) return false;
  tiles_[static_cast<size_t>(x)][static_cast<size_t>(y)] = static_cast<uint8_t>(kind);
  return true;
}

bool FieldMap::setMaskValue(int x, int y, int value) {
  if (!inside(x, y)) return false;
  maskGrid_[static_cast<size_t>(x)][static_cast<size_t>(y)] = static_cast<uint8_t>(value);
  return true;
}

bool FieldMap::setEncountIndex(int x, int y, int index) {
  if (!inside(x, y) || index < kGridValueMin || index > kGridValueMax) return false;
  encountGrid_[static_cast<size_t>(x)][static_cast<size_t>(y)] = index;
  return true;
}

bool FieldMap::resize(int width, int height) {
  if (width < 1 || width > kGridSize || height < 1 || height > kGridSize) return false;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      // Cells inside both the old and new sizes keep their values. Example: 10x10 to 12x8 resets
      // only x 10..11, y 0..7; rows 8..9 go untouched but fall outside inside(), and a later
      // growth back to 10 rows resets them because the old height is then 8.
      if (x < width_ && y < height_) continue;
      tiles_[static_cast<size_t>(x)][static_cast<size_t>(y)] = 0;
      encountGrid_[static_cast<size_t>(x)][static_cast<size_t>(y)] = 0;
      maskGrid_[static_cast<size_t>(x)][static_cast<size_t>(y)] = 0;
    }
  }
  width_ = width;
  height_ = height;
  return true;
}

// ---- passability and objects --------------------------------------------------

bool FieldMap::canEnter(int x, int y, int time, int mask) const {
  const MapObject* o = getMapObjectHit(x, y);
  // Only the first object covering the cell is consulted: if it does not exist at the time, the
  // tile decides even when a later object would.
  if (o && o->exists(time) && o->getEnterMask() != -1) return o->canEnter(mask);
  return getCell(x, y).canEnter(mask);
}

MapObject* FieldMap::getMapObjectHit(int x, int y) const {
  for (const auto& o : objects_)
    if (o->hitTest(x, y)) return o.get();
  return nullptr;
}

MapObject* FieldMap::getRideObjectHit(int x, int y) const {
  for (const auto& o : objects_)
    if (o->hitTest(x, y) && o->getStartMethod().getRide() != 0) return o.get();
  return nullptr;
}

int FieldMap::getMapObjectsHit(int x, int y, int time, std::vector<MapObject*>& out) const {
  out.clear();
  for (const auto& o : objects_)
    if (o->hitTest(x, y) && o->exists(time)) out.push_back(o.get());
  return static_cast<int>(out.size());
}

int FieldMap::getMapObjectsOver(int x, int y, int time, std::vector<MapObject*>& out) const {
  out.clear();
  for (const auto& o : objects_)
    if (o->isOver(x, y) && o->exists(time)) out.push_back(o.get());
  return static_cast<int>(out.size());
}

int FieldMap::getMapObjectsAt(int x, int y, int time, std::vector<MapObject*>& out) const {
  out.clear();
  for (const auto& o : objects_)
    if (o->isAt(x, y) && o->exists(time)) out.push_back(o.get());
  return static_cast<int>(out.size());
}

namespace {

// The window of one axis: a coordinate c qualifies when
// low <= (shift + c + size) mod size <= high.
struct AxisWindow {
  long long low, high, shift;
  AxisWindow(int from, int to, int size) {
    // A window starting below 0 is shifted right by -from. Example: width 10, from -2 to 3 gives
    // low 0, high 5, shift 2, so c = 8, 9 and 0..3 pass because (2 + c + 10) % 10 lands in 0..5.
    if (from < 0) {
      low = 0;
      high = static_cast<long long>(to) - from;
      shift = -static_cast<long long>(from);
    } else {
      low = from;
      high = to;
      shift = 0;
    }
    if (high >= size) {
      shift = size - high;
      low += shift;
      high = size;
    }
  }
  bool contains(int c, int size) const {
    // Adding size keeps the left operand non-negative, so % never yields a negative value for a
    // coordinate inside the map.
    long long v = (shift + c + size) % size;
    return low <= v && v <= high;
  }
};

}  // namespace

int FieldMap::getMapObjectsInRect(int x1, int x2, int y1, int y2, int time,
                                  std::vector<MapObject*>& out) const {
  out.clear();
  // AxisWindow::contains takes the modulo by the map size, so an empty map must return before it
  // is used.
  if (width_ <= 0 || height_ <= 0) return 0;
  const AxisWindow wx(x1, x2, width_);
  const AxisWindow wy(y1, y2, height_);
  for (const auto& o : objects_)
    if (o->exists(time) && wx.contains(o->getX(), width_) && wy.contains(o->getY(), height_))
      out.push_back(o.get());
  return static_cast<int>(out.size());
}

MapObject* FieldMap::getMapObject(int index) const {
  return (index >= 0 && index < getMapObjectCount()) ? objects_[static_cast<size_t>(index)].get()
                                                     : nullptr;
}

bool FieldMap::isLiveObject(int index) const {
  const MapObject* o = getMapObject(index);
  // Id -1 marks a slot emptied by deleteMapObject or cancelNewMapObject.
  return o && o->getId() != -1;
}

MapObjectData* FieldMap::getKind(int i) {
  return (i >= 0 && i < kObjectKinds) ? &kinds_[static_cast<size_t>(i)] : nullptr;
}

const MapObjectData* FieldMap::getKind(int i) const {
  return (i >= 0 && i < kObjectKinds) ? &kinds_[static_cast<size_t>(i)] : nullptr;
}

void FieldMap::setKindCount(int n) {
  // The count is clamped to 0..64, so the editors can never make getKindCount exceed the kinds
  // array.
  kindCount_ = n < 0 ? 0 : (n > kObjectKinds ? kObjectKinds : n);
}

int FieldMap::updateMapObjects() {
  for (const auto& o : objects_) o->update();
  return getMapObjectCount();
}

int FieldMap::updateMapObjects(int frameStep) {
  for (const auto& o : objects_) o->update(frameStep);
  return getMapObjectCount();
}

int FieldMap::addMapObject() {
  // Reusing the first empty slot keeps the list from growing.
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i]->getId() == -1) {
      objects_[i]->setId(static_cast<int>(i));
      return static_cast<int>(i);
    }
  }
  objects_.push_back(std::make_unique<MapObject>());
  const int index = getMapObjectCount() - 1;
  // The new entry's id equals its index, as for reused slots.
  objects_.back()->setId(index);
  return index;
}

void FieldMap::cancelNewMapObject(int index) {
  if (index < 0 || index >= getMapObjectCount()) return;
  // Only the last entry can be removed without shifting the indices, and therefore the ids, of the
  // objects after it.
  if (index == getMapObjectCount() - 1) {
    objects_.pop_back();
    return;
  }
  // Reset in place: whoever still points at the slot sees the empty slot.
  MapObject& slot = *objects_[static_cast<size_t>(index)];
  slot = MapObject();
  // The default-constructed object's id is set to -1 afterwards, so that addMapObject and
  // isLiveObject treat the slot as empty.
  slot.setId(-1);
}

int FieldMap::popMapObject() {
  if (!objects_.empty()) objects_.pop_back();
  return getMapObjectCount();
}

bool FieldMap::deleteMapObject(int index) {
  MapObject* o = getMapObject(index);
  if (!o) return false;
  // The entry stays in the list, so the indices and ids of later objects do not change.
  o->setId(-1);
  return true;
}
