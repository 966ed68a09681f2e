// Walking through the frame loop: what stops a step, pushing, the edges of
// bounded and wrap-around maps and their exit scripts, the time of day,
// damage floors, poison and the repel count, step-on events and the map's
// step script, random encounters, vehicles of both boarding kinds (a cancel
// tapped mid-step landing only one that moves by itself) and the scripted
// walk.
#include <gtest/gtest.h>

#include "data/pc.h"
#include "field_fixture.h"

namespace {

using test::utf8;

class FieldWalk : public test::FieldTest {
 protected:
  struct Cell {
    int x;
    int y;
  };
  Cell at() { return {party().getX(), party().getY()}; }
  PC& hero() { return *party().getMember(0); }
};

TEST_F(FieldWalk, WallsWaterAndObjectsStopAStepAndTheLeaderOnlyTurns) {
  struct Case {
    const char* what;
    int x, y, dir, moveType;
    int toX, toY;
  } cases[] = {
      {"wall", 2, 2, kUp, 1, 2, 2},
      {"sea on foot", 4, 3, kRight, 1, 4, 3},
      {"sea by ship", 4, 3, kRight, 2, 5, 3},
      {"wall, passing everywhere", 2, 2, kUp, -1, 2, 1},
      {"a person", 2, 5, kDown, 1, 2, 5},
      {"a counter", 5, 6, kDown, 1, 5, 6},
      {"a closed door", 8, 4, kDown, 1, 8, 4},
      {"the plate lets the party on", 3, 4, kUp, 1, 3, 3},
      {"grass", 4, 4, kLeft, 1, 3, 4},
  };
  open("Box", 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    field().changeMap("Box", c.x, c.y, false);
    field().setMode(Field::kModeWalk);
    party().setLeaderDir(c.dir == kUp ? kDown : kUp);
    party().setMoveType(c.moveType);
    step(c.dir);
    EXPECT_EQ(party().getX(), c.toX);
    EXPECT_EQ(party().getY(), c.toY);
    EXPECT_EQ(party().getLeaderDir(), c.dir);
    runScript();
  }
}

TEST_F(FieldWalk, APushedRockGoesAheadUntilNothingIsFreeBeyondIt) {
  open("Box", 7, 6);
  MapObject& rock = *map().getMapObject(kRock);
  step(kDown);
  EXPECT_EQ(party().getY(), 7);
  EXPECT_EQ(rock.getY(), 8);
  EXPECT_EQ(party().getPushedObject(), -1);
  step(kDown);
  EXPECT_EQ(party().getY(), 8);
  EXPECT_EQ(rock.getY(), 9);
  // Nothing is pushed over the map's edge.
  step(kDown);
  EXPECT_EQ(party().getY(), 8);
  EXPECT_EQ(rock.getY(), 9);
  EXPECT_EQ(rock.getX(), 7);
}

TEST_F(FieldWalk, TheEdgeOfABoundedMapStartsTheExitScriptOfItsExitType) {
  struct Case {
    int exitType;
    const char* event;
  } cases[] = {
      {0, "MoveTo Ring,3,4\nEOF"},
      {1, "[FallDown Ring,3,4]\nEOF"},
      {2, "WarpTo Ring,3,4\nEOF"},
      {7, "MoveTo Ring,3,4\nEOF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exitType);
    open("Box", 0, 4);
    // The map commands do nothing here, so the leader is seen where the
    // field left it when the exit script started.
    for (const char* word : {"MoveTo", "WarpTo"}) {
      field().getScriptTables().commands.add(word, [](Field&, const ScriptWords&) {});
    }
    map().setExitType(c.exitType);
    step(kLeft);
    ASSERT_FALSE(started().empty());
    EXPECT_EQ(started().back().event, c.event);
    EXPECT_EQ(started().back().beginType, Field::kBeginStep);
    EXPECT_EQ(party().getX(), -1);  // the leader stepped out
  }
  // With the move command the party arrives on the exit's map and cell.
  addTestCommands();
  open("Box", 9, 2);
  step(kRight);
  ASSERT_TRUE(runScript());
  EXPECT_EQ(party().getMapName(), "Ring");
  EXPECT_EQ(map().getMapName(), "Ring");
  EXPECT_EQ(party().getX(), 3);
  EXPECT_EQ(party().getY(), 4);
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
}

TEST_F(FieldWalk, AnExitToAMapThatIsNotThereIsNamedAndThePartyStaysOnTheEdge) {
  // The box names the map, the file it lacks and the line of MapParam.csv
  // that holds the exit; the party does not step off, and walks on.
  for (int exitType : {0, 1, 2}) {
    SCOPED_TRACE(exitType);
    open("Box", 0, 4);
    map().getExitPoint().setMapName("Nowhere");
    map().setExitType(exitType);
    step(kLeft);
    EXPECT_TRUE(runScript());
    ASSERT_EQ(rec().boxes().size(), 1u);
    EXPECT_EQ(utf8(rec().boxes()[0].title), utf8("エラー"));
    EXPECT_EQ(utf8(rec().boxes()[0].text),
              utf8("マップ「Nowhere」に入れません。\n"
                   "GameData/MAP/Nowhere/MapParam.csvがありません。\n"
                   "パーティーは今いる場所にとどまります。\n"
                   "場所：GameData/MAP/Box/MapParam.csv の5行目（出口）"));
    EXPECT_TRUE(started().empty());
    EXPECT_EQ(party().getMapName(), "Box");
    EXPECT_EQ(map().getMapName(), "Box");
    EXPECT_EQ(party().getX(), 0);
    EXPECT_EQ(party().getY(), 4);
    EXPECT_EQ(party().getLeaderDir(), kLeft);
    EXPECT_EQ(party().getMode(), Field::kModeWalk);
    step(kRight);
    EXPECT_EQ(party().getX(), 1);
    rec().clearBoxes();
  }
}

TEST_F(FieldWalk, AWalkOffTheEdgeKeepsTheLastCellInsideAsThePlaceLeft) {
  // Box as a building (id -3) whose exit leads out onto Ring (id 1): the
  // crossing keeps as its inside end the cell the party walked off from,
  // whatever the exit's kind (a fall walks on past the edge before it
  // moves), so that a book saved afterwards holds a place inside the map.
  std::string param = dir().read("GameData/Map/Box/MapParam.csv");
  param.replace(0, 1, "-3");
  dir().write("GameData/Map/Box/MapParam.csv", param);
  addTestCommands();
  const struct {
    int exitType;
    int x, y, dir;
  } cases[] = {{0, 0, 4, kLeft}, {1, 0, 4, kLeft}, {2, 9, 2, kRight}, {1, 9, 2, kRight}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exitType);
    open("Box", c.x, c.y);
    map().setExitType(c.exitType);
    step(c.dir);
    ASSERT_TRUE(runScript(400));
    ASSERT_EQ(party().getMapName(), "Ring");
    EXPECT_EQ(party().getIndoorPoint(), LocatePoint("Box", -3, c.x, c.y));
    EXPECT_EQ(party().getOutdoorPoint(), LocatePoint("Ring", 1, 3, 4));
    ASSERT_TRUE(party().save(0));
    ASSERT_TRUE(party().load(0, PlayerParty::BookFailure::ErrorBox)) << test::utf8(rec().boxes().back().text);
    EXPECT_EQ(party().getIndoorPoint(), LocatePoint("Box", -3, c.x, c.y));
  }
  EXPECT_TRUE(rec().boxes().empty());
}

TEST_F(FieldWalk, ABoundedMapWithoutAnExitMapKeepsThePartyIn) {
  addTestCommands();
  open("Box", 0, 4);
  map().getExitPoint().setMapName("");
  step(kLeft);
  EXPECT_TRUE(started().empty());
  EXPECT_FALSE(field().isScriptRunning());
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
  EXPECT_EQ(party().getMapName(), "Box");
  EXPECT_EQ(party().getX(), 0);
  EXPECT_EQ(party().getY(), 4);
  EXPECT_EQ(party().getLeaderDir(), kLeft);  // turned, as against a wall
  EXPECT_TRUE(rec().boxes().empty());
}

TEST_F(FieldWalk, TheBundledMapsLeadIntoEachOtherBothWays) {
  addTestCommands();
  party().setEncountersOff(true);
  open("Town", 14, 18);
  step(kDown);
  step(kDown);  // through the gate and over the edge
  ASSERT_TRUE(runScript());
  EXPECT_EQ(map().getMapName(), "Field");
  EXPECT_EQ(party().getX(), 10);
  EXPECT_EQ(party().getY(), 15);
  step(kUp);  // onto the town
  ASSERT_TRUE(runScript());
  EXPECT_EQ(map().getMapName(), "Town");
  EXPECT_EQ(party().getX(), 14);
  EXPECT_EQ(party().getY(), 18);

  // The cave: in by its entrance on the field, out over its bottom edge.
  field().changeMap("Field", 18, 7, false);
  step(kUp);
  ASSERT_TRUE(runScript());
  EXPECT_EQ(map().getMapName(), "Cave");
  EXPECT_EQ(party().getMapID(), -1);
  step(kDown);
  step(kDown);
  ASSERT_TRUE(runScript());
  EXPECT_EQ(map().getMapName(), "Field");
  EXPECT_EQ(party().getX(), 18);
  EXPECT_EQ(party().getY(), 7);
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
}

TEST_F(FieldWalk, AScriptOnAnObjectOfTheMapRunsOnAfterTheMapChanges) {
  open("Box", 3, 4);
  const std::string plate = map().getMapObject(kPlate)->getEvent();
  field().startEvent(map().getMapObject(kPlate), Field::kBeginStep, 0);
  field().setMode(Field::kModeScript);
  field().changeMap("Ring", 5, 5, false);  // the plate is gone with its map
  EXPECT_EQ(script().getEventObject(), &field().getScratch());
  EXPECT_EQ(field().getScratch().getEvent(), plate);
  ASSERT_TRUE(runScript());
  EXPECT_EQ(script().getX(1), 5);
}

TEST_F(FieldWalk, AWrapAroundMapComesRoundWithoutAnExit) {
  open("Ring", 0, 7);
  step(kLeft);
  EXPECT_EQ(party().getX(), 23);
  step(kRight);
  EXPECT_EQ(party().getX(), 0);
  field().changeMap("Ring", 3, 0, false);
  step(kUp);
  EXPECT_EQ(party().getY(), 23);
  EXPECT_TRUE(started().empty());
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
}

TEST_F(FieldWalk, TimeFlowsOneTickAStepOnlyWhereTheMapLetsIt) {
  party().setTime(100);
  open("Box", 4, 4);
  map().setTimeFlow(false);
  step(kLeft);
  step(kLeft);
  EXPECT_EQ(party().getTime(), 100);
  party().setTime(222);
  field().changeMap("Ring", 4, 4, false);
  step(kLeft);
  EXPECT_EQ(party().getTime(), 223);
  step(kLeft);
  EXPECT_EQ(party().getTime(), 0);
}

TEST_F(FieldWalk, ADamageFloorHurtsUnlessGuardedAndTheGuardLastsUntilAHarmlessStep) {
  open("Box", 4, 4);
  const int hp = hero().getHp();
  step(kDown);  // onto the swamp (5 a step)
  EXPECT_EQ(hero().getHp(), hp - 5);

  step(kUp);
  party().setResistBarrier(true);
  step(kDown);  // the swamp again: no damage, the guard stays
  EXPECT_EQ(hero().getHp(), hp - 5);
  EXPECT_TRUE(party().isResistBarrier());
  step(kDown);  // harmless ground lifts it
  EXPECT_FALSE(party().isResistBarrier());

  // A member who falls is named in the message window; its status text
  // follows. A second member keeps the party from being wiped out.
  party().addMember(1);
  field().changeMap("Box", 4, 4, false);
  hero().setHp(3);
  step(kDown);
  EXPECT_EQ(hero().getHp(), 0);
  EXPECT_EQ(utf8(hero().getStatusLabel()), utf8("しに"));
  EXPECT_EQ(timesShown(hero().getName() + "は　しんでしまった！"), 1);
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
}

TEST_F(FieldWalk, PoisonBitesEveryFifthStepAndRepelRunsOutWithOneMessage) {
  open("Ring", 4, 4);
  hero().setPoison(3, 3);
  const int hp = hero().getHp();
  party().setHolyWalk(2);
  for (int i = 0; i < 4; ++i) step(kLeft);
  EXPECT_EQ(timesShown("まものよけの　こうかが　きれた！"), 1);
  step(kLeft);
  EXPECT_EQ(hero().getHp(), hp - 3);
  for (int i = 0; i < 5; ++i) step(kLeft);
  EXPECT_EQ(hero().getHp(), hp - 6);
  EXPECT_EQ(timesShown("まものよけの　こうかが　きれた！"), 1);
  // Aboard a vehicle that keeps monsters and poison off, nothing bites.
  parkVehicle(kCloud, party().getX(), party().getY());
  party().setRide(kCloud);
  party().setMoveType(-1);
  for (int i = 0; i < 5; ++i) step(kLeft);
  EXPECT_EQ(hero().getHp(), hp - 6);
}

TEST_F(FieldWalk, StepOnEventsAndTheMapStepScriptRunWhenNoScriptDoes) {
  open("Box", 3, 4);
  step(kUp);  // onto the plate
  ASSERT_FALSE(started().empty());
  EXPECT_EQ(started().back().event, map().getMapObject(kPlate)->getEvent());
  EXPECT_EQ(started().back().beginType, Field::kBeginStep);
  ASSERT_TRUE(runScript());
  EXPECT_EQ(script().getX(1), 5);

  // The map's step script runs after each step while the party walks on;
  // one that only ends is not started at all.
  map().setMapEvent("SubstituteX 2,7\nEOF\n");
  step(kDown);
  EXPECT_EQ(timesStarted("SubstituteX 2,7\nEOF\n"), 1);
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
  ASSERT_TRUE(runScript());
  EXPECT_EQ(script().getX(2), 7);
  map().setMapEvent("EOF\n");
  const size_t before = started().size();
  step(kDown);
  EXPECT_EQ(started().size(), before);

  // While a script runs, a step starts no step-on event and no step script.
  map().setMapEvent("SubstituteX 2,8\nEOF\n");
  field().changeMap("Box", 3, 4, false);
  field().runScriptText("Label a\nGoto a\n", Field::kBeginStep, 0);
  rec().queueKeys({kit::key::Up});
  party().startMove(kUp, true, true, true);
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(at().y, 3);
  EXPECT_EQ(timesStarted(map().getMapObject(kPlate)->getEvent()), 1);
  EXPECT_EQ(timesStarted("SubstituteX 2,8\nEOF\n"), 0);
}

TEST_F(FieldWalk, RandomEncountersFollowTheRateTheTimeTheRepelAndTheSwitch) {
  struct Case {
    const char* what;
    int x;
    int y;
    int time;
    int repel;
    bool off;
    int pattern;  // the id of the pattern met; -1 no encounter
  } cases[] = {
      {"by day", 4, 4, 10, 0, false, 1},
      {"by night the rate is 0", 4, 4, 200, 0, false, -1},
      {"switched off", 4, 4, 10, 0, true, -1},
      {"repelled: pattern 1, level 1", 4, 4, 10, 10, false, -1},
      {"not repelled: pattern 5 is above level 1", 14, 4, 10, 10, false, 5},
      {"a pattern of the day by day", 4, 16, 10, 0, false, 2},
      {"a pattern of the night by day", 14, 16, 10, 0, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    party().setTime(c.time);
    party().setHolyWalk(c.repel);
    party().setEncountersOff(c.off);
    open("Wild", c.x, c.y);
    step(kDown);
    EXPECT_EQ(party().getMode(), c.pattern != -1 ? Field::kModeBattle : Field::kModeWalk);
    if (c.pattern != -1) {
      EXPECT_EQ(field().getEncountPattern().getId(), c.pattern);
    }
  }
}

TEST_F(FieldWalk, ARaftIsBoardedByWalkingOnAndLeftByWalkingAshore) {
  open("Box", 4, 3);
  parkVehicle(kRaft, 5, 3, kLeft);
  step(kRight);  // onto the raft on the sea
  EXPECT_EQ(at().x, 5);
  ASSERT_FALSE(started().empty());
  EXPECT_EQ(started().back().event,
            "ViewConst 1\nInvisible 0 1\nWalk 3 1\nInvisible 1 1\nWalkGather 3 1\n"
            "Invisible 2 1\nWalk 3 1\nInvisible 3 1\nWalk 3 1\nViewConst 0\nFace 0 1\n"
            "RideVeh 0 5 3\nInvisible 0 0\nInvisible 1 0\nInvisible 2 0\nInvisible 3 0\nEOF");
  EXPECT_EQ(party().getMode(), Field::kModeScript);
  // What the boarding script ends with.
  field().endEvent(false, true);
  party().setRide(kRaft);
  EXPECT_EQ(party().getMoveType(), 2);
  step(kRight);  // sailing
  EXPECT_EQ(at().x, 6);
  step(kRight);  // ashore: the raft stays on the water
  EXPECT_EQ(at().x, 7);
  EXPECT_EQ(party().getRideIndex(), -1);
  EXPECT_EQ(party().getMoveType(), 1);
  EXPECT_EQ(party().getVehicleList().findParked(6, 3, 0), kRaft);
}

// The members walk into the vehicle one after the other while the leader
// stays on its cell: the party never stands on the cells beyond it, here
// the top-right mask area of Box and, past the bounded map's edge, its other
// side, at any frame of the boarding.
TEST_F(FieldWalk, BoardingWalksTheMembersInWhileThePartyStaysOnTheVehiclesCell) {
  open("Box", 5, 2);
  parkVehicle(kRaft, 6, 2, kLeft);
  party().setLeaderDir(kRight);
  rec().queueKeys({kit::key::Right});
  frame();
  for (int i = 0; i < 64 && party().getMoveState() != -1; ++i) frame();
  ASSERT_TRUE(field().isScriptRunning());
  bool membersWalked = false;
  for (int i = 0; i < 400 && field().isScriptRunning(); ++i) {
    frame();
    ASSERT_EQ(at().x, 6) << "frame " << i;
    ASSERT_EQ(at().y, 2) << "frame " << i;
    membersWalked = membersWalked || party().getMemberX(1) == 6;
  }
  EXPECT_TRUE(membersWalked);
  EXPECT_EQ(party().getRideIndex(), kRaft);
  EXPECT_EQ(party().getViewX(), 6);
  EXPECT_EQ(party().getViewY(), 2);
  EXPECT_EQ(party().getScrollX(), 0);
  EXPECT_FALSE(party().isLeaderHeld());
}

TEST_F(FieldWalk, ACloudIsBoardedWithTheDecideKeyAndLeftOnlyOverPlainGround) {
  open("Box", 4, 4);
  parkVehicle(kCloud, 4, 4);
  tap(kDecide);
  ASSERT_FALSE(started().empty());
  EXPECT_NE(started().back().event.find("RideVeh 1 4 4\n"), std::string::npos);
  EXPECT_EQ(party().getMode(), Field::kModeScript);  // not the menu
  field().endEvent(false, true);
  party().setRide(kCloud);

  // Over the sea and over the plate's step-on event it cannot land.
  for (const auto& [x, y] : {std::pair{5, 3}, std::pair{3, 3}}) {
    field().changeMap("Box", x, y, false);
    party().setRide(kCloud);
    field().setMode(Field::kModeWalk);
    tap(kCancel);
    EXPECT_EQ(party().getRideIndex(), kCloud);
    ASSERT_FALSE(rec().boxes().empty());
    EXPECT_EQ(utf8(rec().boxes().back().text), utf8("ここでは　おりられない！"));
  }
  field().changeMap("Box", 6, 6, false);
  party().setRide(kCloud);
  field().setMode(Field::kModeWalk);
  tap(kCancel);
  EXPECT_EQ(party().getRideIndex(), -1);
  EXPECT_EQ(party().getVehicleList().findParked(6, 6, 1), kCloud);
}

// A cancel tapped while a step is under way is kept for the step's end only
// aboard a vehicle that moves by itself (whose steps take most frames, as
// the balloon's do): it lands there. Aboard one that moves only while an
// arrow is held the tap is over before the step ends, and the party stays
// aboard.
TEST_F(FieldWalk, ACancelTappedMidStepLandsOnlyAVehicleThatMovesByItself) {
  for (const bool selfMoving : {false, true}) {
    SCOPED_TRACE(selfMoving ? "moves by itself" : "moves by the arrows");
    open("Box", 6, 6);
    // The cloud, boarded with the decide key, here slow (a step of several
    // frames) and kept to where the party walks.
    party().getVehicleList().getVehicle(kCloud)->read(selfMoving ? "Cloud,Box,1,1,0,2,1,"
                                                                 : "Cloud,Box,1,1,0,2,0,");
    parkVehicle(kCloud, 6, 6);
    party().setRide(kCloud);
    rec().queueKeys({dirKey(kRight)});
    frame();
    ASSERT_EQ(party().getMoveState(), kRight);
    tap(kCancel);
    ASSERT_EQ(party().getMoveState(), kRight) << "the tap is read mid-step";
    for (int i = 0; i < 64 && party().getMoveState() != -1; ++i) frame();
    frames(2);
    EXPECT_EQ(party().getX(), 7);
    EXPECT_EQ(party().getRideIndex(), selfMoving ? -1 : static_cast<int>(kCloud));
  }
}

TEST_F(FieldWalk, AScriptedWalkCountsNoTimeNoFloorAndClearsTheWaitAtItsEnd) {
  open("Box", 2, 5);
  const int hp = hero().getHp();
  party().setTime(50);
  map().setTimeFlow(true);
  party().setScriptWait(true);
  party().setAutoWalk(3);
  party().startMove(kRight, true, true, true);
  for (int i = 0; i < 80 && party().isScriptWait(); ++i) frame();
  EXPECT_FALSE(party().isScriptWait());
  EXPECT_EQ(at().x, 5);  // over the swamp at (4, 5)
  EXPECT_EQ(hero().getHp(), hp);
  EXPECT_EQ(party().getTime(), 50);
  EXPECT_EQ(party().getMoveState(), -1);
}

}  // namespace

TEST_F(FieldWalk, ATapDuringAStepWalksAfterItUnlessTheStepStartedAnEvent) {
  // Tapped on the way onto the plate: its event runs, and the tap is gone.
  open("Box", 3, 4);
  rec().queueKeys({kit::key::Up});
  frames(6);
  tap(kit::key::Right);
  ASSERT_TRUE(runScript());
  frames(40);
  EXPECT_EQ(at().x, 3);
  EXPECT_EQ(at().y, 3);

  // A map step script runs while the party walks on: the tap walks.
  map().setMapEvent("SubstituteX 2,7\nEOF\n");
  rec().queueKeys({kit::key::Down});
  frames(6);
  tap(kit::key::Right);
  frames(40);
  EXPECT_EQ(timesStarted("SubstituteX 2,7\nEOF\n"), 2);
  EXPECT_EQ(at().x, 4);
  EXPECT_EQ(at().y, 4);
}

// On a map with a step script, which runs while the party walks on: a tap
// made while that script still runs (from the step before) walks its cell
// after the step, though the script ends in between; and where a step
// arrives on a step-on event, that event runs once there, the step script
// does not, and a tap made on the way onto it does not walk on past it.
TEST_F(FieldWalk, ATapOnAMapWithAStepScriptWalksOnceAndStopsAtAStepOnEvent) {
  // Nine lines: the script started as a step ends runs through half the next.
  std::string stepScript;
  for (int i = 0; i < 8; ++i) stepScript += "SubstituteX 2," + std::to_string(i) + "\n";
  stepScript += "EOF\n";
  const auto tapDuringStep = [this](int key) {
    rec().queueKeys({key});
    frame();
    rec().queueIdle(1);
  };
  const auto walkUntilStill = [this] {
    for (int i = 0; i < 200 && (party().getMoveState() != -1 || field().isScriptRunning()); ++i)
      frame();
  };

  open("Box", 3, 6);
  map().setMapEvent(stepScript);
  party().setLeaderDir(kUp);
  tapDuringStep(kit::key::Up);  // (3, 5)
  frames(4);
  tapDuringStep(kit::key::Up);  // kept: (3, 4) right after
  for (int i = 0; i < 40 && at().y != 5; ++i) frame();
  ASSERT_EQ(party().getMoveState(), kUp);  // the kept tap's step
  ASSERT_TRUE(field().isScriptRunning());  // the step script of (3, 5)
  frames(2);
  tapDuringStep(kit::key::Right);  // kept while the step script runs on
  ASSERT_TRUE(field().isScriptRunning());
  walkUntilStill();
  EXPECT_EQ(at().x, 4);
  EXPECT_EQ(at().y, 4);
  EXPECT_EQ(timesStarted(stepScript), 3);  // once on each cell reached

  // Onto the plate at (3, 3): from (3, 5), a tap during the first step walks
  // onto it; one during that step is done with when the plate's event runs.
  field().changeMap("Box", 3, 5, false);  // read anew: the step script again
  map().setMapEvent(stepScript);
  field().setMode(Field::kModeWalk);
  party().setLeaderDir(kUp);
  const int scriptRuns = timesStarted(stepScript);
  tapDuringStep(kit::key::Up);
  frames(4);
  tapDuringStep(kit::key::Up);
  for (int i = 0; i < 40 && at().y != 4; ++i) frame();
  frames(2);
  tapDuringStep(kit::key::Right);
  walkUntilStill();
  frames(40);
  EXPECT_EQ(at().x, 3);
  EXPECT_EQ(at().y, 3);
  EXPECT_EQ(timesStarted("SubstituteX 1,5\nEOF"), 1);
  EXPECT_EQ(timesStarted(stepScript), scriptRuns + 1);  // on (3, 4) only
}

// The step into another area of the map's mask (Box's top right corner)
// shows the area opening and reads the keys again: an arrow tapped just as
// the step arrives, read before that and let go during it, walks after it.
TEST_F(FieldWalk, ATapReadAsAStepArrivesInAnotherAreaWalksAfterTheAreaOpens) {
  open("Box", 7, 3);
  rec().queueKeys({kit::key::Up});
  frame();
  for (int i = 0; i < 64 && party().getMoveState() != -2; ++i) frame();
  ASSERT_EQ(party().getMoveState(), -2);
  tap(kit::key::Right);
  EXPECT_EQ(at().y, 2);
  frames(40);
  EXPECT_EQ(at().x, 8);
  EXPECT_EQ(at().y, 2);
}
