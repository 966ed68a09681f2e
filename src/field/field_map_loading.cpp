// Loading a map folder: the step script, MapParam.csv with the mask images,
// MetaData.csv with the tile images, and the three grid files.
#include <algorithm>
#include <optional>
#include <vector>

#include "data/data_names.h"
#include "data/player_party.h"
#include "data/table_check.h"
#include "field/field_map.h"
#include "kit/files.h"
#include "kit/graphics.h"
#include "shell/data_file.h"
#include "shell/data_warnings.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"
#include "shell/text_string.h"

namespace {

// Cells of a tile kind's row of MetaData.csv: image, entry bits, the day and
// night encounter rates, the floor damage, two spare values and the colour.
constexpr int kTileKindCells = 10;

// The lines of a grid file, without the empty lines at its end.
std::vector<std::string_view> gridLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Calls f(x, y, value) for every cell of a width x height grid file: each
// character is one cell's value, its code minus '0', and a cell the file
// does not reach gets 0. When the file holds width x height characters, or is
// one line, they are taken in row order whatever its line ends (a grid
// written as one line reads the same). Otherwise its lines are its rows: a
// short row read on into the next line would put every row after it out of
// place, so a short row ends with 0, a long one is cut, and rows past the
// height are not read; the box names the file and the first row that differs.
template <class F>
void forEachGridValue(std::string_view text, std::string_view path, int width, int height, F f) {
  const std::vector<std::string_view> lines = gridLines(text);
  size_t cells = 0;
  for (std::string_view line : lines) cells += line.size();
  const size_t wanted = static_cast<size_t>(width) * static_cast<size_t>(height);
  const auto value = [](char c) { return static_cast<unsigned char>(c) - '0'; };
  std::string problem;
  if (cells == wanted || lines.size() <= 1) {
    size_t at = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        while (at < text.size() && text[at] == '\n') ++at;
        f(x, y, at < text.size() ? value(text[at++]) : 0);
      }
    }
    if (cells < wanted) {
      problem = formatStr("この表には%d文字しかありません。足りないマスは0として読みます。",
                          static_cast<int>(cells));
    } else if (cells > wanted) {
      problem = formatStr("この表には%d文字あります。%d文字より後ろは読みません。",
                          static_cast<int>(cells), static_cast<int>(wanted));
    }
  } else {
    int otherWidth = 0;
    int firstOther = 0;
    for (int y = 0; y < height; ++y) {
      const std::string_view line =
          static_cast<size_t>(y) < lines.size() ? lines[static_cast<size_t>(y)] : std::string_view{};
      if (static_cast<size_t>(y) < lines.size() && line.size() != static_cast<size_t>(width) &&
          otherWidth++ == 0)
        firstOther = y;
      for (int x = 0; x < width; ++x)
        f(x, y, static_cast<size_t>(x) < line.size() ? value(line[static_cast<size_t>(x)]) : 0);
    }
    if (otherWidth > 0) {
      problem += formatStr("%d行目が%d文字です。", firstOther + 1,
                           static_cast<int>(lines[static_cast<size_t>(firstOther)].size()));
      if (otherWidth > 1) problem += formatStr("ほかに%d行も幅と違います。", otherWidth - 1);
    }
    if (lines.size() != static_cast<size_t>(height))
      problem += formatStr("この表は%d行です。", static_cast<int>(lines.size()));
    problem += "各行をマップの1行として読みます（足りないマスは0、幅や高さより後ろは読みません）。";
  }
  if (problem.empty()) return;
  warnAboutFile(path, text, "grid",
                std::string(path) +
                    formatStr("\nMapParam.csvではマップの大きさが幅%d、高さ%dですが、", width,
                              height) +
                    problem);
}

// Checks a name from a map file that becomes a file name; an unusable one is
// reported in an error box naming the file and the name (once: the map is
// read again at each entry).
bool checkFileName(std::string_view name, std::string_view path, size_t maxBytes) {
  if (isSafeFileName(name, maxBytes)) return true;
  warnAboutFile(path, name, "file name",
                std::string(path) + "\nに使えないファイル名があります: " + quoteForBox(name));
  return false;
}

}  // namespace

void FieldMap::setMapData(std::string_view name, int time) {
  if (!isValidMapName(name)) fatalError("マップの名前が正しくありません: " + std::string(name));
  mapName_ = std::string(name);
  folder_ = std::string(kMapFolder) + mapName_ + "/";

  loadMapEvent();

  const std::string paramPath = folder_ + "MapParam.csv";
  std::string text;
  if (!readDataFile(paramPath, text)) fatalError(paramPath + "\nが開けませんでした。");
  parseMapParam(text, paramPath);

  loadMetaData();
  if (outsideKind_ >= tileKindCount_)
    fatalError(paramPath + formatStr("\nの外側のタイル%dがMetaData.csvにありません", outsideKind_));
  loadMapObjectData();
  readTileGrid();
  loadMapObject(time);
  readEncountGrid();
  readMaskGrid();
  ++loads_;
}

void FieldMap::loadMapEvent() {
  mapEvent_.clear();
  std::string text;
  if (!readDataFile(folder_ + "MapEvent.txt", text)) {
    mapEvent_ = "EOF";
    return;
  }
  String file(text);
  while (!file.isEnd()) {
    const std::string& line = file.getLine();
    if (line.empty()) break;
    mapEvent_ += line;
    mapEvent_ += '\n';
  }
}

void FieldMap::parseMapParam(std::string_view text, std::string_view path) {
  String file(text);
  {
    String line(file.getLine());
    id_ = line.getInt();
    width_ = line.getInt();
    height_ = line.getInt();
  }
  if (width_ < 1 || width_ > kGridSize || height_ < 1 || height_ > kGridSize)
    fatalError(std::string(path) +
               formatStr("\nのマップの大きさ（幅%d、高さ%d）は1から256までにしてください", width_,
                         height_));
  encount_ = String(file.getLine()).getInt() != 0;
  teleport_ = String(file.getLine()).getInt() != 0;
  escape_ = String(file.getLine()).getInt() != 0;
  {
    String line(file.getLine());
    outsideKind_ = line.getInt();
    exitPoint_.setMapName(line.getToken());
    exitPoint_.setX(line.getInt());
    exitPoint_.setY(line.getInt());
    exitType_ = line.getInt();
  }
  {
    // The five names are kept whatever the flag says, so that a save writes
    // them back; the images are loaded only for a map with a mask layer.
    String line(file.getLine());
    maskUsed_ = line.getInt() != 0;
    for (std::string& name : maskNames_) name = line.getToken();
    loadMaskImages();
  }
  spellSealed_ = String(file.getLine()).getInt() != 0;
  carriageLevel_ = String(file.getLine()).getInt();
  vehicleFlag_ = String(file.getLine()).getInt();
  floorName_ = String(file.getLine()).getToken();
  coordShown_ = String(file.getLine()).getInt() != 0;
  {
    String line(file.getLine());
    timeFlow_ = line.getBool();
    fixedTime_ = line.getInt();
  }
  {
    String line(file.getLine());
    dayEvent_ = line.getBool();
    nightEvent_ = line.getBool();
  }
  bgm_ = String(file.getLine()).getToken();
  if (!bgm_.empty() && !checkFileName(bgm_, path, kNameMax)) bgm_.clear();
  // A piece that is not there plays nothing of its own: the map has the
  // default field piece. The name is kept, for a save to write back.
  if (!bgm_.empty() && !kit::fileExists(std::string(PlayerParty::kBgmFolder) + bgm_)) {
    warnAboutFile(path, text, "music",
                  std::string(path) + "\n14行目の曲「" + quoteForBox(bgm_) + "」が" +
                      PlayerParty::kBgmFolder + "にありません。このマップではフィールドの曲を流します。");
  }

  // The forbidden numbers run to a field "-1"; the end of the text also ends them.
  forbidden_.clear();
  for (;;) {
    if (file.isEnd()) {
      errorBox(std::string(path) + "\nの15行目が-1で終わっていません");
      break;
    }
    const std::string& field = file.getToken();
    if (field == "-1") break;
    if (field.empty() && file.isEnd()) continue;  // the box above, next round
    forbidden_.push_back(strToInt(field));
  }
}

void FieldMap::deleteMaskImage(size_t i) {
  std::array<int, kDayParts>& parts = maskGraphs_[i];
  for (size_t p = 0; p < parts.size(); ++p) {
    const int handle = parts[p];
    if (handle == -1) continue;
    // One handle may stand in several parts: delete it once.
    for (int& other : parts)
      if (other == handle) other = -1;
    kit::deleteGraph(handle);
  }
}

void FieldMap::loadMaskImages() {
  constexpr int kTile = 16;
  for (size_t i = 0; i < maskGraphs_.size(); ++i) {
    deleteMaskImage(i);
    const std::string& name = maskNames_[i];
    if (!maskUsed_ || name.empty()) continue;
    const std::string path = std::string(kMaskFolder) + name;
    if (!checkFileName(name, path, kNameMax)) continue;
    const int whole = kit::loadGraph(path);
    std::array<int, kDayParts>& parts = maskGraphs_[i];
    parts.fill(whole);
    // A sheet of the parts of the day, laid out as a tile kind's.
    int w = 0;
    int h = 0;
    if (whole == -1 || !kit::getGraphSize(whole, w, h) || w != 2 * kTile) continue;
    const int count = h == 4 * kTile ? kDayParts : (h == kTile ? 2 : 0);
    int tiles[kDayParts];
    if (count == 0 || kit::loadDivGraph(path, count, 2, count / 2 + count % 2, kTile, kTile, tiles) != 0)
      continue;
    kit::deleteGraph(whole);
    for (int p = 0; p < kDayParts; ++p)
      parts[static_cast<size_t>(p)] = count == kDayParts ? tiles[p] : tiles[p < 4 ? 0 : 1];
  }
}

void FieldMap::loadMetaData() {
  const std::string path = folder_ + "MetaData.csv";
  std::string text;
  if (!readDataFile(path, text)) fatalError(path + "\nが見つかりませんでした。");
  parseMetaData(text, path);
}

void FieldMap::parseMetaData(std::string_view text, std::string_view path) {
  for (Cell& c : cells_) c.reset();
  tileKindCount_ = 0;
  String file(text);
  int count = strToInt(file.getLine());
  if (count > kTileKinds)
    fatalError(std::string(path) +
               formatStr("\nのタイルの種類は%d個までです（%d個あります）", kTileKinds, count));
  if (count < 0) count = 0;
  for (int i = 0; i < count; ++i) {
    String row(file.getLine());
    Cell& cell = cells_[static_cast<size_t>(i)];
    cell.setId(i);
    const std::string name = row.getToken();
    const std::string image = std::string(Cell::kTileImageFolder) + name;
    if (!isSafeFileName(name, MetaMapObject::kImageNameMax)) {
      errorBox(image + "は読み込めませんでした");
      fatalError(image + "\nタイルデータの取得に失敗しました");
    }
    if (cell.loadImage(image) == -1) fatalError(image + "\nタイルデータの取得に失敗しました");
    cell.setEnterMask(row.getInt());
    cell.setDayRate(row.getInt());
    cell.setNightRate(row.getInt());
    cell.setFloorDamage(row.getInt());
    cell.setSpare1(row.getInt());
    cell.setSpare2(row.getInt());
    const int red = row.getInt();
    const int green = row.getInt();
    const int blue = row.getInt();
    cell.setColor(red, green, blue);
  }
  tileKindCount_ = count;
  checkTable(text, {.path = path,
                    .firstRowLine = 2,
                    .rows = count,
                    .end = TableEnd::Count,
                    .countName = "1行目のタイルの種類数",
                    .cells = kTileKindCells,
                    .textCells = cellBits({0}),  // the picture
                    .separators = Separators::CommaAndBlank});
}

void FieldMap::readTileGrid() {
  const std::string path = folder_ + "MapData.txt";
  std::string text;
  if (!readDataFile(path, text))
    fatalError("FieldMap::setMapData \nMapData.txtが開けませんでした\n" + path);
  forEachGridValue(text, path, width_, height_, [&](int x, int y, int value) {
    if (value < 0 || value >= tileKindCount_)
      fatalError(path + formatStr("\nの(%d,%d)のタイル%dはMetaData.csvにありません", x, y, value));
    tiles_[static_cast<size_t>(x)][static_cast<size_t>(y)] = static_cast<uint8_t>(value);
  });
}

void FieldMap::readEncountGrid() {
  // The areas are read whatever the encounter flag says (as the mask layer's
  // values are), so that a map saved with encounters off keeps them for the
  // day they are switched on again. Only a map with encounters on needs the file.
  const std::string path = folder_ + "MonsterMap.txt";
  std::string text;
  if (!readDataFile(path, text)) {
    if (encount_) {
      fatalError("モンスターマップの読み込みに失敗しました。\n" + path + "\n" + folder_ +
                 "MapParam.csv 2行目: モンスターが出るマップには、この表がいります");
    }
    for (int x = 0; x < width_; ++x)
      for (int y = 0; y < height_; ++y)
        encountGrid_[static_cast<size_t>(x)][static_cast<size_t>(y)] = 0;
    return;
  }
  // A cell naming a pattern the patterns file lacks brings pattern 0's
  // monsters, and none when the file has no pattern (or is not there):
  // named once, with the first such cell, on a map that has encounters.
  const int patterns = getEncountPatternCount();
  int unknown = 0;
  std::string first;
  forEachGridValue(text, path, width_, height_, [&](int x, int y, int value) {
    encountGrid_[static_cast<size_t>(x)][static_cast<size_t>(y)] = value;
    if ((value >= 0 && value < patterns) || unknown++ > 0) return;
    first = formatStr("\nの(%d,%d)の出現パターン%dは", x, y, value) + kEncountPatternPath +
            "にありません" + describeEncountPatterns(patterns) + "。";
  });
  if (!encount_ || unknown == 0) return;
  std::string box = path + first;
  if (unknown > 1) box += formatStr("ほかに%dマスもあります。", unknown - 1);
  box += patterns > 0 ? "そのマスでは出現パターン0のモンスターが出ます。"
                      : "そのマスではモンスターが出ません。";
  warnAboutFile(path, text, "encounter patterns", box);
}

void FieldMap::readMaskGrid() {
  const std::string path = folder_ + "MapMask.txt";
  std::string text;
  if (!readDataFile(path, text)) {
    if (maskUsed_) {
      fatalError("FieldMap::setMapData \nMapMask.txtが開けませんでした\n" + path + "\n" + folder_ +
                 "MapParam.csv 6行目: マスクを使うマップには、この表がいります");
    }
    for (int x = 0; x < width_; ++x)
      for (int y = 0; y < height_; ++y)
        maskGrid_[static_cast<size_t>(x)][static_cast<size_t>(y)] = 0;
    return;
  }
  forEachGridValue(text, path, width_, height_, [&](int x, int y, int value) {
    maskGrid_[static_cast<size_t>(x)][static_cast<size_t>(y)] = static_cast<uint8_t>(value);
  });
}
