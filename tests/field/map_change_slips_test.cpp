// A map change to a map that is not there (a misspelt name in a script, a
// teleport destination or a return point whose folder was removed): every
// way the party changes map names the map and the file it lacks in a box,
// and the party stays where it is, and the script goes on with its next line.
// The walk off a map's edge is in field_walk_test.cpp.
#include <gtest/gtest.h>

#include <string>

#include "data/player_party.h"
#include "data/teleport_list.h"
#include "kit/files.h"
#include "script_run_fixture.h"

namespace {

using test::ScriptRunTest;
using test::utf8;

class MapChangeSlips : public ScriptRunTest {
 protected:
  // The party as the fixture opens it: on Stage at (5, 5), facing down.
  void expectStayed(const std::string& what) {
    EXPECT_EQ(party().getMapName(), "Stage") << what;
    EXPECT_EQ(map().getMapName(), "Stage") << what;
    EXPECT_EQ(party().getX(), 5) << what;
    EXPECT_EQ(party().getY(), 5) << what;
  }
};

TEST_F(MapChangeSlips, EveryScriptedMoveToAMissingMapIsNamedAndThePartyStays) {
  const struct {
    const char* line;
    const char* map;
    const char* missing;  // the file the box names
  } cases[] = {
      {"MoveTo Nowhere,3,3", "Nowhere", "MapParam.csv"},
      {"WarpTo Nowhere,3,3,1", "Nowhere", "MapParam.csv"},
      {"ShiftTo Nowhere 3 3 1", "Nowhere", "MapParam.csv"},
      // The teleport list's entry 0 leads to a map whose folder lost a file.
      {"TeleportTo 0", "Hall", "MapData.txt"},
      // The last outside and inside points lead to a map that is not there.
      {"TeleportTo -1", "Gone", "MapParam.csv"},
      {"Escape", "Gone", "MapParam.csv"},
      {"RvsDayNight", "Gone", "MapParam.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    reopen();
    party().getTeleportList().getEntry(0)->setMapName("Hall");
    const std::string hallGrid = dir().read("GameData/Map/Hall/MapData.txt");
    kit::removeFile("GameData/Map/Hall/MapData.txt");
    party().setOutdoorPoint("Gone", 0, 1, 1);
    party().setIndoorPoint("Gone", -1, 1, 1);
    const int time = party().getTime();
    ASSERT_TRUE(run(std::string(c.line) + "\nSubstituteX 0 9\nEOF"));
    // The next line ran: the game went on.
    EXPECT_EQ(script().getX(0), 9);
    ASSERT_EQ(rec().boxes().size(), 1u);
    EXPECT_EQ(utf8(rec().boxes()[0].title), utf8("エラー"));
    const std::string text = utf8(rec().boxes()[0].text);
    const std::string map = c.map;
    const std::string said =
        utf8("マップ「" + map + "」に入れません。\nGameData/MAP/" + map + "/" + c.missing +
             "がありません。\nパーティーは今いる場所にとどまります。\n場所：");
    EXPECT_EQ(text.rfind(said, 0), 0u) << text;
    expectStayed(c.line);
    EXPECT_EQ(party().getTime(), time);
    EXPECT_EQ(party().getMode(), Field::kModeWalk);
    dir().write("GameData/Map/Hall/MapData.txt", hallGrid);
  }
}

TEST_F(MapChangeSlips, AWarpOutOfABattleToAMissingMapLeavesThePartyWhereItFought) {
  party().getTeleportList().getEntry(1)->setMapName("Nowhere");
  field().warpTo(1);
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(utf8(rec().boxes()[0].text).rfind(utf8("マップ「Nowhere」に入れません。"), 0), 0u);
  expectStayed("warp");
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
  // A destination that is there still takes the party.
  party().getTeleportList().getEntry(1)->setMapName("Hall");
  field().warpTo(1);
  EXPECT_EQ(party().getMapName(), "Hall");
  EXPECT_EQ(rec().boxes().size(), 1u);
}

}  // namespace
