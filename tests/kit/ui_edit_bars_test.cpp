// Scroll bars of a multi-line edit control: the edit keeps them inside its
// frame, follows its text with them, scrolls itself on their clicks and on
// scroll messages without moving the caret or telling its parent, and
// brings the caret back into view when a person types.
#include <gtest/gtest.h>

#include <string>

#include "kit/input.h"
#include "kit/ui/ui.h"
#include "kit/ui_recorder.h"

namespace {

using namespace kit::ui;
using Lines = std::vector<std::string>;

class UiEditBars : public test::UiTest {
 protected:
  // 20 lines "line0" to "line19"; line 5 is 60 characters long.
  static std::string text() {
    std::string t;
    for (int i = 0; i < 20; ++i) {
      if (i) t += "\r\n";
      t += i == 5 ? std::string(60, 'x') : "line" + std::to_string(i);
    }
    return t;
  }
  void scrollStep(Bar bar, int code, int pos = 0) {
    Step s;
    s.kind = Step::Kind::ScrollControl;
    s.title = "w";
    s.id = 1;
    s.bar = bar;
    s.code = code;
    s.pos = pos;
    tools().queueStep(s);
  }
  static int pos(Handle edit, Bar bar) { return getScrollInfo(edit, bar).pos; }
};

TEST_F(UiEditBars, BarsFollowTheTextAndScrollTheEditAlone) {
  // The edit's inside is (11, 11) to (209, 109): its vertical bar takes x 192
  // to 208 above y 92, its horizontal bar y 92 to 108; the text shows in
  // 181 x 81 pixels, five lines.
  kit::setTextInput(true);
  Handle w = makeWindow("w");
  Handle edit = addControl(w, "EDIT", text(),
                           style::Border | style::Multiline | style::VScroll | style::HScroll, 10,
                           10, 200, 100, 1);
  ScrollInfo v = getScrollInfo(edit, Bar::Vertical);
  EXPECT_EQ(v.max, 19) << "the long line does not wrap beside a horizontal bar";
  EXPECT_EQ(v.page, 5);
  EXPECT_EQ(v.pos, 0);
  ScrollInfo h = getScrollInfo(edit, Bar::Horizontal);
  EXPECT_EQ(h.max, 60 * 8 + 4);
  EXPECT_EQ(h.page, 181);

  tools().clickAt("w", 200, 85);  // the down arrow
  tools().then([&] { EXPECT_EQ(pos(edit, Bar::Vertical), 1); });
  // Track 47 pixels, thumb 11: below it is the page below.
  tools().clickAt("w", 200, 60);
  tools().then([&] { EXPECT_EQ(pos(edit, Bar::Vertical), 6); });
  tools().clickAt("w", 200, 47);  // on the thumb: dropped where it was
  tools().then([&] { EXPECT_EQ(pos(edit, Bar::Vertical), 6); });
  scrollStep(Bar::Vertical, scroll::Bottom);
  tools().then([&] { EXPECT_EQ(pos(edit, Bar::Vertical), 15) << "the last full page"; });
  scrollStep(Bar::Vertical, scroll::ThumbTrack, 99);
  tools().then([&] { EXPECT_EQ(pos(edit, Bar::Vertical), 15); });
  tools().clickAt("w", 185, 100);  // the right arrow: one half-width character
  tools().then([&] { EXPECT_EQ(pos(edit, Bar::Horizontal), 8); });
  scrollStep(Bar::Horizontal, scroll::Bottom);
  tools().then([&] {
    EXPECT_EQ(pos(edit, Bar::Horizontal), 484 - 181 + 1);
    EXPECT_EQ(getWindowText(edit), text());
    EXPECT_FALSE(getFocus()) << "a bar click leaves the focus where it was";
  });
  scrollStep(Bar::Vertical, scroll::Top);
  tools().focus("w", 1);
  tools().type("!");
  tools().then([&] {
    EXPECT_EQ(pos(edit, Bar::Vertical), 15) << "typing at the end shows the last line";
    EXPECT_EQ(getWindowText(edit), text() + "!");
  });
  tools().close("w");
  runLoop();
  EXPECT_EQ(events(), (Lines{"Command 1 SetFocus", "Command 1 Update", "Close",
                             "Command 1 KillFocus", "Destroy"}))
      << "scrolling tells the parent nothing";
}

TEST_F(UiEditBars, OnlyEditsKeepBarsOfTheirOwn) {
  Handle w = makeWindow("w");
  Handle plain =
      addControl(w, "EDIT", text(), style::Border | style::Multiline, 10, 10, 200, 100, 1);
  Handle combo =
      addControl(w, "COMBOBOX", "", style::DropDownList | style::VScroll, 220, 10, 100, 100, 2);
  EXPECT_EQ(getScrollInfo(plain, Bar::Vertical).max, 0) << "no bar";
  EXPECT_EQ(getScrollInfo(combo, Bar::Vertical).max, 0) << "a combo box's bar is its list's";
  scrollStep(Bar::Vertical, scroll::LineDown);
  EXPECT_THROW(runLoop(), ScriptError);
  destroyWindow(w);
}

}  // namespace
