// The map status window on the bundled game's town with a party loaded from
// a book, as the map editor opens it in the running game: a size or a loop
// change that would leave outside the map what stands on it (the party, its
// return places, a vehicle it owns, the place of the new-book template or of
// a save book, a placed object) is refused with a box naming it, its cell
// and the new size; the window stays open with the boxes as typed and
// nothing changes. The exit's cell must lie on its target map when that map
// can be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/player_party.h"
#include "editors/map_editers_fixture.h"
#include "editors/map_status_editer.h"
#include "editors/map_writers.h"
#include "field/field_map.h"
#include "field/map_object.h"
#include "kit/ui/ui.h"
#include "shell/game_fixture.h"

namespace {

namespace ui = kit::ui;
using MS = MapStatusEditer;
using test::utf8;

constexpr char kTitle[] = "マップステータス変更";

class MapStatusSize : public test::BundledGameTest {
 protected:
  // Book 0 (the party on map at x, y; its return place outside moved to the
  // map's corner, away from every cut), loaded; the map loaded as the editor
  // has it.
  void startOn(const std::string& name, int id, int x, int y) {
    writeBookOn(name, id, x, y, {});
    moveReturnPlace(bookPath(0), name + "," + std::to_string(id) + ",0,0,");
    startUp();
    ASSERT_TRUE(party().load(0, PlayerParty::BookFailure::ErrorBox));
    map = std::make_unique<FieldMap>();
    map->setMapData(name, party().getTime());
    rec().clearBoxes();
  }
  void moveReturnPlace(const std::string& book, const std::string& to) {
    std::string text = dir().read(book);
    const std::string from = "\nTown,1,10,10,";
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at + 1, from.size() - 1, to);
    dir().write(book, text);
  }
  // Book n: a copy of book 0 with the party at x, y of the same map.
  void writeBookAt(int n, int x, int y) {
    std::string text = dir().read(bookPath(0));
    const std::string leader = "\n" + std::to_string(party().getX()) + "," +
                               std::to_string(party().getY()) + ",";
    const size_t at = text.find(leader);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, leader.size(), "\n" + std::to_string(x) + "," + std::to_string(y) + ",");
    dir().write(bookPath(n), text);
  }
  kit::HeadlessToolWindows& tools() { return rec().tools(); }
  void retype(int id, const std::string& text) {
    tools().focus(kTitle, id);
    tools().key(ui::key::End);
    tools().key(ui::key::Backspace, 80);
    tools().type(text);
  }
  struct Typed {
    int id;
    std::string text;
  };
  // Types into the boxes and presses OK: taken when box is "", else refused
  // with that box, the window still open with the boxes as typed, the map
  // and the party unchanged; then Cancel. The map's files are never written.
  void ok(const std::vector<Typed>& typed, const std::string& box) {
    const std::string before = test::editers::describe(*map);
    const std::string files = mapFiles();
    const int x = party().getX(), y = party().getY();
    for (const Typed& t : typed) retype(t.id, t.text);
    tools().click(kTitle, MS::kOkId);
    if (!box.empty()) {
      // By value: a window that took the change leaves this step queued.
      tools().then([=, this] {
        const ui::Handle w = ui::findWindow(kTitle);
        ASSERT_TRUE(w);
        for (const Typed& t : typed) EXPECT_EQ(ui::getWindowText(ui::getControl(w, t.id)), t.text);
        EXPECT_EQ(test::editers::describe(*map), before);
        EXPECT_EQ(party().getX(), x);
        EXPECT_EQ(party().getY(), y);
      });
      tools().click(kTitle, MS::kCancelId);
    }
    EXPECT_EQ(map_writers::openMapStatus(nullptr, *map), box.empty());
    EXPECT_EQ(tools().pendingSteps(), 0u);
    EXPECT_EQ(mapFiles(), files);
    std::vector<std::string> boxes;
    for (const auto& b : rec().boxes()) boxes.push_back(utf8(b.text));
    rec().clearBoxes();
    if (box.empty()) {
      EXPECT_EQ(boxes, std::vector<std::string>{});
    } else {
      EXPECT_EQ(boxes, (std::vector<std::string>{utf8(box), utf8("キャンセルします")}));
    }
  }
  std::string mapFiles() {
    std::string all;
    for (const char* f : {"MapParam.csv", "MapData.txt", "MapObjectMap.txt"})
      all += dir().read("GameData/Map/" + map->getMapName() + "/" + f);
    return all;
  }
  std::unique_ptr<FieldMap> map;
};

// The town is 30 x 20; its objects stand within 27 x 18, the template's
// start at (10, 10), the owned boat at (3, 12).
TEST_F(MapStatusSize, ASizeThatLeavesThePartyOrItsVehicleOutsideIsRefused) {
  struct Case {
    int x, y;
    std::string width, height;
    std::string box;
  } cases[] = {
      {28, 5, "27", "20",
       "マップの大きさを幅27、高さ20にできません。\n"
       "パーティーのいるマス(28,5)はマップ「Town」の外です（幅27、高さ20）。"},
      {5, 19, "30", "18",
       "マップの大きさを幅30、高さ18にできません。\n"
       "パーティーのいるマス(5,19)はマップ「Town」の外です（幅30、高さ18）。"},
      {1, 1, "30", "12",
       "マップの大きさを幅30、高さ12にできません。\n"
       "乗り物「Boat」のマス(3,12)はマップ「Town」の外です（幅30、高さ12）。"},
  };
  startOn("Town", 1, 1, 1);
  for (const Case& c : cases) {
    party().setX(c.x);
    party().setY(c.y);
    ok({{MS::kWidthId, c.width}, {MS::kHeightId, c.height}}, c.box);
  }
  // The last cell inside stays inside: taken.
  party().setX(26);
  party().setY(17);
  ok({{MS::kWidthId, "27"}, {MS::kHeightId, "18"}}, "");
  EXPECT_EQ(map->getWidth(), 27);
  EXPECT_EQ(map->getHeight(), 18);
}

// A size under which the title would refuse the template or a save book
// once the map is saved is refused, naming the file and its line; a book
// that the title refuses already, for whatever reason, does not stop it.
TEST_F(MapStatusSize, ASizeThatWouldLockABookOutIsRefusedNamingIt) {
  startOn("Town", 1, 1, 1);
  ok({{MS::kWidthId, "10"}},
     "マップの大きさを幅10、高さ20にできません。\n"
                 "GameData/System/DefaultSave.csv 4行目: マス(10,10)はマップ「Town」の外です"
                 "（幅10、高さ20）\n新しいぼうけんのしょが作れなくなります。");

  writeBookAt(1, 25, 5);
  ok({{MS::kWidthId, "20"}},
     "マップの大きさを幅20、高さ20にできません。\n"
                 "GameData/save/save1.csv 4行目: マス(25,5)はマップ「Town」の外です"
                 "（幅20、高さ20）\nぼうけんのしょ2が開けなくなります。");

  // Book 2 has the same cell, but is refused already for its gold.
  std::filesystem::remove(dir().path() / bookPath(1));
  writeBookAt(2, 28, 5);
  std::string book2 = dir().read(bookPath(2));
  book2.replace(book2.find(",,150,"), 6, ",,abc,");
  dir().write(bookPath(2), book2);
  ASSERT_NE(party().savedBookProblem(2), "");
  ok({{MS::kWidthId, "27"}, {MS::kHeightId, "18"}}, "");
  EXPECT_EQ(map->getWidth(), 27);
}

// Objects cut off by a size are named (the first, and how many more).
TEST_F(MapStatusSize, ASizeThatCutsOffPlacedObjectsIsRefusedNamingThem) {
  startOn("Town", 1, 1, 1);
  int first = -1, count = 0;
  for (int i = 0; i < map->getMapObjectCount(); ++i) {
    const MapObject& o = *map->getMapObject(i);
    if (o.getId() == -1 || o.getInitX() < 26) continue;
    if (first < 0) first = i;
    ++count;
  }
  ASSERT_GT(count, 1);
  const MapObject& o = *map->getMapObject(first);
  ok({{MS::kWidthId, "26"}},
     "マップの大きさを幅26、高さ20にできません。\n" + FieldMap::describeObject(first) +
                 "のマス(26," + std::to_string(o.getInitY()) +
                 ")はマップ「Town」の外です（幅26、高さ20）\nほかに" +
                 std::to_string(count - 1) + "個の配置もマップの外になります。");
}

// A looping map made bounded keeps the party (its cell wrapped onto the map
// as it walked) and the vehicles; a book whose cell lies beyond the edge,
// read wrapped while the map loops, would be refused once it does not.
TEST_F(MapStatusSize, ALoopingMapMadeBoundedKeepsThePartyButNoBookMayBeLeftOutside) {
  startOn("Field", 0, 47, 31);
  ASSERT_TRUE(map->isLoopMap());
  writeBookAt(1, 50, 3);
  ok({{MS::kOutsideId, "0"}},
     "マップをループしないマップにできません。\n"
                 "GameData/save/save1.csv 4行目: マス(50,3)はマップ「Field」の外です"
                 "（幅48、高さ32）\nぼうけんのしょ2が開けなくなります。");
  std::filesystem::remove(dir().path() / bookPath(1));
  ok({{MS::kOutsideId, "0"}}, "");
  EXPECT_FALSE(map->isLoopMap());
}

// The exit's cell on its target map, read as the game reads it when the
// party walks off: outside a bounded map refused with the game's words; a
// looping map takes any cell; a map not made yet, or no exit, is allowed.
// An exit to the map itself meets it in its new size.
TEST_F(MapStatusSize, TheExitCellMustLieOnItsTargetMap) {
  startOn("Town", 1, 1, 1);
  struct Case {
    std::vector<Typed> typed;
    std::string box;
  } cases[] = {
      {{{MS::kExitMapId, "Tower"}, {MS::kExitXId, "13"}, {MS::kExitYId, "7"}},
       "出口のx、y：マップ「Tower」に入れません。\nマス(13,7)はマップの外です（幅13、高さ16）。"},
      {{{MS::kExitMapId, "Tower"}, {MS::kExitXId, "3"}, {MS::kExitYId, "16"}},
       "出口のx、y：マップ「Tower」に入れません。\nマス(3,16)はマップの外です（幅13、高さ16）。"},
      {{{MS::kExitMapId, "Town"}, {MS::kExitXId, "28"}, {MS::kExitYId, "3"}, {MS::kWidthId, "28"}},
       "出口のx、y：マップ「Town」に入れません。\nマス(28,3)はマップの外です（幅28、高さ20）。"},
      // The same folder spelt otherwise is the same map, in its new size too.
      {{{MS::kExitMapId, "town"}, {MS::kExitXId, "28"}, {MS::kExitYId, "3"}, {MS::kWidthId, "28"}},
       "出口のx、y：マップ「town」に入れません。\nマス(28,3)はマップの外です（幅28、高さ20）。"},
      {{{MS::kExitMapId, "Tower"}, {MS::kExitXId, "12"}, {MS::kExitYId, "15"}}, ""},
      {{{MS::kExitMapId, "Field"}, {MS::kExitXId, "200"}, {MS::kExitYId, "200"}}, ""},
      {{{MS::kExitMapId, "Nowhere"}, {MS::kExitXId, "200"}, {MS::kExitYId, "200"}}, ""},
      {{{MS::kExitMapId, ""}, {MS::kExitXId, "200"}, {MS::kExitYId, "200"}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(c.typed[0].text));
    ok(c.typed, c.box);
  }
  EXPECT_EQ(map->getExitPoint().getX(), 200);
}

}  // namespace
