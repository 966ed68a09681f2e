// Arrow taps while the party walks, through the real main loop with the key
// reads a player's fingers give: a tap made while a step is still animating
// walks one cell when that step ends, a held key walks on, and no tap walks
// more than one cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "field/field.h"
#include "game/bundled_menus_fixture.h"
#include "kit/sdl/sdl_backend.h"

namespace {

using Cell = std::pair<int, int>;

class BundledWalkingTaps : public test::BundledMenusGame {
 protected:
  static constexpr int kUp = kit::key::Up;
  static constexpr int kRight = kit::key::Right;

  // A key down for `down` key reads, then up for `up` reads (one read a
  // frame: a frame is 16 ms, a step at the start speed about 17 frames).
  struct Tap {
    std::vector<int> keys;
    int down;
    int up;
  };

  // Plays the town from (x, y): once the party stands still on the field the
  // taps are made in order, then the game runs on long enough for every step
  // they could give. Returns the cells the leader walked onto, in order.
  std::vector<Cell> walk(int x, int y, const std::vector<Tap>& taps) {
    writeTownBook(x, y);
    std::vector<Cell> cells;
    bool started = false;
    rec().onFrame = [&](const kit::Surface&) {
      if (!started || !gParty) return;
      const Cell now{gParty->getX(), gParty->getY()};
      if (cells.empty() ? now != Cell{x, y} : now != cells.back()) cells.push_back(now);
    };
    EXPECT_EQ(play([&] {
                if (started) return;
                if (mode() != Field::kModeWalk || gParty->getMoveState() != -1)
                  return rec().queueIdle(1);
                started = true;
                for (const Tap& t : taps) {
                  for (int i = 0; i < t.down; ++i) rec().queueKeys(t.keys);
                  if (t.up > 0) rec().queueIdle(t.up);
                }
                rec().queueIdle(120);
              }).code,
              0);
    rec().onFrame = nullptr;
    EXPECT_TRUE(rec().boxes().empty());
    return cells;
  }

  // A tap timed in milliseconds from the moment the party stands still.
  struct TimedTap {
    int key;
    uint32_t start;
    uint32_t length;
  };

  // Where the fingers' keys reach the game: straight into each read, as
  // the keyboard's state at that moment; or as key events of a real SDL
  // window (SDL's dummy video driver), pressed and released at their times
  // and read by the SDL backend's own event reading.
  enum class Reading { Fingers, SdlEvents };

  // Plays the town from (10, 10) on a machine whose frames each last
  // `minFrame` to `maxFrame` ms (drawn from the seed): the keys of each
  // read are those the fingers hold at that moment, and a key pressed and
  // let go between two reads reads down once, as the real keyboard gives
  // it. Returns the cells the leader walked onto, in order.
  std::vector<Cell> walkTimed(const std::vector<TimedTap>& taps, unsigned seed, uint32_t minFrame,
                              uint32_t maxFrame, Reading reading = Reading::Fingers) {
    std::unique_ptr<kit::Backend> sdl;
    if (reading == Reading::SdlEvents) {
      setenv("SDL_VIDEODRIVER", "dummy", 0);
      sdl = kit::makeSdlBackend({kit::PresentPath::Software, 1});
      if (!sdl->open(512)) {
        ADD_FAILURE() << "no SDL window";
        return {};
      }
    }
    // The fingers' key events in time order: (ms from the start, key, down).
    struct KeyEvent {
      uint32_t at;
      int key;
      bool down;
    };
    std::vector<KeyEvent> events;
    for (const TimedTap& t : taps) {
      events.push_back({t.start, t.key, true});
      events.push_back({t.start + t.length, t.key, false});
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const KeyEvent& a, const KeyEvent& b) { return a.at < b.at; });
    size_t sent = 0;
    auto sdlScancode = [](int dik) {
      return dik == kit::key::Up      ? SDL_SCANCODE_UP
             : dik == kit::key::Down  ? SDL_SCANCODE_DOWN
             : dik == kit::key::Left  ? SDL_SCANCODE_LEFT
                                      : SDL_SCANCODE_RIGHT;
    };
    writeTownBook(10, 10);
    std::mt19937 frames(seed);
    std::uniform_int_distribution<uint32_t> frameCost(minFrame, maxFrame);
    std::vector<Cell> cells;
    bool started = false;
    uint32_t t0 = 0;
    uint32_t lastRead = 0;
    uint32_t end = 0;
    for (const TimedTap& t : taps) end = std::max(end, t.start + t.length);
    rec().onFrame = [&](const kit::Surface&) {
      // The frame's work took nearly this long before it was shown; the
      // pacing waits on to the next 16-ms step.
      rec().advance(frameCost(frames) - 1);
      if (!started || !gParty) return;
      const Cell now{gParty->getX(), gParty->getY()};
      if (cells.empty() ? now != Cell{10, 10} : now != cells.back()) cells.push_back(now);
    };
    rec().keySource = [&](uint8_t keys[256]) {
      if (!started) return;
      const uint32_t now = rec().ticks() - t0;
      if (sdl) {
        // What came since the last read waits in SDL's queue, in order.
        for (; sent < events.size() && events[sent].at <= now; ++sent) {
          SDL_Event e{};
          e.type = events[sent].down ? SDL_KEYDOWN : SDL_KEYUP;
          e.key.windowID = SDL_GetWindowID(kit::sdlGameWindow(sdl.get()));
          e.key.state = events[sent].down ? SDL_PRESSED : SDL_RELEASED;
          e.key.keysym.scancode = sdlScancode(events[sent].key);
          SDL_PushEvent(&e);
        }
        uint8_t read[256];
        EXPECT_TRUE(sdl->readKeys(read));
        for (const TimedTap& t : taps) keys[t.key] = read[t.key];
        lastRead = now;
        return;
      }
      for (const TimedTap& t : taps) {
        const bool held = t.start <= now && now < t.start + t.length;
        const bool tappedBetween = t.start > lastRead && t.start + t.length <= now;
        if (held || tappedBetween) keys[t.key] = 1;
      }
      lastRead = now;
    };
    EXPECT_EQ(play([&] {
                if (!started) {
                  if (mode() == Field::kModeWalk && gParty->getMoveState() == -1) {
                    started = true;
                    t0 = rec().ticks();
                  }
                  return rec().queueIdle(1);
                }
                // Time enough after the last tap for every step it could give.
                if (rec().ticks() - t0 < end + 3000) rec().queueIdle(1);
              }).code,
              0);
    rec().onFrame = nullptr;
    rec().keySource = nullptr;
    EXPECT_TRUE(rec().boxes().empty());
    return cells;
  }
};

TEST_F(BundledWalkingTaps, ATapDuringAStepWalksOneCellWhenItEnds) {
  struct Case {
    const char* what;
    std::vector<Tap> taps;
    std::vector<Cell> cells;
  } cases[] = {
      {"80 ms taps 0.25 s apart, the later ones made and let go during a step",
       {{{kUp}, 5, 10}, {{kUp}, 5, 10}, {{kUp}, 5, 10}, {{kRight}, 5, 10}, {{kRight}, 5, 10}},
       {{10, 9}, {10, 8}, {10, 7}, {11, 7}, {12, 7}}},
      {"a one-frame tap in the middle of a step",
       {{{kUp}, 2, 6}, {{kRight}, 1, 0}},
       {{10, 9}, {11, 9}}},
      {"a tap in the frame the step arrives",
       {{{kUp}, 1, 15}, {{kRight}, 1, 0}},
       {{10, 9}, {11, 9}}},
      {"two taps in one step walk one cell each, in order",
       {{{kUp}, 2, 3}, {{kRight}, 2, 3}, {{kUp}, 2, 0}},
       {{10, 9}, {11, 9}, {11, 8}}},
      {"two arrows pressed in one frame of a step walk one cell, the first tested",
       {{{kUp}, 2, 6}, {{kRight, kUp}, 1, 0}},
       {{10, 9}, {10, 8}}},
      {"a tap made during a step and held past its end walks once",
       {{{kUp}, 2, 8}, {{kRight}, 12, 0}},
       {{10, 9}, {11, 9}}},
      {"a tap kept during a step, then another arrow held past its end: one cell each, in order",
       {{{kUp}, 1, 3}, {{kRight}, 1, 8}, {{kit::key::Down}, 6, 0}},
       {{10, 9}, {11, 9}, {11, 10}}},
      {"a key held for two and a half steps walks three cells",
       {{{kRight}, 40, 0}},
       {{11, 10}, {12, 10}, {13, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(walk(10, 10, c.taps), c.cells);
    TearDown();
    SetUp();
  }
}

// Taps of 40 to 130 ms, 250 to 600 ms apart, round a square (up, right,
// down, left), on frames of 30 to 100 ms as a machine busy with builds
// gives them, and on steady 16-ms frames: each tap walks one cell, made
// standing still or while the last step is still animating.
// The same under the real window's event reading, and on frames of 150 to
// 240 ms, in which a whole tap (press and release) often falls inside one
// and the next arrow often goes down as a step ends with a tap still kept.
// A step then takes three such frames (about 600 ms), so those taps come
// 350 to 800 ms apart: much faster, the party falls behind for good and the
// kept taps reach their limit.
TEST_F(BundledWalkingTaps, EachTapWalksOneCellWhateverTheFrameLength) {
  const int round[] = {kUp, kRight, kit::key::Down, kit::key::Left};
  const Cell square[] = {{10, 9}, {11, 9}, {11, 10}, {10, 10}};
  struct Load {
    uint32_t minFrame;
    uint32_t maxFrame;
    uint32_t minGap;
    uint32_t maxGap;
  };
  for (const Reading reading : {Reading::Fingers, Reading::SdlEvents})
  for (const Load load : {Load{30, 100, 250, 600}, Load{16, 16, 250, 600},
                          Load{90, 100, 250, 600}, Load{150, 240, 350, 800}}) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(std::string(reading == Reading::SdlEvents ? "SDL events" : "fingers") +
                   ", frames of " + std::to_string(load.minFrame) + "-" +
                   std::to_string(load.maxFrame) + " ms, seed " + std::to_string(seed));
      std::mt19937 fingers(100 + seed);
      std::uniform_int_distribution<uint32_t> gap(load.minGap, load.maxGap);
      std::uniform_int_distribution<uint32_t> length(40, 130);
      std::vector<TimedTap> taps;
      std::vector<Cell> expected;
      uint32_t at = 200;
      for (int i = 0; i < 12; ++i) {
        taps.push_back({round[i % 4], at, length(fingers)});
        expected.push_back(square[i % 4]);
        at += gap(fingers);
      }
      EXPECT_EQ(walkTimed(taps, seed, load.minFrame, load.maxFrame, reading), expected);
      TearDown();
      SetUp();
    }
  }
}

}  // namespace
