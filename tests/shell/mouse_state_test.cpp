// The mouse-button tracker: a press, a hold and a release per button, each
// button on its own.
#include "shell/mouse_state.h"

#include <gtest/gtest.h>

#include "kit/input.h"
#include "support/kit_fixture.h"

namespace {

class MouseStateTest : public test::KitTest {};

TEST_F(MouseStateTest, PressHoldAndReleasePerButton) {
  constexpr int L = kit::mouse::Left;
  constexpr int R = kit::mouse::Right;
  // Each step gives the buttons held in one frame and the state expected for each: 3 on the first
  // frame down, 2 while held, -1 on the frame of release, and 0 otherwise.
  struct Step {
    int buttons;
    int left;
    int right;
  } steps[] = {
      {0, 0, 0},  {L, 3, 0}, {L, 2, 0}, {L | R, 2, 3}, {R, -1, 2},
      {0, 0, -1}, {0, 0, 0}, {L, 3, 0}, {0, -1, 0},
  };
  MouseState mouse;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.buttons);
    kit::HeadlessBackend::InputFrame f;
    f.mouseButtons = s.buttons;
    hb().queueInput(f);
    uint8_t keys[256];
    // getKeyStates takes the queued frame, so the update after it sees that frame's buttons.
    ASSERT_TRUE(kit::getKeyStates(keys));
    mouse.update();
    EXPECT_EQ(mouse.getState(L), s.left);
    EXPECT_EQ(mouse.getState(R), s.right);
    EXPECT_EQ(mouse.getState(kit::mouse::Middle), 0);
  }
  // No frame moves the pointer, so its position stays at 0.
  EXPECT_EQ(mouse.x, 0);
  EXPECT_EQ(mouse.y, 0);
}

}  // namespace
