// The editor window framework: class numbering and its failure boxes, the
// layout cursor and control sizes, fitting, scrolling, label painting and
// nested modal runs, driven headless by scripted steps.
#include "editors/frame_wnd.h"

#include <gtest/gtest.h>

#include <functional>

#include "kit/input.h"
#include "kit/ui/ui.h"
#include "support/kit_fixture.h"

namespace {

namespace ui = kit::ui;
using Lines = std::vector<std::string>;
// Style given to every control added here: a visible child, so it shows inside the editor's client
// area and is laid out by the editor's cursor.
constexpr uint32_t kChild = ui::style::Child | ui::style::Visible;

// The fixture's steps queue up through tools() and run inside the next doModal, so a test queues
// its checks first and then starts the run that carries them out.
class FrameWndTest : public test::KitTest {
 protected:
  kit::HeadlessToolWindows& tools() { return hb().tools(); }
};

// A control's rectangle in its window's client coordinates.
ui::Rect clientRect(const FrameWnd& w, ui::Handle control) {
  // Screen rectangles are turned into client ones by taking off the window's top-left corner plus
  // its frame: 4 pixels at the left and 20 at the top. Example: a window at (0, 0) with a control
  // at screen (54, 20) gives client (50, 0), which is where the layout cursor starts.
  ui::Rect top = ui::getWindowRect(w.getHwnd());
  ui::Rect r = ui::getWindowRect(control);
  int dx = top.left + 4, dy = top.top + 20;  // the frame of a sizable titled window
  return ui::Rect{r.left - dx, r.top - dy, r.right - dx, r.bottom - dy};
}

// Each new editor registers a class named FrameWnd plus the count of windows made so far, so two
// editors in a row take count+1 and count+2. The window stays hidden until doModal shows it, the
// queued close ends the run with 0, and the run destroys the window.
TEST_F(FrameWndTest, EachWindowRegistersTheNextClassWithoutBoxes) {
  int before = FrameWnd::getWindowCount();
  for (int i = 1; i <= 2; ++i) {
    FWKZR w(nullptr, "editor", 10, 10, 0);
    EXPECT_EQ(w.getClassName(), "FrameWnd" + std::to_string(before + i));
    EXPECT_FALSE(ui::isWindowVisible(w.getHwnd())) << "hidden until it runs";
    tools().then([&] {
      EXPECT_TRUE(ui::isWindowVisible(w.getHwnd()));
      const auto* shown = tools().find("editor");
      ASSERT_NE(shown, nullptr);
      EXPECT_TRUE(shown->visible);
      EXPECT_GT(shown->presents, 0);
    });
    tools().close("editor");
    EXPECT_EQ(w.doModal(), 0);
    EXPECT_FALSE(ui::isWindow(w.getHwnd()));
    EXPECT_EQ(tools().find("editor"), nullptr) << "its window on the screen is closed";
  }
  EXPECT_TRUE(hb().boxes().empty());
}

// Window procedure whose answer -1 to the create message makes every window of its class fail to
// be made; any other message goes to the default procedure.
ui::Result refuseCreation(ui::Handle h, unsigned m, ui::WParam w, ui::LParam l) {
  return m == ui::msg::Create ? -1 : ui::defaultWindowProc(h, m, w, l);
}

// The class name the next editor would register is taken first, by a class whose windows refuse
// creation. The editor then reports two errors, one for the class and one for the handle. It is
// left without a handle, so doModal has no window to wait on.
TEST_F(FrameWndTest, TakenClassNameShowsBothFailureBoxesAndTheRunReturns) {
  ui::WindowClass squatter;
  squatter.name = "FrameWnd" + std::to_string(FrameWnd::getWindowCount() + 1);
  squatter.proc = refuseCreation;
  ASSERT_TRUE(ui::registerClass(squatter));

  FWKZR w(nullptr, "editor", 0, 0, 0);
  ASSERT_EQ(hb().boxes().size(), 2u);
  EXPECT_EQ(hb().boxes()[0].text, "ウィンドウクラスの登録に失敗しました");
  EXPECT_EQ(hb().boxes()[1].text, "ウィンドウハンドルの取得に失敗しました");
  for (const auto& box : hb().boxes()) {
    EXPECT_EQ(box.title, "エラー");
    EXPECT_EQ(box.kind, kit::BoxKind::Ok);
  }
  EXPECT_FALSE(w.getHwnd());
  EXPECT_EQ(w.doModal(), 0) << "nothing to wait for: returns at once";
}

// With range 0 to 22 and a page of 20, the top row can go no further than 22 - 20 + 1 = 3. So
// PageDown from 1 stops at 3, and ThumbPosition 9 becomes 3. Each case first sets its start with
// ThumbPosition, then sends its own code and checks both the editor's position and the bar's.
TEST_F(FrameWndTest, ScrollPositionsStayBetweenMinimumAndLastPosition) {
  FWKZR w(nullptr, "list", 0, 0, ui::style::VScroll);
  w.setVScrollRange(0, 22, 20);
  EXPECT_EQ(ui::getScrollInfo(w.getHwnd(), ui::Bar::Vertical).max, 100)
      << "the bar takes the range only at the first scroll message";
  struct Case {
    int start, code, thumb, expected;
  };
  const Case cases[] = {
      {3, ui::scroll::LineDown, 0, 3},      {2, ui::scroll::LineDown, 0, 3},
      {1, ui::scroll::PageDown, 0, 3},      {0, ui::scroll::Bottom, 0, 3},
      {2, ui::scroll::PageUp, 0, 0},        {1, ui::scroll::LineUp, 0, 0},
      {0, ui::scroll::LineUp, 0, 0},        {0, ui::scroll::ThumbTrack, 2, 2},
      {0, ui::scroll::ThumbPosition, 9, 3}, {3, ui::scroll::Top, 0, 0},
      {2, ui::scroll::EndScroll, 0, 2},
  };
  for (const Case& c : cases) {
    ui::sendMessage(w.getHwnd(), ui::msg::VScroll, ui::makeParam(ui::scroll::ThumbPosition, c.start));
    ASSERT_EQ(w.getVScrollPos(), c.start);
    ui::sendMessage(w.getHwnd(), ui::msg::VScroll, ui::makeParam(c.code, c.thumb));
    EXPECT_EQ(w.getVScrollPos(), c.expected) << "from " << c.start << " code " << c.code;
    ui::ScrollInfo bar = ui::getScrollInfo(w.getHwnd(), ui::Bar::Vertical);
    EXPECT_EQ(bar.pos, c.expected);
    EXPECT_EQ(bar.max, 22);
    EXPECT_EQ(bar.page, 20);
  }
}

// Width is the widest x laid out, plus the 4-pixel right frame, the 50 margin and 10. Height is
// the lowest y laid out plus the 4-pixel bottom frame and 20. A cursor at (300, 200) gives 364 by
// 224, and a vertical scroll bar adds 20 to the width only.
TEST_F(FrameWndTest, FittingAddsFrameMarginAndTheScrollBar) {
  FWKZR empty(nullptr, "e", 100, 50, 0);
  empty.fitWindow();
  EXPECT_EQ(ui::getWindowRect(empty.getHwnd()), (ui::Rect{100, 50, 100 + 50 + 4 + 50 + 10, 50 + 24}))
      << "maxX 50, the right frame, the margin, 10; maxY 0, the bottom frame, 20";

  FWKZR plain(nullptr, "p", 100, 50, 0);
  FWKZR barred(nullptr, "b", 100, 50, ui::style::VScroll);
  for (FWKZR* w : {&plain, &barred}) {
    w->setCursorX(300);
    w->setCursorY(200);
    w->fitWindow();
  }
  ui::Rect p = ui::getWindowRect(plain.getHwnd());
  ui::Rect b = ui::getWindowRect(barred.getHwnd());
  EXPECT_EQ(p, (ui::Rect{100, 50, 100 + 300 + 4 + 50 + 10, 50 + 200 + 4 + 20}));
  EXPECT_EQ(ui::getClientRect(plain.getHwnd()).height(), 200) << "all of the laid-out height shows";
  EXPECT_EQ(b.width(), p.width() + 20);
  EXPECT_EQ(b.height(), p.height());
}

// Controls are placed at the cursor on the row's top (y 0), and the cursor then moves right by the
// control's width plus a 3-pixel gap. Example: the button at 50, 26 wide, leaves the cursor at 79.
// An edit of 4 characters is 4 * 8 + 4 = 36 wide, and the combo box takes the 50 by 100 it is
// given.
TEST_F(FrameWndTest, ControlsTakeTheirSizesAndMoveTheCursor) {
  FWKZR w(nullptr, "layout", 0, 0, 0);
  ASSERT_EQ(w.getCursorX(), 50);
  struct Row {
    const char* what;
    std::function<ui::Handle()> add;
    int width, height, cursorAfter;
  };
  const Row rows[] = {
      {"button", [&] { return w.addButton(1, "OK", 6, kChild); }, 26, 24, 50 + 26 + 3},
      {"check box", [&] { return w.addCheckBox(2, "男 ", true, kChild | ui::style::AutoCheckBox); },
       38, 24, 79 + 38 + 3},
      {"radio", [&] { return w.addRadioButton(3, "ab", true, kChild | ui::style::AutoRadioButton); },
       30, 16, 120 + 30 + 3},
      {"edit", [&] { return w.addEdit(4, 4, "12", kChild | ui::style::Border); }, 36, 20, 153 + 36 + 3},
      {"combo", [&] { return w.addComboBox(50, 100, 5, kChild | ui::style::DropDownList); }, 50, 100,
       192 + 50 + 3},
  };
  for (const Row& r : rows) {
    int x = w.getCursorX();
    ui::Handle h = r.add();
    ASSERT_TRUE(h) << r.what;
    EXPECT_EQ(clientRect(w, h), (ui::Rect{x, 0, x + r.width, r.height})) << r.what;
    EXPECT_EQ(w.getCursorX(), r.cursorAfter) << r.what;
  }
  // The check box made with true starts ticked, and the radio button made with true opens a group.
  EXPECT_TRUE(ui::isChecked(w.getControls()[1]));
  EXPECT_TRUE(ui::getWindowStyle(w.getControls()[2]) & ui::style::Group);

  // The new row starts at y 24, the height of the tallest of the button and check box. The combo's
  // 100 does not push it down. A label 16 wide for two letters moves the cursor to 69, a label of
  // 5 characters is 80 wide, and a label given a width of 40 takes exactly 40.
  w.newLine();
  int label = w.addLabel("ID");
  EXPECT_EQ(w.getLabel(label)->getX(), 50);
  EXPECT_EQ(w.getLabel(label)->getY(), 24 + 1) << "labels sit one pixel below the row";
  EXPECT_EQ(w.getCursorX(), 50 + 16 + 3);
  w.addLabelByChars("x", 5);
  EXPECT_EQ(w.getCursorX(), 69 + 80 + 3);
  w.addLabel("t", 40);
  EXPECT_EQ(w.getCursorX(), 152 + 40 + 3);
  // Label indices run from 0 to the label count minus one, and any index outside that gives null.
  EXPECT_EQ(w.getLabel(w.getLabelCount()), nullptr);
  EXPECT_EQ(w.getLabel(-1), nullptr);
}

// 40 characters over 2 lines gives 20 per line, so the box is 20 * 8 + 4 = 164 wide and 2 * (16 +
// 2) + 2 = 38 high. A multi-line box ends its row: the cursor goes back to x 50 and 48 pixels
// down.
TEST_F(FrameWndTest, EditBoxSpreadsItsCharactersOverItsLines) {
  FWKZR w(nullptr, "box", 0, 0, 0);
  w.addLabel("****");
  w.newLine();
  int y = w.getCursorY();
  ui::Handle box = w.addEditBox(40, 2, 19, "", kChild | ui::style::Border | ui::style::Multiline);
  EXPECT_EQ(clientRect(w, box), (ui::Rect{50, y, 50 + 20 * 8 + 4, y + 2 * (16 + 2) + 2}));
  EXPECT_EQ(w.getCursorX(), 50);
  EXPECT_EQ(w.getCursorY(), y + 48);
}

// The size passed counts the terminating byte. A character that would not fit whole is dropped
// rather than split, so sizes 4 and 5 differ by one character, and size 0 gives an empty string.
TEST_F(FrameWndTest, TextReadBackIsCutOnACharacterBoundary) {
  FWKZR w(nullptr, "t", 0, 0, 0);
  ui::Handle e = w.addEdit(10, 1, "あいう", kChild);
  EXPECT_EQ(FrameWnd::getWindowText(e, 4), "あ");
  EXPECT_EQ(FrameWnd::getWindowText(e, 5), "あい");
  EXPECT_EQ(FrameWnd::getWindowText(e, 64), "あいう");
  EXPECT_EQ(FrameWnd::getWindowText(e, 0), "");
}

// Only visible labels are painted. The shown square at (10, 10) darkens (18, 18), while the hidden
// one at (10, 40) leaves (18, 48) white, though it keeps its width of 16.
TEST_F(FrameWndTest, PaintDrawsTheVisibleLabels) {
  FWKZR w(nullptr, "labels", 0, 0, 0);
  w.setFont("FixedSys");
  w.addLabel(10, 10, "■");
  int hidden = w.addLabel(10, 40, "■");
  w.getLabel(hidden)->setVisible(false);
  EXPECT_EQ(w.getLabel(hidden)->getWidth(), 16);
  tools().then([&] {
    const kit::Surface* s = ui::windowSurface(w.getHwnd());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->at(18, 18), kit::rgb(0, 0, 0));
    EXPECT_EQ(s->at(18, 48), kit::rgb(255, 255, 255));
    EXPECT_EQ(s->at(100, 100), kit::rgb(255, 255, 255));
  });
  tools().close("labels");
  w.doModal();
}

// An editor whose button opens another editor modally, as the list editors do.
class Outer : public FWKZR {
 public:
  // Button 1's command opens Inner and runs it modally inside this handler, then passes the
  // command on to the base editor. The log records each step, so the nesting order can be checked.
  explicit Outer(Lines& log) : FWKZR(nullptr, "outer", 0, 0, 0), log_(log) {
    addButton(1, "open", 0, kChild);
  }
  int onCommand(WParam w, LParam l) override {
    if (ui::loWord(w) == 1) {
      log_.push_back("inner opens");
      Inner inner(log_);
      inner.doModal();
      log_.push_back("inner closed");
    }
    return FWKZR::onCommand(w, l);
  }
  int onDestroy(WParam w, LParam l) override {
    log_.push_back("outer destroyed");
    return FWKZR::onDestroy(w, l);
  }

 private:
  // Closed by its own button, which destroys the window directly.
  class Inner : public FWKZR {
   public:
    explicit Inner(Lines& log) : FWKZR(nullptr, "inner", 30, 30, 0), log_(log) {
      addButton(2, "done", 0, kChild);
    }
    // Button 2 destroys the window itself, which ends Inner's modal run and returns control to
    // Outer's handler. Every command returns 0 without reaching the base editor.
    int onCommand(WParam w, LParam) override {
      if (ui::loWord(w) == 2) ui::destroyWindow(getHwnd());
      return 0;
    }
    int onDestroy(WParam w, LParam l) override {
      log_.push_back("inner destroyed");
      return FWKZR::onDestroy(w, l);
    }

   private:
    Lines& log_;
  };
  Lines& log_;
};

// The outer close queued while Inner runs is refused, and the outer window stays. Text input is on
// during the runs and off after the outer one. No queued step is left over, and the log shows
// Inner destroyed before Outer's handler goes on.
TEST_F(FrameWndTest, NestedRunReturnsToTheOuterWindow) {
  Lines log;
  Outer outer(log);
  tools().click("outer", 1);
  tools().then([&] {
    log.push_back("inner running");
    EXPECT_TRUE(ui::findWindow("inner"));
    EXPECT_TRUE(kit::textInputOn());
  });
  tools().close("outer");  // refused: a run is nested inside its own
  tools().then([&] { EXPECT_TRUE(ui::isWindow(outer.getHwnd())); });
  tools().click("inner", 2);
  tools().then([&] {
    log.push_back("back in outer");
    EXPECT_FALSE(ui::findWindow("inner"));
    EXPECT_TRUE(ui::isWindowVisible(outer.getHwnd()));
  });
  tools().close("outer");
  EXPECT_EQ(outer.doModal(), 0);
  EXPECT_FALSE(kit::textInputOn()) << "text input is switched off after the run";
  EXPECT_EQ(tools().pendingSteps(), 0u);
  EXPECT_EQ(log, (Lines{"inner opens", "inner running", "inner destroyed", "inner closed",
                        "back in outer", "outer destroyed"}));
}

// Tab and Shift+Tab walk the shown controls of a window in the order they
// were made, round, from whichever control has the focus (or from none); a
// control passes the key on to its window whatever its kind.
TEST_F(FrameWndTest, TabAndShiftTabWalkTheShownControls) {
  // The hidden edit is skipped, so the walk is edit, button, check, combo and round again. With no
  // focus, Tab starts at the first shown control and Shift+Tab at the last.
  FWKZR w(nullptr, "walk", 10, 10, 0);
  const ui::Handle edit = w.addEdit(10, 1, "", kChild | ui::style::Border);
  const ui::Handle hidden = w.addEdit(10, 2, "", kChild | ui::style::Border);
  const ui::Handle button = w.addButton(3, "button", 0, kChild);
  const ui::Handle check = w.addCheckBox(4, "check", false, kChild | ui::style::AutoCheckBox);
  const ui::Handle combo = w.addComboBox(80, 100, 5, kChild | ui::style::DropDownList);
  ui::showWindow(hidden, ui::show::Hide);
  struct Case {
    int mods;
    ui::Handle from, to;
  };
  const Case cases[] = {
      {0, {}, edit},          {0, edit, button},   {0, button, check},  {0, check, combo},
      {0, combo, edit},       {ui::keymod::Shift, {}, combo},           {ui::keymod::Shift, edit, combo},
      {ui::keymod::Shift, combo, check}, {ui::keymod::Shift, button, edit},
  };
  for (const Case& c : cases) {
    tools().then([&] { ui::setFocus(c.from); });
    tools().key(ui::key::Tab, 1, c.mods);
    tools().then([&] {
      EXPECT_EQ(ui::getFocus(), c.to) << "from control " << ui::getControlId(c.from)
                                      << (c.mods ? " with Shift" : "");
    });
  }
  tools().close("walk");
  w.doModal();
}

// Tab selects the whole text of the box it enters, and only that box shows
// a selection: the box it left, whose text Tab had selected before, shows
// none, so a person sees which box the next letters replace.
TEST_F(FrameWndTest, TabHighlightsOnlyTheBoxThatTakesTheFocus) {
  // The first box covers client rows 0 to 19 and the second rows 24 to 43. The counts are taken
  // over rows 0 to 21 and 22 to 45, so each range holds one box.
  FWKZR w(nullptr, "tabbed", 10, 10, 0);
  w.addEdit(10, 1, "abc", kChild | ui::style::Border);  // client rows 0 to 19
  w.newLine();
  w.addEdit(10, 2, "def", kChild | ui::style::Border);  // client rows 24 to 43
  w.setWindowSize(300, 200);
  // Pixels in the selection's colour in client rows [y1, y2), as last shown.
  auto highlighted = [&](int y1, int y2) {
    // A pixel counts when its colour, with the top byte masked off, equals the selection colour
    // rgb(0, 120, 215).
    const kit::Surface& shown = *ui::windowSurface(w.getHwnd());
    int n = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = 0; x < shown.w; ++x) n += (shown.at(x, y) & 0xFFFFFF) == kit::rgb(0, 120, 215);
    return n;
  };
  struct Step {
    int mods;
    bool firstShown, secondShown;
  };
  // The window opens with the first box focused (nothing selected).
  const Step steps[] = {{0, false, true}, {ui::keymod::Shift, true, false}, {0, false, true}};
  for (const Step& st : steps) {
    tools().key(ui::key::Tab, 1, st.mods);
    tools().then([&] {
      EXPECT_EQ(highlighted(0, 22) > 0, st.firstShown) << "the first box, Tab " << (&st - steps);
      EXPECT_EQ(highlighted(22, 46) > 0, st.secondShown) << "the second box, Tab " << (&st - steps);
    });
  }
  tools().close("tabbed");
  w.doModal();
}

// What has the keyboard as a window opens: in a window of check boxes and
// buttons only (the job's item window is one) the first control, so Space
// ticks the first box; in a window whose box was given the focus before it
// opened, that box, not the first one.
TEST_F(FrameWndTest, AnOpeningWindowFocusesItsFirstControlUnlessABoxHasTheFocus) {
  {
    // With only check boxes and a button, the first control gets the focus at opening, so a single
    // Space ticks the first box and leaves the second unticked.
    FWKZR w(nullptr, "checks", 10, 10, 0);
    const ui::Handle first = w.addCheckBox(1, "a", false, kChild | ui::style::AutoCheckBox);
    const ui::Handle second = w.addCheckBox(2, "b", false, kChild | ui::style::AutoCheckBox);
    w.addButton(3, "button", 0, kChild);
    tools().key(ui::key::Space);
    tools().then([&] {
      EXPECT_EQ(ui::getFocus(), first);
      EXPECT_TRUE(ui::isChecked(first)) << "Space went nowhere";
      EXPECT_FALSE(ui::isChecked(second));
    });
    tools().close("checks");
    w.doModal();
  }
  {
    // Focus given to the second box before the run is kept when the window opens, so typed text
    // lands there and the first box stays empty.
    FWKZR w(nullptr, "boxes", 10, 10, 0);
    const ui::Handle first = w.addEdit(10, 1, "", kChild | ui::style::Border);
    const ui::Handle chosen = w.addEdit(10, 2, "", kChild | ui::style::Border);
    ui::setFocus(chosen);
    tools().type("x");
    tools().then([&] {
      EXPECT_EQ(ui::getWindowText(chosen), "x");
      EXPECT_EQ(ui::getWindowText(first), "");
    });
    tools().close("boxes");
    w.doModal();
  }
}

// Destroying the editor object destroys its window, so the handle is no longer a window once the
// scope ends.
TEST_F(FrameWndTest, AWindowGoesWithItsObject) {
  ui::Handle h;
  {
    FWKZR w(nullptr, "short-lived", 0, 0, 0);
    h = w.getHwnd();
    ASSERT_TRUE(ui::isWindow(h));
  }
  EXPECT_FALSE(ui::isWindow(h)) << "no window is left pointing at a destroyed object";
}

}  // namespace
