// An end the person chose asks the end check: its no keeps the program
// running (a close box is taken back), its yes ends it; without a check the
// end comes at once, and an end that cannot be taken back comes unasked.
#include <gtest/gtest.h>

#include <cstdint>

#include "kit/end_check.h"
#include "kit/input.h"
#include "kit/system.h"
#include "support/kit_fixture.h"

namespace {

class EndCheck : public test::KitTest {
 protected:
  void TearDown() override {
    kit::setEndCheck(nullptr);
    KitTest::TearDown();
  }
  // The exit code of an end, or -1 when the call returned.
  static int endBy(const char* reason) {
    try {
      kit::quitByChoice(0, reason);
    } catch (const kit::FatalExit& e) {
      return e.code;
    }
    return -1;
  }
};

TEST_F(EndCheck, ItsNoPlaysOnAndTakesTheCloseBack) {
  int asked = 0;
  bool agree = false;
  kit::setEndCheck([&] {
    ++asked;
    return agree;
  });
  hb().requestClose();
  ASSERT_FALSE(kit::processEvents());
  EXPECT_EQ(endBy("closed"), -1);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(kit::processEvents()) << "the close is taken back";
  EXPECT_EQ(endBy("quit question"), -1) << "no close pending: asked all the same";
  EXPECT_EQ(asked, 2);
  agree = true;
  EXPECT_EQ(endBy("yes"), 0);
  EXPECT_EQ(asked, 3);
}

TEST_F(EndCheck, WithoutACheckOrACloseToTakeBackTheEndComesUnasked) {
  EXPECT_EQ(endBy("no check"), 0);
  int asked = 0;
  kit::setEndCheck([&] {
    ++asked;
    return false;
  });
  // The input script used up: the window counts as closed, for good.
  hb().setIdleReadLimit(0);
  uint8_t keys[256];
  kit::getKeyStates(keys);
  ASSERT_TRUE(kit::mustEnd());
  EXPECT_EQ(endBy("idle"), 0);
  EXPECT_EQ(asked, 0);
}

}  // namespace
