// The kit's lifecycle, virtual clock, scripted input, boxes, console and exit
// on the headless backend; the C runtime generator; text conversion.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "kit/encoding.h"
#include "kit/input.h"
#include "kit/message_box.h"
#include "kit/random.h"
#include "kit/sdl/sdl_backend.h"
#include "kit/system.h"
#include "support/kit_fixture.h"

namespace {

class System : public test::KitTest {};

// The clock starts 16 ms before the 32-bit wrap. After waitMs(20), 0xFFFFFFF0 + 20 wraps to 4,
// which is below start, while unsigned subtraction still gives 20. Each present adds the cost set
// by setPresentCost: 3 without vsync (20 to 23) and 16 with it (23 to 39). Zero and negative waits
// add nothing.
TEST_F(System, WaitsAndPresentsMoveTheVirtualClock) {
  hb().setTime(0xFFFFFFF0u);  // the clock wraps like the real one
  uint32_t start = kit::nowMs();
  kit::waitMs(20);
  EXPECT_EQ(kit::nowMs() - start, 20u);
  EXPECT_LT(kit::nowMs(), start);
  hb().setPresentCost(3, 16);
  kit::present();
  EXPECT_EQ(kit::nowMs() - start, 23u);
  kit::setVSync(true);
  kit::present();
  EXPECT_EQ(kit::nowMs() - start, 39u);
  kit::waitMs(0);
  kit::waitMs(-5);
  EXPECT_EQ(kit::nowMs() - start, 39u);
}

// A backend that keeps the length of every sleep and can close the window
// at the first one.
class SleepRecorder : public kit::HeadlessBackend {
 public:
  // The base call comes after recording, so the headless clock still advances.
  void sleepMs(uint32_t ms) override {
    sleeps.push_back(ms);
    HeadlessBackend::sleepMs(ms);
  }
  // The close is requested before the base wait runs, so it arrives while the sleep is under way.
  void waitEvents(uint32_t ms) override {
    waits.push_back(ms);
    if (closeOnWait) requestClose();
    HeadlessBackend::waitEvents(ms);
  }
  // These hold the lengths passed to sleepMs and waitEvents, in call order.
  std::vector<uint32_t> sleeps;
  std::vector<uint32_t> waits;
  // When set, every later waitEvents call requests a window close.
  bool closeOnWait = false;
};

// The test installs its own backend instead of using the fixture. A waitMs(100) shows up as a
// single 100 ms event wait, not as a series of short polls.
TEST(Waits, SleepUntilTheEndOrAnEventInsteadOfWakingToPoll) {
  auto owned = std::make_unique<SleepRecorder>();
  // Ownership moves into kit on the next line, so this reference is kept to inspect the recorder
  // afterwards. It is only valid until setBackend(nullptr) at the end.
  SleepRecorder& b = *owned;
  kit::setBackend(std::move(owned));
  ASSERT_EQ(kit::init(), 0);
  kit::waitMs(100);
  EXPECT_EQ(b.waits, (std::vector<uint32_t>{100}));
  kit::waitForEvents(16);
  EXPECT_EQ(b.waits, (std::vector<uint32_t>{100, 16}));
  // The window closed during the sleep: the wait ends with it.
  b.closeOnWait = true;
  kit::waitMs(50);
  EXPECT_EQ(b.waits, (std::vector<uint32_t>{100, 16, 50}));
  EXPECT_TRUE(kit::mustEnd());
  // Once mustEnd is true, waitForEvents returns without waiting, so the count of waits stays at 3.
  kit::waitForEvents(16);  // the program must end: no sleep
  EXPECT_EQ(b.waits.size(), 3u);
  kit::setBackend(nullptr);
}

// The close is requested before the wait, so a 1000 ms wait returns early. Every later
// processEvents call keeps returning false.
TEST_F(System, WaitEndsEarlyOnceTheWindowIsClosed) {
  hb().requestClose();
  uint32_t start = kit::nowMs();
  kit::waitMs(1000);
  EXPECT_LT(kit::nowMs() - start, 1000u);
  EXPECT_FALSE(kit::processEvents());
  EXPECT_FALSE(kit::processEvents());  // sticky
  EXPECT_TRUE(kit::mustEnd());
}

// Three frames are queued: keys with the mouse, keys only, and a failing read. Each getKeyStates
// call consumes exactly one frame, and keys from an earlier frame are not carried over. The
// failing frame makes that read return false. Once the script is used up, reads succeed with
// nothing held.
TEST_F(System, ScriptedInputIsOneFramePerKeyRead) {
  kit::HeadlessBackend::InputFrame f;
  f.keys = {kit::key::Z, kit::key::Up};
  f.mouseButtons = kit::mouse::Left;
  f.mouseX = 300;
  f.mouseY = 200;
  hb().queueInput(f);
  hb().queueKeys({kit::key::X});
  kit::HeadlessBackend::InputFrame fail;
  fail.failRead = true;
  hb().queueInput(fail);
  uint8_t keys[256];
  ASSERT_TRUE(kit::getKeyStates(keys));
  EXPECT_EQ(keys[kit::key::Z], 1);
  EXPECT_EQ(keys[kit::key::Up], 1);
  EXPECT_EQ(keys[kit::key::X], 0);
  EXPECT_EQ(kit::getMouseButtons(), kit::mouse::Left);
  int x, y;
  kit::getMousePosition(x, y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 200);
  ASSERT_TRUE(kit::getKeyStates(keys));
  EXPECT_EQ(keys[kit::key::Z], 0);
  EXPECT_EQ(keys[kit::key::X], 1);
  EXPECT_EQ(kit::getMouseButtons(), kit::mouse::Left);  // queueKeys keeps the mouse
  EXPECT_FALSE(kit::getKeyStates(keys));
  ASSERT_TRUE(kit::getKeyStates(keys));  // script used up: nothing held
  EXPECT_EQ(keys[kit::key::X], 0);
}

// A queued click reports the button on the first getMouseButtons call and 0 on the next. If it is
// unread in its own frame it carries into the next frame, but after two frames unread it is
// dropped.
TEST_F(System, AScriptedQuickClickReadsAsDownOnceThenUp) {
  kit::HeadlessBackend::InputFrame click;
  click.mouseClicks = kit::mouse::Right;
  uint8_t keys[256];
  auto frame = [&](bool clicked) {
    if (clicked)
      hb().queueInput(click);
    else
      hb().queueIdle(1);
    kit::getKeyStates(keys);
  };
  frame(true);
  EXPECT_EQ(kit::getMouseButtons(), kit::mouse::Right);
  EXPECT_EQ(kit::getMouseButtons(), 0);
  frame(false);
  EXPECT_EQ(kit::getMouseButtons(), 0);
  // Not read in its own frame: read in the next one.
  frame(true);
  kit::present();
  frame(false);
  EXPECT_EQ(kit::getMouseButtons(), kit::mouse::Right);
  // Read in neither: forgotten.
  frame(true);
  kit::present();
  frame(false);
  kit::present();
  frame(false);
  EXPECT_EQ(kit::getMouseButtons(), 0);
}

// With an idle read limit of 5, processEvents turns false after the sixth key read. The cap of 100
// ends the loop if the close never comes.
TEST_F(System, AnEmptyScriptEventuallyClosesTheWindow) {
  hb().setIdleReadLimit(5);
  uint8_t keys[256];
  int reads = 0;
  while (kit::processEvents() && reads < 100) {
    kit::getKeyStates(keys);
    ++reads;
  }
  EXPECT_EQ(reads, 6);
}

// The same text is queued for two frames. The frame read while text input is off is dropped. After
// it is turned on, the next frame's text is delivered once, and taking it again gives an empty
// string.
TEST_F(System, TextInputArrivesOnlyWhileOn) {
  kit::HeadlessBackend::InputFrame f;
  f.text = "あa";
  hb().queueInput(f);
  hb().queueInput(f);
  uint8_t keys[256];
  kit::getKeyStates(keys);
  EXPECT_EQ(kit::takeTextInput(), "");
  kit::setTextInput(true);
  EXPECT_TRUE(kit::textInputOn());
  kit::getKeyStates(keys);
  EXPECT_EQ(kit::takeTextInput(), "あa");
  EXPECT_EQ(kit::takeTextInput(), "");
}

// While run-when-inactive is on, processEvents returns at once and the clock does not move. With
// it off, the call returns only after time has passed and the window reports active again.
TEST_F(System, InactiveWindowWaitsUnlessRunningWhileInactive) {
  hb().setActive(false);
  kit::setRunWhenInactive(true);
  uint32_t start = kit::nowMs();
  EXPECT_TRUE(kit::processEvents());
  EXPECT_FALSE(kit::isWindowActive());
  EXPECT_EQ(kit::nowMs(), start);
  kit::setRunWhenInactive(false);
  EXPECT_TRUE(kit::processEvents());  // held until the window came back
  EXPECT_TRUE(kit::isWindowActive());
  EXPECT_GT(kit::nowMs(), start);
}

// Every box is recorded in order with its title, kind and answer. With no queued answer, askYesNo
// gets No. A queued Yes is used by the next question only.
TEST_F(System, BoxesAreRecordedAndAnsweredFromTheQueue) {
  kit::showOkBox("エラー", "ファイルが開けませんでした");
  EXPECT_FALSE(kit::askYesNo("デバッグ", "終了しますか？"));  // No is the default
  hb().queueBoxAnswer(kit::BoxAnswer::Yes);
  EXPECT_TRUE(kit::askYesNo("デバッグ", "終了しますか？"));
  ASSERT_EQ(hb().boxes().size(), 3u);
  EXPECT_EQ(hb().boxes()[0].title, "エラー");
  EXPECT_EQ(hb().boxes()[0].kind, kit::BoxKind::Ok);
  EXPECT_EQ(hb().boxes()[1].answer, kit::BoxAnswer::No);
  EXPECT_EQ(hb().boxes()[2].answer, kit::BoxAnswer::Yes);
}

// fatalBox never returns: it throws FatalExit carrying the code and message. It also records its
// box and closes the window first.
TEST_F(System, FatalBoxEndsTheProcessWithItsCode) {
  try {
    kit::fatalBox("デバッグ", "BlendGraph.bmpが読み込めませんでした", 0);
    FAIL() << "fatalBox returned";
  } catch (const kit::FatalExit& e) {
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(e.reason, "BlendGraph.bmpが読み込めませんでした");
  }
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_FALSE(hb().isOpen());
}

// Console lines are stored as UTF-8 bytes, and consoleClear removes them all. A client width of
// 812 is shown as given, but 300 reads back as 512.
TEST_F(System, ConsoleGetsUtf8AndClientWidthSwitches) {
  kit::consolePrint("マップ:町");
  ASSERT_EQ(hb().consoleLines().size(), 1u);
  EXPECT_EQ(hb().consoleLines()[0], "\xE3\x83\x9E\xE3\x83\x83\xE3\x83\x97:\xE7\x94\xBA");
  kit::consoleClear();
  EXPECT_TRUE(hb().consoleLines().empty());
  kit::setClientWidth(812);
  EXPECT_EQ(hb().shownClientWidth(), 812);
  kit::setClientWidth(300);
  EXPECT_EQ(kit::clientWidth(), 512);
}

// For seed 1, the first step gives state = 214013 + 2531011 = 2745024, and 2745024 >> 16 = 41. A
// CrtRandom that was never seeded starts the same way.
TEST(CrtRandom, FollowsTheWindowsRecurrence) {
  // state = state * 214013 + 2531011; value = (state >> 16) & 0x7FFF.
  struct Case {
    uint32_t seed;
    std::vector<int> values;
  } cases[] = {
      {1, {41, 18467, 6334, 26500, 19169, 15724}},
      {2, {45, 29216, 24198, 17795, 29484, 19650}},
  };
  for (const Case& c : cases) {
    kit::crtSrand(c.seed);
    for (int want : c.values) EXPECT_EQ(kit::crtRand(), want) << "seed " << c.seed;
  }
  kit::CrtRandom fresh;  // never seeded: as if seeded with 1
  EXPECT_EQ(fresh.next(), 41);
}

// All 600 draws of kitRandom(5) must fall in 0 to 5 inclusive, and each of the six values must
// appear more than 50 times. Reseeding with 7 must repeat the first ten draws. A bound of 0 or
// below gives 0.
TEST(KitRandom, StaysInRangeAndRepeatsWithItsSeed) {
  kit::seedKitRandom(7);
  std::vector<int> first;
  std::vector<int> seen(6, 0);
  for (int i = 0; i < 600; ++i) {
    int v = kit::kitRandom(5);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 5);
    // The range asserts above end the test before any out-of-range index is used.
    ++seen[v];
    if (i < 10) first.push_back(v);
  }
  for (int n : seen) EXPECT_GT(n, 50);
  kit::seedKitRandom(7);
  for (int v : first) EXPECT_EQ(kit::kitRandom(5), v);
  EXPECT_EQ(kit::kitRandom(0), 0);
  EXPECT_EQ(kit::kitRandom(-3), 0);
  // The cosmetic stream does not move the game's numbers.
  kit::seedKitRandom(7);
  kit::cosmeticRandom(32);
  EXPECT_EQ(kit::kitRandom(5), first[0]);
}

// Non-strict conversions replace what does not convert: U+FFFD in UTF-8 and '?' in CP932. Strict
// ones return false instead. 0x7F passes through unchanged. Lead bytes include 0x81 and 0xFC, but
// not 0xA0 or the backslash.
TEST(Encoding, ConvertsBothWaysAndReplacesWhatDoesNotConvert) {
  EXPECT_EQ(kit::toCp932(kit::toUtf8("ソース表示ー")), "ソース表示ー");
  EXPECT_EQ(kit::toUtf8("A\x81"), "A\xEF\xBF\xBD");  // a lone lead byte
  EXPECT_EQ(kit::toCp932("\xF0\x9F\x98\x80"), "?");  // no CP932 form
  std::string out;
  EXPECT_FALSE(kit::toUtf8Strict("A\x81", out));
  // 0x80 is the first byte outside ASCII: neither encoding reads it alone.
  EXPECT_EQ(kit::toUtf8("a\x80" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_FALSE(kit::toUtf8Strict("a\x80", out));
  EXPECT_FALSE(kit::toCp932Strict("a\x80", out));
  EXPECT_EQ(kit::toCp932("a\x80" "b"), "a?b");
  EXPECT_TRUE(kit::toCp932Strict("a\x7F", out));
  EXPECT_EQ(out, "a\x7F");
  EXPECT_TRUE(kit::isLeadByte(0x81));
  EXPECT_TRUE(kit::isLeadByte(0xFC));
  EXPECT_FALSE(kit::isLeadByte(0xA0));
  EXPECT_FALSE(kit::isLeadByte('\\'));
}

// Each listed SDL scancode must map to its given code. Values outside the scancode range, such as
// -1 and SDL_NUM_SCANCODES, map to 0.
TEST(SdlKeys, ScanCodesMapToDirectInputCodes) {
  struct Case {
    SDL_Scancode sdl;
    int dik;
  } cases[] = {{SDL_SCANCODE_ESCAPE, 1}, {SDL_SCANCODE_W, 17},   {SDL_SCANCODE_E, 18},
               {SDL_SCANCODE_R, 19},     {SDL_SCANCODE_T, 20},   {SDL_SCANCODE_S, 31},
               {SDL_SCANCODE_Z, 44},     {SDL_SCANCODE_X, 45},   {SDL_SCANCODE_N, 49},
               {SDL_SCANCODE_M, 50},     {SDL_SCANCODE_SPACE, 57}, {SDL_SCANCODE_UP, 200},
               {SDL_SCANCODE_LEFT, 203}, {SDL_SCANCODE_RIGHT, 205}, {SDL_SCANCODE_DOWN, 208},
               {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_KP_ENTER, 156}};
  for (const Case& c : cases) EXPECT_EQ(kit::dikFromSdlScancode(c.sdl), c.dik) << c.sdl;
  EXPECT_EQ(kit::dikFromSdlScancode(-1), 0);
  EXPECT_EQ(kit::dikFromSdlScancode(SDL_NUM_SCANCODES), 0);
}

}  // namespace
