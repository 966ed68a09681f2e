// The SDL backend's keys: read as they are at the read, whatever came since
// the last frame, and a tap pressed and released between two reads reads as
// down once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "kit/input.h"
#include "kit/sdl/sdl_backend.h"
#include "kit/system.h"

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

  // A key event of the game window, waiting in SDL's queue (not yet pumped);
  // repeat: sent again by the keyboard's own repeat.
  void key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(window_);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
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

// A held key's repeats read as repeats of the held key (a menu moves on at
// them), once per read that follows them; a repeat of a key not held (its
// release was seen, or its press was never the game's) is nothing.
TEST_F(SdlKeyReads, AHeldKeysRepeatsAreToldApartFromItsPress) {
  key(SDL_KEYDOWN, SDL_SCANCODE_DOWN);
  EXPECT_EQ(read(kit::key::Down), 1);
  EXPECT_FALSE(kit::keyRepeated(kit::key::Down));
  key(SDL_KEYDOWN, SDL_SCANCODE_DOWN, true);
  key(SDL_KEYDOWN, SDL_SCANCODE_DOWN, true);
  EXPECT_EQ(read(kit::key::Down), 1);
  EXPECT_TRUE(kit::keyRepeated(kit::key::Down));
  EXPECT_EQ(read(kit::key::Down), 1);
  EXPECT_FALSE(kit::keyRepeated(kit::key::Down));
  // Repeated, then let go of before the read: up, and no repeat.
  key(SDL_KEYDOWN, SDL_SCANCODE_DOWN, true);
  key(SDL_KEYUP, SDL_SCANCODE_DOWN);
  EXPECT_EQ(read(kit::key::Down), 0);
  EXPECT_FALSE(kit::keyRepeated(kit::key::Down));
  key(SDL_KEYDOWN, SDL_SCANCODE_UP, true);
  EXPECT_EQ(read(kit::key::Up), 0);
  EXPECT_FALSE(kit::keyRepeated(kit::key::Up));
}

}  // namespace
