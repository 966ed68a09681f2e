// Which window and which box have the keyboard as the toolkit's windows are
// hidden, activated, moved and closed: a hidden window hands the keyboard to
// the window that opened it; a window activated takes the typing (its own
// box gets it back, a box of another window loses it and is told so); a
// window run modally over its opener keeps the keyboard and the front place
// whatever reaches the opener or the game's window; a window moved by hand
// keeps its size.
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

// Three windows run one over the other (the outer one over the game's
// window): a press on an outer one, a window manager giving it the keyboard,
// a key the backend delivers to it, a click on the game's window and a key
// typed there all reach the innermost window, which comes to the front with
// its own box focused; the outer windows get no press and no key. A window
// not run modally (the note beside them) still takes the keyboard as
// before. Once the innermost is gone, the middle one is the innermost.
TEST_F(KeyboardOwner, WhatReachesAnOpenerGoesToTheInnermostWindowRunOverIt) {
  const Handle outer = makeWindow("outer");
  addEdit(outer, 1);
  setModal(outer, true);
  const Handle middle = makeWindow("middle");
  setModal(middle, true);
  const Handle inner = makeWindow("inner");
  const Handle innerBox = addEdit(inner, 3);
  setModal(inner, true);
  activateWindow(outer);
  ASSERT_EQ(getActiveWindow(), inner);
  EXPECT_EQ(innermostWindow(Handle{}), inner);
  EXPECT_EQ(innermostWindow(middle), inner);
  EXPECT_EQ(tools().windows().at(3).owner, 2) << "the innermost is a dialog of the middle one";

  auto expectInner = [&](const std::string& after) {
    tools().then([&, after] {
      EXPECT_EQ(getActiveWindow(), inner) << after;
      EXPECT_EQ(tools().activeTitle(), "inner") << after;
      EXPECT_EQ(tools().frontTitle(), "inner") << after;
      EXPECT_EQ(getFocus(), innerBox) << after;
    });
  };
  tools().focus("inner", 3);
  tools().clickAt("outer", 200, 150);
  expectInner("a press on the outer window");
  tools().clickAt("middle", 200, 150);
  expectInner("a press on the middle window");
  tools().activate("outer");
  expectInner("the outer window given the keyboard");
  tools().keyIn(outer, 'A');
  expectInner("a key delivered to the outer window");
  tools().clickGame();
  expectInner("a click on the game's window");
  tools().keyInGame('B');
  expectInner("a key typed in the game's window");
  tools().focus("outer", 1);
  expectInner("a box of the outer window clicked");
  tools().then([&] {
    EXPECT_FALSE(logged("LButtonDown 200,150")) << "an outer window took a press";
    EXPECT_FALSE(logged("KeyDown 65")) << "an outer window took a key";
    EXPECT_FALSE(logged("KeyDown 66")) << "an outer window took a key typed in the game's";
    log.clear();
  });

  // A note opened beside them, not run modally, takes the keyboard when clicked.
  tools().then([&] { makeWindow("note"); });
  tools().clickAt("note", 200, 150);
  tools().then([&] {
    EXPECT_EQ(tools().activeTitle(), "note");
    EXPECT_EQ(tools().frontTitle(), "note");
    EXPECT_TRUE(logged("LButtonDown 200,150"));
  });
  // The innermost window stands behind the note now: a press on the outer
  // one brings it forward again, in front of the note.
  tools().clickAt("outer", 200, 150);
  expectInner("a press on the outer window while the note stands in front");
  tools().then([&] {
    destroyWindow(inner);
    destroyWindow(findWindow("note"));
    discardQuitMessage();  // (each recording window posts one as it goes)
    EXPECT_EQ(innermostWindow(outer), middle);
  });
  tools().clickGame();
  tools().then([&] {
    EXPECT_EQ(tools().activeTitle(), "middle");
    EXPECT_EQ(tools().frontTitle(), "middle");
    destroyWindow(middle);
    destroyWindow(outer);
  });
  runLoop();
  discardQuitMessage();
}

// Windows not run one over the other (as the toolkit's own tests open
// them): a click on the game's window gives the keyboard and the front place
// to the window that has the keyboard, not to the newest one in front.
TEST_F(KeyboardOwner, AClickOnTheGamesWindowGoesToTheActiveToolWindow) {
  const Handle a = makeWindow("A");
  const Handle b = makeWindow("B");
  activateWindow(a, Raise::No);
  ASSERT_EQ(tools().frontTitle(), "B");
  tools().clickGame();
  tools().then([&] {
    EXPECT_EQ(getActiveWindow(), a);
    EXPECT_EQ(tools().activeTitle(), "A");
    EXPECT_EQ(tools().frontTitle(), "A");
    destroyWindow(b);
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
