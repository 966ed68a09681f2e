// A map change that cannot be made: a map that is not there (a misspelt
// name in a script, a teleport destination or a return point whose folder
// was removed), or a cell outside a bounded map (a script's cell, a
// teleport destination's or its vehicles' cells, a return point). Every way
// the party changes map checks the whole destination first: one box names
// the map and why, and nothing of the move happens (no sound, no stop of
// the music, no wipe, no turn, no vehicle left or sent home, the time of
// day kept); the party stays where it is and a script goes on with its next
// line. A looping map takes every cell, wrapped round as walking wraps.
// The walk off a map's edge is in field_walk_test.cpp.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "data/player_party.h"
#include "data/teleport_list.h"
#include "kit/files.h"
#include "script_run_fixture.h"
#include "support/bundled_assets.h"

namespace {

using test::ScriptRunTest;
using test::utf8;

constexpr int kShip = 0;  // the bundled vehicle the party is aboard
constexpr int kBoat = 2;  // the bundled vehicle parked on Town (30 x 20)
constexpr int kFacing = 1;

class MapChangeSlips : public ScriptRunTest {
 protected:
  // The party as the fixture opens it (on Stage at (5, 5)), aboard the ship
  // and facing left, with the field's music playing, the vehicles parked
  // where no teleport or home puts them, and the record of sounds and
  // presented frames taken from here.
  void openAboard() {
    reopen();
    party().setRide(kShip);
    party().setLeaderDir(kFacing);
    VehicleList& vehicles = party().getVehicleList();
    for (int i = 0; i < vehicles.getCount(); ++i) {
      vehicles.getVehicle(i)->setParkX(1);
      vehicles.getVehicle(i)->setParkY(2 + i);
    }
    rec().sounds().clear();
    music_ = party().getCurrentBgm();
    time_ = party().getTime();
    presents_ = rec().presentCount();
    frames_ = frames();
  }
  // Nothing of a move happened: the place, the facing, the vehicle and the
  // parked vehicles, the time, the music; no sound and no frame presented
  // beyond those of the frame loop (a wipe presents sixteen).
  void expectNothingMoved() {
    EXPECT_EQ(party().getMapName(), "Stage");
    EXPECT_EQ(map().getMapName(), "Stage");
    EXPECT_EQ(party().getX(), 5);
    EXPECT_EQ(party().getY(), 5);
    EXPECT_EQ(party().getLeaderDir(), kFacing);
    EXPECT_EQ(party().getRideIndex(), kShip);
    const VehicleList& vehicles = party().getVehicleList();
    for (int i = 0; i < vehicles.getCount(); ++i) {
      EXPECT_EQ(vehicles.getVehicle(i)->getParkX(), 1) << "vehicle " << i;
      EXPECT_EQ(vehicles.getVehicle(i)->getParkY(), 2 + i) << "vehicle " << i;
    }
    EXPECT_EQ(party().getTime(), time_);
    EXPECT_EQ(party().getCurrentBgm(), music_);
    for (const kit::SoundEvent& e : rec().sounds().events())
      EXPECT_TRUE(e.op != kit::SoundOp::Play && e.op != kit::SoundOp::Stop) << rec().sounds().text();
    EXPECT_EQ(rec().presentCount() - presents_, frames() - frames_) << "a wipe or warp was shown";
    EXPECT_EQ(party().getMode(), Field::kModeWalk);
  }
  // The one box shown, UTF-8.
  std::string onlyBox() {
    if (rec().boxes().size() != 1u) {
      ADD_FAILURE() << rec().boxes().size() << " boxes";
      return "";
    }
    EXPECT_EQ(utf8(rec().boxes()[0].title), utf8("エラー"));
    return utf8(rec().boxes()[0].text);
  }

 private:
  int music_ = -1;
  int time_ = 0;
  long presents_ = 0;
  int frames_ = 0;
};

TEST_F(MapChangeSlips, EveryScriptedMoveThatCannotBeMadeIsNamedAndNothingOfItHappens) {
  const std::string stays = "パーティーは今いる場所にとどまります。\n場所：";
  const struct {
    const char* line;
    std::string said;  // how the box begins
  } cases[] = {
      // A map that is not there, or lacks a file every map needs.
      {"MoveTo Nowhere,3,3,3",
       "マップ「Nowhere」に入れません。\nGameData/MAP/Nowhere/MapParam.csvがありません。\n" + stays},
      {"WarpTo Nowhere,3,3,3",
       "マップ「Nowhere」に入れません。\nGameData/MAP/Nowhere/MapParam.csvがありません。\n" + stays},
      {"ShiftTo Nowhere 3 3 3",
       "マップ「Nowhere」に入れません。\nGameData/MAP/Nowhere/MapParam.csvがありません。\n" + stays},
      {"TeleportTo 0",
       "マップ「Lost」に入れません。\nGameData/MAP/Lost/MapData.txtがありません。\n"
       "マスの出どころ：GameData/Map/TeleportList.csv の3行目（テレポート先0）\n" + stays},
      {"TeleportTo -1",
       "マップ「Gone」に入れません。\nGameData/MAP/Gone/MapParam.csvがありません。\n"
       "マスの出どころ：外への戻り先（最後に建物に入ったときの外の場所）\n" + stays},
      {"Escape",
       "マップ「Gone」に入れません。\nGameData/MAP/Gone/MapParam.csvがありません。\n"
       "マスの出どころ：外への戻り先（最後に建物に入ったときの外の場所）\n" + stays},
      {"RvsDayNight",
       "マップ「Gone」に入れません。\nGameData/MAP/Gone/MapParam.csvがありません。\n"
       "マスの出どころ：中への戻り先（最後に建物から出たときの中の場所）\n" + stays},
      // A cell outside the bounded Hall (6 x 6).
      {"MoveTo Hall,40,40,3", "マップ「Hall」に入れません。\nマス(40,40)はマップの外です（幅6、高さ6）。\n" + stays},
      {"WarpTo Hall,-1,-1,3", "マップ「Hall」に入れません。\nマス(-1,-1)はマップの外です（幅6、高さ6）。\n" + stays},
      {"ShiftTo Hall 6 0 3", "マップ「Hall」に入れません。\nマス(6,0)はマップの外です（幅6、高さ6）。\n" + stays},
      // (An expression's -2147483648 reads as -2147483647.)
      {"MoveTo Hall,-2147483648,2147483647",
       "マップ「Hall」に入れません。\nマス(-2147483647,2147483647)はマップの外です（幅6、高さ6）。\n" + stays},
      // An empty cell word keeps the party's own x (5), inside Hall; y 6 is not.
      {"MoveTo Hall,,6,3", "マップ「Hall」に入れません。\nマス(5,6)はマップの外です（幅6、高さ6）。\n" + stays},
      {"TeleportTo 1",
       "マップ「Hall」に入れません。\nマス(9,2)はマップの外です（幅6、高さ6）。\n"
       "マスの出どころ：GameData/Map/TeleportList.csv の4行目（テレポート先1）\n" + stays},
      {"Escape",
       "マップ「Hall」に入れません。\nマス(7,1)はマップの外です（幅6、高さ6）。\n"
       "マスの出どころ：外への戻り先（最後に建物に入ったときの外の場所）\n" + stays},
      {"RvsDayNight",
       "マップ「Hall」に入れません。\nマス(1,-3)はマップの外です（幅6、高さ6）。\n"
       "マスの出どころ：中への戻り先（最後に建物から出たときの中の場所）\n" + stays},
      // A vehicle's cell outside its bounded map (the boat's Town is 30 x 20).
      {"TeleportTo 0",
       "テレポート先「のはら」に行けません。\n乗り物「Boat」のマス(30,3)はマップ「Town」の外です（幅30、高さ20）。\n"
       "マスの出どころ：GameData/Map/TeleportList.csv の3行目（テレポート先0）\n" + stays},
  };
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The first rows find the places missing, the later ones outside Hall.
    const bool missing = ++row <= 7;
    dir().write("GameData/Map/Lost/MapParam.csv", dir().read("GameData/Map/Hall/MapParam.csv"));
    dir().write("GameData/Map/Lost/MetaData.csv", dir().read("GameData/Map/Hall/MetaData.csv"));
    TeleportList& list = party().getTeleportList();
    list.getEntry(0)->setMapName(missing ? "Lost" : "Stage");
    list.getEntry(1)->setPosition(9, 2);
    list.getEntry(0)->setVehicle(kBoat, 30, 3);
    party().setOutdoorPoint(missing ? "Gone" : "Hall", 0, 7, 1);
    party().setIndoorPoint(missing ? "Gone" : "Hall", -1, 1, -3);
    openAboard();
    ASSERT_TRUE(run(std::string(c.line) + "\nSubstituteX 0 9\nEOF"));
    // The next line ran: the game went on.
    EXPECT_EQ(script().getX(0), 9);
    const std::string text = onlyBox();
    EXPECT_EQ(text.rfind(utf8(c.said), 0), 0u) << text;
    expectNothingMoved();
  }
}

TEST_F(MapChangeSlips, AWarpOutOfABattleThatCannotBeMadeLeavesThePartyAsItFought) {
  const struct {
    const char* what;
    int destination;
    const char* said;
  } cases[] = {
      {"home to a missing map", -1, "マップ「Gone」に入れません。"},
      {"a destination outside its map", 1, "マップ「Hall」に入れません。\nマス(9,2)"},
      {"a vehicle outside its map", 0, "テレポート先「のはら」に行けません。"},
      {"a destination the list has not", 7, "テレポート先【7】は登録されていません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    party().getTeleportList().getEntry(1)->setPosition(9, 2);
    party().getTeleportList().getEntry(0)->setVehicle(kBoat, 30, 3);
    party().setOutdoorPoint("Gone", 0, 1, 1);
    openAboard();
    field().warpTo(c.destination);
    EXPECT_EQ(onlyBox().rfind(utf8(c.said), 0), 0u);
    expectNothingMoved();
  }
  // The battle's music gives way to the field's.
  openAboard();
  const int fieldMusic = party().getCurrentBgm();
  party().playBattleBGM();
  ASSERT_NE(party().getCurrentBgm(), fieldMusic);
  field().warpTo(-1);
  EXPECT_EQ(party().getCurrentBgm(), fieldMusic);
  // A destination that can be reached still takes the party, on foot.
  party().getTeleportList().getEntry(1)->setPosition(2, 2);
  openAboard();
  field().warpTo(1);
  EXPECT_EQ(party().getMapName(), "Hall");
  EXPECT_EQ(party().getX(), 2);
  EXPECT_EQ(party().getRideIndex(), -1);
  EXPECT_TRUE(rec().boxes().empty());
}

TEST_F(MapChangeSlips, AWipeOutWhoseRestartCannotBeReachedRevivesThePartyWhereItFell) {
  const struct {
    const char* what;
    const char* map;
    int x, y;
    const char* said;
  } cases[] = {
      {"a missing map", "Gone", 1, 1, "マップ「Gone」に入れません。"},
      {"a cell outside its map", "Hall", 9, 2, "マップ「Hall」に入れません。\nマス(9,2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    party().setRestartMap(c.map);
    party().setRestartX(c.x);
    party().setRestartY(c.y);
    party().setDeadResEvent("");  // no revival script: the party walks again at once
    openAboard();
    for (int i = 0; i < party().getMemberCount(); ++i) party().getMember(i)->setHp(0);
    ASSERT_TRUE(party().isAllDown());
    EXPECT_TRUE(field().checkAnnihilation(false));
    const std::string text = onlyBox();
    EXPECT_EQ(text.rfind(utf8(c.said), 0), 0u) << text;
    EXPECT_NE(text.find(utf8("復活の場所")), std::string::npos) << text;
    // The hero is up again, where the party fell, aboard, facing as it was.
    EXPECT_FALSE(party().isAllDown());
    expectNothingMoved();
  }
}

TEST_F(MapChangeSlips, ALoopingMapTakesEveryCellWrappedRoundAsWalkingDoes) {
  // The bundled Field loops round at 48 x 32; each way there agrees on the
  // cell kept, the one drawn and the one a later walk starts from.
  const struct {
    const char* line;
    int x, y;
  } cases[] = {
      {"WarpTo Field,999,999", 999 % 48, 999 % 32},
      {"ShiftTo Field 999 999", 999 % 48, 999 % 32},
      {"MoveTo Field,-1,-33", 47, 31},
      {"MoveTo Field,-2147483648,2147483647", 17, 31},  // x reads as -2147483647
      {"ShiftTo Field", 47, 31},  // no cell words: (-1, -1)
  };
  // The bundled Field's encounter cells name the bundled patterns.
  test::copyBundled(dir(), {"GameData/MonsterData/encountpattern.csv"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    reopen();
    ASSERT_TRUE(run(std::string(c.line) + "\nEOF"));
    EXPECT_TRUE(rec().boxes().empty());
    EXPECT_EQ(party().getMapName(), "Field");
    EXPECT_EQ(party().getX(), c.x);
    EXPECT_EQ(party().getY(), c.y);
    EXPECT_EQ(party().getViewX(), c.x);
    EXPECT_EQ(party().getViewY(), c.y);
  }
}

}  // namespace
