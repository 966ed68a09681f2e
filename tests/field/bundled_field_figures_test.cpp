// Figures of the bundled game that stand where another is drawn, read off
// the shown screen: a party of four stepping off the town's boat leaves the
// boat in view on its cell (the members behind the leader who still stand
// there are under it); the tower's dragon stands as a dragon, not as one
// more townsman; a taken treasure shows its open picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/pc.h"
#include "field/map_object.h"
#include "field/map_object_data.h"
#include "field_fixture.h"
#include "kit/graphics.h"
#include "shell/draw_helpers.h"

namespace {

class BundledFieldFigures : public test::FieldTest {
 protected:
  static std::vector<uint32_t> cellShown(int i, int j) {
    std::vector<uint32_t> out;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) out.push_back(shownAt(cellPixel(i) + x, cellPixel(j) + y));
    return out;
  }
  void hireThree() {
    for (int id : {1, 2, 3}) {
      party().getPC(id)->setInPub(false);
      party().addMember(id);
    }
  }
};

TEST_F(BundledFieldFigures, MembersSteppingOffTheBoatAreUnderIt) {
  constexpr int kHomeX = 3, kHomeY = 12;  // the boat's home in the pond
  open("Town", kHomeX, kHomeY);
  hireThree();
  parkVehicle(kBoat, kHomeX, kHomeY);
  party().setRide(kBoat);
  frame();
  step(kLeft);  // onto the grass: the boat stays on its cell
  ASSERT_EQ(party().getRideIndex(), -1);
  ASSERT_EQ(party().getX(), kHomeX - 1);
  // Right after landing and one step on, someone behind the leader is
  // still on the boat's cell.
  for (int steps = 0; steps < 2; ++steps) {
    SCOPED_TRACE(steps);
    bool onBoat = false;
    for (int m = 1; m < 4; ++m)
      onBoat = onBoat || (party().getMemberX(m) == kHomeX && party().getMemberY(m) == kHomeY);
    ASSERT_TRUE(onBoat);
    frame();
    const int i = kHomeX - party().getX();
    const int j = kHomeY - party().getY();
    const std::vector<uint32_t> withMembers = cellShown(i, j);
    for (int m = 1; m < 4; ++m) party().setInvisible(m, true);
    frame();
    const std::vector<uint32_t> boatAlone = cellShown(i, j);
    const std::vector<uint32_t> water = cellShown(i + 1, j);  // the pond beside it
    for (int m = 1; m < 4; ++m) party().setInvisible(m, false);
    // Every pixel of the boat is on top; a member shows only where the boat
    // lets the water through.
    int boat = 0;
    for (size_t p = 0; p < boatAlone.size(); ++p) {
      if (boatAlone[p] == water[p]) continue;
      ++boat;
      EXPECT_EQ(withMembers[p], boatAlone[p]) << "pixel " << p % 32 << "," << p / 32;
    }
    EXPECT_GT(boat, 100);
    step(kDown);
  }
}

// Boats and ships float on the water of the hour: by day, at evening and by
// night the water-blue pixels of a vehicle's cell are those of the water
// beside it, so no strip of daylight blue stays under a hull at night. The
// town's boat is read off the shown screen; the field's ship is drawn as the
// field draws a vehicle, over the same pond.
TEST_F(BundledFieldFigures, FloatingVehiclesShowTheWaterOfTheHour) {
  constexpr int kPondX = 3, kPondY = 12;
  open("Town", kPondX - 1, kPondY);
  parkVehicle(kBoat, kPondX, kPondY);
  CharaGraphTable ship = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
  ASSERT_TRUE(loadCharaGraph("GameData/Vehicle/Ship.bmp", ship));
  const auto waterBlue = [](uint32_t p) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return b > r + 40 && b > g + 40;
  };
  std::vector<uint32_t> noonWater;
  for (int part = 0; part < 7; ++part) {
    SCOPED_TRACE(part);
    party().setTime(32 * part + 16);
    frame();
    const std::vector<uint32_t> water = cellShown(2, 0);
    if (part == 1) noonWater = water;
    // By day and by night the water itself is blue: the test has pixels to
    // judge (the evening's orange water has none).
    if (part == 1 || part == 5) {
      EXPECT_TRUE(std::any_of(water.begin(), water.end(), waterBlue));
    }
    std::vector<std::vector<uint32_t>> afloat = {cellShown(1, 0)};
    for (int d : {kUp, kLeft}) {
      for (int f = 0; f < 2; ++f) {
        kit::Surface pond(32, 32);
        pond.px.assign(water.begin(), water.end());
        const int g = kit::makeGraph(32, 32);
        ASSERT_TRUE(kit::setGraphPixels(g, std::move(pond)));
        kit::setDrawTarget(g);
        drawGraph2x(0, 0, ship[d][f], true);
        kit::setDrawTarget(kit::kBackBuffer);
        std::vector<uint32_t> cell;
        for (uint32_t p : kit::graphSurface(g)->px) cell.push_back(p & 0xFFFFFF);
        afloat.push_back(cell);
        kit::deleteGraph(g);
      }
    }
    for (size_t v = 0; v < afloat.size(); ++v) {
      int blue = 0, ofTheHour = 0;
      for (size_t p = 0; p < water.size(); ++p) {
        if (!waterBlue(afloat[v][p])) continue;
        ++blue;
        ofTheHour += afloat[v][p] == water[p];
      }
      EXPECT_EQ(ofTheHour, blue) << (v == 0 ? "boat" : "ship");
    }
  }
  for (auto& row : ship)
    for (int h : row) kit::deleteGraph(h);
  // The hours were shown: the night's water is not the noon's.
  party().setTime(32 * 5 + 16);
  frame();
  EXPECT_NE(cellShown(2, 0), noonWater);
}

// The tower's chest, once the dragon is beaten, searched from below: the
// frame shows its closed picture before and after it a picture that reads
// as open (its dark inside in view), also once the tower is entered again.
TEST_F(BundledFieldFigures, TheTowerChestShowsItOpenOnceTaken) {
  constexpr int kDragonBeaten = 3;
  party().setEventFlag(kDragonBeaten, true);
  open("Tower", 6, 2);
  party().setLeaderDir(kUp);
  party().setLeaderFacing(kUp);
  frame();
  const std::vector<uint32_t> closed = cellShown(0, -1);
  tap(kit::key::S);
  ASSERT_TRUE(runScript(2000));
  frames(2);
  const std::vector<uint32_t> taken = cellShown(0, -1);
  // Open reads as open: the box's dark inside shows, three rows of the
  // picture deep (six on screen) across its width; closed, none of it.
  auto inside = [](const std::vector<uint32_t>& cell) {
    int n = 0;
    for (uint32_t p : cell) n += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 80;
    return n;
  };
  EXPECT_EQ(inside(closed), 0);
  EXPECT_GE(inside(taken), 20 * 6);
  field().changeMap("Tower", 6, 2, false);
  party().setLeaderDir(kUp);
  frame();
  EXPECT_EQ(cellShown(0, -1), taken);
  EXPECT_FALSE(boxTexts().size() > 0) << boxTexts()[0];
}

// A person's sheet is a head on a body some ten pixels wide; the dragon's
// wings spread over the whole cell.
TEST_F(BundledFieldFigures, TheDragonStandsAsADragon) {
  open("Tower", 6, 4);
  const MapObject* dragon = nullptr;
  for (int k = 0; k < map().getMapObjectCount(); ++k)
    if (map().getMapObject(k)->getX() == 6 && map().getMapObject(k)->getY() == 3)
      dragon = map().getMapObject(k);
  ASSERT_NE(dragon, nullptr);
  ASSERT_TRUE(dragon->isPerson());
  for (int d = 0; d < 4; ++d) {
    for (int f = 0; f < 2; ++f) {
      const kit::Surface* s = kit::graphSurface(dragon->getMOD()->getGraphAt(d, f));
      ASSERT_NE(s, nullptr);
      int left = s->w, right = -1;
      for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
          if ((s->at(x, y) & 0xFFFFFF) != 0) {
            left = std::min(left, x);
            right = std::max(right, x);
          }
      EXPECT_GE(right - left + 1, 14) << "direction " << d << " frame " << f;
    }
  }
}

}  // namespace
