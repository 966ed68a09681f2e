// A picture check of the bundled outdoor tiles through the day: wherever a
// tile shows the grass it stands on (a tree's, a flower bed's, a mountain's
// ground), that ground takes the same light as the grass tile beside it in
// every part of the day, so the evening and the night leave no daytime
// squares on darkened grass.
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

}  // namespace
