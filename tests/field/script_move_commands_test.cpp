// The script commands that move the party between and within maps, walk the
// party and the event's object, change the time, the speed and the view,
// tell the floor and the chests' contents, and play the screen effects and
// sounds.
#include <gtest/gtest.h>

#include "data/vehicle_list.h"
#include "script_run_fixture.h"
#include "support/screen_text.h"

namespace {

using test::ScriptRunTest;

class MoveCommands : public ScriptRunTest {
 protected:
  // Whether the screen shows the text anywhere in the window's colour.
  bool showsAnywhere(const kit::Surface& screen, std::string_view text) {
    const kit::Surface want = test::textPicture(text, party().getFrameColor());
    auto at = [&](int x, int y) {
      for (int j = 0; j < want.h; ++j)
        for (int i = 0; i < want.w; ++i)
          if (screen.at(x + i, y + j) != want.at(i, j)) return false;
      return true;
    };
    for (int y = 0; y + want.h <= screen.h; ++y)
      for (int x = 0; x + want.w <= screen.w; ++x)
        if (at(x, y)) return true;
    return false;
  }
  static constexpr char kNothing[] = "しかし　なにもおこらなかった！";
  PlayerParty& p() { return party(); }
  // Runs a script as the event of map object id (begin type 1).
  bool runOn(int id, const std::string& text) {
    MapObject* o = map().getMapObject(id);
    o->setEvent(text);
    field().startEvent(o, Field::kBeginTalk, 0);
    field().setMode(Field::kModeScript);
    return runToEnd();
  }
};

struct Place {
  std::string map;
  int x;
  int y;
  int dir;
};

Place placeOf(PlayerParty& p) { return {p.getMapName(), p.getX(), p.getY(), p.getLeaderDir()}; }

bool operator==(const Place& a, const Place& b) {
  return a.map == b.map && a.x == b.x && a.y == b.y && a.dir == b.dir;
}

std::ostream& operator<<(std::ostream& out, const Place& p) {
  return out << p.map << " (" << p.x << ", " << p.y << ") facing " << p.dir;
}

TEST_F(MoveCommands, MapChangesPlaceThePartyAndFaceItWhenAsked) {
  struct Case {
    std::string line;
    Place to;
  };
  const std::vector<Case> cases = {
      {"MoveTo Hall,2,3,1", {"Hall", 2, 3, 1}},  {"MoveTo Hall", {"Hall", 5, 5, 2}},
      {"MoveTo Hall,,1", {"Hall", 5, 1, 2}},     {"WarpTo Hall,1,2,3", {"Hall", 1, 2, 3}},
      {"WarpTo Stage,,,0", {"Stage", 5, 5, 0}},  {"ShiftTo Hall,4,1", {"Hall", 4, 1, 2}},
      {"ShiftTo Hall,4,1,9", {"Hall", 4, 1, 2}},
      // Without its cell words ShiftTo goes to (-1, -1), outside the bounded
      // Stage: refused, the party stays (map_change_slips_test.cpp).
      {"ShiftTo Stage", {"Stage", 5, 5, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    reopen();
    ASSERT_TRUE(run(c.line + "\nEOF"));
    EXPECT_EQ(placeOf(p()), c.to);
    EXPECT_EQ(map().getMapName(), c.to.map);
  }
}

TEST_F(MoveCommands, MapChangesRecordTheCrossingIntoABuilding) {
  ASSERT_TRUE(run("MoveTo Hall,2,3\nEOF"));
  EXPECT_EQ(p().getOutdoorPoint().getMapName(), "Stage");
  EXPECT_EQ(p().getOutdoorPoint().getX(), 5);
  EXPECT_EQ(p().getIndoorPoint().getMapName(), "Hall");
  EXPECT_EQ(p().getIndoorPoint().getY(), 3);
}

TEST_F(MoveCommands, AnObjectsEventGoesOnAfterItsMapIsReplaced) {
  // The objects of Stage go with the map; the event keeps its text and line.
  ASSERT_TRUE(runOn(kPerson,
                    "SubstituteX 0,1\nMoveTo Hall,1,1\nGoto next\nMsg skipped\nLabel next\n"
                    "SetTime 50\nWalkMO 2,1,1\nSubstituteX 0,[X0]+1\nEOF"));
  EXPECT_EQ(script().getX(0), 2);
  EXPECT_EQ(p().getMapName(), "Hall");
  EXPECT_TRUE(messages().empty());
  reopen();
  ASSERT_TRUE(runOn(kPerson, "SetTime 50\nFlipTails\nSubstituteX 1,3\nEOF"));
  EXPECT_EQ(script().getX(1), 3);
}

TEST_F(MoveCommands, MoveToAndWarpToPlayTheirSoundsAndKeepTheMusic) {
  const size_t before = playedSounds().size();
  // Hall has no piece of its own: the party's field piece plays there, and
  // it starts again after a move that stopped it, also into Hall again.
  ASSERT_TRUE(run("MoveTo Hall,1,1\nMoveTo Hall,2,2\nWarpTo Stage,2,2\nShiftTo Stage,3,3\nEOF"));
  const std::vector<std::string> all = playedSounds();
  const std::vector<std::string> played(all.begin() + static_cast<long>(before), all.end());
  EXPECT_EQ(played,
            (std::vector<std::string>{"Footfall.wav", "field.ogg", "Footfall.wav", "field.ogg",
                                      "WarpIn.wav", "field.ogg", "WarpOut.wav", "field.ogg"}));
}

// Words typed before a move are read over the place they were said in,
// before the move's sound and transition; the press that reads them passes
// that wait only, so the words after the move wait for a press of their own,
// and so does the end of the event. A press is held over six key reads, as
// a finger gives.
TEST_F(MoveCommands, WordsBeforeAMoveAreReadWhereTheyWereSaidAndEachPressPassesOneWait) {
  struct Wait {
    std::string map;
    bool wordsShown;
    std::vector<std::string> soundsSoFar;
  };
  const std::string before = "ここは　ひろば";
  const std::string after = "ここは　やかた";
  for (const char* move : {"MoveTo Hall,2,2", "WarpTo Hall,2,2"}) {
    SCOPED_TRACE(move);
    reopen();
    // The presses left over from the case before are let go first.
    while (rec().pendingInput() != 0) party().updateKeys();
    const size_t soundsAtStart = playedSounds().size();
    std::vector<Wait> waits;
    bool inFrame = false;
    rec().onKeyRead = [&] {
      // A read inside a command of the frame: a wait for a key.
      if (!inFrame || rec().pendingInput() != 0) return;
      const std::vector<std::string> all = playedSounds();
      const std::string& words = party().getMapName() == "Stage" ? before : after;
      waits.push_back({party().getMapName(), showsAnywhere(front(), words),
                       {all.begin() + static_cast<long>(soundsAtStart), all.end()}});
      for (int i = 0; i < 6; ++i) rec().queueKeys({kDecide});
      rec().queueIdle(1);
    };
    start("Msg " + before + "\n" + move + "\nMsg " + after + "\nWaitKey\nSubstituteX 0,1\nEOF");
    for (int i = 0; i < 200 && field().isScriptRunning(); ++i) {
      party().updateKeys();
      inFrame = true;
      kit::clearDrawTarget();
      runFieldFrame(party(), field());
      inFrame = false;
    }
    rec().onKeyRead = nullptr;
    ASSERT_FALSE(field().isScriptRunning());
    EXPECT_EQ(script().getX(0), 1);
    // The words said before the move, the wait after it, the end of the event.
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_EQ(waits[0].map, "Stage");
    EXPECT_TRUE(waits[0].wordsShown);
    for (const std::string& sound : waits[0].soundsSoFar) {
      EXPECT_NE(sound, "Footfall.wav");
      EXPECT_NE(sound, "WarpIn.wav");
    }
    for (size_t i : {1u, 2u}) {
      EXPECT_EQ(waits[i].map, "Hall");
      EXPECT_TRUE(waits[i].wordsShown) << i;
    }
  }
}

TEST_F(MoveCommands, TeleportToGoesToAnEntryOrBackOutsideAndFacesDown) {
  ASSERT_TRUE(run("TeleportTo 1\nEOF"));
  EXPECT_EQ(placeOf(p()), (Place{"Hall", 2, 2, 2}));
  // Hall is inside: the crossing is recorded. Back to the outside point
  // goes from Stage, where teleporting is allowed.
  EXPECT_EQ(p().getOutdoorPoint().getMapName(), "Stage");
  field().changeMap("Stage", 7, 1, false);
  // Back to the outside point, every vehicle goes back to its home.
  Vehicle& moved = *p().getVehicleList().getVehicle(0);
  moved.setHome(1, 2);
  moved.setParkX(4);
  moved.setParkY(4);
  ASSERT_TRUE(run("TeleportTo -1\nEOF"));
  EXPECT_EQ(placeOf(p()), (Place{"Stage", 5, 5, 2}));
  EXPECT_EQ(moved.getParkX(), 1);
  EXPECT_EQ(moved.getParkY(), 2);
  EXPECT_EQ(p().getIndoorPoint().getMapName(), "Hall");
  EXPECT_EQ(p().getIndoorPoint().getX(), 2);
  // No such entry: an error box, the party stays.
  ASSERT_TRUE(run("TeleportTo 7\nEOF"));
  EXPECT_EQ(placeOf(p()), (Place{"Stage", 5, 5, 2}));
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(test::withoutPlace(rec().boxes()[0].text), "テレポート先【7】は登録されていません");
}

TEST_F(MoveCommands, SpellsThatTheMapRefusesSayNothingHappened) {
  ASSERT_TRUE(run("ShiftTo Hall,1,1\nEOF"));
  for (const char* line : {"TeleportTo 0", "Escape", "FloorCheck"}) {
    SCOPED_TRACE(line);
    const size_t shown = messages().size();
    ASSERT_TRUE(run(std::string(line) + "\nEOF"));
    EXPECT_EQ(placeOf(p()), (Place{"Hall", 1, 1, 2}));
    ASSERT_EQ(messages().size(), shown + 1);
    EXPECT_EQ(messages().back(), kNothing);
  }
  // RvsDayNight needs escaping where time stands still: not on a map whose
  // time flows (Hall), where it only turns the time.
  p().setTime(100);
  ASSERT_TRUE(run("RvsDayNight\nEOF"));
  EXPECT_EQ(p().getTime(), 128);
}

TEST_F(MoveCommands, EscapeGoesBackToTheLastOutsidePoint) {
  ASSERT_TRUE(run("MoveTo Hall,2,2\nEOF"));
  field().changeMap("Stage", 8, 8, false);
  p().setLeaderDir(1);
  ASSERT_TRUE(run("Escape\nEOF"));
  EXPECT_EQ(placeOf(p()), (Place{"Stage", 5, 5, 1}));
}

TEST_F(MoveCommands, RvsDayNightTurnsTheTime) {
  struct Case {
    int from;
    int to;
  };
  ASSERT_TRUE(run("MoveTo Hall,3,3\nEOF"));
  for (const Case& c : std::vector<Case>{{127, 128}, {128, 0}, {200, 0}, {0, 128}}) {
    p().setTime(c.from);
    ASSERT_TRUE(run("RvsDayNight\nEOF"));
    EXPECT_EQ(p().getTime(), c.to) << c.from;
    EXPECT_EQ(p().getMapName(), "Hall");
  }
  // Where time stands still the party goes back inside, facing down.
  ASSERT_TRUE(run("MoveTo Stage,1,1,0\nEOF"));
  p().setTime(10);
  ASSERT_TRUE(run("RvsDayNight\nEOF"));
  EXPECT_EQ(p().getTime(), 128);
  EXPECT_EQ(placeOf(p()), (Place{"Hall", 3, 3, 2}));
}

TEST_F(MoveCommands, SetTimeKeepsTheDayAndReadsAFixedTimeMapAgain) {
  p().setMOFlag(3, true);  // the item chest's treasure was taken
  map().getMapObject(kItemChest)->setClosedImage();
  ASSERT_TRUE(run("SetTime 130\nEOF"));
  EXPECT_EQ(p().getTime(), 130);
  EXPECT_EQ(map().getMapObject(kItemChest)->getAnimCounter(), 16);
  EXPECT_EQ(placeOf(p()), (Place{"Stage", 5, 5, 2}));
  for (const auto& [line, time] :
       std::vector<std::pair<std::string, int>>{{"SetTime 999", 223}, {"SetTime -5", 0}}) {
    ASSERT_TRUE(run(line + "\nEOF"));
    EXPECT_EQ(p().getTime(), time) << line;
  }
}

TEST_F(MoveCommands, WalkTakesItsStepsBeforeTheScriptGoesOn) {
  start("Walk 3,2\nSubstituteX 0,1\nEOF");
  frame();
  EXPECT_TRUE(p().isScriptWait());
  int waited = 0;
  while (p().isScriptWait() && waited < 200) {
    frame();
    ++waited;
    if (p().isScriptWait()) {
      EXPECT_EQ(script().getX(0), 0);
    }
  }
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(script().getX(0), 1);
  EXPECT_EQ(p().getX(), 7);
  EXPECT_EQ(p().getY(), 5);
  // At least the first step: a count below 1 walks one cell.
  for (const auto& [line, x, facing] :
       std::vector<std::tuple<std::string, int, int>>{{"Walk 1,0", 6, 1},
                                                      {"WalkGather 1,", 5, 1},
                                                      {"Walk 3,1,0", 6, 1},
                                                      {"Walk 3,1,x", 7, 3}}) {
    SCOPED_TRACE(line);
    ASSERT_TRUE(run(line + "\nEOF"));
    EXPECT_EQ(p().getX(), x);
    EXPECT_EQ(p().getDir(4), facing);
  }
  // A direction that is none starts no walk and leaves nobody waiting.
  ASSERT_TRUE(run("Walk 7,2\nEOF", 5));
  EXPECT_EQ(p().getX(), 7);
}

TEST_F(MoveCommands, FaceTurnsAWalkingMember) {
  ASSERT_TRUE(run("Face 0,1\nFace 2,3\nFace 4,1\nFace 1,8\nEOF"));
  EXPECT_EQ(p().getDir(0), 1);
  EXPECT_EQ(p().getDir(2), 3);
  EXPECT_NE(p().getDir(1), 8);
}

TEST_F(MoveCommands, WalkMOWalksTheEventsObjectAndTheScriptWaits) {
  MapObject& person = *map().getMapObject(kPerson);
  ASSERT_TRUE(runOn(kPerson, "WalkMO 2,2,1\nSubstituteX 0,[X0]+1\nEOF"));
  EXPECT_EQ(person.getX(), 8);
  EXPECT_EQ(person.getY(), 4);
  EXPECT_EQ(person.getDir(), 0);  // three arguments: no turn
  EXPECT_EQ(script().getX(0), 1);
  EXPECT_EQ(person.getSpeed(), 2);
  // A fourth argument 0 turns it first; no steps walk one cell.
  ASSERT_TRUE(runOn(kPerson, "WalkMO 3,,4,0\nEOF"));
  EXPECT_EQ(person.getX(), 9);
  EXPECT_EQ(person.getDir(), 3);
  // A direction that is none walks nothing and leaves nobody waiting.
  ASSERT_TRUE(runOn(kPerson, "WalkMO 7,2,1\nEOF"));
  EXPECT_EQ(person.getX(), 9);
}

TEST_F(MoveCommands, FaceMOAndFlipsChangeAnObjectOrTheEventsOwn) {
  ASSERT_TRUE(runOn(kPerson, "FaceMO 1\nFaceMO 3,0\nFlipTails 1\nFlipTails\nFaceMO 2,99\nEOF"));
  EXPECT_EQ(map().getMapObject(kPerson)->getDir(), 1);
  EXPECT_EQ(map().getMapObject(kThrowTarget)->getDir(), 3);
  EXPECT_EQ(map().getMapObject(kItemChest)->getAnimCounter(), 16);
  EXPECT_EQ(map().getMapObject(kPerson)->getAnimCounter(), 16);
  ASSERT_TRUE(run("FlipHeads 1\nEOF"));
  EXPECT_EQ(map().getMapObject(kItemChest)->getAnimCounter(), 0);
}

TEST_F(MoveCommands, SpeedBackSwapsTheSpeedWithTheOneItReplaced) {
  VehicleList& v = p().getVehicleList();
  const int walking = v.getSpeed();
  std::vector<int> seen;
  start("Speed 8\nSpeedBack\nSpeedBack\nEOF");
  for (int i = 0; i < 3; ++i) {
    frame();
    seen.push_back(v.getSpeed());
  }
  EXPECT_EQ(seen, (std::vector<int>{8, walking, 8}));
  ASSERT_TRUE(runToEnd());
}

TEST_F(MoveCommands, RideVehBoardsOrParksAndMovesTheParty) {
  ASSERT_TRUE(run("RideVeh 0,3,4\nEOF"));
  EXPECT_EQ(p().getRideIndex(), 0);
  EXPECT_EQ(p().getX(), 3);
  EXPECT_EQ(p().getY(), 4);
  ASSERT_TRUE(run("RideVeh -1\nEOF"));
  EXPECT_EQ(p().getRideIndex(), -1);
  EXPECT_EQ(p().getX(), 3);
  EXPECT_EQ(p().getMemberX(1), 3);
  ASSERT_TRUE(run("RideVeh 9,1,1\nEOF"));
  EXPECT_EQ(p().getRideIndex(), -1);
  EXPECT_EQ(p().getX(), 3);
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(test::withoutPlace(rec().boxes()[0].text), "RideVehで指定された乗り物【9】はありません");
  // A cell outside the bounded Stage (10 x 10) is refused before anything
  // changes: the party neither boards nor moves, and the script goes on.
  for (const char* line : {"RideVeh 0,10,4", "RideVeh 0,,-1", "RideVeh 0,-2147483648,2147483647"}) {
    SCOPED_TRACE(line);
    rec().clearBoxes();
    ASSERT_TRUE(run(std::string(line) + "\nSubstituteX 0,7\nEOF"));
    EXPECT_EQ(script().getX(0), 7);
    EXPECT_EQ(p().getRideIndex(), -1);
    EXPECT_EQ(p().getX(), 3);
    EXPECT_EQ(p().getY(), 4);
    ASSERT_EQ(rec().boxes().size(), 1u);
    EXPECT_EQ(test::withoutPlace(rec().boxes()[0].text).rfind("RideVehで指定されたマス(", 0), 0u);
    EXPECT_NE(test::withoutPlace(rec().boxes()[0].text).find("はマップ「Stage」の外です（幅10、高さ10）"),
              std::string::npos);
    script().setX(0, 0);
  }
}

TEST_F(MoveCommands, ViewMaskRepelAndFloorProtection) {
  ASSERT_TRUE(run("ViewConst\nEOF"));
  EXPECT_TRUE(p().isViewConst());
  ASSERT_TRUE(run("ViewConst 0\nEOF"));
  EXPECT_FALSE(p().isViewConst());
  ASSERT_TRUE(run("ShiftTo Stage,1,1\nMaskConst\nEOF"));
  EXPECT_EQ(p().getMaskConst(), 1);
  ASSERT_TRUE(run("MaskConst 0\nEOF"));
  EXPECT_EQ(p().getMaskConst(), -1);
  ASSERT_TRUE(run("ResistBarrier\nEOF"));
  EXPECT_TRUE(p().isResistBarrier());
  // The repel runs out on the step where one step was left.
  for (const auto& [line, steps] : std::vector<std::pair<std::string, int>>{
           {"HolyWalk 0", 64}, {"HolyWalk 10", 10}, {"HolyWalk", 0}, {"HolyWalk -3", 0}}) {
    ASSERT_TRUE(run(line + "\nEOF"));
    int n = 0;
    while (n < 100 && !p().stepHolyWalk()) ++n;
    EXPECT_EQ(n == 100 ? 0 : n + 1, steps) << line;
  }
}

TEST_F(MoveCommands, FloorCheckAndXRayWaitForAKeyThenTell) {
  struct Case {
    int x;
    int y;
    const char* line;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {5, 5, "FloorCheck", {"げんざい", "ちか１に", "いるようだ。"}},
      {5, 5, "X_Ray", {"たからばこの　なかは　あおく", "ひかっている。"}},
      {7, 6, "X_Ray", {"たからばこの　なかは　あかく", "ひかっている。"}},
      {7, 7, "X_Ray", {"たからばこの　なかは　あかく", "ひかっている。"}},
      {1, 1, "X_Ray", {"しかし　なにも　おこらなかった！"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    reopen();
    field().changeMap("Stage", c.x, c.y, false);
    p().setLeaderDir(2);
    ASSERT_TRUE(run(std::string(c.line) + "\nEOF"));
    EXPECT_EQ(messages(), c.shown);
  }
}

TEST_F(MoveCommands, ScreenEffectsAndSounds) {
  const size_t before = playedSounds().size();
  ASSERT_TRUE(run("SpellFlash\nFlash\nChurchSound\nFallDownSound\nEOF"));
  const std::vector<std::string> all = playedSounds();
  const std::vector<std::string> played(all.begin() + static_cast<long>(before), all.end());
  EXPECT_EQ(played, (std::vector<std::string>{"Spell.wav", "Church.wav", "Falldown.wav"}));
  ASSERT_TRUE(run("BlackOut\nEOF"));
  EXPECT_TRUE(p().isBlackOut());
  EXPECT_FALSE(commands().isDrawEnabled());
  ASSERT_TRUE(run("ClearEffect\nBlackOut 0\nEOF"));
  EXPECT_TRUE(p().isBlackOut());
  EXPECT_TRUE(commands().isDrawEnabled());
  ASSERT_TRUE(run("ClearEffect\nEOF"));
  EXPECT_FALSE(p().isBlackOut());
}

TEST_F(MoveCommands, WaitWaitsTheGivenTimeAtMostAMinute) {
  for (const auto& [line, least, most] : std::vector<std::tuple<std::string, uint32_t, uint32_t>>{
           {"Wait 500", 500, 700}, {"Wait 9999999", 60000, 60300}, {"Wait -4", 0, 200}}) {
    start(line + "\nEOF");
    const uint32_t t0 = kit::nowMs();
    frame();
    const uint32_t spent = kit::nowMs() - t0;
    EXPECT_GE(spent, least) << line;
    EXPECT_LE(spent, most) << line;
    ASSERT_TRUE(runToEnd());
  }
}

}  // namespace
