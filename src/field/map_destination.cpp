/*
 * Checks a map change's destination without loading the target map. readMapShape checks the name,
 * the required files and MapParam.csv, and gives the map's id, size and whether it loops. liesOn
 * and placeOnMap test or wrap a cell against that shape, and the text helpers word the refusal for
 * a cell that does not fit. A living PlannedMapShape sets a file-wide override that readMapShape
 * consults first, matched by isSameMap.
 */
#include "field/map_destination.h"

#include <optional>

#include "data/data_names.h"
#include "field/field_map.h"
#include "kit/files.h"
#include "shell/clamped_math.h"
#include "shell/data_file.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"
#include "shell/text_string.h"

namespace {

// The shape a PlannedMapShape gives its map, while it lives.
struct Planned {
  std::string mapName;
  MapShape shape;
};
// Empty unless a PlannedMapShape lives; a second one replaces the first, and either destructor
// clears it.
std::optional<Planned> planned;

std::string mapFolderPath(std::string_view mapName) {
  return std::string(FieldMap::kMapFolder) + std::string(mapName);
}

}  // namespace

PlannedMapShape::PlannedMapShape(std::string_view mapName, const MapShape& shape) {
  planned = Planned{std::string(mapName), shape};
}

PlannedMapShape::~PlannedMapShape() { planned.reset(); }

MapShape shapeOf(const FieldMap& map) {
  MapShape s;
  s.id = map.getID();
  s.width = map.getWidth();
  s.height = map.getHeight();
  s.loop = map.isLoopMap();
  return s;
}

bool isSameMap(std::string_view a, std::string_view b) {
  if (a == b) return true;
  // An empty name matches only another empty one, which is caught above; otherwise both must
  // resolve to existing folders with the same host path.
  if (a.empty() || b.empty()) return false;
  std::string hostA, hostB;
  return kit::resolvePath(mapFolderPath(a), kit::PathUse::Existing, hostA) &&
         kit::resolvePath(mapFolderPath(b), kit::PathUse::Existing, hostB) && hostA == hostB;
}

std::string readMapShape(std::string_view mapName, MapShape& shape) {
  const std::string name(mapName);
  if (!FieldMap::isValidMapName(name)) return "マップの名前が正しくありません: " + quoteForBox(name);
  // Checked before any file, so a planned map's shape is given without reading anything.
  if (planned && isSameMap(name, planned->mapName)) {
    shape = planned->shape;
    return std::string();
  }
  const std::string refused = "マップ「" + name + "」に入れません。\n";
  if (const std::string missing = missingMapFile(name); !missing.empty())
    return refused + missing + "がありません。";
  const std::string path = std::string(FieldMap::kMapFolder) + name + "/MapParam.csv";
  std::string text;
  if (!readDataFile(path, text)) return refused + path + "が読めません。";
  // Line 1: id, width, height; lines 2 to 4: flags; line 5: the outside kind first.
  String file(text);
  MapShape read;
  {
    String line(file.getLine());
    read.id = line.getInt();
    read.width = line.getInt();
    read.height = line.getInt();
  }
  for (int skipped = 2; skipped < FieldMap::kExitParamLine; ++skipped) file.getLine();
  read.loop = String(file.getLine()).getInt() < 0;
  if (read.width < 1 || read.width > FieldMap::kGridSize || read.height < 1 ||
      read.height > FieldMap::kGridSize) {
    return refused + path +
           formatStr("\nのマップの大きさ（幅%d、高さ%d）は1から256までにしてください", read.width,
                     read.height);
  }
  // shape is written only here and for a planned map; every refusal leaves it as it was.
  shape = read;
  return std::string();
}

bool liesOn(const MapShape& shape, int x, int y) {
  return x >= 0 && y >= 0 && x < shape.width && y < shape.height;
}

bool placeOnMap(const MapShape& shape, int& x, int& y) {
  // A zero or negative size takes no cell and never reaches wrapInto.
  if (shape.width < 1 || shape.height < 1) return false;
  if (shape.loop) {
    // On a 16 x 12 looping map, (-1, 12) becomes (15, 0).
    x = wrapInto(x, shape.width);
    y = wrapInto(y, shape.height);
    return true;
  }
  return liesOn(shape, x, y);
}

std::string cellOutsideText(std::string_view mapName, const MapShape& shape, int x, int y) {
  const std::string map = mapName.empty() ? "マップ" : "マップ「" + std::string(mapName) + "」";
  return formatStr("マス(%d,%d)は", x, y) + map +
         formatStr("の外です（幅%d、高さ%d）", shape.width, shape.height);
}

std::string cellRefusedText(std::string_view mapName, const MapShape& shape, int x, int y) {
  return "マップ「" + std::string(mapName) + "」に入れません。\n" + cellOutsideText("", shape, x, y) +
         "。";
}

bool placeVehicleOnMap(std::string_view vehicleName, std::string_view mapName, int& x, int& y,
                       std::string& problem) {
  MapShape shape;
  // A map that cannot be read gives true with the cell untouched, and placeOnMap is skipped;
  // problem is set only for a cell outside a bounded map.
  if (!readMapShape(mapName, shape).empty() || placeOnMap(shape, x, y)) return true;
  problem = "乗り物「" + std::string(vehicleName) + "」の" + cellOutsideText(mapName, shape, x, y);
  return false;
}
