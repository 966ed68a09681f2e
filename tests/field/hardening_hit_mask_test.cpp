// The collision bits of a kind larger than one cell are read row by row: bit
// i + j x width is the cell i right and j down of the origin. Kinds that are
// not square, with masks that are not symmetric, tell that order apart from
// column by column or from rows counted by the height. The area ends at the
// kind's width and height.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "field/map_object.h"
#include "field/map_object_data.h"
#include "support/kit_fixture.h"

namespace {

class HitMaskOrder : public test::KitTest {};

TEST_F(HitMaskOrder, BitsRunAlongEachRowThenDown) {
  struct Case {
    int w, h, mask;
    std::set<std::pair<int, int>> hits;  // cells from the origin
  } cases[] = {
      {3, 2, 0b000010, {{1, 0}}},          // second cell of the top row
      {3, 2, 0b001000, {{0, 1}}},          // first cell of the second row
      {3, 2, 0b100100, {{2, 0}, {2, 1}}},  // the right column
      {2, 3, 0b000110, {{1, 0}, {0, 1}}},
      {2, 3, 0b110000, {{0, 2}, {1, 2}}},  // the bottom row
      {4, 1, 0b1000, {{3, 0}}},
      {1, 4, 0b1000, {{0, 3}}},
  };
  for (const Case& c : cases) {
    MapObjectData kind;
    kind.set(0, "", 0, c.w, c.h, MapObjectData::kThing, 0, StartMethod(), c.mask, "");
    MapObject o;
    o.setMOD(&kind);
    o.setPosition(10, 20);
    // The row and the column just past the kind's area are never hit,
    // whatever bit they would read.
    for (int j = 0; j <= c.h; ++j) {
      for (int i = 0; i <= c.w; ++i) {
        EXPECT_EQ(o.hitTest(10 + i, 20 + j) != nullptr, c.hits.count({i, j}) == 1)
            << c.w << "x" << c.h << " mask " << c.mask << " cell " << i << "," << j;
      }
    }
  }
}

}  // namespace
