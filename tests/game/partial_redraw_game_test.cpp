// The bundled game played twice through the real main loop with the same
// keys and mouse: once drawing every frame in full, once drawing only where
// a frame's calls differ from the last presented frame's. Every presented
// frame must be the same in both, over standing in the town while its people
// move, walking, the field menu, the map editor with its panels and strip,
// and a battle. In the partial run the window moves its own pixels where the
// picture moved (a step's scroll), and must still show every frame whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "battle/battle_scene.h"
#include "game/bundled_menus_fixture.h"
#include "kit/graphics.h"
#include "kit/random.h"
#include "support/bundled_assets.h"

namespace {

class PartialRedrawInGame : public test::BundledMenusGame {
 protected:
  struct Frame {
    size_t picture;  // a hash of the whole screen presented
    int width;       // the window's client width
    int mode;
  };
  struct Run {
    std::vector<Frame> frames;
    long smallPresents = 0;  // presents that compared less than a quarter of the view
    // The window moves its pixels: frames whose picture in the window was
    // not the screen's, and the presents that moved the picture.
    long unlikeShown = 0;
    long moved = 0;
    bool battled = false;
    bool edited = false;
  };

  void TearDown() override {
    kit::setPartialRedraw(true);
    BundledMenusGame::TearDown();
  }

  // Runs the game from book 0 (written by the book function on a fresh copy
  // of the bundled GameData) with the input the script queues, partial
  // redraw on or off.
  Run playScript(bool partial, const std::function<void()>& book,
                 const std::function<void()>& script) {
    releaseGameScenes();
    resetProcess();
    installRecorder();
    kit::crtSrand(1);
    kit::seedKitRandom(1);
    kit::seedCosmeticRandom(2);
    std::filesystem::remove_all(dir().path() / "GameData");
    test::copyBundledGame(dir().path());
    book();
    kit::setPartialRedraw(partial);
    // The partial run's window moves its pixels where the picture moved (a
    // step's scroll), as the software path's X window does.
    rec().setMovesShown(partial);
    Run r;
    rec().onFrame = [&r, this](const kit::Surface& screen) {
      if (rec().canMoveShown()) {
        const kit::Surface& shown = rec().shown();
        bool alike = true;
        for (int y = 0; y < screen.h && alike; ++y)
          alike = std::equal(&screen.px[static_cast<size_t>(y) * screen.w],
                             &screen.px[static_cast<size_t>(y) * screen.w + kit::clientWidth()],
                             &shown.px[static_cast<size_t>(y) * shown.w]);
        r.unlikeShown += alike ? 0 : 1;
        r.moved = rec().movedPresents();
      }
      const std::string_view bytes(reinterpret_cast<const char*>(screen.px.data()),
                                   screen.px.size() * sizeof(uint32_t));
      const int mode = gParty ? gParty->getMode() : -1;
      r.frames.push_back({std::hash<std::string_view>()(bytes), kit::clientWidth(), mode});
      if (kit::detail::lastPresentArea() < 512 * 480 / 4) ++r.smallPresents;
      r.battled = r.battled || (mode >= BattleScene::kStart && mode <= BattleScene::kBackToScript);
      r.edited = r.edited || (gParty && gParty->isEditMode());
    };
    rec().queueIdle(3);
    queuePresses({kDecide, kDecide, kDecide});  // the title, the menu, book 1
    script();
    queueClose();
    run();
    return r;
  }

  // Plays the script both ways and compares every frame.
  void expectTheSameFrames(const std::function<void()>& book, const std::function<void()>& script,
                           Run& full, Run& partial) {
    full = playScript(false, book, script);
    partial = playScript(true, book, script);
    ASSERT_EQ(full.frames.size(), partial.frames.size());
    EXPECT_GT(full.frames.size(), 100u);
    for (size_t i = 0; i < full.frames.size(); ++i) {
      const Frame& a = full.frames[i];
      const Frame& b = partial.frames[i];
      ASSERT_EQ(a.mode, b.mode) << "frame " << i;
      ASSERT_EQ(a.width, b.width) << "frame " << i;
      ASSERT_EQ(a.picture, b.picture) << "frame " << i << " (mode " << a.mode << ")";
    }
    // The partial path did its work: many frames were compared in part.
    EXPECT_GT(partial.smallPresents, full.smallPresents + 200);
    // And the window that moved its picture always showed the screen.
    EXPECT_EQ(partial.unlikeShown, 0);
  }
};

TEST_F(PartialRedrawInGame, StandingWalkingTheMenuAndTheMapEditor) {
  Run full, partial;
  expectTheSameFrames(
      [&] { writeBookOn("Town", 1, 10, 10, {}); },
      [&] {
        rec().queueIdle(150);  // standing: the townspeople walk about
        hold(kit::key::Left, 60);
        hold(kit::key::Down, 30);
        hold(kit::key::Right, 60);
        hold(kit::key::Up, 30);
        rec().queueIdle(20);
        queuePress(kDecide);  // the field menu
        rec().queueIdle(20);
        queuePresses({kit::key::Down, kit::key::Down, kit::key::Right});
        rec().queueIdle(20);
        queuePresses({kCancel, kCancel, kCancel});
        rec().queueIdle(20);
        queuePress(kit::key::M);  // the map editor, its panels and the flag strip
        rec().queueIdle(10);
        for (int i = 0; i < 40; ++i) mouse(40 + 11 * i, 60 + 9 * i, 0);
        mouse(320 + 48, 256 + 36 + 16, 1);  // a tile from the palette
        mouse(320 + 48, 256 + 36 + 16, 0);
        for (int i = 0; i < 6; ++i) mouse(56 + 32 * i, 248, 1);  // painted along a row
        mouse(250, 248, 0);
        mouse(512 + 75, 50 + 3 * 20 + 5, 1);  // a flag's switch on the strip
        mouse(512 + 75, 50 + 3 * 20 + 5, 0);
        hold(kit::key::Up, 20);
        rec().queueIdle(20);
        queuePress(kit::key::M);
        rec().queueIdle(20);
        // The painted cells are unsaved: the close asks, and yes ends the
        // game without them.
        rec().queueBoxAnswer(kit::BoxAnswer::Yes);
      },
      full, partial);
  EXPECT_TRUE(partial.edited);
  // Each frame of a step moved the window's picture.
  EXPECT_GT(partial.moved, 60);
}

TEST_F(PartialRedrawInGame, ABattle) {
  Run full, partial;
  expectTheSameFrames(
      [&] { writeBookOn("Tower", 2, 6, 4, {}); },
      [&] {
        rec().queueIdle(5);
        hold(kit::key::S, 1);  // the dragon is spoken to and fights
        for (int i = 0; i < 120; ++i) {
          queuePress(kDecide);
          rec().queueIdle(4);
        }
      },
      full, partial);
  EXPECT_TRUE(partial.battled);
}

}  // namespace
