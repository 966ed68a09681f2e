// The bundled balloon, which a new book does not own: the balloonist by the
// town's gate on the field takes the party up in it after a talk; it flies
// on by itself, and the cancel key lands it on open ground.
#include <gtest/gtest.h>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "field/field.h"
#include "game/entry.h"
#include "game/game_run_fixture.h"
#include "kit/input.h"

namespace {

constexpr int kBalloon = 1;  // its row of Vehicle.csv
// The party east of the balloonist, facing him (1 is left).
constexpr int kStartX = 9, kStartY = 15, kFacingLeft = 1;

class BundledBalloon : public test::GameRunTest {};

TEST_F(BundledBalloon, TheBalloonistTakesThePartyUpAndTheBalloonLands) {
  writeBookOn("Field", 0, kStartX, kStartY, {}, kFacingLeft);
  rec().setIdleReadLimit(3000);
  queuePresses({kDecide, kDecide, kDecide});  // title, adventure, book 0
  int stage = 0;
  int boardedY = -1, flownY = -1, landedRide = 0;
  rec().onKeyRead = [&] {
    if (!gParty || !gameField() || rec().pendingInput() != 0) return;
    if (rec().reads > 30000) {
      ADD_FAILURE() << "stuck at stage " << stage;
      queueClose();
      return;
    }
    const bool walking = gParty->getMode() == Field::kModeWalk;
    if (stage == 0 && walking) {
      queuePress(kit::key::S);  // talk to the balloonist
      rec().queueIdle(30);
      stage = 1;
    } else if (stage == 1 && !walking) {
      queuePress(kDecide);  // his words, はい, his words again
      rec().queueIdle(30);
    } else if (stage == 1 && gParty->getRideIndex() == kBalloon) {
      boardedY = gParty->getY();
      // One step up steers it away from the balloonist; then it flies on
      // by itself.
      queuePress(kit::key::Up);
      rec().queueIdle(16);
      stage = 2;
    } else if (stage == 2) {
      flownY = gParty->getY();
      queuePress(kCancel);  // land
      rec().queueIdle(120);
      stage = 3;
    } else if (stage == 3) {
      landedRide = gParty->getRideIndex();
      stage = 4;
      queueClose();
    }
  };
  run();
  ASSERT_EQ(stage, 4);
  EXPECT_EQ(boardedY, kStartY);
  // More than the one step taken (the field wraps at 32 rows): it flew on
  // by itself.
  EXPECT_GT((kStartY - flownY + 32) % 32, 1);
  EXPECT_EQ(landedRide, -1);
  EXPECT_EQ(gParty ? gParty->getMoveType() : 0, 1);  // on foot again
  EXPECT_TRUE(rec().boxes().empty());
}

}  // namespace
