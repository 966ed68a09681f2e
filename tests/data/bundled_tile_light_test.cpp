// A picture check of the bundled tiles through the day: wherever a tile
// shows the grass it stands on (a tree's, a flower bed's, a mountain's
// ground), that ground takes the same light as the grass tile beside it in
// every part of the day, so the evening and the night leave no daytime
// squares on darkened grass; and each map shows one light: either every tile
// kind (the outside kind too) and every roof takes the seven lights of the
// day, or none does.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "field/cell.h"
#include "field/field_map.h"
#include "kit/files.h"
#include "kit/graphics.h"
#include "kit/surface.h"
#include "shell/text_string.h"
#include "support/kit_fixture.h"

namespace {

using test::utf8;

constexpr int kParts = 7;  // the parts of the day a tile kind may show
constexpr int kTile = 16;

class BundledTileLight : public test::KitTest {
 protected:
  void SetUp() override {
    test::KitTest::SetUp();
    kit::setFileRoot(HAKONIWA_SOURCE_DIR);  // read only: nothing here writes
  }
  void TearDown() override {
    for (const auto& box : hb().boxes()) ADD_FAILURE() << utf8(box.title) << ": " << utf8(box.text);
    test::KitTest::TearDown();
  }
  static kit::Color pixel(const Cell& kind, int part, int x, int y) {
    const kit::Surface* s = kit::graphSurface(kind.getGraph(part));
    EXPECT_NE(s, nullptr);
    return s ? s->at(x, y) & 0xFFFFFF : 0;
  }
};

TEST_F(BundledTileLight, GroundUnderTreesFlowersAndHillsTakesTheGrassLight) {
  for (const char* name : {"Field", "Town"}) {
    SCOPED_TRACE(name);
    FieldMap map;
    map.setMapData(name, 40);
    // The grass: the kind whose row of the map's tile list names its picture.
    std::optional<String> list = String::fromFile("GameData/Map/" + std::string(name) + "/MetaData.csv");
    ASSERT_TRUE(list.has_value());
    list->getLine();
    const Cell* grass = nullptr;
    for (int k = 0; k < map.getTileKindCount(); ++k)
      if (list->getLine().rfind("grass.bmp,", 0) == 0) grass = map.getTileKind(k);
    ASSERT_NE(grass, nullptr);
    ASSERT_EQ(grass->getImageCount(), kParts);
    int shared = 0;  // kinds with ground of grass
    for (int k = 0; k < map.getTileKindCount(); ++k) {
      const Cell& kind = *map.getTileKind(k);
      if (&kind == grass) continue;
      SCOPED_TRACE(kind.getImageName());
      int ground = 0;
      for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
          // Ground is where the kind's noon picture is the grass's.
          if (pixel(kind, 1, x, y) != pixel(*grass, 1, x, y)) continue;
          ++ground;
          for (int p = 0; p < kParts; ++p)
            ASSERT_EQ(pixel(kind, p, x, y), pixel(*grass, p, x, y))
                << "part " << p << " at " << x << "," << y;
        }
      }
      shared += ground > kTile * kTile / 8;
    }
    // The trees and the flowers of the town, the forest and the hills of the field.
    EXPECT_GE(shared, 2);
  }
}

// A map lit by the hour has no tile or roof that keeps its daylight, and a
// map lit by its torches none that darkens: the town's floors and counters
// and its roofs took no evening or night, the tower's floor (and the area
// past its edge) stayed bright beside walls that darkened.
TEST_F(BundledTileLight, EachMapShowsOneLightOnEveryTileAndRoof) {
  struct Case {
    const char* map;
    int images;  // the image count of every tile kind
  } cases[] = {{"Town", kParts}, {"Field", kParts}, {"Cave", 1}, {"Tower", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    FieldMap map;
    map.setMapData(c.map, 40);
    ASSERT_GT(map.getTileKindCount(), 0);
    for (int k = 0; k < map.getTileKindCount(); ++k)
      EXPECT_EQ(map.getTileKind(k)->getImageCount(), c.images) << map.getTileKind(k)->getImageName();
    if (!map.isLoopMap()) {
      EXPECT_EQ(map.getOutsideCell().getImageCount(), c.images);
    }
    for (int m = 0; m < FieldMap::kMaskImages; ++m) {
      const int noon = map.getMaskGraph(m, 1);
      if (noon == -1) continue;
      SCOPED_TRACE(map.getMaskName(m));
      const kit::Surface* day = kit::graphSurface(noon);
      ASSERT_NE(day, nullptr);
      // Darkness is the same at every hour; anything else is a roof.
      bool black = true;
      for (int y = 0; y < day->h; ++y)
        for (int x = 0; x < day->w; ++x) black = black && (day->at(x, y) & 0xFFFFFF) == 0;
      if (black) continue;
      const bool lit = c.images == kParts;
      for (int p = 0; p < kParts; ++p) {
        if (p == 1) continue;
        const kit::Surface* other = kit::graphSurface(map.getMaskGraph(m, p));
        ASSERT_NE(other, nullptr);
        int changed = 0;
        for (int y = 0; y < day->h; ++y)
          for (int x = 0; x < day->w; ++x)
            changed += (other->at(x, y) & 0xFFFFFF) != (day->at(x, y) & 0xFFFFFF);
        if (lit) {
          EXPECT_GT(changed, day->w * day->h / 2) << "part " << p;
        } else {
          EXPECT_EQ(changed, 0) << "part " << p;
        }
      }
    }
  }
}

}  // namespace
