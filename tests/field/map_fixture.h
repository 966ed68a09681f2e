// Small map folders for the map tests: a 5 x 4 map with two tile kinds and
// two object kinds, whose files a test changes one by one before writing;
// the shared files every map needs (encounter patterns, tile and object
// images); and tile sheets whose tiles have colours that tell them apart.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "kit/graphics.h"
#include "kit/sound_wav_builder.h"
#include "kit/system.h"
#include "support/data_fixture.h"
#include "support/image_builders.h"
#include "support/kit_fixture.h"

namespace test {

// The text of the fatal box a call ends with; "" when it returns.
inline std::string fatalOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const kit::FatalExit& e) {
    return e.reason;
  }
  return "";
}

// A box's text without the line a running script adds to say where it
// stands ("場所：…", tested on its own): the text the command gives.
inline std::string withoutPlace(std::string_view text) {
  const size_t at = text.rfind("\n場所：");
  return std::string(at == std::string_view::npos ? text : text.substr(0, at));
}

// The colour of tile i of a sheet made by tileSheet.
inline uint32_t tileColour(int i) {
  return (0x10u + 0x18u * static_cast<uint32_t>(i)) << 16 | 0x4080u;
}

// A 24-bit BMP of across x down tiles of 16 x 16, tile i (row by row) filled
// with tileColour(i).
inline std::string tileSheet(int across, int down, int tile = 16) {
  BmpSpec s;
  s.w = across * tile;
  s.h = down * tile;
  s.pixels =
      pixelsOf(s.w, s.h, [&](int x, int y) { return tileColour(y / tile * across + x / tile); });
  return buildBmp(s);
}

// Which tile of a tileSheet a graphic shows (-1 for none or another image).
inline int tileOf(int handle) {
  const kit::Surface* s = kit::graphSurface(handle);
  if (!s || s->px.empty()) return -1;
  for (int i = 0; i < 16; ++i)
    if ((s->px[0] & 0xFFFFFFu) == tileColour(i)) return i;
  return -1;
}

inline std::string record(std::string_view fields) { return std::string(fields) + kMark + "\n"; }

inline constexpr char kPatternsCsv[] =
    "3\n"
    "ID,slots\n"
    "0,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,\n"
    "4,0,1,-1,-1,2,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,\n"
    "9,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,3,-1,-1,-1,-1,\n";

// The files every map of these tests shares: the patterns, two tile images
// (g.bmp one tile, w.bmp a day and a night tile), two object images
// (man.bmp a person sheet, box.bmp a treasure's closed and open tiles) and
// the maps' music, field.ogg (a short silence).
inline void writeMapCommon(const TempDir& dir) {
  dir.write("GameData/EffectData/BGM/field.ogg",
            riffWave({{"fmt ", fmtBody(1, 1, 8000, 16)}, {"data", pcm16({0, 0, 0, 0})}}));
  dir.write("GameData/MonsterData/encountpattern.csv", kPatternsCsv);
  dir.write("GameData/Map/Image/MapChip/g.bmp", tileSheet(1, 1));
  dir.write("GameData/Map/Image/MapChip/w.bmp", tileSheet(2, 1));
  dir.write("GameData/Map/Image/Object/man.bmp", tileSheet(2, 4));
  dir.write("GameData/Map/Image/Object/box.bmp", tileSheet(2, 1));
}

inline constexpr char kKindsC[] =
    "KZRVer.8.14.3.11,\\n\n"
    "2,\\n\n"
    "名前,画像,幅,高,Per,当,種,属,乗,話,調,具,\\n\n"
    "ひと,man.bmp,1,1,0,1,1,8,0,3,0,-1,\\n\n"
    "はこ,box.bmp,1,1,0,1,3,0,0,0,1,-1,\\n\n";

// A generation-C object entry: kind, place, facing 0, no start values, the
// attribute word, no flags, the day-and-night bits, then the event text.
inline std::string entryC(int kind, int x, int y, int dayNight = 3, std::string_view event = "EOF",
                          int attr = 0) {
  return record(std::to_string(kind) + "," + std::to_string(x) + "," + std::to_string(y) +
                ",0,0,0,0,-1," + std::to_string(attr) + ",-1,0,-1,0," + std::to_string(dayNight) +
                ",") +
         std::string(event) + "\n";
}

// A generation-C object file of the entries.
inline std::string objectsC(const std::vector<std::string>& entries) {
  std::string text = record("KZRVer.8.14.3.11,") + record(std::to_string(entries.size()) + ",");
  for (const std::string& e : entries) text += e;
  return text;
}

// One map folder. param holds the fifteen lines of MapParam.csv without
// their markers; files the other files of the folder by name.
struct MapFolder {
  std::array<std::string, 15> param = {
      "0,5,4,,,NULL列,", "0,", "1,",   "0,",   "0,Field,3,4,0,", "0,,,,,,", "0,", "1,", "0,",
      "ちか１,",         "0,", "1,0,", "0,0,", "field.ogg,",     "-1"};
  std::map<std::string, std::string> files = {
      {"MetaData.csv", "2\ng.bmp,9,10,20,0,0,0,1,2,3,\\n\nw.bmp,0,0,0,3,7,8,200,100,50,\\n\n"},
      {"MapData.txt", "01000\n00000\n00100\n00000\n"},
      {"MetaMapObject.csv", kKindsC},
      {"MapObjectMap.txt", "KZRVer.8.14.3.11,\\n\n0,\\n\n"},
  };

  std::string mapParam() const {
    std::string text;
    for (size_t i = 0; i < param.size(); ++i)
      text += i + 1 < param.size() ? record(param[i]) : param[i];
    return text;
  }
  void write(const TempDir& dir, std::string_view name) const {
    // The game opens "GameData/MAP/<name>/"; one folder spelt "Map" on disk
    // holds the images too, as in the bundled game.
    const std::string folder = "GameData/Map/" + std::string(name) + "/";
    dir.write(folder + "MapParam.csv", mapParam());
    for (const auto& [file, text] : files) dir.write(folder + file, text);
  }
};

}  // namespace test
