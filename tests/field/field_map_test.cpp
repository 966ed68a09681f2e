// Loading a map folder (step script, MapParam.csv, tile kinds, grids, mask
// images), the limits the loader refuses, the queries of the field and the
// editing operations of the map editors.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "field/field_map.h"
#include "kit/graphics.h"
#include "kit/system.h"
#include "map_fixture.h"
#include "support/kit_fixture.h"

namespace {

using test::entryC;
using test::fatalOf;
using test::MapFolder;
using test::objectsC;
using test::utf8;

// Fixture for every test below: after the base setup, it writes the shared map data into dir(),
// which each map folder then loads against. Messages raised while loading are read back through
// hb().boxes(), which keeps collecting across loads until clearBoxes().
class FieldMaps : public test::KitTest {
 protected:
  void SetUp() override {
    test::KitTest::SetUp();
    test::writeMapCommon(dir());
  }
  // Writes the folder under the name, then loads it into a new FieldMap with setMapData(name,
  // time). Loading the same name again overwrites that folder's files before the read.
  std::unique_ptr<FieldMap> load(const MapFolder& folder, int time = 0, const char* name = "Cave") {
    folder.write(dir(), name);
    auto map = std::make_unique<FieldMap>();
    map->setMapData(name, time);
    return map;
  }
  // Same write as load, but runs the load inside fatalOf and returns the fatal message instead of
  // a map. The FieldMap lives only inside the lambda.
  std::string fatalLoading(const MapFolder& folder, const char* name = "Cave") {
    folder.write(dir(), name);
    return fatalOf([&] { std::make_unique<FieldMap>()->setMapData(name, 0); });
  }
  // Renders row y as one digit per cell ('0' plus the kind id), so kind 1 shows as "1". Ids above
  // 9 would come out as the characters after '9'.
  static std::string tileRow(const FieldMap& m, int y) {
    std::string row;
    for (int x = 0; x < m.getWidth(); ++x) row += static_cast<char>('0' + m.getCell(x, y).getId());
    return row;
  }
  // A width x height map of kind-0 tiles with the objects.
  static MapFolder wideMap(int width, int height, const std::vector<std::string>& objects) {
    // The grid is one line of width*height zeros (200 characters for 20 x 10). The one-line case
    // in the grid test shows such a file fills the map row after row.
    MapFolder f;
    f.param[0] = "0," + std::to_string(width) + "," + std::to_string(height) + ",,,NULL列,";
    f.files["MapData.txt"] = std::string(static_cast<size_t>(width * height), '0');
    f.files["MapObjectMap.txt"] = objectsC(objects);
    return f;
  }
};

// Reads the untouched default folder. It holds no MapEvent.txt, which is why the script is "EOF",
// and a clean folder must raise no box at all.
TEST_F(FieldMaps, ParametersAsTheFileHasThem) {
  auto m = load(MapFolder());
  EXPECT_EQ(m->getMapName(), "Cave");
  EXPECT_EQ(m->getFolder(), "GameData/MAP/Cave/");
  EXPECT_EQ(m->getID(), 0);
  EXPECT_TRUE(m->isOutdoors());
  EXPECT_EQ(m->getWidth(), 5);
  EXPECT_EQ(m->getHeight(), 4);
  EXPECT_FALSE(m->isEncount());
  EXPECT_TRUE(m->canTeleport());
  EXPECT_FALSE(m->canEscape());
  EXPECT_EQ(m->getOutsideKind(), 0);
  EXPECT_FALSE(m->isLoopMap());
  EXPECT_EQ(m->getExitPoint(), LocatePoint("Field", 0, 3, 4));
  EXPECT_EQ(m->getExitType(), 0);
  EXPECT_FALSE(m->isMaskUsed());
  EXPECT_FALSE(m->isSpellSealed());
  EXPECT_EQ(m->getCarriageLevel(), 1);
  EXPECT_EQ(m->getVehicleFlag(), 0);
  EXPECT_EQ(m->getFloorName(), "ちか１");
  EXPECT_FALSE(m->isCoordShown());
  EXPECT_TRUE(m->isTimeFlow());
  EXPECT_EQ(m->getFixedTime(), 0);
  EXPECT_FALSE(m->hasDayEvent());
  EXPECT_FALSE(m->hasNightEvent());
  EXPECT_EQ(m->getBGM(), "field.ogg");
  EXPECT_EQ(m->getForbiddenCount(), 0);
  EXPECT_EQ(m->getForbidden(0), -1);
  EXPECT_EQ(m->getTileKindCount(), 2);
  EXPECT_EQ(m->getKindCount(), 2);
  EXPECT_TRUE(m->hasOwnKinds());
  EXPECT_EQ(m->getMapEvent(), "EOF");
  // The tile kinds with their values and images.
  const Cell& grass = m->getCell(0, 0);
  EXPECT_EQ(grass.getId(), 0);
  EXPECT_EQ(grass.getEnterMask(), 9);
  EXPECT_EQ(grass.getEncountRate(true), 10);
  EXPECT_EQ(grass.getEncountRate(false), 20);
  EXPECT_EQ(grass.getColor(), kit::rgb(1, 2, 3));
  EXPECT_EQ(grass.getImageCount(), 1);
  // Kind 1 sits at (1,0) in the default grid, so this cell is the second kind. canEnterCell then
  // shows movement 1 is refused there but allowed on kind 0.
  const Cell& wall = m->getCell(1, 0);
  EXPECT_EQ(wall.getId(), 1);
  EXPECT_EQ(wall.getFloorDamage(), 3);
  EXPECT_EQ(wall.getSpare1(), 7);
  EXPECT_EQ(wall.getSpare2(), 8);
  EXPECT_EQ(wall.getImageCount(), 2);
  EXPECT_FALSE(m->canEnterCell(1, 0, 1));
  EXPECT_TRUE(m->canEnterCell(0, 0, 1));
  EXPECT_TRUE(hb().boxes().empty());
}

// Each case overwrites one MapParam.csv line, counted from 1 and stored at index line-1, and
// checks only the getters that line feeds. Worked reading of the cases: an outside kind of -1
// makes a loop map with exit Town (3,4); the floor name stops at the half-width space but keeps
// the full-width one; "1" and "t" both read as true; the forbidden list stops at -1.
TEST_F(FieldMaps, ParameterLinesRead) {
  struct Case {
    int line;
    std::string text;
    std::function<void(const FieldMap&)> expect;
  } cases[] = {
      {5, "-1,Town,3,4,1,",
       [](const FieldMap& m) {
         EXPECT_TRUE(m.isLoopMap());
         EXPECT_EQ(m.getExitPoint(), LocatePoint("Town", 0, 3, 4));
         EXPECT_EQ(m.getExitType(), 1);
       }},
      {1, "-4,5,4,,,NULL列,", [](const FieldMap& m) { EXPECT_FALSE(m.isOutdoors()); }},
      {10, "ちか　１ ばんめ,", [](const FieldMap& m) { EXPECT_EQ(m.getFloorName(), "ちか　１"); }},
      {12, "true,150,",
       [](const FieldMap& m) {
         EXPECT_TRUE(m.isTimeFlow());
         EXPECT_EQ(m.getFixedTime(), 150);
       }},
      {13, "1,t,",
       [](const FieldMap& m) {
         EXPECT_TRUE(m.hasDayEvent());
         EXPECT_TRUE(m.hasNightEvent());
       }},
      {15, "3,7,-1",
       [](const FieldMap& m) {
         ASSERT_EQ(m.getForbiddenCount(), 2);
         EXPECT_EQ(m.getForbidden(0), 3);
         EXPECT_EQ(m.getForbidden(1), 7);
       }},
      {15, "3,,7,-1,9,",  // an empty field reads 0; nothing after "-1" counts
       [](const FieldMap& m) {
         ASSERT_EQ(m.getForbiddenCount(), 3);
         EXPECT_EQ(m.getForbidden(1), 0);
       }},
      {6, "0,a.bmp,b.bmp,,,e.bmp,",  // names kept without a mask layer, nothing loaded
       [](const FieldMap& m) {
         EXPECT_EQ(m.getMaskName(0), "a.bmp");
         EXPECT_EQ(m.getMaskName(4), "e.bmp");
         EXPECT_EQ(m.getMaskName(5), "");
         EXPECT_EQ(m.getMaskGraph(0), -1);
       }},
  };
  // A fresh folder per case, so every load differs from the default in that single line only. The
  // trace tags any failure with the line's text.
  for (const Case& c : cases) {
    MapFolder f;
    f.param[static_cast<size_t>(c.line - 1)] = c.text;
    SCOPED_TRACE(utf8(c.text));
    c.expect(*load(f));
    EXPECT_TRUE(hb().boxes().empty());
  }
}

TEST_F(FieldMaps, ForbiddenNumbersWithoutTheClosingMinusOneStopAtTheEnd) {
  for (const char* line : {"3,7,", "3,7,\n", "3,7"}) {
    hb().clearBoxes();
    MapFolder f;
    f.param[14] = line;
    auto m = load(f);
    ASSERT_EQ(m->getForbiddenCount(), 2) << line;
    EXPECT_EQ(m->getForbidden(1), 7);
    ASSERT_EQ(hb().boxes().size(), 1u);
    EXPECT_EQ(hb().boxes()[0].text,
              "GameData/MAP/Cave/MapParam.csv\nの15行目が-1で終わっていません");
  }
}

// Reading stops at the first empty line, and CRLF becomes LF. Every kept line ends in "\n", even
// the last one of a file without a newline ("EOF" gives "EOF\n"). An empty first line yields "",
// and a missing file yields "EOF".
TEST_F(FieldMaps, StepScriptTakesLinesToTheFirstEmptyOne) {
  struct Case {
    const char* file;  // null: no MapEvent.txt
    std::string script;
  } cases[] = {{nullptr, "EOF"},
               {"", ""},
               {"\nMsg あ\n", ""},
               {"Msg a\nMsg b\nMsg c\n\nMsg d\n", "Msg a\nMsg b\nMsg c\n"},
               {"Msg a\r\nEOF\r\n", "Msg a\nEOF\n"},
               {"EOF", "EOF\n"}};
  for (const Case& c : cases) {
    MapFolder f;
    if (c.file) f.files["MapEvent.txt"] = c.file;
    EXPECT_EQ(load(f, 0, c.file ? "WithEvent" : "NoEvent")->getMapEvent(), c.script);
  }
}

// Worked third case: its lines hold 3, 5, 1, 4 and 7 characters, exactly 20 = 5 x 4. They are read
// as one stream, so the breaks fall at every fifth character, not at the line feeds. An empty file
// leaves every cell 0.
TEST_F(FieldMaps, GridsSkipLineFeedsAndFillMissingCellsWithZero) {
  struct Case {
    std::string file;
    std::vector<std::string> rows;
  } cases[] = {
      {"01000\n00000\n00100\n00000\n", {"01000", "00000", "00100", "00000"}},
      {"01000000000010000000", {"01000", "00000", "00100", "00000"}},  // one line
      {"010\n00000\n0\n0001\n0000000\n", {"01000", "00000", "00100", "00000"}},
      {"0111\n", {"01110", "00000", "00000", "00000"}},  // ends early
      {"01000\r\n00000\r\n00100\r\n00000\r\n", {"01000", "00000", "00100", "00000"}},
      // Empty lines between rows (an author's editor, a paste) are no cells.
      {"01000\n\n00000\n00100\n\n\n00000\n", {"01000", "00000", "00100", "00000"}},
      {"\r\n01000\r\n\r\n00000\r\n00100\r\n00000\r\n", {"01000", "00000", "00100", "00000"}},
      {"", {"00000", "00000", "00000", "00000"}},
  };
  for (const Case& c : cases) {
    MapFolder f;
    f.files["MapData.txt"] = c.file;
    auto m = load(f);
    for (int y = 0; y < 4; ++y) EXPECT_EQ(tileRow(*m, y), c.rows[static_cast<size_t>(y)]) << c.file;
  }
}

// A grid whose rows are narrower than the map, or fewer: read on into the
// next line, every row after a short one would stand out of place. Its lines
// are its rows, and one box (once) names the file and how it differs.
TEST_F(FieldMaps, GridsNarrowerOrShorterThanTheMapAreReadRowByRowAndNamedOnce) {
  // Every box in the table starts with this head. Only the cases read line by line end with
  // rowByRow; the single-line files get their own closing sentence instead.
  const std::string head =
      "GameData/MAP/Cave/MapData.txt\nMapParam.csvではマップの大きさが幅5、高さ4ですが、";
  const std::string rowByRow =
      "各行をマップの1行として読みます（足りないマスは0、幅や高さより後ろは読みません）。";
  struct Case {
    std::string file;
    std::vector<std::string> rows;
    std::string box;
  } cases[] = {
      {"0100\n0000\n0010\n0001\n", {"01000", "00000", "00100", "00010"},
       head + "1行目が4文字です。ほかに3行も幅と違います。" + rowByRow},
      {"01000\n00000\n00100\n", {"01000", "00000", "00100", "00000"},
       head + "この表は3行です。" + rowByRow},
      {"01000\n0000\n001001\n00010\n10000\n", {"01000", "00000", "00100", "00010"},
       head + "2行目が4文字です。ほかに1行も幅と違います。この表は5行です。" + rowByRow},
      {"0111", {"01110", "00000", "00000", "00000"},
       head + "この表には4文字しかありません。足りないマスは0として読みます。"},
      {std::string(21, '1'), {"11111", "11111", "11111", "11111"},
       head + "この表には21文字あります。20文字より後ろは読みません。"},
      {"01000\n00000\n00100\n00010\n\n", {"01000", "00000", "00100", "00010"}, ""},
  };
  // Each case loads, checks the rows, then enters the same map a second time. The box list must
  // still hold at most one box.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    hb().clearBoxes();
    MapFolder f;
    f.files["MapData.txt"] = c.file;
    auto m = load(f);
    for (int y = 0; y < 4; ++y) EXPECT_EQ(tileRow(*m, y), c.rows[static_cast<size_t>(y)]);
    // The second entry is what proves the box is raised only once, not once per load.
    m->setMapData("Cave", 0);
    std::vector<std::string> boxes;
    for (const auto& b : hb().boxes()) boxes.push_back(utf8(b.text));
    EXPECT_EQ(boxes, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{utf8(c.box)});
  }
  // The encounter and mask grids are read alike, each named by its own path.
  hb().clearBoxes();
  // Four lines of four characters, read row by row. Row 3 "0002" puts index 2 at (3,3), and row 1
  // is all 0, so (0,1) reads 0.
  MapFolder f;
  f.param[1] = "1,";
  f.files["MonsterMap.txt"] = "1200\n0000\n0000\n0002\n";
  auto m = load(f);
  EXPECT_EQ(m->getEncountIndex(0, 1), 0);
  EXPECT_EQ(m->getEncountIndex(3, 3), 2);
  ASSERT_EQ(hb().boxes().size(), 1u);
  // rfind(prefix, 0) == 0 only checks that the box begins with the encounter grid's own path.
  EXPECT_EQ(utf8(hb().boxes()[0].text).rfind("GameData/MAP/Cave/MonsterMap.txt\n", 0), 0u);
}

// A piece that is not there: the map plays the default field piece (no
// handle of its own), and one box names the line, once however often the
// map is entered. The name is kept for a save to write back.
TEST_F(FieldMaps, AMapsMusicThatNamesNoFileIsNamedOnce) {
  MapFolder f;
  f.param[13] = "dungeon.ogg,";
  auto m = load(f);
  EXPECT_EQ(m->getBGM(), "dungeon.ogg");
  m->setMapData("Cave", 0);
  std::vector<std::string> boxes;
  for (const auto& b : hb().boxes()) boxes.push_back(utf8(b.text));
  EXPECT_EQ(boxes, std::vector<std::string>{utf8(
                       "GameData/MAP/Cave/MapParam.csv\n14行目の曲「dungeon.ogg」が"
                       "GameData/EffectData/BGM/にありません。このマップではフィールドの曲を流します。")});
  hb().clearBoxes();
  // field.ogg is the default folder's piece, which loads with no box, so this load must stay
  // silent.
  f.param[13] = "field.ogg,";  // there: nothing to say
  load(f);
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(FieldMaps, EncounterGridAndItsFile) {
  MapFolder f;
  f.param[1] = "1,";
  f.files["MonsterMap.txt"] = "12000\n0/\n";  // '/' is index -1; the rest ends early
  auto m = load(f);
  EXPECT_TRUE(m->isEncount());
  EXPECT_EQ(m->getEncountIndex(0, 0), 1);
  EXPECT_EQ(m->getEncountIndex(1, 0), 2);
  EXPECT_EQ(m->getEncountIndex(1, 1), -1);
  EXPECT_EQ(m->getEncountIndex(4, 3), 0);
  EXPECT_EQ(m->getEncountPatternId(0, 0), 4);
  EXPECT_EQ(m->getEncountPatternId(1, 0), 9);
  EXPECT_EQ(m->getEncountPatternId(1, 1), 0);  // a negative index uses pattern 0
  EXPECT_TRUE(m->getEncountPattern(0, 0).isActiveAt(true));
  m->setEncountIndex(2, 2, 7);  // past the three patterns: pattern 0
  EXPECT_EQ(m->getEncountPatternId(2, 2), 0);
  // The three patterns come from the shared pattern file. The index 7 set just above falls outside
  // them.
  EXPECT_EQ(m->getEncountPatternCount(), 3);

  // Without the flag the file may be missing: every cell is 0.
  MapFolder g;
  // The same FieldMap object loads a map with flag 0 and no grid file. The earlier indexes 1 and
  // -1 do not linger, and every cell reads 0.
  g.write(dir(), "Plain");
  m->setMapData("Plain", 0);
  EXPECT_FALSE(m->isEncount());
  EXPECT_EQ(m->getEncountIndex(0, 0), 0);
  EXPECT_EQ(m->getEncountIndex(1, 1), 0);

  f.files.erase("MonsterMap.txt");
  EXPECT_EQ(
      fatalLoading(f, "NoMonsters"),
      "モンスターマップの読み込みに失敗しました。\nGameData/MAP/NoMonsters/MonsterMap.txt\n"
      "GameData/MAP/NoMonsters/MapParam.csv 2行目: モンスターが出るマップには、この表がいります");
}

// A cell naming a pattern the patterns file (three patterns) lacks brings
// pattern 0's monsters: a map with encounters names the first such cell
// once; one without encounters, or whose cells all name patterns, says
// nothing.
TEST_F(FieldMaps, EncounterCellsNamingNoPatternAreNamedOnce) {
  // The box names the first offending cell, (3,0) with index 7, and the valid range 0 to 2.
  const std::string box =
      "GameData/MAP/Cave/MonsterMap.txt\nの(3,0)の出現パターン7は"
      "GameData/MonsterData/encountpattern.csvにありません（パターンは0から2まで）。";
  const std::string tail = "そのマスでは出現パターン0のモンスターが出ます。";
  struct Case {
    const char* encount;
    const char* grid;
    std::string named;
  } cases[] = {
      {"1,", "01270\n00000\n0000/\n00000\n", box + "ほかに1マスもあります。" + tail},
      {"1,", "00070\n00000\n00000\n00000\n", box + tail},
      // The pattern the count names first is past the last one.
      {"1,", "00030\n00000\n00000\n00000\n",
       "GameData/MAP/Cave/MonsterMap.txt\nの(3,0)の出現パターン3は"
       "GameData/MonsterData/encountpattern.csvにありません（パターンは0から2まで）。" + tail},
      {"1,", "01200\n00000\n00000\n00002\n", ""},
      {"0,", "01270\n00000\n00000\n00000\n", ""},
  };
  // Whatever its index, (3,0) ends up on pattern 0. The repeat load checks that the box is not
  // raised a second time. With flag 0 nothing is said even though index 7 is present.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    hb().clearBoxes();
    MapFolder f;
    f.param[1] = c.encount;
    f.files["MonsterMap.txt"] = c.grid;
    auto m = load(f);
    EXPECT_EQ(m->getEncountPatternId(3, 0), 0);
    m->setMapData("Cave", 0);  // entered again
    std::vector<std::string> boxes;
    for (const auto& b : hb().boxes()) boxes.push_back(utf8(b.text));
    EXPECT_EQ(boxes, c.named.empty() ? std::vector<std::string>{} : std::vector<std::string>{utf8(c.named)});
  }
}

TEST_F(FieldMaps, MaskGridAndMaskImages) {
  // Only m0 and m1 exist as images. none.bmp is absent, ../m0.bmp is refused as a name, and the
  // last two names are empty.
  dir().write("GameData/Map/Image/Mask/m0.bmp", test::tileSheet(1, 1));
  dir().write("GameData/Map/Image/Mask/m1.bmp", test::tileSheet(1, 1));
  MapFolder f;
  f.param[5] = "1,m0.bmp,m1.bmp,none.bmp,../m0.bmp,,";
  // Two lines, so row 0 is "01000", row 1 starts with 2, and everything after is 0. That short
  // grid raises the second box.
  f.files["MapMask.txt"] = "01000\n2";
  auto m = load(f);
  // The unusable name is reported (a missing image is not), and the grid
  // that ends early.
  ASSERT_EQ(hb().boxes().size(), 2u);
  EXPECT_EQ(hb().boxes()[0].text,
            "GameData/MAP/Image/Mask/../m0.bmp\nに使えないファイル名があります: ../m0.bmp");
  EXPECT_EQ(hb().boxes()[1].text.rfind("GameData/MAP/Cave/MapMask.txt\n", 0), 0u);
  EXPECT_TRUE(m->isMaskUsed());
  const int first = m->getMaskGraph(0);
  EXPECT_TRUE(kit::isGraph(first));
  EXPECT_TRUE(kit::isGraph(m->getMaskGraph(1)));
  // Slots 2 to 4 have no image (absent, refused, empty). Index 5 and -1 lie outside the names, and
  // all of them give -1.
  for (int i : {2, 3, 4, 5, -1}) EXPECT_EQ(m->getMaskGraph(i), -1) << i;
  EXPECT_EQ(m->getMask(1, 0), 1);
  EXPECT_EQ(m->getMask(0, 1), 2);
  EXPECT_EQ(m->getMask(1, 1), 0);
  // Out-of-map coordinates read 0 rather than failing.
  EXPECT_EQ(m->getMask(9, 9), 0);

  // Mask flag 0 with a mask file: the values are read but not shown.
  MapFolder g;
  g.files["MapMask.txt"] = "03";
  g.write(dir(), "Dim");
  // Loading Dim frees the image handles of the previous map. That is why the handle saved in first
  // is no longer a graph.
  m->setMapData("Dim", 0);
  EXPECT_FALSE(kit::isGraph(first));  // the old map's images are freed
  EXPECT_EQ(m->getMask(1, 0), 0);
  m->setMaskUsed(true);
  EXPECT_EQ(m->getMask(1, 0), 3);

  // Mask flag 0 without a file: all 0; flag 1 without a file: fatal.
  MapFolder h;
  // With flag 0 and no mask file, turning the mask on afterwards still reads 0. The same folder
  // with flag 1 cannot load.
  h.write(dir(), "Bare");
  m->setMapData("Bare", 0);
  m->setMaskUsed(true);
  EXPECT_EQ(m->getMask(1, 0), 0);
  h.param[5] = "1,,,,,,";
  EXPECT_EQ(
      fatalLoading(h, "NoMask"),
      "FieldMap::setMapData \nMapMask.txtが開けませんでした\nGameData/MAP/NoMask/MapMask.txt\n"
      "GameData/MAP/NoMask/MapParam.csv 6行目: マスクを使うマップには、この表がいります");
}

TEST_F(FieldMaps, FilesAMapCannotDoWithout) {
  MapFolder f;
  // No folder was written for Nowhere, so the very first file, MapParam.csv, fails.
  EXPECT_EQ(fatalOf([] { std::make_unique<FieldMap>()->setMapData("Nowhere", 0); }),
            "GameData/MAP/Nowhere/MapParam.csv\nが開けませんでした。");
  f.files.erase("MetaData.csv");
  EXPECT_EQ(fatalLoading(f, "A"), "GameData/MAP/A/MetaData.csv\nが見つかりませんでした。");
  f = MapFolder();
  f.files.erase("MapData.txt");
  EXPECT_EQ(fatalLoading(f, "B"),
            "FieldMap::setMapData \nMapData.txtが開けませんでした\nGameData/MAP/B/MapData.txt");
  f = MapFolder();
  // The tile list's first line is the kind count, then one line per kind. A kind whose image
  // cannot be read is fatal, and it also leaves two boxes, the first naming the image.
  f.files["MetaData.csv"] = "1\nmissing.bmp,1,0,0,0,0,0,0,0,0,\n";
  hb().clearBoxes();
  EXPECT_EQ(fatalLoading(f, "C"),
            "GameData/Map/Image/MapChip/missing.bmp\nタイルデータの取得に失敗しました");
  ASSERT_EQ(hb().boxes().size(), 2u);
  EXPECT_EQ(hb().boxes()[0].text, "GameData/Map/Image/MapChip/missing.bmpは読み込めませんでした");
  // A tile image name that climbs out of the folder fails with the same message as an absent one.
  f.files["MetaData.csv"] = "1\n../g.bmp,1,0,0,0,0,0,0,0,0,\n";
  EXPECT_EQ(fatalLoading(f, "D"),
            "GameData/Map/Image/MapChip/../g.bmp\nタイルデータの取得に失敗しました");
}

TEST_F(FieldMaps, LimitsTheLoaderRefuses) {
  struct Case {
    std::function<void(MapFolder&)> change;
    std::string fatal;
  } cases[] = {
      {[](MapFolder& f) { f.param[0] = "0,300,4,,,NULL列,"; },
       "GameData/MAP/Cave/"
       "MapParam.csv\nのマップの大きさ（幅300、高さ4）は1から256までにしてください"},
      {[](MapFolder& f) { f.param[0] = "0,5,0,,,NULL列,"; },
       "GameData/MAP/Cave/"
       "MapParam.csv\nのマップの大きさ（幅5、高さ0）は1から256までにしてください"},
      {[](MapFolder& f) { f.param[0] = "0,-2,257,,,NULL列,"; },
       "GameData/MAP/Cave/"
       "MapParam.csv\nのマップの大きさ（幅-2、高さ257）は1から256までにしてください"},
      {[](MapFolder& f) { f.files["MapData.txt"] = "0100@\n"; },
       "GameData/MAP/Cave/MapData.txt\nの(4,0)のタイル16はMetaData.csvにありません"},
      {[](MapFolder& f) { f.files["MapData.txt"] = "00000\n02000\n"; },
       "GameData/MAP/Cave/MapData.txt\nの(1,1)のタイル2はMetaData.csvにありません"},
      {[](MapFolder& f) { f.files["MapData.txt"] = "00\r000\n"; },
       "GameData/MAP/Cave/MapData.txt\nの(2,0)のタイル-35はMetaData.csvにありません"},
      {[](MapFolder& f) { f.param[4] = "2,Field,0,0,0,"; },
       "GameData/MAP/Cave/MapParam.csv\nの外側のタイル2がMetaData.csvにありません"},
      {[](MapFolder& f) {
         std::string meta = "17\n";
         for (int i = 0; i < 17; ++i) meta += "g.bmp,1,0,0,0,0,0,0,0,0,\n";
         f.files["MetaData.csv"] = meta;
       },
       "GameData/MAP/Cave/MetaData.csv\nのタイルの種類は16個までです（17個あります）"},
      {[](MapFolder& f) { f.files["MetaData.csv"] = "0\n"; },
       "GameData/MAP/Cave/MapParam.csv\nの外側のタイル0がMetaData.csvにありません"},
  };
  for (const Case& c : cases) {
    MapFolder f;
    c.change(f);
    EXPECT_EQ(utf8(fatalLoading(f)), utf8(c.fatal));
  }
  // Sixteen kinds and a 256 x 256 map are fine.
  MapFolder f;
  std::string meta = "16\n";
  for (int i = 0; i < 16; ++i) meta += "g.bmp,1,0,0,0,0,0,0,0,0,\n";
  f.files["MetaData.csv"] = meta;
  f.param[0] = "0,256,256,,,NULL列,";
  f.files["MapData.txt"] = std::string(256 * 256 - 1, '0') + "?";
  auto m = load(f);
  EXPECT_EQ(m->getCell(255, 255).getId(), 15);
}

TEST_F(FieldMaps, MapNamesMustBeOneFolderName) {
  // Refused names: parent paths, either slash, empty, "..", 68 bytes, and a control character.
  // Each makes setMapData fatal with the name echoed back. 67 bytes is the longest accepted.
  const std::vector<std::string> names = {"../Cave", "a/b", "a\\b", "", "..", std::string(68, 'a'),
                                          "a\x01"};
  for (const std::string& name : names) {
    EXPECT_FALSE(FieldMap::isValidMapName(name)) << name;
    EXPECT_EQ(fatalOf([&] { std::make_unique<FieldMap>()->setMapData(name, 0); }),
              "マップの名前が正しくありません: " + name);
  }
  EXPECT_TRUE(FieldMap::isValidMapName(std::string(67, 'a')));
  EXPECT_TRUE(FieldMap::isValidMapName("ソ表"));  // second bytes 0x5C are no backslash
  hb().clearBoxes();
  MapFolder f;
  // A music name that climbs out of the folder is dropped, so getBGM is empty, unlike a merely
  // absent piece whose name is kept. One box names the refused name.
  f.param[13] = "../../secret.ogg,";
  auto m = load(f);
  EXPECT_EQ(m->getBGM(), "");
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(hb().boxes()[0].text,
            "GameData/MAP/Cave/MapParam.csv\nに使えないファイル名があります: ../../secret.ogg");
}

TEST_F(FieldMaps, ASecondMapReplacesKindsObjectsAndTilesButKeepsThePatterns) {
  // The handles of the first map's tile and object kind are saved. After the switch they must no
  // longer be graphs.
  MapFolder first;
  first.files["MapObjectMap.txt"] = objectsC({entryC(0, 1, 1), entryC(1, 2, 2)});
  auto m = load(first, 0, "First");
  const int firstTile = m->getCell(0, 0).getGraph(0);
  const int firstKindGraph = m->getKind(0)->getGraph(0);
  ASSERT_TRUE(kit::isGraph(firstTile));
  ASSERT_TRUE(kit::isGraph(firstKindGraph));
  // The pattern file is overwritten here, yet the count stays 3 after the switch, which shows it
  // is read only once.
  dir().write("GameData/MonsterData/encountpattern.csv", "0\nh\n");  // not read again

  MapFolder second;
  second.param[0] = "3,6,3,,,NULL列,";
  second.files["MetaData.csv"] = "1\nw.bmp,1,0,0,0,0,0,0,0,0,\n";
  second.files["MapData.txt"] = "";
  // Without its own object kinds, the second map takes the one kind from GameData/Map/MOD.csv, so
  // hasOwnKinds turns false.
  second.files.erase("MetaMapObject.csv");
  dir().write("GameData/Map/MOD.csv", test::record("KZRVer.8.14.3.11,") + test::record("1,") +
                                          test::record("h") +
                                          test::record("いし,,1,1,0,1,0,0,0,0,0,-1,"));
  second.files["MapObjectMap.txt"] = objectsC({entryC(0, 4, 0)});
  second.write(dir(), "Second");
  m->setMapData("Second", 0);
  EXPECT_EQ(m->getMapName(), "Second");
  EXPECT_EQ(m->getWidth(), 6);
  EXPECT_EQ(m->getTileKindCount(), 1);
  EXPECT_EQ(m->getCell(0, 0).getImageCount(), 2);
  EXPECT_FALSE(kit::isGraph(firstTile));
  EXPECT_FALSE(m->hasOwnKinds());
  EXPECT_EQ(m->getKindCount(), 1);
  EXPECT_EQ(m->getKind(0)->getName(), "いし");
  EXPECT_FALSE(kit::isGraph(firstKindGraph));
  // The slot past the one shared kind is blank, and so is the second tile kind. Nothing from the
  // first map carries over.
  EXPECT_EQ(m->getKind(1)->getName(), "");  // no kind of the first map lingers
  EXPECT_EQ(m->getKind(1)->getGraph(0), -1);
  ASSERT_EQ(m->getMapObjectCount(), 1);
  EXPECT_EQ(m->getMapObject(0)->getX(), 4);
  EXPECT_EQ(m->getEncountPatternCount(), 3);
  EXPECT_EQ(m->getTileKind(1)->getImageCount(), 0);
}

TEST_F(FieldMaps, CellsOutsideAndWrapped) {
  MapFolder f;
  // The outside kind is 1, so any cell off the map reads as the wall and refuses movement.
  f.param[4] = "1,Field,0,0,0,";  // beyond the edge: the wall
  auto m = load(f);
  EXPECT_EQ(m->getOutsideCell().getId(), 1);
  EXPECT_EQ(m->getCell(-1, 0).getId(), 1);
  EXPECT_EQ(m->getCell(5, 2).getId(), 1);
  EXPECT_FALSE(m->canEnterCell(0, -1, 1));
  EXPECT_EQ(m->getLoopCell(-4, 0).getId(), 1);  // (1, 0)
  EXPECT_EQ(m->getLoopCell(7, 6).getId(), 1);   // (2, 2)
  struct Case {
    int v, x, y;
  } cases[] = {{-1, 4, 3}, {0, 0, 0}, {5, 0, 1}, {-5, 0, 3}, {-11, 4, 1}, {12, 2, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(m->loopX(c.v), c.x) << c.v;
    EXPECT_EQ(m->loopY(c.v), c.y) << c.v;
  }
  // An outside kind of -1 makes the map loop, and the outside cell then reads kind 0.
  m->setOutsideKind(-1);
  EXPECT_TRUE(m->isLoopMap());
  EXPECT_EQ(m->getOutsideCell().getId(), 0);
}

TEST_F(FieldMaps, PassabilityAsksOnlyTheFirstCoveringObject) {
  // Kinds: 0 a person admitting nothing; 1 a bridge admitting every
  // movement; 2 a marker with entry bits -1 (no collision of its own).
  MapFolder f;
  f.files["MetaMapObject.csv"] = test::record("KZRVer.8.14.3.11,") + test::record("3,") +
                                 test::record("h") + test::record("ひと,,1,1,0,1,1,0,0,0,0,-1,") +
                                 test::record("はし,,1,1,15,1,0,0,0,0,0,-1,") +
                                 test::record("しるし,,1,1,-1,1,0,0,1,0,0,-1,");
  f.files["MapObjectMap.txt"] = objectsC({
      entryC(0, 0, 0, 2),                                         // by night only, over grass
      entryC(0, 0, 0, 3),                                         // a later object on the same cell
      entryC(1, 1, 0),                                            // a bridge over the wall
      test::record("2,2,1,0,1,0,0,-1,0,-1,0,-1,0,3,") + "EOF\n",  // a marker to step on
      entryC(0, 3, 1),
  });
  auto m = load(f);
  // Only the first object in list order that covers a cell is asked. If it is absent at that time,
  // the tile decides, even though the second object, a person, is present at time 50.
  EXPECT_TRUE(m->canEnter(0, 0, 50, 1));    // the first one is absent by day: the tile answers
  EXPECT_FALSE(m->canEnter(0, 0, 150, 1));  // present at night: it blocks
  // Time -1 counts every object regardless of its time, as the hit count of 2 at time -1 confirms.
  EXPECT_FALSE(m->canEnter(0, 0, -1, 1));
  EXPECT_TRUE(m->canEnter(1, 0, 50, 2));  // the bridge admits what the wall does not
  EXPECT_FALSE(m->canEnterCell(1, 0, 1));
  EXPECT_TRUE(m->canEnter(2, 1, 50, 1));  // entry bits -1: the tile decides
  EXPECT_FALSE(m->canEnter(3, 1, 50, 1));
  // Movement -1 passes the person that refuses movement 1.
  EXPECT_TRUE(m->canEnter(3, 1, 50, -1));
  EXPECT_EQ(m->getMapObjectHit(0, 0), m->getMapObject(0));
  EXPECT_EQ(m->getRideObjectHit(2, 1), m->getMapObject(3));
  EXPECT_EQ(m->getRideObjectHit(0, 0), nullptr);
  std::vector<MapObject*> out;
  // At time 50 only the later object covers (0,0), so it alone is returned. At time -1 both are.
  EXPECT_EQ(m->getMapObjectsHit(0, 0, 50, out), 1);
  EXPECT_EQ(out[0], m->getMapObject(1));
  EXPECT_EQ(m->getMapObjectsHit(0, 0, -1, out), 2);
  EXPECT_EQ(m->getMapObjectsAt(0, 0, 200, out), 2);
  EXPECT_EQ(m->getMapObjectsOver(4, 3, -1, out), 0);
}

TEST_F(FieldMaps, ObjectsInARectangleWrapAroundTheMap) {
  std::vector<std::string> objects;
  // Twenty objects fill row 2, plus one at (1,9). Each result is coded as x*100 + y so that both
  // coordinates can be compared at once.
  for (int x = 0; x < 20; ++x) objects.push_back(entryC(0, x, 2));
  objects.push_back(entryC(0, 1, 9));
  auto m = load(wideMap(20, 10, objects));
  auto xsIn = [&](int x1, int x2, int y1, int y2) {
    std::vector<MapObject*> out;
    m->getMapObjectsInRect(x1, x2, y1, y2, 0, out);
    std::vector<int> xs;
    for (const MapObject* o : out) xs.push_back(o->getX() * 100 + o->getY());
    return xs;
  };
  // The x range -2..3 wraps to columns 18, 19 and 0 to 3. Results come back in object list order,
  // not in rectangle order, and row 9 lies outside 0..5.
  EXPECT_EQ(xsIn(-2, 3, 0, 5), (std::vector<int>{2, 102, 202, 302, 1802, 1902}));
  EXPECT_EQ(xsIn(4, 6, 0, 5), (std::vector<int>{402, 502, 602}));
  // The y range -3..0 covers rows 7, 8, 9 and 0. Only (1,9) lies there, because the row-2 objects
  // are outside it.
  EXPECT_EQ(xsIn(0, 1, -3, 0), (std::vector<int>{109}));  // y wraps from 7 to 9 and 0
  // Over the right edge the last wrapped column is not taken (kept as it is:
  // that column lies outside the drawn view).
  EXPECT_EQ(xsIn(17, 22, 2, 2), (std::vector<int>{2, 102, 1702, 1802, 1902}));
}

TEST_F(FieldMaps, ResizeResetsOnlyTheNewCells) {
  // 10 x 10, all kind 1, mask 2 and encounter index 1. Shrinking to 8 rows drops rows 8 and 9, and
  // the two new columns start at 0 in all three grids.
  MapFolder f = wideMap(10, 10, {});
  f.files["MapData.txt"] = std::string(100, '1');
  f.files["MapMask.txt"] = std::string(100, '2');
  f.param[1] = "1,";
  f.files["MonsterMap.txt"] = std::string(100, '1');
  auto m = load(f);
  m->setMaskUsed(true);
  ASSERT_TRUE(m->resize(12, 8));
  EXPECT_EQ(m->getWidth(), 12);
  EXPECT_EQ(m->getHeight(), 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool fresh = x >= 10;
      EXPECT_EQ(m->getCell(x, y).getId(), fresh ? 0 : 1) << x << "," << y;
      EXPECT_EQ(m->getMask(x, y), fresh ? 0 : 2) << x << "," << y;
      EXPECT_EQ(m->getEncountIndex(x, y), fresh ? 0 : 1) << x << "," << y;
    }
  }
  // Growing again: rows 8 and 9 lay outside the 12 x 8 map, so they start anew.
  ASSERT_TRUE(m->resize(12, 10));
  EXPECT_EQ(m->getCell(3, 9).getId(), 0);
  EXPECT_EQ(m->getCell(3, 7).getId(), 1);
  // A zero, oversized or negative size is refused, and the map keeps its 12 x 10 size.
  for (auto [w, h] : {std::pair{0, 5}, std::pair{257, 5}, std::pair{5, -1}})
    EXPECT_FALSE(m->resize(w, h));
  EXPECT_EQ(m->getWidth(), 12);
}

TEST_F(FieldMaps, CellEditsStayInsideTheMapAndTheKinds) {
  auto m = load(MapFolder());
  EXPECT_TRUE(m->setCellKind(4, 3, 1));
  EXPECT_EQ(m->getCell(4, 3).getId(), 1);
  // Editing stays within the loaded kinds and inside the map. x = 5 is already past a width of 5.
  EXPECT_FALSE(m->setCellKind(4, 3, 2));  // only two kinds are loaded
  EXPECT_FALSE(m->setCellKind(5, 3, 0));
  EXPECT_FALSE(m->setCellKind(-1, 0, 0));
  EXPECT_TRUE(m->setMaskValue(1, 1, 4));
  m->setMaskUsed(true);
  EXPECT_EQ(m->getMask(1, 1), 4);
  EXPECT_FALSE(m->setMaskValue(0, 4, 1));
  // The accepted encounter range is -48 through 207. The refused values 208 and -49 leave the
  // stored 207 untouched.
  EXPECT_TRUE(m->setEncountIndex(0, 0, -48));
  EXPECT_TRUE(m->setEncountIndex(0, 0, 207));
  EXPECT_FALSE(m->setEncountIndex(0, 0, 208));
  EXPECT_FALSE(m->setEncountIndex(0, 0, -49));
  EXPECT_EQ(m->getEncountIndex(0, 0), 207);
}

TEST_F(FieldMaps, AddingReusesEmptySlotsAndCancellingLosesNothing) {
  MapFolder f;
  // Slot 0 is live, slot 1 holds "-1" (empty), and slot 2 is live with a script. isLiveObject is
  // false for the empty slot and for index 3, which is past the list.
  f.files["MapObjectMap.txt"] =
      objectsC({entryC(0, 0, 0), "-1\n", entryC(0, 2, 2, 3, "Msg のこる\nEOF")});
  auto m = load(f);
  ASSERT_EQ(m->getMapObjectCount(), 3);
  EXPECT_FALSE(m->isLiveObject(1));
  EXPECT_TRUE(m->isLiveObject(2));
  EXPECT_FALSE(m->isLiveObject(3));

  // A new object takes the empty slot; cancelling it empties the slot again
  // and keeps the object after it.
  const int reused = m->addMapObject();
  // The new object takes the empty slot 1, and its id becomes that slot's index.
  EXPECT_EQ(reused, 1);
  EXPECT_EQ(m->getMapObject(1)->getId(), 1);
  MapObject* slot = m->getMapObject(1);
  slot->setMOD(m->getKind(0));
  slot->setEvent("");
  m->cancelNewMapObject(reused);
  ASSERT_EQ(m->getMapObjectCount(), 3);
  // Cancelling empties the slot in place: the same object stays at index 1, with id -1 and no
  // kind, and slot 2's script is untouched.
  EXPECT_EQ(m->getMapObject(1), slot);
  EXPECT_EQ(slot->getId(), -1);
  EXPECT_EQ(slot->getMOD(), nullptr);
  EXPECT_EQ(m->getMapObject(2)->getEvent(), "Msg のこる\nEOF");

  // With no empty slot a new object is appended, and cancelling removes it.
  m->addMapObject();
  const int appended = m->addMapObject();
  EXPECT_EQ(appended, 3);
  EXPECT_EQ(m->getMapObject(3)->getId(), 3);
  m->cancelNewMapObject(appended);
  EXPECT_EQ(m->getMapObjectCount(), 3);

  EXPECT_TRUE(m->deleteMapObject(2));
  EXPECT_FALSE(m->isLiveObject(2));
  // Index 3 is past the three slots, so deleting it is refused.
  EXPECT_FALSE(m->deleteMapObject(3));
  EXPECT_EQ(m->popMapObject(), 2);
  EXPECT_EQ(m->getMapObjectCount(), 2);
  // The kind count is capped at 64, and index 64 returns null.
  m->setKindCount(70);
  EXPECT_EQ(m->getKindCount(), 64);
  EXPECT_EQ(m->getKind(64), nullptr);
  EXPECT_EQ(m->updateMapObjects(1), 2);
}

TEST_F(FieldMaps, ReloadingObjectsOnlyForTheLoadedMap) {
  MapFolder f;
  f.param[12] = "0,1,";
  f.files["Night.txt"] = objectsC({entryC(0, 1, 1), entryC(0, 2, 1)});
  f.files["MapObjectMap.txt"] = objectsC({entryC(0, 3, 3)});
  auto m = load(f, 20);
  EXPECT_EQ(m->getMapObjectCount(), 1);
  // Reloading at time 200 switches to the two night objects, but only for the map that is loaded.
  // Any other name is refused with a box and the objects are left as they were.
  EXPECT_TRUE(m->reloadMapObject("Cave", 200));
  EXPECT_EQ(m->getMapObjectCount(), 2);
  EXPECT_FALSE(m->reloadMapObject("Other", 20));
  EXPECT_EQ(m->getMapObjectCount(), 2);
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(hb().boxes()[0].text, "読み込んでいないマップの配置は読み直せません: Other");
  hb().clearBoxes();
  // A FieldMap that has loaded nothing refuses any reload, even with an empty name, and raises a
  // box.
  auto empty = std::make_unique<FieldMap>();
  EXPECT_FALSE(empty->reloadMapObject("", 0));
  EXPECT_EQ(hb().boxes().size(), 1u);
}

}  // namespace
