#include "editors/map_writers.h"

#include <initializer_list>
#include <string_view>
#include <vector>

#include "editors/editer_common.h"
#include "editors/map_status_editer.h"
#include "field/field_map.h"
#include "kit/file_batch.h"
#include "kit/files.h"
#include "kit/system.h"
#include "kit/ui/message_box.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"
#include "shell/version_tag.h"

namespace map_writers {
namespace {

using editer::kMarker;

constexpr char kKindHeader[] = "名前,画像,幅,高,Per,当,種,属,乗,話,調,具,";
constexpr char kSharedKindPath[] = "GameData/MAP/MOD.csv";
constexpr char kPlainObjectFile[] = "MapObjectMap.txt";

void setFault(std::string* fault, const std::string& what) {
  if (fault) *fault = what;
}

// Numbers, each followed by a comma.
std::string cells(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += intToStr(v) + ",";
  return out;
}

std::string flag(bool on) { return on ? "1," : "0,"; }

// The one byte a grid value is written as: '0' + value. Values whose byte
// the reader would skip or lose (a line end) or that need more than a byte
// cannot be written.
std::optional<char> gridByte(int value) {
  const int code = '0' + value;
  if (code < 0 || code > 255 || code == '\n' || code == '\r') return std::nullopt;
  return static_cast<char>(code);
}

int gridValue(const FieldMap& map, Grid grid, int x, int y) {
  switch (grid) {
    case Grid::Tiles:
      return map.getCell(x, y).getId();
    case Grid::Mask:
      // The mask layer's values as read, whatever its flag says, so that
      // switching the layer off and saving loses none of them.
      return map.getMaskValue(x, y);
    case Grid::Encount:
      return map.getEncountIndex(x, y);
  }
  return 0;
}

// The index of the object's kind in the map's table, -1 when it has none there.
int kindIndex(const FieldMap& map, const MapObject& o) {
  for (int i = 0; i < map.getKindCount(); ++i)
    if (map.getKind(i) == o.getMOD()) return i;
  return -1;
}

// The event text as the object file holds it: its lines, each with a line
// end, the last one "EOF" (added when missing). Nothing when a line "EOF"
// stands before the end: the reader would take the lines after it for the
// next objects.
std::optional<std::string> eventLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == "EOF") return std::nullopt;
  std::string out;
  for (std::string_view line : lines) {
    out += line;
    out += '\n';
  }
  if (lines.empty() || lines.back() != "EOF") out += "EOF\n";
  return out;
}

// Writes a file built by one of the text builders; the box names the file.
bool writeBuilt(const std::string& path, const std::optional<std::string>& text,
                const std::string& fault) {
  if (!text) {
    errorBox(path +
             "\nは書き込みませんでした（前のファイルのままです）。\n書き込めない値: " + fault);
    return false;
  }
  return editer::writeEditedFile(path, *text);
}

}  // namespace

std::optional<std::string> gridText(const FieldMap& map, Grid grid, std::string* fault) {
  std::string out;
  out.reserve(static_cast<size_t>((map.getWidth() + 1) * map.getHeight()));
  for (int y = 0; y < map.getHeight(); ++y) {
    for (int x = 0; x < map.getWidth(); ++x) {
      const int value = gridValue(map, grid, x, y);
      const std::optional<char> byte = gridByte(value);
      if (!byte) {
        setFault(fault, formatStr("(%d,%d)の値%d", x, y, value));
        return std::nullopt;
      }
      out += *byte;
    }
    out += '\n';
  }
  return out;
}

std::optional<std::string> kindsText(const FieldMap& map, std::string* fault) {
  std::string out = getVersionTag() + "," + kMarker;
  out += intToStr(map.getKindCount()) + "," + kMarker;
  out += std::string(kKindHeader) + kMarker;
  for (int i = 0; i < map.getKindCount(); ++i) {
    const MapObjectData& k = *map.getKind(i);
    for (const std::string& text : {k.getName(), k.getImageName()}) {
      if (!editer::isCellText(text)) {
        setFault(fault, formatStr("種類%dの名前「", i) + text + "」");
        return std::nullopt;
      }
    }
    const StartMethod& s = k.getStartMethod();
    out += k.getName() + "," + k.getImageName() + ",";
    out += cells({k.getWidth(), k.getHeight(), k.getEnterMask(), k.getHitMask(), k.getType(),
                  k.getAttr(), s.getRide(), s.getTalk(), s.getSearch(), s.getItem()});
    out += kMarker;
  }
  return out;
}

std::optional<std::string> objectsText(const FieldMap& map, std::string* fault) {
  std::string out = getVersionTag() + "," + kMarker;
  out += intToStr(map.getMapObjectCount()) + "," + kMarker;
  for (int i = 0; i < map.getMapObjectCount(); ++i) {
    const MapObject& o = *map.getMapObject(i);
    // An empty slot keeps its place, so the ids of the objects after it stay.
    if (o.getId() == -1 || !o.getMOD()) {
      out += "-1\n";
      continue;
    }
    const int kind = kindIndex(map, o);
    if (kind < 0) {
      setFault(fault, formatStr("配置%dの種類が種類の表にありません", i));
      return std::nullopt;
    }
    const std::optional<std::string> event = eventLines(o.getEvent());
    if (!event) {
      setFault(fault, formatStr("配置%dのイベントの途中に「EOF」だけの行があります", i));
      return std::nullopt;
    }
    const StartMethod& s = o.getStartMethod();
    out +=
        cells({kind, o.getInitX(), o.getInitY(), o.getInitDir(), s.getRide(), s.getTalk(),
               s.getSearch(), s.getItem(), o.getAttr(), o.getAppearFlag(), o.isAppearOn() ? 1 : 0,
               o.getDisappearFlag(), o.isDisappearOn() ? 1 : 0, o.getDayNight()});
    out += kMarker;
    out += *event;
  }
  return out;
}

std::optional<std::string> mapParamText(const FieldMap& map, std::string* fault) {
  const LocatePoint& exit = map.getExitPoint();
  std::vector<std::pair<std::string, std::string>> names = {{"フロア名", map.getFloorName()},
                                                            {"BGM", map.getBGM()},
                                                            {"出口のマップ名", exit.getMapName()}};
  for (int i = 0; i < FieldMap::kMaskImages; ++i)
    names.emplace_back(formatStr("マスク%d", i), map.getMaskName(i));
  for (const auto& [field, text] : names) {
    if (!editer::isCellText(text)) {
      setFault(fault, field + "「" + quoteForBox(text) + "」");
      return std::nullopt;
    }
  }
  std::string out = cells({map.getID(), map.getWidth(), map.getHeight()}) + ",,NULL列," + kMarker;
  for (bool on : {map.isEncount(), map.canTeleport(), map.canEscape()}) out += flag(on) + kMarker;
  out += intToStr(map.getOutsideKind()) + "," + exit.getMapName() + "," +
         cells({exit.getX(), exit.getY(), map.getExitType()}) + kMarker;
  out += flag(map.isMaskUsed());
  for (int i = 0; i < FieldMap::kMaskImages; ++i) out += map.getMaskName(i) + ",";
  out += kMarker;
  out += flag(map.isSpellSealed()) + kMarker;
  out += cells({map.getCarriageLevel()}) + kMarker;
  out += cells({map.getVehicleFlag()}) + kMarker;
  out += map.getFloorName() + "," + kMarker;
  out += flag(map.isCoordShown()) + kMarker;
  out += cells({map.isTimeFlow() ? 1 : 0, map.getFixedTime()}) + kMarker;
  out += cells({map.hasDayEvent() ? 1 : 0, map.hasNightEvent() ? 1 : 0}) + kMarker;
  out += map.getBGM() + "," + kMarker;
  for (int i = 0; i < map.getForbiddenCount(); ++i) out += intToStr(map.getForbidden(i)) + ",";
  out += "-1";
  return out;
}

std::string mapFolder(const FieldMap& map) {
  return std::string(FieldMap::kMapFolder) + map.getMapName() + "/";
}

std::string kindsPath(const FieldMap& map) {
  return map.hasOwnKinds() ? mapFolder(map) + "MetaMapObject.csv" : std::string(kSharedKindPath);
}

std::string objectsPath(const FieldMap& map) {
  const std::string& file = map.getObjectFileName();
  return mapFolder(map) + (file.empty() ? std::string(kPlainObjectFile) : file);
}

namespace {

// One file of a save: where it goes and what it gets (nothing when the map
// holds a value the file cannot carry; fault then says which).
struct Planned {
  std::string path;
  std::optional<std::string> text;
  std::string fault;
};

std::vector<Planned> gridFiles(const FieldMap& map) {
  const std::pair<Grid, const char*> files[] = {
      {Grid::Tiles, "MapData.txt"}, {Grid::Mask, "MapMask.txt"}, {Grid::Encount, "MonsterMap.txt"}};
  std::vector<Planned> out;
  for (const auto& [grid, file] : files) {
    Planned p{mapFolder(map) + file, std::nullopt, ""};
    p.text = gridText(map, grid, &p.fault);
    out.push_back(std::move(p));
  }
  return out;
}

Planned kindsFile(const FieldMap& map) {
  Planned p{kindsPath(map), std::nullopt, ""};
  p.text = kindsText(map, &p.fault);
  return p;
}

Planned objectsFile(const FieldMap& map) {
  Planned p{objectsPath(map), std::nullopt, ""};
  p.text = objectsText(map, &p.fault);
  return p;
}

Planned mapParamFile(const FieldMap& map) {
  Planned p{mapFolder(map) + "MapParam.csv", std::nullopt, ""};
  p.text = mapParamText(map, &p.fault);
  return p;
}

// Writes the files as one set: every file goes to its temporary name first,
// and only when all of them are on disk are they renamed over the old ones,
// so that a kill leaves the folder as it was, or mixes the two saves only
// across the few renames. A file its values cannot go into is skipped with a
// box (the others are written). When any file cannot be written (a full
// disk), none is: each failure has its box, and the box after them says the
// whole save was dropped. True when every file was written.
bool writeSet(const std::vector<Planned>& files) {
  kit::FileBatch batch;
  bool all = true;
  bool failed = false;
  for (const Planned& p : files) {
    if (!p.text) {
      writeBuilt(p.path, p.text, p.fault);  // shows the box only
      all = false;
      continue;
    }
    const size_t slash = p.path.rfind('/');
    const std::string folder = p.path.substr(0, slash);
    if (!kit::directoryExists(folder)) kit::makeDirectory(folder);
    if (!batch.stage(p.path, *p.text)) {
      errorBox(p.path + "に書き込めませんでした。");
      failed = true;
    }
  }
  if (failed) {
    if (!batch.empty())
      errorBox("ほかのファイルも書き込みませんでした（どれも前のままです）。");
    batch.discard();
    return false;
  }
  if (!batch.commit()) {
    errorBox("置き換えられなかったファイルがあります（そのファイルは前のままです）。");
    return false;
  }
  return all;
}

}  // namespace

bool saveMap(const FieldMap& map) { return writeSet(gridFiles(map)); }

bool saveMapObjectData(const FieldMap& map) { return writeSet({kindsFile(map)}); }

bool saveEvents(const FieldMap& map) { return writeSet({objectsFile(map)}); }

bool saveMapParam(const FieldMap& map) { return writeSet({mapParamFile(map)}); }

SaveResult saveAll(const FieldMap& map) {
  if (kit::ui::messageBox(kit::ui::Handle{}, "へんしゅうの　けっかを　\nほぞんしますか？",
                          "かくにん", kit::ui::box::YesNo) != kit::ui::answer::Yes)
    return SaveResult::Declined;
  return writeAll(map) ? SaveResult::Saved : SaveResult::Failed;
}

bool writeAll(const FieldMap& map) {
  if (map.getFolder().empty()) {
    errorBox("マップが読み込まれていないので、保存できません。");
    return false;
  }
  // The name becomes a folder of the paths: one plain component only.
  if (!FieldMap::isValidMapName(map.getMapName())) {
    errorBox("マップの名前「" + map.getMapName() + "」のフォルダには保存できません。");
    return false;
  }
  std::vector<Planned> files = gridFiles(map);
  files.push_back(kindsFile(map));
  files.push_back(objectsFile(map));
  files.push_back(mapParamFile(map));
  return writeSet(files);
}

bool openMapStatus(kit::ui::Instance instance, FieldMap& map) {
  MapStatusEditer editer(instance, &map);
  editer.doModal();
  return editer.isApplied();
}

}  // namespace map_writers
