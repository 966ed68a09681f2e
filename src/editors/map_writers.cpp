#include "editors/map_writers.h"

#include <initializer_list>
#include <string_view>
#include <vector>

#include "editors/editer_common.h"
#include "editors/map_status_editer.h"
#include "field/field_map.h"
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
      setFault(fault, field + "「" + text + "」");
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

bool saveMap(const FieldMap& map) {
  const std::pair<Grid, const char*> files[] = {
      {Grid::Tiles, "MapData.txt"}, {Grid::Mask, "MapMask.txt"}, {Grid::Encount, "MonsterMap.txt"}};
  bool all = true;
  for (const auto& [grid, file] : files) {
    std::string fault;
    const std::optional<std::string> text = gridText(map, grid, &fault);
    all = writeBuilt(mapFolder(map) + file, text, fault) && all;
  }
  return all;
}

bool saveMapObjectData(const FieldMap& map) {
  std::string fault;
  const std::optional<std::string> text = kindsText(map, &fault);
  return writeBuilt(kindsPath(map), text, fault);
}

bool saveEvents(const FieldMap& map) {
  std::string fault;
  const std::optional<std::string> text = objectsText(map, &fault);
  return writeBuilt(objectsPath(map), text, fault);
}

bool saveMapParam(const FieldMap& map) {
  std::string fault;
  const std::optional<std::string> text = mapParamText(map, &fault);
  return writeBuilt(mapFolder(map) + "MapParam.csv", text, fault);
}

SaveResult saveAll(const FieldMap& map) {
  if (kit::ui::messageBox(kit::ui::Handle{}, "へんしゅうの　けっかを　\nほぞんしますか？",
                          "かくにん", kit::ui::box::YesNo) != kit::ui::answer::Yes)
    return SaveResult::Declined;
  if (map.getFolder().empty()) {
    errorBox("マップが読み込まれていないので、保存できません。");
    return SaveResult::Failed;
  }
  // The name becomes a folder of the paths: one plain component only.
  if (!FieldMap::isValidMapName(map.getMapName())) {
    errorBox("マップの名前「" + map.getMapName() + "」のフォルダには保存できません。");
    return SaveResult::Failed;
  }
  bool all = saveMap(map);
  all = saveMapObjectData(map) && all;
  all = saveEvents(map) && all;
  all = saveMapParam(map) && all;
  return all ? SaveResult::Saved : SaveResult::Failed;
}

bool openMapStatus(kit::ui::Instance instance, FieldMap& map) {
  MapStatusEditer editer(instance, &map);
  editer.doModal();
  return editer.isApplied();
}

}  // namespace map_writers
