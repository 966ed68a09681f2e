// Where a map change leads, checked as a whole before anything of the move
// happens: the map (a name that can be a folder, the files every map needs,
// a size the grids hold) and the cell on it. A looping map takes every cell,
// wrapped round as walking wraps; a bounded map takes only the cells inside
// it. The map's size and whether it loops come from its MapParam.csv, read
// without loading the map, so the map the party stands on stays whole.
// The field checks every destination with these (exits, script moves,
// teleports, a battle's warp, the return points, a revival), and the save
// books check their places and their vehicles' places with them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The size of a map and whether its edges wrap round: MapParam.csv's line 1
// (id, width, height) and the outside kind of its line 5 (negative for a
// looping map).
struct MapShape {
  int id = 0;
  int width = 0;
  int height = 0;
  bool loop = false;
};

class FieldMap;

// The shape of a map in memory.
MapShape shapeOf(const FieldMap& map);

// Reads the shape of the named map without loading it. "" when the map can
// be entered; else what stops it, as a box says it (the map and the missing
// file, the name, or the size that no map can have). While a PlannedMapShape
// lives, its map gives the planned shape instead.
std::string readMapShape(std::string_view mapName, MapShape& shape);

// While one lives, readMapShape gives this shape for its map (named in any
// spelling that reaches the same folder) instead of reading MapParam.csv, so
// that every check that reads a map's shape sees the map as it will be once
// a change made in the editor is saved. One at a time.
class PlannedMapShape {
 public:
  PlannedMapShape(std::string_view mapName, const MapShape& shape);
  ~PlannedMapShape();
  PlannedMapShape(const PlannedMapShape&) = delete;
  PlannedMapShape& operator=(const PlannedMapShape&) = delete;
};

// Whether two map names reach the same map folder (the file layer matches
// names without regard to ASCII case when the exact one does not exist).
bool isSameMap(std::string_view a, std::string_view b);

// Whether a cell lies within the map's size (as drawn and edited; a looping
// map's cells wrap only when the party walks or is sent there).
bool liesOn(const MapShape& shape, int x, int y);

// Brings a cell onto a map: on a looping map wrapped round into it (for any
// int, without overflow); on a bounded map false for a cell outside it (the
// cell is then left as it was).
bool placeOnMap(const MapShape& shape, int& x, int& y);

// "マス(40,40)はマップ「Dungeon2」の外です（幅16、高さ12）": what a box says
// of a cell outside a bounded map ("…はマップの外です…" without a name).
std::string cellOutsideText(std::string_view mapName, const MapShape& shape, int x, int y);
// What a refused map change to a cell outside a bounded map says:
// "マップ「Dungeon2」に入れません。\nマス(40,40)はマップの外です（幅16、高さ12）。"
std::string cellRefusedText(std::string_view mapName, const MapShape& shape, int x, int y);

// A vehicle parked by a map change (the cells a teleport destination gives
// the vehicles), its cell brought onto the vehicle's own map.
struct ParkedVehicle {
  int vehicle = 0;
  int x = 0;
  int y = 0;
};

// A vehicle's parked cell on its own map: wrapped round a looping map;
// false with what is wrong in problem for a cell outside a bounded map. A
// vehicle whose map cannot be read (it is never drawn nor found there)
// keeps its cell.
bool placeVehicleOnMap(std::string_view vehicleName, std::string_view mapName, int& x, int& y,
                       std::string& problem);

// A map change that has been checked: the map, the cell on it, and the
// vehicles it parks (with their cells checked on their maps).
struct MapDestination {
  std::string mapName;
  int x = 0;
  int y = 0;
  std::vector<ParkedVehicle> vehicles;
};
