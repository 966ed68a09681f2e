// FieldMap: the one loaded map — its parameters (MapParam.csv), tile grid,
// encounter grid and mask grid, its tile kinds, object kinds and placed
// objects with their event texts, and its step script. The field scene owns
// one for the whole run and loads every map into it; the interpreter and the
// map editors query and edit it in place. Loading is in field_map_loading.cpp
// and map_object_files.cpp; queries and editing in field_map.cpp. The three
// 256 x 256 grids are arrays inside the object (about 400 KB): keep it on the
// heap. Times of day are the party's (0..223, below 128 by day; -1 any time).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "field/cell.h"
#include "field/encount_pattern.h"
#include "field/locate_point.h"
#include "field/map_object.h"
#include "field/map_object_data.h"

class FieldMap {
 public:
  static constexpr int kGridSize = 256;
  static constexpr int kTileKinds = 16;
  static constexpr int kObjectKinds = 64;
  static constexpr int kMaskImages = 5;
  static constexpr int kDayParts = 7;  // the parts of the day: time of day / 32
  // The longest map name taken (a place keeps at most this many bytes).
  static constexpr size_t kNameMax = LocatePoint::kMaxMapName;
  static constexpr char kMapFolder[] = "GameData/MAP/";
  static constexpr char kMaskFolder[] = "GameData/MAP/Image/Mask/";
  static constexpr char kSharedKindPath[] = "GameData/Map/MOD.csv";
  // The line of MapParam.csv that holds the exit over the map's edge.
  static constexpr int kExitParamLine = 5;

  // How boxes name the placed object of list index (its id): counted from 1
  // as an author counts the entries of the file, with the id the event
  // editor shows ("4番目の配置（EventID 3）").
  static std::string describeObject(int index);

  // An empty map (size 0 x 0, no kinds, no objects); reads the encounter
  // patterns (a missing file is fatal).
  FieldMap();
  virtual ~FieldMap();
  FieldMap(const FieldMap&) = delete;
  FieldMap& operator=(const FieldMap&) = delete;

  // A name that can be a map folder: one path component of at most 67 bytes,
  // without '/', '\', "..", or control bytes.
  static bool isValidMapName(std::string_view name);

  // ---- loading ------------------------------------------------------------
  // Loads the named map for the time of day (0..223; it picks the placed-object
  // file): step script, parameters and mask images, tile kinds, object kinds,
  // tile grid, placed objects, encounter grid, mask grid. Every failure is
  // fatal, a name that is not a valid map name included.
  void setMapData(std::string_view name, int time);
  // Reads the placed objects for the time again from the map's folder (after
  // the editors changed them). The name must be the loaded map's: another name
  // is refused with an error box and false.
  bool reloadMapObject(std::string_view name, int time);
  // The map folder's MetaData.csv into the tile kinds.
  void loadMetaData();
  // The map's own MetaMapObject.csv, else the shared MOD.csv, into the object kinds.
  void loadMapObjectData();
  // The placed-object file for the time into the object list.
  void loadMapObject(int time);
  // The placed-object file the objects were last loaded for: the one the
  // time chose (Night.txt, DaytimeEvent.txt or MapObjectMap.txt), even when
  // it did not exist and MapObjectMap.txt stood in; "" before any load. The
  // writer saves the objects there.
  const std::string& getObjectFileName() const { return objectFile_; }
  // How many times the whole map, and its placed objects (with the whole map
  // or alone), were read: a reload of the same map or of the same object
  // file counts too.
  int getLoadCount() const { return loads_; }
  int getObjectLoadCount() const { return objectLoads_; }

  // The readers of the loaders, on a whole text; path names the file in
  // messages. MapParam.csv also (re)loads the mask images.
  void parseMapParam(std::string_view text, std::string_view path);
  void parseMetaData(std::string_view text, std::string_view path);
  // The generation comes from the text's first field.
  void parseMapObjectData(std::string_view text, std::string_view path);
  void parseMapObject(std::string_view text, std::string_view path);

  // ---- map parameters -------------------------------------------------------
  const std::string& getMapName() const { return mapName_; }
  // "GameData/MAP/<name>/".
  const std::string& getFolder() const { return folder_; }
  int getID() const { return id_; }
  void setID(int id) { id_ = id; }
  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  bool isOutdoors() const { return id_ >= 0; }
  bool isEncount() const { return encount_; }
  void setEncount(bool on) { encount_ = on; }
  bool canTeleport() const { return teleport_; }
  void setCanTeleport(bool on) { teleport_ = on; }
  bool canEscape() const { return escape_; }
  void setCanEscape(bool on) { escape_ = on; }
  // The tile kind beyond the edge of a bounded map; negative: a wrap-around map.
  int getOutsideKind() const { return outsideKind_; }
  void setOutsideKind(int kind) { outsideKind_ = kind; }
  bool isLoopMap() const { return outsideKind_ < 0; }
  LocatePoint& getExitPoint() { return exitPoint_; }
  const LocatePoint& getExitPoint() const { return exitPoint_; }
  // 1 fall, 2 warp, anything else a plain move.
  int getExitType() const { return exitType_; }
  void setExitType(int type) { exitType_ = type; }
  bool isMaskUsed() const { return maskUsed_; }
  void setMaskUsed(bool on) { maskUsed_ = on; }
  // "" outside 0..4.
  std::string getMaskName(int i) const;
  // Only the stored name changes, not the loaded image.
  void setMaskName(int i, std::string_view name);
  // The picture of mask image i for a part of the day (time of day / 32,
  // 0..6; part 0 when not given): a mask image laid out as a tile sheet
  // (32 x 64 pixels: seven parts, 2 across and 4 down; 32 x 16: day and
  // night side by side) shows the part's tile, any other image is one
  // picture for all day. -1 outside 0..4 or when the image is not loaded.
  int getMaskGraph(int i, int part = 0) const;
  bool isSpellSealed() const { return spellSealed_; }
  void setSpellSealed(bool on) { spellSealed_ = on; }
  int getCarriageLevel() const { return carriageLevel_; }
  void setCarriageLevel(int level) { carriageLevel_ = level; }
  int getVehicleFlag() const { return vehicleFlag_; }
  void setVehicleFlag(int flag) { vehicleFlag_ = flag; }
  const std::string& getFloorName() const { return floorName_; }
  void setFloorName(std::string_view name) { floorName_ = std::string(name); }
  bool isCoordShown() const { return coordShown_; }
  void setCoordShown(bool on) { coordShown_ = on; }
  bool isTimeFlow() const { return timeFlow_; }
  void setTimeFlow(bool on) { timeFlow_ = on; }
  int getFixedTime() const { return fixedTime_; }
  void setFixedTime(int time) { fixedTime_ = time; }
  bool hasDayEvent() const { return dayEvent_; }
  void setDayEvent(bool on) { dayEvent_ = on; }
  bool hasNightEvent() const { return nightEvent_; }
  void setNightEvent(bool on) { nightEvent_ = on; }
  const std::string& getBGM() const { return bgm_; }
  void setBGM(std::string_view name) { bgm_ = std::string(name); }
  void clearForbidden() { forbidden_.clear(); }
  void addForbidden(int n) { forbidden_.push_back(n); }
  // -1 beyond the list.
  int getForbidden(int i) const;
  int getForbiddenCount() const { return static_cast<int>(forbidden_.size()); }
  // A copy of the step script.
  const std::string& getMapEvent() const { return mapEvent_; }
  void setMapEvent(std::string_view text) { mapEvent_ = std::string(text); }

  // ---- cells ----------------------------------------------------------------
  // The tile kind of a cell; a cell outside the map gives the outside kind.
  const Cell& getCell(int x, int y) const;
  // The outside kind (tile kind 0 when it names no kind).
  const Cell& getOutsideCell() const;
  // The tile kind of the cell wrapped into the map.
  const Cell& getLoopCell(int x, int y) const;
  bool canEnterCell(int x, int y, int mask) const { return getCell(x, y).canEnter(mask); }
  // Tile kind i (null outside 0..15) and the number of kinds read.
  Cell* getTileKind(int i);
  const Cell* getTileKind(int i) const;
  int getTileKindCount() const { return tileKindCount_; }
  // The mask value; 0 while the map has no mask layer or outside the map.
  int getMask(int x, int y) const;
  // The mask grid's value whatever the mask flag says (0 outside the map):
  // what MapMask.txt held, for the writer.
  int getMaskValue(int x, int y) const {
    return inside(x, y) ? maskGrid_[static_cast<size_t>(x)][static_cast<size_t>(y)] : 0;
  }
  // The raw encounter pattern index (0 outside the map).
  int getEncountIndex(int x, int y) const;
  // The cell's pattern; pattern 0 for an index that names none (an empty
  // pattern when there are none at all).
  const EncountPattern& getEncountPattern(int x, int y) const;
  int getEncountPatternId(int x, int y) const { return getEncountPattern(x, y).getId(); }
  int getEncountPatternCount() const { return static_cast<int>(patterns_.size()); }
  // A coordinate wrapped into 0..width-1 (0..height-1); wide, so that a cell
  // plus a step or a view offset wraps without overflowing.
  int loopX(long long v) const;
  int loopY(long long v) const;

  // Editing a cell inside the map; false (nothing changes) outside it, for a
  // tile kind that is not loaded, or for a value a grid file cannot hold.
  bool setCellKind(int x, int y, int kind);
  bool setMaskValue(int x, int y, int value);
  bool setEncountIndex(int x, int y, int index);
  // Cells inside the new size that lay outside the old one are reset to tile
  // kind 0, pattern 0 and mask 0; false for a size outside 1..256.
  bool resize(int width, int height);

  // ---- passability and objects ----------------------------------------------
  // The first object covering the cell decides when it exists at the time and
  // its kind's entry bits are not -1; otherwise the cell's tile kind.
  bool canEnter(int x, int y, int time, int mask) const;
  // The first object in list order whose collision covers the cell (no time test).
  MapObject* getMapObjectHit(int x, int y) const;
  // The same among objects with a step-on start.
  MapObject* getRideObjectHit(int x, int y) const;
  // Each fills out (cleared first) in list order and returns the count: objects
  // existing at the time whose collision covers the cell / whose area covers
  // it / whose origin is the cell.
  int getMapObjectsHit(int x, int y, int time, std::vector<MapObject*>& out) const;
  int getMapObjectsOver(int x, int y, int time, std::vector<MapObject*>& out) const;
  int getMapObjectsAt(int x, int y, int time, std::vector<MapObject*>& out) const;
  // Objects existing at the time whose origin lies in x1..x2, y1..y2, the
  // rectangle sticking out over one edge of the map at most.
  int getMapObjectsInRect(int x1, int x2, int y1, int y2, int time,
                          std::vector<MapObject*>& out) const;
  // The object with that id (null outside the list).
  MapObject* getMapObject(int index) const;
  int getMapObjectCount() const { return static_cast<int>(objects_.size()); }
  // The index names a list entry that is not an empty slot.
  bool isLiveObject(int index) const;
  // Object kind i (null outside 0..63) and the number of kinds in use.
  MapObjectData* getKind(int i);
  const MapObjectData* getKind(int i) const;
  int getKindCount() const { return kindCount_; }
  // The editors grow the count when they fill a further slot (kept to 0..64).
  void setKindCount(int n);
  // True when the kinds came from the map's own MetaMapObject.csv.
  bool hasOwnKinds() const { return ownKinds_; }

  // One frame of every object's update; returns the number of entries.
  int updateMapObjects();
  int updateMapObjects(int frameStep);

  // The first empty slot takes its index as id (its other fields stay), else
  // a new object is appended; returns the index.
  int addMapObject();
  // Takes back an object just added (the editor's cancel): the last entry is
  // removed; any other entry, a reused empty slot, becomes an empty slot again
  // (id -1, no kind, no text), so no other object is lost.
  void cancelNewMapObject(int index);
  // Removes the last entry; returns the new count.
  int popMapObject();
  // The object's slot becomes empty (id -1); false outside the list.
  bool deleteMapObject(int index);

 private:
  using ByteGrid = std::array<std::array<uint8_t, kGridSize>, kGridSize>;
  using IntGrid = std::array<std::array<int, kGridSize>, kGridSize>;

  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  void loadMapEvent();
  void loadMaskImages();
  void deleteMaskImage(size_t i);
  void readTileGrid();
  void readEncountGrid();
  void readMaskGrid();
  // Per kind file generation.
  void parseKindsA(std::string_view text, std::string_view path);
  void parseKindsBC(std::string_view text, std::string_view path, bool convertTreasures);
  void parseObjectsA(std::string_view text, std::string_view path);
  void parseObjectsBC(std::string_view text, std::string_view path, bool oldTreasures);

  std::string folder_;
  std::string mapEvent_;
  std::string mapName_;
  int id_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool teleport_ = false;
  bool escape_ = false;
  int outsideKind_ = 0;
  LocatePoint exitPoint_;
  int exitType_ = 0;
  bool spellSealed_ = false;
  int carriageLevel_ = 0;
  bool coordShown_ = false;
  std::string floorName_;
  int vehicleFlag_ = 0;
  bool timeFlow_ = false;
  int fixedTime_ = 0;
  bool dayEvent_ = false;
  bool nightEvent_ = false;
  std::string bgm_;
  std::vector<int> forbidden_;
  std::array<Cell, kTileKinds> cells_;
  int tileKindCount_ = 0;
  ByteGrid tiles_{};
  bool encount_ = false;
  std::vector<EncountPattern> patterns_;
  IntGrid encountGrid_{};
  bool maskUsed_ = false;
  // Per mask image the picture of each part of the day (one handle may fill
  // several parts).
  std::array<std::array<int, kDayParts>, kMaskImages> maskGraphs_;
  std::array<std::string, kMaskImages> maskNames_;
  ByteGrid maskGrid_{};
  std::array<MapObjectData, kObjectKinds> kinds_;
  int kindCount_ = 0;
  bool ownKinds_ = false;
  std::vector<std::unique_ptr<MapObject>> objects_;
  std::string objectFile_;
  int loads_ = 0;
  int objectLoads_ = 0;
};
