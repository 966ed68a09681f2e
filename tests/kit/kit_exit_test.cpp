// The kit stays usable while the program exits: an object of static storage
// made before the kit was first used (a singleton holding a graphic) is
// destroyed after the kit's own statics would be, and may still give its
// graphics back then.
#include <gtest/gtest.h>

#include <cstdlib>

#include "kit/graphics.h"

namespace {

// Made at start-up, before any test touches the kit; destroyed at exit.
struct GraphHeldToTheEnd {
  int graph = -1;
  ~GraphHeldToTheEnd() { kit::deleteGraph(graph); }
} gHeld;

TEST(KitAtExit, AGraphDeletedDuringExitIsHarmless) {
  EXPECT_EXIT(
      {
        gHeld.graph = kit::makeGraph(8, 8);
        kit::drawBox(0, 0, 4, 4, kit::rgb(1, 2, 3), true);
        std::exit(gHeld.graph == -1 ? 2 : 0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
