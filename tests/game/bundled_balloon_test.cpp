// The bundled balloon, which a new book does not own: the balloonist by the
// town's gate on the field takes the party up in it after a talk; it hovers
// until an arrow sends it off, then flies on by itself, and the cancel key
// lands it on open ground. A decide or cancel tap made while it is between
// two cells counts when it reaches the next one.
#include <gtest/gtest.h>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "field/field.h"
#include "field/field_map.h"
#include "game/entry.h"
#include "game/game_run_fixture.h"
#include "kit/input.h"

namespace {

constexpr int kBalloon = 1;  // its row of Vehicle.csv
constexpr int kBirdMoves = 8;
// The party east of the balloonist, facing him (1 is left).
constexpr int kStartX = 9, kStartY = 15, kFacingLeft = 1;
constexpr int kUp = 0;
// Flying north from the start, the key is tapped between this row and the
// next; both are grass.
constexpr int kTapY = 12, kNextY = 11;

class BundledBalloon : public test::GameRunTest {
 public:
  struct Flight {
    int stage = 0;
    int boardedX = -1, boardedY = -1;
    int hoverY = -1;         // after a while aboard with no key
    int tappedProgress = 0;  // how far into the step the tap was read
    int rideAfter = -2, moveTypeAfter = -2, modeAfter = -2, xAfter = -1, yAfter = -1;
    int stillY = -1;  // a while after the menu closed
  };

 protected:
  // Talks to the balloonist, answers はい, waits aboard, sends the balloon
  // north with one Up tap (or with Up held from then on, when holdUp) and,
  // while it is between kTapY and kNextY (or, atStepEnd, in the frame after
  // that step, which reads the arrows), taps `key` for one frame. With the menu open afterwards,
  // lets Up go, closes the menu and waits.
  Flight flyAndTap(int key, bool holdUp = false, bool atStepEnd = false) {
    writeBookOn("Field", 0, kStartX, kStartY, {}, kFacingLeft);
    rec().setIdleReadLimit(3000);
    queuePresses({kDecide, kDecide, kDecide});  // title, adventure, book 0
    Flight f;
    rec().onKeyRead = [&] {
      if (!gParty || !gameField() || rec().pendingInput() != 0) return;
      if (rec().reads > 30000) {
        ADD_FAILURE() << "stuck at stage " << f.stage;
        queueClose();
        return;
      }
      PlayerParty& p = *gParty;
      const bool walking = p.getMode() == Field::kModeWalk;
      if (f.stage == 0 && walking) {
        queuePress(kit::key::S);  // talk to the balloonist
        rec().queueIdle(30);
        f.stage = 1;
      } else if (f.stage == 1 && !walking) {
        queuePress(kDecide);  // his words, はい, his words again
        rec().queueIdle(30);
      } else if (f.stage == 1 && p.getRideIndex() == kBalloon) {
        f.boardedX = p.getX();
        f.boardedY = p.getY();
        rec().queueIdle(60);
        f.stage = 2;
      } else if (f.stage == 2) {
        f.hoverY = p.getY();
        if (holdUp) {
          rec().queueKeys({kit::key::Up});
        } else {
          queuePress(kit::key::Up);
        }
        f.stage = 3;
      } else if (f.stage == 3 && p.getY() == kTapY && p.getMoveState() == kUp &&
                 (atStepEnd ? p.getStepProgress() >= 24
                            : p.getStepProgress() > 0 && p.getStepProgress() <= 16)) {
        // Keys queued now are read by the next frame. Mid-step (up to 16 of
        // 32 pixels), that frame is still inside the step. With the last 8
        // pixels left (the balloon moves 8 a frame), this frame ends the
        // step, and the frame that reads the press moves the party on and
        // reads the arrows for the next step.
        f.tappedProgress = p.getStepProgress();
        if (holdUp) {
          rec().queueKeys({kit::key::Up, key});
          for (int i = 0; i < 20; ++i) rec().queueKeys({kit::key::Up});
        } else {
          queuePress(key);
          rec().queueIdle(20);
        }
        f.stage = 4;
      } else if (f.stage == 3 && holdUp) {
        rec().queueKeys({kit::key::Up});
      } else if (f.stage == 4) {
        f.rideAfter = p.getRideIndex();
        f.moveTypeAfter = p.getMoveType();
        f.modeAfter = p.getMode();
        f.xAfter = p.getX();
        f.yAfter = p.getY();
        if (f.modeAfter == Field::kModeMenu) {
          rec().queueIdle(1);   // Up let go
          queuePress(kCancel);  // close the menu
          rec().queueIdle(60);
          f.stage = 5;
        } else {
          f.stage = 6;
          queueClose();
        }
      } else if (f.stage == 5) {
        f.stillY = p.getY();
        f.stage = 6;
        queueClose();
      }
    };
    run();
    return f;
  }
};

TEST_F(BundledBalloon, TheBalloonistTakesThePartyUpAndATapOfZLandsItOnOpenGround) {
  const Flight f = flyAndTap(kCancel);
  ASSERT_EQ(f.stage, 6);
  EXPECT_EQ(f.boardedX, kStartX);
  EXPECT_EQ(f.boardedY, kStartY);
  // Aboard, it waits for an arrow.
  EXPECT_EQ(f.hoverY, kStartY);
  // One tap of Up, and it flew three cells on by itself before the Z.
  EXPECT_GT(f.tappedProgress, 0);
  // Z, let go before the step ended, landed the party on the cell that step
  // reached: on foot, on grass.
  EXPECT_EQ(f.rideAfter, -1);
  EXPECT_EQ(f.moveTypeAfter, 1);
  EXPECT_EQ(f.modeAfter, Field::kModeWalk);
  EXPECT_EQ(f.xAfter, kStartX);
  EXPECT_EQ(f.yAfter, kNextY);
  ASSERT_NE(gameField(), nullptr);
  EXPECT_TRUE(gameField()->getFieldMap()->canEnter(kStartX, kNextY, 0, 1));
  // Not the party's own: no balloon is left standing where it landed.
  EXPECT_EQ(gParty->getVehicleList().findParked(kStartX, kNextY, 1), -1);
  EXPECT_TRUE(rec().boxes().empty());
}

// The menu opened on the cell the step of the tap reached (kNextY), aboard;
// with the menu closed the balloon hovers until an arrow sends it off again.
void expectMenuAtTheNextCell(const BundledBalloon::Flight& f) {
  ASSERT_EQ(f.stage, 6);
  EXPECT_EQ(f.modeAfter, Field::kModeMenu);
  EXPECT_EQ(f.rideAfter, kBalloon);
  EXPECT_EQ(f.moveTypeAfter, kBirdMoves);
  EXPECT_EQ(f.xAfter, kStartX);
  EXPECT_EQ(f.yAfter, kNextY);
  EXPECT_EQ(f.stillY, kNextY);
}

TEST_F(BundledBalloon, ATapOfXWhileItFliesOpensTheMenuAndItWaitsAfter) {
  expectMenuAtTheNextCell(flyAndTap(kDecide));
  EXPECT_TRUE(rec().boxes().empty());
}

// The arrow held on does not hold the press back until it is let go, nor
// does it take the press read in the frame a step ends in (the one frame
// between two steps that reads the arrows).
TEST_F(BundledBalloon, WithUpHeldATapOfXOpensTheMenuAtTheEndOfThatStep) {
  expectMenuAtTheNextCell(flyAndTap(kDecide, true));
  EXPECT_TRUE(rec().boxes().empty());
}

TEST_F(BundledBalloon, WithUpHeldATapOfXAsAStepEndsOpensTheMenuThere) {
  expectMenuAtTheNextCell(flyAndTap(kDecide, true, true));
  EXPECT_TRUE(rec().boxes().empty());
}

}  // namespace
