// The bundled maps as a player sees them at noon, at evening and by night,
// read off the shown screen: under the sky no cell of the view keeps its noon
// picture at evening and every cell is darker by night (the roofs, the
// doorways and the counters included); from inside a building the town
// around it stays in view, in the light of the hour; the tower, lit by its
// torches, looks the same at every hour (the area past its edge included).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "field/map_object.h"
#include "field/map_object_data.h"
#include "field_fixture.h"

namespace {

constexpr int kNoon = 40;
constexpr int kEvening = 100;  // ゆうがた: the time keeper's 96 and the steps after it
constexpr int kNight = 160;

class BundledFieldLight : public test::FieldTest {
 protected:
  // One cell of the view as shown: the map cell it holds and its pixels.
  struct Shown {
    int x = 0;
    int y = 0;
    bool figure = false;  // a person or a thing stands on it or beside it
    std::vector<uint32_t> pixels;
    long brightness() const {
      long sum = 0;
      for (uint32_t p : pixels) sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
      return sum;
    }
  };

  // The whole view with the party at (x, y) of the map at a time of day.
  std::vector<Shown> look(const std::string& mapName, int x, int y, int time) {
    party().setTime(time);
    open(mapName, x, y);
    frame();
    std::vector<Shown> out;
    // The cells wholly on the 512 x 480 screen.
    for (int j = -7; j <= 6; ++j) {
      for (int i = -7; i <= 7; ++i) {
        Shown s;
        s.x = x + i;
        s.y = y + j;
        s.figure = (i == 0 && j == 0) || figureNear(s.x, s.y, time);
        for (int py = 0; py < 32; ++py)
          for (int px = 0; px < 32; ++px) s.pixels.push_back(shownAt(cellPixel(i) + px, cellPixel(j) + py));
        out.push_back(std::move(s));
      }
    }
    return out;
  }
  // Figures keep their own colours at every hour; one that walks may have
  // stepped aside by a cell.
  bool figureNear(int x, int y, int time) {
    for (int k = 0; k < map().getMapObjectCount(); ++k) {
      const MapObject& o = *map().getMapObject(k);
      if (!o.exists(time) || !o.getMOD() || o.getMOD()->getImageName().empty()) continue;
      if (std::abs(o.getX() - x) <= 1 && std::abs(o.getY() - y) <= 1) return true;
    }
    return false;
  }
  static int changedPixels(const Shown& a, const Shown& b) {
    int n = 0;
    for (size_t p = 0; p < a.pixels.size(); ++p) n += a.pixels[p] != b.pixels[p];
    return n;
  }
  // Under the sky: at evening every cell shows another picture than at noon,
  // by night a darker one.
  void expectTheHoursLight(const std::vector<Shown>& noon, const std::vector<Shown>& evening,
                           const std::vector<Shown>& night) {
    int checked = 0;
    for (size_t c = 0; c < noon.size(); ++c) {
      if (noon[c].figure) continue;
      SCOPED_TRACE("cell " + std::to_string(noon[c].x) + "," + std::to_string(noon[c].y));
      EXPECT_GT(changedPixels(noon[c], evening[c]), 32 * 32 / 2);
      EXPECT_LT(night[c].brightness() * 10, noon[c].brightness() * 8);
      ++checked;
    }
    EXPECT_GT(checked, 150);
  }
};

// On the road beside the church: the church's roof and doorway, the other
// roofs and their doorways, grass, trees, flowers and the town wall.
TEST_F(BundledFieldLight, TheTownTakesTheLightOfTheHourOnEveryCell) {
  const auto noon = look("Town", 17, 12, kNoon);
  const auto evening = look("Town", 17, 12, kEvening);
  const auto night = look("Town", 17, 12, kNight);
  expectTheHoursLight(noon, evening, night);
}

// Inside the church the town outside shows what it shows from the road,
// and takes the hour's light there too.
TEST_F(BundledFieldLight, FromInsideABuildingTheTownAroundStaysInViewInTheHoursLight) {
  const auto outside = look("Town", 17, 12, kNoon);
  const auto noon = look("Town", 23, 12, kNoon);
  const auto evening = look("Town", 23, 12, kEvening);
  const auto night = look("Town", 23, 12, kNight);
  int outdoors = 0;
  for (const Shown& in : noon) {
    if (in.figure || in.x < 0 || in.x >= 30 || in.y < 0 || in.y >= 20) continue;
    if (map().getMask(in.x, in.y) != 0) continue;  // a building
    for (const Shown& out : outside) {
      if (out.x != in.x || out.y != in.y || out.figure) continue;
      EXPECT_EQ(changedPixels(in, out), 0) << in.x << "," << in.y;
      ++outdoors;
    }
  }
  EXPECT_GT(outdoors, 40);
  expectTheHoursLight(noon, evening, night);
}

// On the plains below the town at ゆうがた (time 96 to 127) and by night.
TEST_F(BundledFieldLight, TheFieldTakesTheLightOfTheHourOnEveryCell) {
  const auto noon = look("Field", 10, 17, kNoon);
  const auto evening = look("Field", 10, 17, 97);
  const auto night = look("Field", 10, 17, kNight);
  expectTheHoursLight(noon, evening, night);
}

// The tower's ground floor by night is its ground floor by day: walls,
// floor and the darkness past its edge alike.
TEST_F(BundledFieldLight, TheTowerLooksTheSameAtEveryHour) {
  const auto noon = look("Tower", 6, 13, kNoon);
  for (const int time : {kEvening, kNight, 223}) {
    const auto other = look("Tower", 6, 13, time);
    for (size_t c = 0; c < noon.size(); ++c) {
      if (noon[c].figure) continue;
      EXPECT_EQ(changedPixels(noon[c], other[c]), 0)
          << "time " << time << " cell " << noon[c].x << "," << noon[c].y;
    }
  }
}

}  // namespace
