// A test of the bundled game that runs the real entry function.
#pragma once

#include <gtest/gtest.h>

#include "game/entry.h"
#include "kit/system.h"
#include "shell/game_fixture.h"

namespace test {

class GameRunTest : public BundledGameTest {
 protected:
  // The scenes the entry function built go with the test.
  void TearDown() override {
    releaseGameScenes();
    BundledGameTest::TearDown();
  }
  // Runs the entry function until the process would end; returns the exit.
  static kit::FatalExit run() {
    try {
      gameMain();
    } catch (const kit::FatalExit& e) {
      return e;
    }
    ADD_FAILURE() << "gameMain returned";
    return {-1, ""};
  }
  // One frame with the mouse at (x, y) and these buttons down.
  void mouse(int x, int y, int buttons) {
    kit::HeadlessBackend::InputFrame f;
    f.mouseX = x;
    f.mouseY = y;
    f.mouseButtons = buttons;
    rec().queueInput(f);
  }
};

}  // namespace test
