// Which window and which box have the keyboard as the toolkit's windows are
// hidden, activated, moved and closed: a hidden window hands the keyboard to
// the window that opened it; a window activated takes the typing (its own
// box gets it back, a box of another window loses it and is told so); a
// window moved by hand keeps its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "kit/input.h"
#include "kit/ui/ui.h"
#include "kit/ui_recorder.h"

namespace {

using namespace kit::ui;

class KeyboardOwner : public test::UiTest {
 protected:
  Handle addEdit(Handle parent, int id) {
    return addControl(parent, "EDIT", "", style::Border, 10, 10, 120, 24, id);
  }
  bool logged(const std::string& line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
  }
};

// The window that opened another gets the keyboard when that one is hidden
// (as when a tool window is put away), and gives it up when it is shown again.
TEST_F(KeyboardOwner, AHiddenWindowHandsTheKeyboardToItsOpener) {
  const Handle opener = makeWindow("opener");
  makeWindow("other");  // newer than the opener, opened by it too
  activateWindow(opener);
  const Handle tool = makeWindow("tool");
  ASSERT_EQ(getActiveWindow(), tool);
  showWindow(tool, show::Hide);
  EXPECT_EQ(getActiveWindow(), opener);
  EXPECT_EQ(tools().activeTitle(), "opener");
  showWindow(tool, show::Show);
  EXPECT_EQ(getActiveWindow(), tool);
  EXPECT_EQ(tools().activeTitle(), "tool");
}

// A box typed into, then another window clicked: the box is told it lost the
// focus (so what it holds counts), a window without a box of its own takes
// the keys itself, and a window whose box had the focus gets it back, so the
// next letters go there and nowhere else.
TEST_F(KeyboardOwner, TypingGoesToTheWindowActivatedNotToABoxLeftInAnother) {
  const Handle a = makeWindow("A");
  const Handle boxA = addEdit(a, 1);
  const Handle b = makeWindow("B");
  const Handle boxB = addEdit(b, 2);
  makeWindow("C");
  kit::setTextInput(true);
  tools().focus("B", 2);
  tools().focus("A", 1);
  tools().type("ab");
  tools().then([&] { log.clear(); });
  tools().clickAt("C", 200, 150);
  tools().then([&] {
    EXPECT_TRUE(logged("Command 1 KillFocus")) << "A's box was not told it lost the focus";
    EXPECT_FALSE(getFocus()) << "a box of A still has the focus";
  });
  tools().clickAt("B", 200, 150);
  tools().type("c");
  tools().then([&] {
    EXPECT_EQ(getWindowText(boxA), "ab");
    EXPECT_EQ(getWindowText(boxB), "c");
    destroyWindow(a);
  });
  runLoop();
  discardQuitMessage();
}

// A person drags a window by its title: it stands elsewhere, as large as it was.
TEST_F(KeyboardOwner, AWindowMovedByHandKeepsItsSize) {
  const Handle w = makeWindow("moved", 0, 333, 222);
  const Rect before = getWindowRect(w);
  tools().move("moved", 500, 400);
  tools().then([&] {
    const Rect after = getWindowRect(w);
    EXPECT_EQ(after.width(), before.width());
    EXPECT_EQ(after.height(), before.height());
    Rect frame{0, 0, 0, 0};
    adjustWindowRect(frame, getWindowStyle(w));
    EXPECT_EQ(after.left - frame.left, 500);
    EXPECT_EQ(after.top - frame.top, 400);
    destroyWindow(w);
  });
  runLoop();
}

}  // namespace
