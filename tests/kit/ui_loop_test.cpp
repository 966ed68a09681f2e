// The editor toolkit's message loop: message order, synchronous sending,
// painting only when nothing else waits, the quit message, the end of a
// script, the game window's close, message boxes and scroll-bar input, and a
// loop that sleeps while a person does nothing.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>

#include "kit/system.h"
#include "kit/ui/ui.h"
#include "kit/ui_recorder.h"

namespace {

using namespace kit::ui;
using Lines = std::vector<std::string>;
// Messages at kUser + n show in the log as "User n" followed by their first parameter.
constexpr unsigned kUser = 0x0400;

class UiLoop : public test::UiTest {};

// invalidate asks for a paint before anything is posted. Then sendMessage runs the window
// procedure at once, between the two log lines. The posted messages follow in the order they were
// posted. Paint comes only once the queue is empty.
TEST_F(UiLoop, SendIsSynchronousAndPaintWaitsForAnEmptyQueue) {
  Handle w = makeWindow("loop");
  tools().then([&] {
    // Clearing the log drops whatever making the window recorded.
    log.clear();
    invalidate(w, true);
    postMessage(w, kUser + 1, 1);
    postMessage(w, kUser + 2, 2);
    log.push_back("before send");
    sendMessage(w, kUser + 3, 3);
    log.push_back("after send");
  });
  tools().close("loop");
  runLoop();
  EXPECT_EQ(log, (Lines{"before send", "User 3 3", "after send", "User 1 1", "User 2 2", "Paint",
                        "Close", "Destroy"}));
}

// Nothing is painted while the window is hidden. Showing it brings one Paint by the next step.
TEST_F(UiLoop, HiddenWindowsAreNotPainted) {
  Handle w = makeWindow("hidden");
  showWindow(w, show::Hide);
  tools().then([&] {
    EXPECT_EQ(log, Lines{});
    showWindow(w, show::Show);
  });
  tools().then([&] { EXPECT_EQ(log, Lines{"Paint"}); });
  tools().close("hidden");
  runLoop();
}

// The quit is posted first, yet getMessage still returns the user message before it. After that,
// getMessage returns false and leaves the Quit message, with its code 7 in wParam.
TEST_F(UiLoop, QuitComesAfterPostedMessagesWithItsCode) {
  Handle w = makeWindow("q");
  postQuitMessage(7);
  postMessage(w, kUser + 1, 0);
  Message m;
  ASSERT_TRUE(getMessage(m));
  EXPECT_EQ(m.message, kUser + 1);
  EXPECT_FALSE(getMessage(m));
  EXPECT_EQ(m.message, msg::Quit);
  EXPECT_EQ(m.wParam, 7u);
}

// With no step queued and no person to wait for, runLoop throws instead of blocking.
TEST_F(UiLoop, NothingLeftToDoFailsInsteadOfWaiting) {
  makeWindow("idle");
  EXPECT_THROW(runLoop(), ScriptError);
}

// Tool windows a person uses: the loop may wait for them. The backend's
// event wait is where the loop sleeps; the person closes the window after a
// minute of doing nothing.
class PersonWindows : public kit::HeadlessToolWindows {
 public:
  // The last handle opened is kept so the backend can aim its close request at that window.
  int open(std::string_view title, int x, int y, int w, int h, int owner) override {
    lastOpened = HeadlessToolWindows::open(title, x, y, w, h, owner);
    return lastOpened;
  }
  // Reporting a person lets the loop wait for input instead of failing the way an empty script
  // does.
  bool hasPerson() const override { return true; }
  // Queued input is handed out oldest first, one event per call.
  bool pollInput(InputEvent& out) override {
    if (input.empty()) return false;
    out = input.front();
    input.pop_front();
    return true;
  }
  int lastOpened = 0;
  std::deque<InputEvent> input;
};

class PersonBackend : public kit::HeadlessBackend {
 public:
  ToolWindows* toolWindows() override { return &windows; }
  // Each wait counts one wake-up and moves the clock on by the time asked. Once 60000 ms have
  // passed and no input is waiting, a CloseRequest is queued for the last opened window.
  void waitEvents(uint32_t ms) override {
    ++wakeUps;
    advance(ms);
    if (ticks() >= 60000 && windows.input.empty()) {
      InputEvent close;
      close.kind = InputEvent::Kind::CloseRequest;
      close.window = windows.lastOpened;
      windows.input.push_back(close);
    }
  }
  PersonWindows windows;
  int wakeUps = 0;
};

// Ownership of the backend passes to setBackend, while the reference still reads wakeUps
// afterwards. The window procedure posts the quit on Destroy, so runLoop returns once the window
// is gone. At most 60 wake-ups in 60 s means the loop waited a second or more on average.
TEST_F(UiLoop, AnIdleLoopSleepsUntilThePersonActs) {
  auto owned = std::make_unique<PersonBackend>();
  PersonBackend& person = *owned;
  kit::setBackend(std::move(owned));
  ASSERT_EQ(kit::init(), 0);
  WindowClass cls;
  cls.name = "Idle";
  cls.proc = [](Handle h, unsigned m, WParam w, LParam l) -> Result {
    if (m == msg::Destroy) postQuitMessage(0);
    return defaultWindowProc(h, m, w, l);
  };
  ASSERT_TRUE(registerClass(cls));
  createWindow("Idle", "idle", style::OverlappedWindow | style::Visible, 10, 10, 200, 100);
  runLoop();
  EXPECT_GE(kit::nowMs(), 60000u);
  EXPECT_LE(person.wakeUps, 60) << "a minute of nothing wakes the loop at most once a second";
}

TEST_F(UiLoop, ClosingTheGameWindowAsksAndYesEndsTheProcess) {
  // An editor window may hold what is not stored yet: the person is asked.
  makeWindow("w");
  // requestClose stands for the person closing the game window. The queued Yes answers the single
  // YesNo box, and runLoop ends by throwing kit::FatalExit.
  tools().then([&] { hb().requestClose(); });
  hb().queueBoxAnswer(kit::BoxAnswer::Yes);
  EXPECT_THROW(runLoop(), kit::FatalExit);
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(hb().boxes()[0].kind, kit::BoxKind::YesNo);
}

TEST_F(UiLoop, MessageBoxAnswers) {
  struct Case {
    unsigned buttons;
    std::optional<kit::BoxAnswer> scripted;
    int expected;
    kit::BoxKind kind;
  };
  // With no scripted answer, a box yields Ok, Cancel or No for its kind. A scripted No on an Ok
  // box still yields Ok.
  const Case cases[] = {
      {box::Ok, std::nullopt, answer::Ok, kit::BoxKind::Ok},
      {box::Ok, kit::BoxAnswer::No, answer::Ok, kit::BoxKind::Ok},
      {box::OkCancel, std::nullopt, answer::Cancel, kit::BoxKind::OkCancel},
      {box::OkCancel, kit::BoxAnswer::Ok, answer::Ok, kit::BoxKind::OkCancel},
      {box::OkCancel, kit::BoxAnswer::Cancel, answer::Cancel, kit::BoxKind::OkCancel},
      {box::YesNo, std::nullopt, answer::No, kit::BoxKind::YesNo},
      {box::YesNo, kit::BoxAnswer::Yes, answer::Yes, kit::BoxKind::YesNo},
  };
  for (const Case& c : cases) {
    // The boxes are cleared first so that each case shows exactly its own box.
    hb().clearBoxes();
    if (c.scripted) hb().queueBoxAnswer(*c.scripted);
    EXPECT_EQ(messageBox(Handle{}, "本文", "題", c.buttons), c.expected) << c.buttons;
    ASSERT_EQ(hb().boxes().size(), 1u);
    EXPECT_EQ(hb().boxes()[0].kind, c.kind);
    EXPECT_EQ(hb().boxes()[0].title, "題");
    EXPECT_EQ(hb().boxes()[0].text, "本文");
  }
}

TEST_F(UiLoop, ClicksOnTheScrollBarBecomeScrollCodes) {
  // 400 x 300 with the frame: content 392 x 276; the bar takes x 375 to 391.
  Handle w = makeWindow("bars", style::VScroll);
  // The client width is 392 less the 17-pixel bar. The up arrow takes y 0 to 16, the down arrow y
  // 259 to 275, and the thumb y 137 to 160.
  ASSERT_EQ(getClientRect(w), (Rect{0, 0, 375, 276}));
  ScrollInfo info;
  info.min = 0;
  info.max = 100;
  info.page = 10;
  info.pos = 50;
  setScrollInfo(w, Bar::Vertical, info, true);
  // Track 17 to 259 (242 pixels), thumb 242 * 10 / 101 = 23 long, at
  // 17 + 219 * 50 / 91 = 137.
  tools().clickAt("bars", 383, 5);
  tools().clickAt("bars", 383, 270);
  tools().clickAt("bars", 383, 60);
  tools().clickAt("bars", 383, 200);
  tools().clickAt("bars", 383, 145);  // on the thumb: dropped where it was
  tools().scroll("bars", Bar::Vertical, scroll::ThumbTrack, 12);
  // The extra 2 makes a right click, logged only as RButtonUp. A plain click logs both down and
  // up.
  tools().clickAt("bars", 30, 40, 2);
  tools().clickAt("bars", 31, 41);
  tools().close("bars");
  runLoop();
  EXPECT_EQ(events(), (Lines{"VScroll 0 0", "VScroll 1 0", "VScroll 2 0", "VScroll 3 0",
                             "VScroll 4 50", "VScroll 5 12", "RButtonUp 30,40", "LButtonDown 31,41",
                             "LButtonUp 31,41", "Close", "Destroy"}));
}

// The return value is the position after clamping. Take min 0, max 22 and page 20: the highest
// start is 22 - 20 + 1 = 3. A page of 0 allows max itself, 5. With max below min, the position is
// min, 4. A page wider than the range gives 0. A position under min is raised to -5.
TEST_F(UiLoop, ScrollInfoKeepsThePositionInRange) {
  Handle w = makeWindow("s", style::VScroll);
  struct Case {
    int min, max, page, pos, expected;
  };
  for (const Case& c : {Case{0, 22, 20, 10, 3}, Case{0, 5, 0, 9, 5}, Case{4, 2, 0, 0, 4},
                        Case{0, 10, 30, 5, 0}, Case{-5, 5, 2, -9, -5}}) {
    ScrollInfo info;
    info.min = c.min;
    info.max = c.max;
    info.page = c.page;
    info.pos = c.pos;
    EXPECT_EQ(setScrollInfo(w, Bar::Vertical, info, true), c.expected)
        << c.min << ".." << c.max << " page " << c.page << " pos " << c.pos;
    EXPECT_EQ(getScrollInfo(w, Bar::Vertical).pos, c.expected);
  }
}

TEST_F(UiLoop, ClassNamesAndWindowsAreChecked) {
  WindowClass cls;
  cls.name = "recorder";  // names are compared without case
  cls.proc = defaultWindowProc;
  // "recorder" is refused because the name is already taken without regard to case. Button is
  // refused as the name of a built-in control.
  EXPECT_FALSE(registerClass(cls));
  cls.name = "Button";
  EXPECT_FALSE(registerClass(cls));
  EXPECT_FALSE(createWindow("Nothing", "", 0, 0, 0, 10, 10));
  // An unknown class fails, and so does a control class with no parent. Through addControl, the
  // lowercase "edit" works.
  EXPECT_FALSE(createWindow("EDIT", "", style::Child, 0, 0, 10, 10)) << "a control needs a parent";
  Handle w = makeWindow("parent");
  EXPECT_TRUE(addControl(w, "edit", "", 0, 0, 0, 10, 10, 1));
  EXPECT_FALSE(createWindow("Recorder", "", style::Child, 0, 0, 10, 10, w))
      << "a registered class makes top-level windows only";
  // A destroyed handle stops being a window. Destroying it again fails, its text reads empty, and
  // sending to it returns 0.
  EXPECT_TRUE(destroyWindow(w));
  EXPECT_FALSE(isWindow(w));
  EXPECT_FALSE(destroyWindow(w));
  EXPECT_EQ(getWindowText(w), "");
  EXPECT_EQ(sendMessage(w, kUser, 0), 0);
}

}  // namespace
