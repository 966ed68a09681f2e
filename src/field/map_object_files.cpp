#include "field/map_object_files.h"

#include <array>
#include <map>
#include <memory>
#include <optional>

#include "data/data_names.h"
#include "data/item_list.h"
#include "data/table_instance.h"
#include "data/player_party.h"
#include "data/table_check.h"
#include "field/event_script.h"
#include "field/event_script_triggers.h"
#include "field/field_map.h"
#include "field/map_destination.h"
#include "kit/files.h"
#include "shell/data_file.h"
#include "shell/data_warnings.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"
#include "shell/text_replace.h"
#include "shell/text_string.h"
#include "shell/version_tag.h"

namespace {

// The first field was read into a buffer of 40 bytes.
constexpr size_t kVersionFieldMax = 39;
// Cells of a kind's line: generations B and C (name, image, width, height,
// entry and collision bits, type, attribute word, four start values) and
// generation A (without the name up front, with the door key bits, four
// flags and the name at the end).
constexpr int kKindCellsBC = 12;
constexpr int kKindCellsA = 17;
// Cells of an object's line: generations B and C (kind, place, facing, four
// start values, attribute word, appear and vanish flags and switches, the
// day-and-night bits) and generation A (with the door key bits, the
// treasure word and five flags; its day-and-night cell may be the record end
// marker itself).
constexpr int kObjectCellsBC = 14;
constexpr int kObjectCellsA = 19;

// The start values of a file row, read as texts and converted with atoi.
StartMethod readStartValues(String& row, bool withDoorKey, int* doorKey) {
  StartMethod start;
  start.setRide(row.getToken());
  start.setTalk(row.getToken());
  start.setSearch(row.getToken());
  if (withDoorKey) *doorKey = row.getInt();
  start.setItem(row.getToken());
  return start;
}

// An object's event text: the lines up to the line "EOF", each with its line
// end, then "EOF". A text that ends first still gets its "EOF"; complete
// tells whether the file had it.
std::string readEventText(String& file, bool& complete) {
  std::string event;
  complete = false;
  while (!file.isEnd()) {
    const std::string& line = file.getLine();
    if (line == "EOF") {
      complete = true;
      break;
    }
    event += line;
    event += '\n';
  }
  event += "EOF";
  return event;
}

// One error box per file for a text that ends too early.
class EarlyEnd {
 public:
  explicit EarlyEnd(std::string_view path) : path_(path) {}
  void report(const std::string& what) {
    if (reported_) return;
    reported_ = true;
    errorBox(std::string(path_) + what);
  }

 private:
  std::string_view path_;
  bool reported_ = false;
};

std::string missingEntries(int count, int read) {
  return formatStr("\nには%d個あるはずですが、%d個しかありません", count, read);
}

}  // namespace

FileGeneration kindFileGeneration(std::string_view firstField) {
  if (isOlderVersion(firstField, "Ver.8.14.3.8")) return FileGeneration::A;
  if (isOlderVersion(firstField, "Ver.8.14.3.11")) return FileGeneration::B;
  return FileGeneration::C;
}

FileGeneration objectFileGeneration(std::string_view firstField) {
  if (isOlderVersion(firstField, ".8.14.3.3")) return FileGeneration::A;
  if (isOlderVersion(firstField, ".8.14.3.11")) return FileGeneration::B;
  return FileGeneration::C;
}

std::string readVersionField(std::string_view text, std::string_view path) {
  String file(text);
  std::string field = cutText(file.getToken(), kVersionFieldMax);
  std::array<int, 4> version{};
  if (findText(field, "KZRVer") != std::string_view::npos && !parseVersionTag(field, version))
    fatalError(std::string(path) + "\nの版数が読めません: " + field);
  return field;
}

int convertOldTreasureWord(int word) {
  const uint32_t w = static_cast<uint32_t>(word);
  const uint32_t oldKind = w & 7u;
  uint32_t index = (w >> 3) & 0x1FFu;
  const uint32_t content = (w >> 12) & 0x3FFFu;
  const uint32_t container = (w >> 28) & 7u;
  uint32_t kind = 2;
  if (oldKind == 1) {
    kind = 0;
  } else if (oldKind == 3) {
    kind = 1;
  } else {
    index = 0x1FFu;  // a text has no treasure index
  }
  return static_cast<int>(kind | ((index << 3) & 0xFF8u) | ((content << 12) & 0x1FF000u) |
                          ((container << 21) & 0x1E00000u));
}

// ---- object kinds -----------------------------------------------------------------

void FieldMap::loadMapObjectData() {
  // Joined plainly: a "%" in a map name must not be read as a directive.
  std::string path = folder_ + "MetaMapObject.csv";
  std::string text;
  // A file of the map's own that cannot be read (one far too large) must not
  // let the shared kinds stand in: a save would write them over it.
  ownKinds_ = kit::fileExists(path);
  if (ownKinds_ && !readDataFile(path, text)) fatalError(path + "\nが読み込めませんでした。");
  if (!ownKinds_) {
    path = kSharedKindPath;
    // Neither the map's own kinds nor the shared ones: both files are named.
    if (!readDataFile(path, text))
      fatalError("MOD.csvが開けませんでした。\n" + path + "\n" + folder_ +
                 "MetaMapObject.csvもありません");
  }
  parseMapObjectData(text, path);
}

void FieldMap::parseMapObjectData(std::string_view text, std::string_view path) {
  // Every slot starts empty, so no kind of an earlier map lingers.
  for (MapObjectData& kind : kinds_) kind.reset();
  kindCount_ = 0;
  switch (kindFileGeneration(readVersionField(text, path))) {
    case FileGeneration::A:
      parseKindsA(text, path);
      break;
    case FileGeneration::B:
      parseKindsBC(text, path, true);
      break;
    case FileGeneration::C:
      parseKindsBC(text, path, false);
      break;
  }
}

namespace {

int checkedKindCount(int count, std::string_view path) {
  if (count > FieldMap::kObjectKinds)
    fatalError(std::string(path) +
               formatStr("\nの種類は%d個までです（%d個あります）", FieldMap::kObjectKinds, count));
  return count < 0 ? 0 : count;
}

// Calls readKind (the kind's line, its index) for count lines of the file;
// returns how many there were.
template <class ReadKind>
int readKindLines(String& file, int count, std::string_view path, ReadKind readKind) {
  EarlyEnd early(path);
  for (int i = 0; i < count; ++i) {
    if (file.isEnd()) {
      early.report(missingEntries(count, i));
      return i;
    }
    String row(file.getLine());
    readKind(row, i);
  }
  return count;
}

// Kinds that name a picture that did not load (missing, not an image, or
// smaller than the kind's sheet: a person of one cell needs 32 x 64 pixels)
// would stand on the map unseen, blocking and starting events: one box, once
// for the file's content, names the first with its line and the size it
// needs. A name that is no plain file name had its own box.
void warnAboutKindPictures(const MapObjectData* kinds, int count, int firstLine,
                           std::string_view path, std::string_view text) {
  int unseen = 0;
  std::string first;
  for (int i = 0; i < count; ++i) {
    const MapObjectData& kind = kinds[i];
    const std::string& image = kind.getImageName();
    if (image.empty() || kind.getGraph(0) != -1 ||
        !isSafeFileName(image, MetaMapObject::kImageNameMax))
      continue;
    if (unseen++ > 0) continue;
    first = formatStr("%d行目：種類%d「", firstLine + i, i) + quoteForBox(kind.getName()) +
            "」の画像" + MetaMapObject::kObjectImageFolder + quoteForBox(image) +
            "がないか、画像でないか、幅" +
            std::to_string(16LL * kind.getColumns() * kind.getWidth()) + "・高さ" +
            std::to_string(16LL * kind.getRows() * kind.getHeight()) + "より小さいです。";
  }
  if (unseen == 0) return;
  if (unseen > 1) first += formatStr("ほかに%d個の種類の画像も使えません。", unseen - 1);
  warnAboutFile(path, text, "kind picture",
                std::string(path) + "\n" + first + "この種類の配置は見えないまま、そこにあります。");
}

}  // namespace

void FieldMap::parseKindsBC(std::string_view text, std::string_view path, bool convertTreasures) {
  String file(text);
  file.getLine();  // the version tag
  const int count = checkedKindCount(String(file.getLine()).getInt(), path);
  file.getLine();  // the header
  kindCount_ = readKindLines(file, count, path, [&](String& row, int i) {
    const std::string name = row.getToken();
    const std::string image = row.getToken();
    const int width = row.getInt();
    const int height = row.getInt();
    const int enter = row.getInt();
    const int hit = row.getInt();
    const int type = row.getInt();
    int attr = row.getInt();
    const StartMethod start = readStartValues(row, false, nullptr);
    if (convertTreasures && type == MapObjectData::kTreasure) attr = convertOldTreasureWord(attr);
    kinds_[static_cast<size_t>(i)].set(i, image, enter, width, height, type, attr, start, hit,
                                       name);
    // After the version tag, the count and the header.
    kinds_[static_cast<size_t>(i)].setSource(std::string(path) + " " + std::to_string(i + 4) +
                                             "行目");
  });
  checkTable(text, {.path = path,
                    .firstRowLine = 4,
                    .rows = count,
                    .end = TableEnd::Count,
                    .countName = "2行目の種類数",
                    .missingRows = false,  // said by readKindLines
                    .cells = kKindCellsBC,
                    .textCells = cellBits({0, 1}),  // the name and the picture
                    .separators = Separators::CommaAndBlank});
  warnAboutKindPictures(kinds_.data(), kindCount_, 4, path, text);
}

void FieldMap::parseKindsA(std::string_view text, std::string_view path) {
  String file(text);
  const int count = checkedKindCount(strToInt(file.getLine()), path);
  file.getLine();  // skipped
  kindCount_ = readKindLines(file, count, path, [&](String& row, int i) {
    const std::string image = row.getToken();
    const int width = row.getInt();
    const int height = row.getInt();
    const int enter = row.getInt();
    const int hit = row.getInt();
    const int type = row.getInt();
    int attr = row.getInt();
    int doorKey = 0;
    const StartMethod start = readStartValues(row, true, &doorKey);
    int bits = 0;
    for (int b = 0; b < 4; ++b)
      if (row.getBool()) bits |= 1 << b;
    const std::string name = row.getToken();
    if (type == MapObjectData::kDoor) {
      attr = doorKey;
    } else if (type == MapObjectData::kThing || type == MapObjectData::kPerson) {
      attr = bits;
    }
    kinds_[static_cast<size_t>(i)].set(i, image, enter, width, height, type, attr, start, hit,
                                       name);
    // After the count and the line skipped.
    kinds_[static_cast<size_t>(i)].setSource(std::string(path) + " " + std::to_string(i + 3) +
                                             "行目");
  });
  checkTable(text, {.path = path,
                    .firstRowLine = 3,
                    .rows = count,
                    .end = TableEnd::Count,
                    .countName = "1行目の種類数",
                    .missingRows = false,  // said by readKindLines
                    .cells = kKindCellsA,
                    .textCells = cellBits({0, kKindCellsA - 1}),  // the picture and the name
                    .separators = Separators::CommaAndBlank});
  warnAboutKindPictures(kinds_.data(), kindCount_, 3, path, text);
}

// ---- placed objects -------------------------------------------------------------

bool FieldMap::reloadMapObject(std::string_view name, int time) {
  if (folder_.empty() || name != mapName_) {
    errorBox("読み込んでいないマップの配置は読み直せません: " + std::string(name));
    return false;
  }
  loadMapObject(time);
  return true;
}

void FieldMap::loadMapObject(int time) {
  std::string text;
  std::string path;
  const char* chosen = nullptr;
  if (time >= 128 && nightEvent_) {
    chosen = "Night.txt";
  } else if (time < 128 && dayEvent_) {
    chosen = "DaytimeEvent.txt";
  }
  objectFile_ = chosen ? chosen : "MapObjectMap.txt";
  bool read = false;
  if (chosen) {
    path = folder_ + chosen;
    read = readDataFile(path, text);
    if (!read && kit::fileExists(path)) fatalError(path + "\nが読み込めませんでした。");
  }
  if (!read) {
    path = folder_ + "MapObjectMap.txt";
    if (!readDataFile(path, text))
      fatalError("FieldMap::setMapData \nMapObjectMap.txtが開けませんでした\n" + path);
  }
  parseMapObject(text, path);
  ++objectLoads_;
}

void FieldMap::parseMapObject(std::string_view text, std::string_view path) {
  objects_.clear();
  switch (objectFileGeneration(readVersionField(text, path))) {
    case FileGeneration::A:
      parseObjectsA(text, path);
      break;
    case FileGeneration::B:
      parseObjectsBC(text, path, true);
      break;
    case FileGeneration::C:
      parseObjectsBC(text, path, false);
      break;
  }
}

namespace {

// The kind an object line names: below the map's kind count, else fatal.
void checkKindIndex(int kind, int kindCount, int entry, std::string_view path) {
  if (kind < 0 || kind >= kindCount)
    fatalError(std::string(path) + "\nの" + FieldMap::describeObject(entry) +
               formatStr("の種類%dは範囲外です（種類は%d個）", kind, kindCount));
}

// What an author got wrong in an object file that is read all the same: an
// object line with fewer cells than read, objects after the count, an object
// whose first cell lies outside the map (the map editor never shows it), a
// treasure whose index is past the flags, an item treasure whose item the
// item table lacks, a text treasure whose block the trigger text file lacks,
// and two treasures that share one.
// One box names the file and the first line or object of each.
class ObjectFileCheck {
 public:
  ObjectFileCheck(std::string_view path, std::string_view text, int cells,
                  std::string_view countName, const MapShape& map)
      : path_(path), text_(text), cells_(cells), countName_(countName), map_(map) {}

  // The line that starts at cursor (counted from the last one asked).
  int lineAt(uint32_t cursor) {
    for (; scanned_ < cursor && scanned_ < text_.size(); ++scanned_)
      if (text_[scanned_] == '\n') ++line_;
    return line_;
  }
  void entryLine(uint32_t cursor, std::string_view line, int entry) {
    const int cells = countTableCells(line, Separators::CommaAndBlank);
    if (cells >= cells_) return;
    if (shortEntries_++ == 0) {
      firstShort_ = formatStr("%d行目（", lineAt(cursor)) + FieldMap::describeObject(entry) +
                    formatStr("）のセルが足りません（%d個のところ%d個）。", cells_, cells);
    }
  }
  // An object read whole: its cell and its treasure index.
  void object(const MapObject& o, int entry) {
    const int x = o.getInitX(), y = o.getInitY();
    const bool known = map_.width > 0 && map_.height > 0;
    if (known && !liesOn(map_, x, y) && outside_++ == 0)
      firstOutside_ = FieldMap::describeObject(entry) + "の" + cellOutsideText("", map_, x, y) + "。";
    if (!o.isTreasure()) return;
    const int index = o.getTreasureID();
    if (o.isTreasureIDPastFlags()) {
      if (pastFlags_++ == 0) {
        firstPastFlags_ = FieldMap::describeObject(entry) +
                          formatStr("の宝箱の番号%dは0から%dまでにしてください（-1は番号なし）。",
                                    index, PlayerParty::kFlagCount - 1);
      }
      return;
    }
    if (index < 0) return;
    // The item table is there whenever the game reads a map (the editors may
    // read one before it).
    if (o.getTreasureKind() == 0 && TableInstance<ItemList>::exists() &&
        !ItemList::getInstance()->getItem(o.getTreasureContent()) && noItem_++ == 0) {
      firstNoItem_ = FieldMap::describeObject(entry) +
                     formatStr("の宝箱の中身のアイテム%dは", o.getTreasureContent()) +
                     ItemList::kPath + "にありません。";
    }
    if (o.getTreasureKind() >= 2) textTreasure(o.getTreasureContent(), entry);
    const auto [first, added] = treasureOwners_.emplace(index, entry);
    if (added || sharedFlags_++ > 0) return;
    firstShared_ = FieldMap::describeObject(first->second) + "と" +
                   FieldMap::describeObject(entry) +
                   formatStr("の宝箱は同じ番号%dを使っています。", index);
  }
  // A text treasure naming block `block` of the trigger text file.
  void textTreasure(int block, int entry) {
    if (!trgBlocks_) trgBlocks_ = readTrgEventFile();
    if (trgBlocks_->has(block) || noBlock_++ > 0) return;
    firstNoBlock_ = FieldMap::describeObject(entry) +
                    formatStr("の宝箱の中身のテキスト%dは", block) + EventScript::kTrgEventPath +
                    "にありません" + trgBlocks_->describe() + "。";
  }
  // The rest of the file after the last entry read.
  void rest(String& file, int count) {
    const int first = lineAt(file.cursor());
    int n = 0;
    int at = 0;
    for (int line = first; !file.isEnd(); ++line) {
      const std::string& text = file.getLine();
      if (text.find_first_not_of(" \t,") == std::string::npos) continue;
      if (n++ == 0) at = line;
    }
    if (n > 0) past_ = pastCountText(countName_, count, at, n);
  }
  void report() const {
    std::string box(path_);
    // One paragraph a kind of slip: the first one named, how many more, and
    // what the game does about them.
    auto paragraph = [&box](int count, const std::string& first, const char* more,
                            const char* outcome) {
      if (count == 0) return;
      box += "\n" + first;
      if (count > 1) box += formatStr(more, count - 1);
      box += outcome;
    };
    paragraph(shortEntries_, firstShort_, "ほかに%d個も足りません。",
              "足りないセルは0として読みます。");
    paragraph(outside_, firstOutside_, "ほかに%d個もあります。",
              "マップの外の配置はマップエディタにも出ません。マップの中に置いてください。");
    paragraph(pastFlags_, firstPastFlags_, "ほかに%d個もあります。",
              "開けたことを覚えられないので、閉じたまま、調べても何も見つかりません。");
    paragraph(noItem_, firstNoItem_, "ほかに%d個もあります。",
              "閉じたまま、調べても何も見つかりません。");
    paragraph(noBlock_, firstNoBlock_, "ほかに%d個もあります。",
              "閉じたまま、調べても何も見つかりません。");
    paragraph(sharedFlags_, firstShared_, "ほかに%d組もあります。",
              "開けた印は番号ごとなので、先に開けた方の中身しか手に入りません。"
              "宝箱ごとに別の番号にしてください。");
    if (!past_.empty()) box += "\n" + past_;
    if (box.size() > path_.size()) warnAboutFile(path_, text_, "table", box);
  }

 private:
  std::string_view path_;
  std::string_view text_;
  int cells_;
  std::string_view countName_;
  uint32_t scanned_ = 0;
  int line_ = 1;
  int shortEntries_ = 0;
  std::string firstShort_;
  MapShape map_;
  int outside_ = 0;
  std::string firstOutside_;
  int pastFlags_ = 0;
  std::string firstPastFlags_;
  int noItem_ = 0;
  std::string firstNoItem_;
  // The trigger text file, read at the first text treasure (a missing one
  // holds no block).
  std::optional<TrgEventBlocks> trgBlocks_;
  int noBlock_ = 0;
  std::string firstNoBlock_;
  // The first entry to use each treasure index.
  std::map<int, int> treasureOwners_;
  int sharedFlags_ = 0;
  std::string firstShared_;
  std::string past_;
};

// Reads count object entries into the list. Each begins with a line whose
// first fields are the kind (-1: an empty slot, nothing more is read), x, y
// and the facing, which is also the initial place; readRest (object, the
// line, the file, entry number, reporter) reads the rest of the entry. An
// entry line holds cells cells; countName says where the count stands.
template <class ReadRest>
void readObjectEntries(String& file, int count, std::string_view path, int cells,
                       std::string_view countName, const MapShape& map, MapObjectData* kinds,
                       int kindCount, std::vector<std::unique_ptr<MapObject>>& out,
                       ReadRest readRest) {
  EarlyEnd early(path);
  ObjectFileCheck check(path, file.text(), cells, countName, map);
  for (int i = 0; i < count; ++i) {
    if (file.isEnd()) {
      early.report(missingEntries(count, i));
      break;
    }
    const uint32_t lineStart = file.cursor();
    String row(file.getLine());
    if (row.text() != "-1") check.entryLine(lineStart, row.text(), i);
    auto o = std::make_unique<MapObject>();
    o->setId(i);
    const int kind = row.getInt();
    if (kind == -1) {
      o->setId(-1);
      out.push_back(std::move(o));
      continue;
    }
    checkKindIndex(kind, kindCount, i, path);
    o->setMOD(&kinds[kind]);
    const int x = row.getInt();
    const int y = row.getInt();
    const int dir = row.getInt();
    o->setPosition(x, y);
    o->setDir(dir);
    o->setInitX(x);
    o->setInitY(y);
    o->setInitDir(dir);
    readRest(*o, row, file, i, early);
    check.object(*o, i);
    out.push_back(std::move(o));
  }
  check.rest(file, count);
  check.report();
}

// The object's event text from the lines that follow its entry line.
void readEvent(MapObject& o, String& file, int entry, EarlyEnd& early) {
  bool complete = false;
  o.setEvent(readEventText(file, complete));
  if (!complete)
    early.report("\nの" + FieldMap::describeObject(entry) +
                 "のイベントが\"EOF\"で終わっていません");
}

}  // namespace

void FieldMap::parseObjectsBC(std::string_view text, std::string_view path, bool oldTreasures) {
  String file(text);
  file.getLine();  // the version tag
  const int count = String(file.getLine()).getInt();
  readObjectEntries(file, count, path, kObjectCellsBC, "2行目の配置の数", shapeOf(*this),
                    kinds_.data(), kindCount_,
                    objects_, [&](MapObject& o, String& row, String& rest, int i, EarlyEnd& early) {
                      o.setStartMethod(readStartValues(row, false, nullptr));
                      const int attr = row.getInt();
                      o.setAppearFlag(row.getInt());
                      o.setAppearOn(row.getInt() != 0);
                      o.setDisappearFlag(row.getInt());
                      o.setDisappearOn(row.getInt() != 0);
                      o.setDayNight(row.getInt());
                      if (oldTreasures && o.isTreasure()) {
                        // Treasures of this generation have no text lines.
                        o.setAttr(convertOldTreasureWord(attr));
                        o.setEvent(kOldTreasureEvent);
                        return;
                      }
                      o.setAttr(attr);
                      readEvent(o, rest, i, early);
                    });
}

void FieldMap::parseObjectsA(std::string_view text, std::string_view path) {
  String file(text);
  const int count = strToInt(file.getLine());
  readObjectEntries(file, count, path, kObjectCellsA, "1行目の配置の数", shapeOf(*this),
                    kinds_.data(), kindCount_,
                    objects_, [&](MapObject& o, String& row, String& rest, int i, EarlyEnd& early) {
                      int doorKey = 0;
                      StartMethod start = readStartValues(row, true, &doorKey);
                      const int treasureWord = row.getInt();
                      o.setAppearFlag(row.getInt());
                      o.setAppearOn(row.getBool());
                      o.setDisappearFlag(row.getInt());
                      o.setDisappearOn(row.getBool());
                      bool flags[5];
                      for (bool& f : flags) f = row.getBool();
                      const std::string dayNight = row.getToken();
                      // The record end marker standing in the field means both times.
                      o.setDayNight(dayNight == "\\n" ? 3 : strToInt(dayNight));
                      if (flags[0]) start.setTalk(2);  // turns toward the talker
                      o.setStartMethod(start);
                      if (o.isDoor()) {
                        o.setAttr(doorKey);
                      } else if (o.isTreasure()) {
                        o.setAttr(treasureWord);
                      } else {
                        o.setAttr((flags[1] ? 1 : 0) | (flags[2] ? 4 : 0) | (flags[3] ? 8 : 0));
                      }
                      readEvent(o, rest, i, early);
                    });
}
