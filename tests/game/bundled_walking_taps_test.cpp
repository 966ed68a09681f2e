// Arrow taps while the party walks, through the real main loop with the key
// reads a player's fingers give: a tap made while a step is still animating
// walks one cell when that step ends, a held key walks on, and no tap walks
// more than one cell.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "field/field.h"
#include "game/bundled_menus_fixture.h"

namespace {

using Cell = std::pair<int, int>;

class BundledWalkingTaps : public test::BundledMenusGame {
 protected:
  static constexpr int kUp = kit::key::Up;
  static constexpr int kRight = kit::key::Right;

  // A key down for `down` key reads, then up for `up` reads (one read a
  // frame: a frame is 16 ms, a step at the start speed about 17 frames).
  struct Tap {
    int key;
    int down;
    int up;
  };

  // Plays the town from (x, y): once the party stands still on the field the
  // taps are made in order, then the game runs on long enough for every step
  // they could give. Returns the cells the leader walked onto, in order.
  std::vector<Cell> walk(int x, int y, const std::vector<Tap>& taps) {
    writeTownBook(x, y);
    std::vector<Cell> cells;
    bool started = false;
    rec().onFrame = [&](const kit::Surface&) {
      if (!started || !gParty) return;
      const Cell now{gParty->getX(), gParty->getY()};
      if (cells.empty() ? now != Cell{x, y} : now != cells.back()) cells.push_back(now);
    };
    EXPECT_EQ(play([&] {
                if (started) return;
                if (mode() != Field::kModeWalk || gParty->getMoveState() != -1)
                  return rec().queueIdle(1);
                started = true;
                for (const Tap& t : taps) {
                  for (int i = 0; i < t.down; ++i) rec().queueKeys({t.key});
                  if (t.up > 0) rec().queueIdle(t.up);
                }
                rec().queueIdle(120);
              }).code,
              0);
    rec().onFrame = nullptr;
    EXPECT_TRUE(rec().boxes().empty());
    return cells;
  }
};

TEST_F(BundledWalkingTaps, ATapDuringAStepWalksOneCellWhenItEnds) {
  struct Case {
    const char* what;
    std::vector<Tap> taps;
    std::vector<Cell> cells;
  } cases[] = {
      {"80 ms taps 0.25 s apart, the later ones made and let go during a step",
       {{kUp, 5, 10}, {kUp, 5, 10}, {kUp, 5, 10}, {kRight, 5, 10}, {kRight, 5, 10}},
       {{10, 9}, {10, 8}, {10, 7}, {11, 7}, {12, 7}}},
      {"a one-frame tap in the middle of a step",
       {{kUp, 2, 6}, {kRight, 1, 0}},
       {{10, 9}, {11, 9}}},
      {"a tap in the frame the step arrives",
       {{kUp, 1, 15}, {kRight, 1, 0}},
       {{10, 9}, {11, 9}}},
      {"two taps in one step walk one cell each, in order",
       {{kUp, 2, 3}, {kRight, 2, 3}, {kUp, 2, 0}},
       {{10, 9}, {11, 9}, {11, 8}}},
      {"a tap made during a step and held past its end walks once",
       {{kUp, 2, 8}, {kRight, 12, 0}},
       {{10, 9}, {11, 9}}},
      {"a key held for two and a half steps walks three cells",
       {{kRight, 40, 0}},
       {{11, 10}, {12, 10}, {13, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(walk(10, 10, c.taps), c.cells);
    TearDown();
    SetUp();
  }
}

}  // namespace
