// The map editor's save-all and the writers behind it: the edited map goes
// back into its folder "GameData/MAP/<name>/" as MapData.txt, MapMask.txt,
// MonsterMap.txt, the object kinds (the map's own MetaMapObject.csv, or the
// shared MOD.csv when the kinds came from there), the placed objects with
// their event texts, and MapParam.csv, in the forms the map loader reads.
// Each file is built whole in memory; the files of one save are written as a
// set: every file to its temporary name first (flushed to disk), then all are
// renamed over the old ones. A file that cannot be written (a full disk)
// drops the whole save with its box; a map value its file cannot carry skips
// that file with a box. Old files stay whole either way. Nothing is ever
// written outside GameData.
//
// Also the map status window, the menu bar's second entry.
//
// Entry points for the map editor's menu bar:
//   saveAll(map)               item 0: asks, then writes every file
//   openMapStatus(inst, map)   item 1: the map status window, modal
#pragma once

#include <optional>
#include <string>

#include "kit/ui/ui_types.h"

class FieldMap;

namespace map_writers {

// The three grids of a map folder.
enum class Grid { Tiles, Mask, Encount };

// The text each file gets, or nothing when the map holds a value that file
// cannot carry (a grid value whose character would be a line end, a name
// with a comma or a blank, an object whose kind is not in the map's table, an
// event text with a line "EOF" before its end); *fault then says which.
std::optional<std::string> gridText(const FieldMap& map, Grid grid, std::string* fault);
std::optional<std::string> kindsText(const FieldMap& map, std::string* fault);
std::optional<std::string> objectsText(const FieldMap& map, std::string* fault);
std::optional<std::string> mapParamText(const FieldMap& map, std::string* fault);

// "GameData/MAP/<name>/" and the paths the writers write.
std::string mapFolder(const FieldMap& map);
// The map's own MetaMapObject.csv, or the shared "GameData/MAP/MOD.csv" when
// its kinds came from that file.
std::string kindsPath(const FieldMap& map);
// The placed-object file the objects were loaded for (whatever the time of
// day is now), MapObjectMap.txt for a map whose objects were never loaded.
std::string objectsPath(const FieldMap& map);

// The writers; each returns whether its files were written (a failure has
// shown its box). The map is not changed.
bool saveMap(const FieldMap& map);  // MapData.txt, MapMask.txt, MonsterMap.txt
bool saveMapObjectData(const FieldMap& map);
bool saveEvents(const FieldMap& map);
bool saveMapParam(const FieldMap& map);

enum class SaveResult { Declined, Saved, Failed };
// Asks "へんしゅうの　けっかを　\nほぞんしますか？" ("かくにん", Yes/No). No: nothing is
// written. Yes: the grids, the kinds, the objects and MapParam.csv, as one
// set (see above). A map that is not loaded, or
// whose name is not a single safe folder name, is refused with a box.
SaveResult saveAll(const FieldMap& map);
// The same without the question: true when every file was written.
bool writeAll(const FieldMap& map);

// Runs the map status window on the map; true when OK applied its values.
bool openMapStatus(kit::ui::Instance instance, FieldMap& map);

}  // namespace map_writers
