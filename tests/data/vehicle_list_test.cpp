// Vehicles: the reader of Vehicle.csv, boarding and parking, the parked list
// of the current map, what the field asks while aboard or on foot, and
// drawing a parked vehicle.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/job_files.h"
#include "data/vehicle_list.h"
#include "kit/graphics.h"
#include "kit/headless/headless_backend.h"
#include "kit/system.h"
#include "shell/data_warnings.h"
#include "support/kit_fixture.h"

namespace {

using test::utf8;

std::string vehicleCsv(const std::string& count, const std::vector<std::string>& rows) {
  std::string out = count + ",←,乗り物数,\\n\n名前,マップ,移動,乗り方,遭遇,速さ,自動,\\n\n";
  for (const std::string& r : rows) out += r + ",\\n\n";
  return out;
}

class VehicleListTest : public test::KitTest {
 protected:
  // 0 a ship and 2 a balloon on "Field", 1 a boat on "Town"; all with images.
  void writeThree() {
    dir().write(VehicleList::kPath, vehicleCsv("3", {"Ship,Field,2,0,1,4,0", "Boat,Town,4,0,0,3,0",
                                                     "Balloon,Field,8,1,0,8,1"}));
    dir().write("GameData/Vehicle/Ship.bmp", test::walkingSheet(1));
    dir().write("GameData/Vehicle/Boat.bmp", test::walkingSheet(2));
    dir().write("GameData/Vehicle/Balloon.bmp", test::walkingSheet(3));
  }
  // Every vehicle available, parked at the cell given.
  static void place(VehicleList& list, const std::vector<std::pair<int, int>>& cells) {
    for (size_t i = 0; i < cells.size(); ++i) {
      Vehicle* v = list.getVehicle(static_cast<int>(i));
      v->setAvailable(true);
      v->setParkX(cells[i].first);
      v->setParkY(cells[i].second);
    }
  }
  static std::vector<int> parked(const VehicleList& list) {
    std::vector<int> out;
    for (int i = 0; i < list.getParkedCount(); ++i) out.push_back(list.getParked(i));
    return out;
  }
};

TEST_F(VehicleListTest, MissingFileIsFatal) {
  EXPECT_EQ(test::fatalBox(hb(), [] { VehicleList list; }),
            utf8("デバッグ: Vehicleが開けませんでした。\nGameData/Vehicle/Vehicle.csv"));
}

TEST_F(VehicleListTest, RowsCellByCell) {
  writeThree();
  VehicleList list;
  EXPECT_TRUE(hb().boxes().empty());
  ASSERT_EQ(list.getCount(), 3);
  const Vehicle* ship = list.getVehicle(0);
  EXPECT_EQ(ship->getName(), "Ship");
  EXPECT_EQ(ship->getMapName(), "Field");
  EXPECT_EQ(ship->getMoveType(), 2);
  EXPECT_EQ(ship->getBoardKind(), 0);
  EXPECT_TRUE(ship->hasEncounters());
  EXPECT_EQ(ship->getSpeed(), 4);
  EXPECT_FALSE(ship->isAutoMove());
  EXPECT_EQ(ship->getParkDir(), 2);
  EXPECT_FALSE(ship->isAvailable());
  const Vehicle* balloon = list.getVehicle(2);
  EXPECT_EQ(balloon->getBoardKind(), 1);
  EXPECT_FALSE(balloon->hasEncounters());
  EXPECT_TRUE(balloon->isAutoMove());
  const kit::Surface* tile = kit::graphSurface(balloon->getGraph(3, 1));
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->at(0, 0) & 0xFFFFFF, test::sheetColour(3, 3, 1));
  EXPECT_EQ(list.getVehicle(3), nullptr);
  EXPECT_EQ(list.getVehicle(-1), nullptr);
  // Nothing is available until a book says so: nothing is parked anywhere.
  list.setMap("Field");
  EXPECT_EQ(list.getParkedCount(), 0);
}

TEST_F(VehicleListTest, BadCountsAndNames) {
  dir().write(VehicleList::kPath,
              vehicleCsv("2", {"../Map/x,Field,2,0,1,4,0", "Raft,Field,2,0,1,4,0"}));
  {
    VehicleList list;  // Raft.bmp is missing: no picture, named as one that cannot be cut
    EXPECT_EQ(list.getCount(), 2);
    EXPECT_EQ(list.getVehicle(0)->getGraph(0, 0), -1);
    EXPECT_EQ(list.getVehicle(1)->getGraph(0, 0), -1);
    ASSERT_EQ(hb().boxes().size(), 2u);
    EXPECT_EQ(hb().boxes()[0].title, "エラー");
    EXPECT_EQ(utf8(hb().boxes()[0].text),
              utf8("GameData/Vehicle/Vehicle.csv\n乗り物の名前「../Map/x」は使えません。"));
    EXPECT_EQ(utf8(hb().boxes()[1].text),
              utf8("GameData/Vehicle/Vehicle.csv\n4行目：乗り物1「Raft」の画像"
                   "GameData/Vehicle/Raft.bmpがありません。"
                   "画像の使えない乗り物は、見えないまま、そこにあります。"));
  }
  struct Case {
    const char* count;
    int read;
    const char* box;
  };
  const std::vector<Case> cases = {
      {"-4", 0, "GameData/Vehicle/Vehicle.csv\n乗り物の数-4は使えません。0として読みます。"},
      {"100000", 64,
       "GameData/Vehicle/Vehicle.csv\n乗り物の数100000は使えません。64として読みます。"},
      {"0", 0, nullptr},
  };
  for (const Case& c : cases) {
    hb().clearBoxes();
    dir().write(VehicleList::kPath, vehicleCsv(c.count, {}));
    VehicleList list;
    EXPECT_EQ(list.getCount(), c.read) << c.count;
    ASSERT_EQ(hb().boxes().size(), c.box ? 1u : 0u) << c.count;
    if (c.box) {
      EXPECT_EQ(utf8(hb().boxes()[0].text), utf8(c.box));
    }
  }
}

// A picture that is there but cannot be cut leaves its vehicle unseen where
// the party would look for it: named once for the file, the first by its line.
TEST_F(VehicleListTest, APictureThatIsThereButCannotBeCutIsNamedOnce) {
  writeThree();
  test::BmpSpec small;
  small.w = 16;
  small.h = 16;
  small.pixels.assign(16 * 16, 0x808080);
  dir().write("GameData/Vehicle/Boat.bmp", test::buildBmp(small));
  dir().write("GameData/Vehicle/Balloon.bmp", "not a picture");
  for (int read = 0; read < 2; ++read) {
    VehicleList list;
    EXPECT_NE(list.getVehicle(0)->getGraph(0, 0), -1);
    EXPECT_EQ(list.getVehicle(1)->getGraph(0, 0), -1);
    EXPECT_EQ(list.getVehicle(2)->getGraph(0, 0), -1);
  }
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(utf8(hb().boxes()[0].text),
            utf8("GameData/Vehicle/Vehicle.csv\n4行目：乗り物1「Boat」の画像GameData/Vehicle/Boat.bmp"
                 "の大きさは16x16です。横32、縦64の画像にしてください（16x16の絵が横に2、縦に4）。"
                 "ほかに1個の乗り物の画像も使えません。画像の使えない乗り物は、見えないまま、そこにあります。"));
}

// The boat's picture missing, empty or too small: the same boat unseen on
// its map, the same box once, each saying what is wrong with the file.
TEST_F(VehicleListTest, APictureMissingEmptyOrTooSmallIsNamedTheSameWay) {
  test::BmpSpec small;
  small.w = 16;
  small.h = 16;
  small.pixels.assign(16 * 16, 0x808080);
  const struct {
    const char* state;
    std::optional<std::string> picture;
    const char* problem;
  } rows[] = {
      {"missing", std::nullopt, "がありません"},
      {"empty", "", "は画像として読めません"},
      {"too small", test::buildBmp(small),
       "の大きさは16x16です。横32、縦64の画像にしてください（16x16の絵が横に2、縦に4）"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.state);
    writeThree();
    if (row.picture) {
      dir().write("GameData/Vehicle/Boat.bmp", *row.picture);
    } else {
      std::filesystem::remove(dir().path() / "GameData/Vehicle/Boat.bmp");
    }
    forgetFileWarnings();
    hb().clearBoxes();
    for (int read = 0; read < 2; ++read) {
      VehicleList list;
      EXPECT_NE(list.getVehicle(0)->getGraph(0, 0), -1);
      EXPECT_EQ(list.getVehicle(1)->getGraph(0, 0), -1);
    }
    ASSERT_EQ(hb().boxes().size(), 1u);
    EXPECT_EQ(utf8(hb().boxes()[0].text),
              utf8(std::string("GameData/Vehicle/Vehicle.csv\n4行目：乗り物1「Boat」の画像"
                               "GameData/Vehicle/Boat.bmp") +
                   row.problem + "。画像の使えない乗り物は、見えないまま、そこにあります。"));
  }
}

TEST_F(VehicleListTest, OnFoot) {
  writeThree();
  VehicleList list;
  EXPECT_EQ(list.getRideIndex(), -1);
  EXPECT_EQ(list.getRideVehicle(), nullptr);
  EXPECT_EQ(list.getSpeed(), 2);
  EXPECT_EQ(list.getMoveType(), 1);
  EXPECT_TRUE(list.getRideFlag());
  list.setChanged(false);
  EXPECT_FALSE(list.isAutoMove());
  // A scripted speed and its undoing swap with the kept one.
  list.setSpeed(8);
  EXPECT_EQ(list.getSpeed(), 8);
  list.restoreSpeed();
  EXPECT_EQ(list.getSpeed(), 2);
  list.restoreSpeed();
  EXPECT_EQ(list.getSpeed(), 8);
}

TEST_F(VehicleListTest, ParkedListOfTheMap) {
  writeThree();
  VehicleList list;
  place(list, {{5, 5}, {5, 5}, {7, 2}});
  list.setMap("Field");
  EXPECT_EQ(list.getMapName(), "Field");
  EXPECT_EQ(parked(list), (std::vector<int>{0, 2}));
  EXPECT_EQ(list.findParked(5, 5, 0), 0);
  EXPECT_EQ(list.findParked(7, 2, 1), 2);
  EXPECT_EQ(list.findParked(7, 2, 0), -1);  // the balloon is boarded by examining
  EXPECT_EQ(list.find(7, 2), 2);
  EXPECT_EQ(list.find(6, 5), -1);
  list.setMap("Town");
  EXPECT_EQ(parked(list), (std::vector<int>{1}));
  list.setMap("Nowhere");
  EXPECT_EQ(list.getParkedCount(), 0);
  for (int kind : {0, 1}) EXPECT_EQ(list.findParked(5, 5, kind), -1);
  // An unavailable vehicle is not listed.
  list.getVehicle(0)->setAvailable(false);
  list.setMap("Field");
  EXPECT_EQ(parked(list), (std::vector<int>{2}));
}

TEST_F(VehicleListTest, BoardingAndParking) {
  writeThree();
  VehicleList list;
  place(list, {{5, 5}, {3, 3}, {7, 2}});
  list.setMap("Field");
  list.setChanged(false);
  list.setRide(2, 7, 2, 0);
  EXPECT_EQ(list.getRideIndex(), 2);
  EXPECT_EQ(list.getRideVehicle(), list.getVehicle(2));
  EXPECT_TRUE(list.isChanged());
  EXPECT_EQ(parked(list), (std::vector<int>{0}));  // the boarded one left out
  EXPECT_EQ(list.findParked(7, 2, 1), -1);
  EXPECT_EQ(list.find(3, 3), -1);  // the boat belongs to another map
  EXPECT_EQ(list.getMoveType(), 8);
  EXPECT_FALSE(list.getRideFlag());
  EXPECT_EQ(list.getSpeed(), 8);
  EXPECT_FALSE(list.isAutoMove());  // not while the changed flag is set
  list.setChanged(false);
  EXPECT_TRUE(list.isAutoMove());

  list.setRide(-1, 10, 12, 3);
  EXPECT_EQ(list.getRideIndex(), -1);
  EXPECT_EQ(list.getVehicle(2)->getParkX(), 10);
  EXPECT_EQ(list.getVehicle(2)->getParkY(), 12);
  EXPECT_EQ(list.getVehicle(2)->getParkDir(), 3);
  EXPECT_EQ(parked(list), (std::vector<int>{0, 2}));
  EXPECT_EQ(list.findParked(10, 12, 1), 2);
  EXPECT_TRUE(list.isChanged());

  // Parking on foot moves nothing.
  list.setRide(-1, 1, 1, 0);
  EXPECT_EQ(list.getRideIndex(), -1);
  for (int i = 0; i < 3; ++i) EXPECT_NE(list.getVehicle(i)->getParkX(), 1) << i;
  EXPECT_TRUE(hb().boxes().empty());

  // A vehicle the list does not have.
  list.setRide(0, 5, 5, 0);
  list.setChanged(false);
  list.setRide(3, 0, 0, 0);
  EXPECT_EQ(list.getRideIndex(), 0);
  EXPECT_FALSE(list.isChanged());
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(utf8(hb().boxes()[0].text),
            utf8("GameData/Vehicle/Vehicle.csv\n乗り物3はありません。"));

  // Entering a map leaves the vehicle where it was, unparked.
  list.setMap("Field");
  EXPECT_EQ(list.getRideIndex(), -1);
  EXPECT_EQ(list.getVehicle(0)->getParkX(), 5);
}

TEST_F(VehicleListTest, DrawingParkedVehicles) {
  writeThree();
  VehicleList list;
  place(list, {{5, 5}, {3, 3}, {5, 5}});
  list.getVehicle(0)->setDirection(1);
  list.setMap("Field");
  kit::setDrawTarget(kit::kBackBuffer);
  const kit::Surface& screen = *kit::graphSurface(kit::kBackBuffer);
  auto drawnAt = [&](int cellX, int cellY, int frame) {
    kit::clearDrawTarget();
    list.drawParked(cellX, cellY, 100, 50, frame);
    return screen.at(100, 50) & 0xFFFFFF;
  };
  // Both vehicles stand at (5, 5): the balloon is drawn last, at twice its size.
  EXPECT_EQ(drawnAt(5, 5, 1), test::sheetColour(3, 2, 1));
  EXPECT_EQ(screen.at(131, 81) & 0xFFFFFF, test::sheetColour(3, 2, 1));
  EXPECT_EQ(screen.at(132, 82) & 0xFFFFFF, 0u);
  EXPECT_EQ(drawnAt(3, 3, 0), 0u);  // the boat's map is not this one
  EXPECT_EQ(drawnAt(5, 5, 2), 0u);  // no such frame
  // Boarded, the balloon is not drawn; the ship shows its own facing.
  list.setRide(2, 5, 5, 0);
  EXPECT_EQ(drawnAt(5, 5, 0), test::sheetColour(1, 1, 0));
  list.getVehicle(0)->setAvailable(false);
  EXPECT_EQ(drawnAt(5, 5, 0), 0u);
}

}  // namespace
