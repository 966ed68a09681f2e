/*
 * Checks that a filled box from (1,1) to (3,3) covers its first corner but not its far one.
 */
#include <gtest/gtest.h>
#include "kit/graphics.h"
#include "support/kit_fixture.h"
namespace {
class Smoke : public test::KitTest {};
TEST_F(Smoke, BoxEdges) {
  kit::drawBox(1, 1, 3, 3, kit::rgb(255, 0, 0), true);
  const kit::Surface& s = kit::detail::backBuffer();
  EXPECT_EQ(s.at(1, 1), 0xFF0000u);
  // The right and bottom bounds are exclusive, so (3,3) stays 0.
  EXPECT_EQ(s.at(3, 3), 0u);
}
}
