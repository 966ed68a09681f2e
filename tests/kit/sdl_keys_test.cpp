// The SDL backend's keys: read as they are at the read, whatever came since
// the last frame, and a tap pressed and released between two reads reads as
// down once; the keyboard's own repeats are no presses for the game, and
// presses for the editor windows' controls.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "kit/input.h"
#include "kit/sdl/sdl_backend.h"
#include "kit/system.h"
#include "kit/ui/ui.h"

namespace {

class SdlKeyReads : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    kit::SdlOptions options;
    options.path = kit::PresentPath::Software;
    options.scale = 1;
    kit::setBackend(kit::makeSdlBackend(options));
    ASSERT_EQ(kit::init(), 0);
    for (Uint32 id = 1; id < 100000 && !window_; ++id) {
      SDL_Window* w = SDL_GetWindowFromID(id);
      if (w && std::string(SDL_GetWindowTitle(w)) == "Hakoniwa") window_ = w;
    }
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override { kit::setBackend(nullptr); }

  // A key event of the game window (or another SDL window), waiting in
  // SDL's queue (not yet pumped); repeat: sent again by the keyboard's own
  // repeat.
  void key(Uint32 type, SDL_Scancode code, bool repeat = false, SDL_Window* to = nullptr) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(to ? to : window_);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&e);
  }
  // The SDL window with this title, null when there is none.
  static SDL_Window* windowTitled(const std::string& title) {
    for (Uint32 id = 1; id < 100000; ++id) {
      SDL_Window* w = SDL_GetWindowFromID(id);
      if (w && title == SDL_GetWindowTitle(w)) return w;
    }
    return nullptr;
  }
  static int read(int dik) {
    uint8_t keys[256];
    EXPECT_TRUE(kit::getKeyStates(keys));
    return keys[dik];
  }

  SDL_Window* window_ = nullptr;
};

TEST_F(SdlKeyReads, AReadSeesTheKeysAsTheyAreNowAndATapBetweenReadsOnce) {
  // Down, then released during a long frame: the next read sees it up.
  key(SDL_KEYDOWN, SDL_SCANCODE_UP);
  EXPECT_EQ(read(kit::key::Up), 1);
  EXPECT_EQ(read(kit::key::Up), 1);
  key(SDL_KEYUP, SDL_SCANCODE_UP);
  EXPECT_EQ(read(kit::key::Up), 0);
  // Pressed and released between two reads: down for one read, then up.
  key(SDL_KEYDOWN, SDL_SCANCODE_X);
  key(SDL_KEYUP, SDL_SCANCODE_X);
  EXPECT_EQ(read(kit::key::X), 1);
  EXPECT_EQ(read(kit::key::X), 0);
}

// The keyboard's own repeats are no presses: a held key reads down through
// them and up at the first read after its release, even when a repeat came
// just before that release; a repeat of a key whose press the game never
// had (held since before a box, or pressed in another window) reads up.
TEST_F(SdlKeyReads, TheKeyboardsRepeatsAreNoPresses) {
  key(SDL_KEYDOWN, SDL_SCANCODE_DOWN);
  EXPECT_EQ(read(kit::key::Down), 1);
  key(SDL_KEYDOWN, SDL_SCANCODE_DOWN, true);
  key(SDL_KEYDOWN, SDL_SCANCODE_DOWN, true);
  EXPECT_EQ(read(kit::key::Down), 1);
  key(SDL_KEYDOWN, SDL_SCANCODE_DOWN, true);
  key(SDL_KEYUP, SDL_SCANCODE_DOWN);
  EXPECT_EQ(read(kit::key::Down), 0);
  key(SDL_KEYDOWN, SDL_SCANCODE_UP, true);
  key(SDL_KEYDOWN, SDL_SCANCODE_UP, true);
  EXPECT_EQ(read(kit::key::Up), 0);
  EXPECT_EQ(read(kit::key::Up), 0);
}

// An editor window's controls take the keyboard's own repeats as presses,
// as on any desktop: a held Down moves a list's choice on at each repeat, a
// held Backspace rubs out a character at each.
TEST_F(SdlKeyReads, AnEditorWindowsControlsTakeTheKeyboardsRepeats) {
  using namespace kit::ui;
  WindowClass cls;
  cls.name = "RepeatsTest";
  cls.proc = &defaultWindowProc;
  ASSERT_TRUE(registerClass(cls));
  const Handle w = createWindow("RepeatsTest", "repeats", style::OverlappedWindow | style::Visible,
                                10, 10, 300, 200);
  const Handle list = createWindow("LISTBOX", "", style::Child | style::Visible | style::Border, 0, 0,
                                   100, 120, w, 1);
  for (int i = 0; i < 6; ++i) listInsert(list, -1, "e" + std::to_string(i));
  const Handle edit = createWindow("EDIT", "abcdef", style::Child | style::Visible | style::Border,
                                   110, 0, 100, 20, w, 2);
  SDL_Window* tool = windowTitled("repeats");
  ASSERT_NE(tool, nullptr);
  // The keys waiting in SDL's queue, then what the editor's loop makes of them.
  auto handOver = [] {
    postQuitMessage(0);
    Message m;
    while (getMessage(m)) dispatchMessage(m);
  };
  setFocus(list);
  key(SDL_KEYDOWN, SDL_SCANCODE_DOWN, false, tool);
  key(SDL_KEYDOWN, SDL_SCANCODE_DOWN, true, tool);
  key(SDL_KEYDOWN, SDL_SCANCODE_DOWN, true, tool);
  key(SDL_KEYUP, SDL_SCANCODE_DOWN, false, tool);
  handOver();
  EXPECT_EQ(listSelection(list), 2);
  setFocus(edit);
  key(SDL_KEYDOWN, SDL_SCANCODE_END, false, tool);
  key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, false, tool);
  key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, true, tool);
  key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, true, tool);
  key(SDL_KEYUP, SDL_SCANCODE_BACKSPACE, false, tool);
  handOver();
  EXPECT_EQ(getWindowText(edit), "abc");
  destroyWindow(w);
}

}  // namespace
