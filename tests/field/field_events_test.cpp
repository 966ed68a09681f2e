// The events the field starts itself: the start-up and revival scripts and
// their files, the wipe-out with and without a revival script (by a damage
// floor and at the end of an event), the warp to the return point and to a
// teleport destination, the save point, and the end of a script text that
// has no "EOF".
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "data/pc.h"
#include "shell/data_file.h"
#include "field_fixture.h"

namespace {

using test::utf8;

class FieldEvents : public test::FieldTest {
 protected:
  static constexpr char kRevival[] = "GameData/System/DeadResEvent/Revive.txt";
  PC& hero() { return *party().getMember(0); }
  Vehicle& vehicle(int v) { return *party().getVehicleList().getVehicle(v); }
  // The hero alone, one step above the swamp of Box with 3 HP: the next step
  // down wipes the party out.
  void standAboveTheSwamp() {
    open("Box", 4, 4);
    hero().setHp(3);
  }
};

TEST_F(FieldEvents, TheStartUpScriptRunsFromItsFileAnEmptyNameIsNoFileAndANameThatIsNoFileNameIsRefused) {
  addTestCommands();
  dir().write("GameData/System/InitEvent/Hello.txt", "SubstituteX 0,4\r\nMsg やあ\r\nEOF\r\n");
  open("Box", 4, 4);
  party().setInitEvent("Hello");
  field().runInitEvent("");
  EXPECT_EQ(party().getMode(), Field::kModeScript);
  EXPECT_EQ(script().getBeginType(), Field::kBeginStep);
  ASSERT_TRUE(runScript());
  EXPECT_EQ(script().getX(0), 4);
  EXPECT_EQ(said(), std::vector<std::string>{"やあ"});
  EXPECT_EQ(party().getMode(), Field::kModeWalk);

  // No such file: the party simply walks, and the author is told once
  // (the pointed files' test has the box).
  field().runInitEvent("Nowhere");
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
  EXPECT_FALSE(field().isScriptRunning());
  EXPECT_EQ(rec().boxes().size(), 1u);
  field().runInitEvent("Nowhere");
  EXPECT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(field().runDeadResEvent("Nowhere"), -1);
  rec().clearBoxes();

  // An empty name (which "Save" and the book accept) is no file either.
  party().setInitEvent("");
  party().setDeadResEvent("");
  field().runInitEvent("");
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
  EXPECT_FALSE(field().isScriptRunning());
  EXPECT_EQ(field().runDeadResEvent(""), -1);
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
  EXPECT_TRUE(rec().boxes().empty());

  // A name from a book or a script never leads out of its folder.
  dir().write("GameData/System/Escape.txt", "SubstituteX 0,9\nEOF\n");
  field().runInitEvent("../Escape");
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
  EXPECT_FALSE(field().isScriptRunning());
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(rec().boxes()[0].title, "エラー");
}

// Event files far larger than any real one are refused unread with a box
// naming them, as the map files and tables are; the game goes on as without
// the file.
TEST_F(FieldEvents, EventFilesFarTooLargeAreRefusedWithABoxNamingThem) {
  addTestCommands();
  const auto grow = [this](const std::string& path) {
    if (!dir().exists(path)) dir().write(path, "Msg big\nEOF\n");
    std::filesystem::resize_file(dir().path() / path, static_cast<uintmax_t>(kDataFileMax + 1));
    return path + "\nは大きすぎるので読み込みません（16MBまで）。";
  };
  open("Box", 4, 4);
  const std::string start = grow("GameData/System/InitEvent/Big.txt");
  field().runInitEvent("Big");
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
  EXPECT_FALSE(field().isScriptRunning());
  EXPECT_EQ(boxTexts(), std::vector<std::string>{utf8(start)});

  rec().clearBoxes();
  const std::string revival = grow("GameData/System/DeadResEvent/Big.txt");
  EXPECT_EQ(field().runDeadResEvent("Big"), -1);
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{utf8(revival)});

  // A user event file: its call adds nothing, the rest of the script runs.
  rec().clearBoxes();
  const std::string user = grow("GameData/System/UserEvent/Big.txt");
  ASSERT_TRUE(run("[EventFile Big.txt]SubstituteX 0,4\nEOF"));
  EXPECT_EQ(script().getX(0), 4);
  EXPECT_TRUE(said().empty());
  // Read while the macros are expanded: the box says so.
  const std::string place = "\n場所：マップ Box のイベント、マクロの展開中";
  EXPECT_EQ(boxTexts(), std::vector<std::string>{utf8(user + place)});
  // Called again (the event run once more): not named again.
  ASSERT_TRUE(run("[EventFile Big.txt]SubstituteX 0,5\nEOF"));
  EXPECT_EQ(script().getX(0), 5);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{utf8(user + place)});

  // The treasure texts: the chest is found empty.
  rec().clearBoxes();
  const std::string treasures = grow("GameData/Map/TrgEvent.txt");
  ASSERT_TRUE(run("[TrgText 1 7 1 3 2]\nEOF"));
  EXPECT_EQ(boxTexts(), std::vector<std::string>{utf8(treasures + place)});
}

TEST_F(FieldEvents, AScriptThatRunsOutWithoutEofEndsAsIfItHadOne) {
  open("Box", 4, 4);
  // The branch is looked for past the end of the text.
  field().runScriptText("Switch 2\nDiv 1\nSubstituteX 0,1\n", Field::kBeginStep, 0);
  field().setMode(Field::kModeScript);
  frame();
  frame();
  EXPECT_FALSE(field().isScriptRunning());
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
  EXPECT_EQ(script().getX(0), 0);
  EXPECT_TRUE(rec().boxes().empty());
}

TEST_F(FieldEvents, AWipedOutPartyWakesAtTheRestartPointWithHalfItsGold) {
  addTestCommands();
  standAboveTheSwamp();
  party().setGold(151);
  parkVehicle(kRaft, 6, 3);
  party().setRide(kRaft);  // aboard: the wipe-out leaves the vehicle
  party().setRide(-1);
  step(kDown);
  EXPECT_EQ(timesShown("ぜんめつした。"), 1);
  EXPECT_EQ(party().getGold(), 75);
  EXPECT_EQ(hero().getHp(), hero().getMaxHp());
  // The book's restart point: the town at (10, 10), facing up.
  EXPECT_EQ(party().getMapName(), "Town");
  EXPECT_EQ(map().getMapName(), "Town");
  EXPECT_EQ(party().getX(), 10);
  EXPECT_EQ(party().getY(), 10);
  EXPECT_EQ(party().getLeaderDir(), kUp);
  EXPECT_EQ(party().getRideIndex(), -1);
  // Every vehicle at its home from the new-game template.
  EXPECT_EQ(vehicle(kRaft).getParkX(), 2);
  EXPECT_EQ(vehicle(kRaft).getParkY(), 3);
  EXPECT_EQ(vehicle(kBoat).getParkX(), 3);
  EXPECT_EQ(vehicle(kBoat).getParkY(), 12);
  // The revival script runs, once.
  EXPECT_EQ(party().getMode(), Field::kModeScript);
  ASSERT_TRUE(runScript());
  EXPECT_EQ(said().size(), 3u);
  EXPECT_EQ(party().getGold(), 75);
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
}

TEST_F(FieldEvents, WithoutARevivalScriptTheWipedPartyWalksAndTheEventStopsCleanly) {
  party().setDeadResEvent("");
  // Wiped out at the end of an event: the event stops, nothing is asked.
  open("Box", 4, 4);
  field().runScriptText("SubstituteX 0,1\nEOF", Field::kBeginStep, 0);
  field().setMode(Field::kModeScript);
  hero().setHp(0);
  frames(5);
  EXPECT_FALSE(field().isScriptRunning());
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
  EXPECT_EQ(party().getMapName(), "Town");
  EXPECT_EQ(hero().getHp(), hero().getMaxHp());
  for (const auto& box : rec().boxes()) ADD_FAILURE() << utf8(box.text);

  // Wiped out by the floor: the same.
  standAboveTheSwamp();
  step(kDown);
  frames(3);
  EXPECT_EQ(party().getMapName(), "Town");
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
  EXPECT_FALSE(field().isScriptRunning());
  EXPECT_TRUE(rec().boxes().empty());
}

// What a script switched off lasts only until its map is read again, and
// every way of reading it counts, the map the party stands on included.
TEST_F(FieldEvents, ObjectsSwitchedOffComeBackWheneverTheirMapIsReadAgain) {
  struct Case {
    const char* what;
    std::function<void()> reload;
  } cases[] = {
      {"MoveTo the same map", [this] { EXPECT_TRUE(run("MoveTo Box,4,4\nEOF")); }},
      {"ShiftTo the same map", [this] { EXPECT_TRUE(run("ShiftTo Box,4,4\nEOF")); }},
      {"WarpTo the same map", [this] { EXPECT_TRUE(run("WarpTo Box,4,4\nEOF")); }},
      {"SetTime where time stands still",
       [this] {
         map().setTimeFlow(false);
         EXPECT_TRUE(run("SetTime 100\nEOF"));
       }},
      {"a revival on the same map",
       [this] {
         party().setRestartMap("Box");
         party().setRestartX(4);
         party().setRestartY(4);
         hero().setHp(0);
         EXPECT_TRUE(field().checkAnnihilation(false));
       }},
      {"a book's map entered from the title", [this] { field().changeMap("Box", 4, 4, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open("Box", 4, 4);
    ASSERT_TRUE(run("MOFlag_OFF 3\nMOFlag_OFF 0\nEOF"));
    ASSERT_FALSE(map().getMapObject(kDoor)->isEnabled());
    ASSERT_FALSE(map().getMapObject(kPerson)->isEnabled());
    c.reload();
    EXPECT_EQ(map().getMapName(), "Box");
    EXPECT_TRUE(map().getMapObject(kDoor)->isEnabled());
    EXPECT_TRUE(map().getMapObject(kPerson)->isEnabled());
  }
}

TEST_F(FieldEvents, ASavePointBecomesTheRestartPointAndTheBookIsWritten) {
  standAboveTheSwamp();
  field().changeMap("Box", 2, 4, false);
  field().save("Start", "Revive", 1);
  EXPECT_EQ(party().getSaveNo(), 1);
  EXPECT_EQ(party().getRestartMap(), "Box");
  EXPECT_TRUE(dir().exists(bookPath(1)));
  field().changeMap("Box", 4, 4, false);
  step(kDown);  // wiped out
  EXPECT_EQ(party().getMapName(), "Box");
  EXPECT_EQ(party().getX(), 2);
  EXPECT_EQ(party().getY(), 4);
}

TEST_F(FieldEvents, AfterASaveAWipedOutPartyHasTheReturnPointsOfTheBookItWrote) {
  standAboveTheSwamp();
  field().changeMap("Box", 2, 4, false);
  // Return points unlike the loaded book's, as a crossing leaves them.
  party().setIndoorPoint("Ring", -1, 5, 6);
  party().setOutdoorPoint("Box", 0, 1, 2);
  field().save("Start", "Revive", 1);
  // Crossings after the save move them on; the wipe-out goes back.
  party().setIndoorPoint("Ring", -1, 9, 9);
  party().setOutdoorPoint("Town", 0, 3, 3);
  field().changeMap("Box", 4, 4, false);
  step(kDown);  // wiped out
  const LocatePoint indoor = party().getIndoorPoint();
  const LocatePoint outdoor = party().getOutdoorPoint();
  EXPECT_EQ(indoor, LocatePoint("Ring", -1, 5, 6));
  EXPECT_EQ(outdoor, LocatePoint("Box", 0, 1, 2));
  ASSERT_TRUE(party().load(1));
  EXPECT_EQ(party().getIndoorPoint(), indoor);
  EXPECT_EQ(party().getOutdoorPoint(), outdoor);
}

TEST_F(FieldEvents, AWarpGoesToTheReturnPointOrATeleportEntryFacingDown) {
  open("Box", 4, 4);
  map().setID(-1);  // inside a building
  party().setLocation("Box", -1, 4, 4, false);
  const LocatePoint indoor = party().getIndoorPoint();
  parkVehicle(kRaft, 6, 3);

  // Back to the return point: the book's outdoor point, the town at (10, 10);
  // no crossing is recorded, the vehicles go home.
  field().warpTo(-1);
  EXPECT_EQ(party().getMapName(), "Town");
  EXPECT_EQ(party().getX(), 10);
  EXPECT_EQ(party().getY(), 10);
  EXPECT_EQ(party().getLeaderDir(), kDown);
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
  EXPECT_EQ(party().getIndoorPoint().getMapName(), indoor.getMapName());
  EXPECT_EQ(vehicle(kRaft).getParkX(), 2);

  // To teleport entry 1 (the shrine on "Field") from inside: the crossing is
  // recorded and the vehicles stand where that entry puts them (the raft's
  // on its own map, Box).
  party().getTeleportList().getEntry(1)->setVehicle(kRaft, 7, 8);
  field().changeMap("Box", 4, 4, false);
  map().setID(-1);
  party().setLocation("Box", -1, 5, 6, false);
  field().warpTo(1);
  EXPECT_EQ(party().getMapName(), "Field");
  EXPECT_EQ(party().getX(), 20);
  EXPECT_EQ(party().getY(), 16);
  EXPECT_EQ(party().getLeaderDir(), kDown);
  EXPECT_EQ(party().getIndoorPoint().getMapName(), "Box");
  EXPECT_EQ(party().getIndoorPoint().getX(), 5);
  EXPECT_EQ(party().getOutdoorPoint().getMapName(), "Field");
  EXPECT_EQ(vehicle(kRaft).getParkX(), 7);
  EXPECT_EQ(vehicle(kRaft).getParkY(), 8);

  // A destination the list does not have: a box, and the party walks on.
  field().warpTo(9);
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(party().getMapName(), "Field");
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
}

}  // namespace
