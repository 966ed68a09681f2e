// The entry function on the headless backend with a copy of the bundled
// GameData: it starts in order and shows the title with paced frames, asks
// before quitting on Escape, ends when the window is closed, stops at once on
// a missing file it cannot do without, goes from a new or loaded book on
// into the game, and dispatches each pass on the party's mode.
#include "game/entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/party_pointers.h"
#include "data/pc.h"
#include "field/field.h"
#include "field/field_map.h"
#include "field/map_object.h"
#include "data/player_party.h"
#include "kit/sound.h"
#include "game/game_run_fixture.h"
#include "shell/game_fixture.h"
#include "game/title_screen.h"

namespace {

using test::utf8;

constexpr int kRight = kit::key::Right;

class Entry : public test::GameRunTest {
 protected:
  // At the title: play the first book of the list.
  void queuePlayFirstBook() { queuePresses({kDecide, kDecide, kDecide}); }

  // Without the bundled start-up script a loaded book goes straight to
  // walking: these tests are about the loop, not the script. The new-game
  // template names none (books are made from it).
  void dropStartUpScript() { nameNoEvent(",Start,"); }
  void dropRevivalScript() { nameNoEvent(",Revive,"); }
  void nameNoEvent(const std::string& cell) {
    std::string start = dir().read(PlayerParty::kDefaultSavePath);
    const size_t at = start.find(cell);
    ASSERT_NE(at, std::string::npos) << cell;
    start.replace(at, cell.size(), ",,");
    dir().write(PlayerParty::kDefaultSavePath, start);
  }
  static constexpr char kStartUpScript[] = "GameData/System/InitEvent/Start.txt";

  // What a presented frame shows: the title banner, the field (a frame
  // presented in a field mode), or the opening menu.
  static char kindOf(const kit::Surface& s) {
    if (shows(s, kBannerX, kBannerY + 32, titleBannerRow(2))) return 'T';
    if (isFieldMode(gParty->getMode())) return 'F';
    return 'O';
  }
  static bool isFieldMode(int mode) {
    return mode == 1 || mode == 2 || mode == 12 || mode == 13 || mode == 23;
  }
  // The kinds of the frames in order, each run of one kind written once;
  // then the test's own work on each frame.
  void recordFrameRuns(std::string& runs, std::function<void()> then = {}) {
    rec().onFrame = [&runs, then](const kit::Surface& s) {
      const char kind = kindOf(s);
      if (runs.empty() || runs.back() != kind) runs += kind;
      if (then) then();
    };
  }
};

TEST_F(Entry, ShowsTheTitleWithPacedFramesAndAsksBeforeQuittingOnEscape) {
  rec().queueIdle(10);
  rec().queueKeys({kit::key::Escape});  // answered No: the title goes on
  rec().queueIdle(4);
  rec().queueKeys({kit::key::Escape});
  rec().queueBoxAnswer(kit::BoxAnswer::No);
  rec().queueBoxAnswer(kit::BoxAnswer::Yes);
  std::string runs;
  recordFrameRuns(runs);
  const uint32_t start = kit::nowMs();
  kit::FatalExit end = run();
  EXPECT_EQ(end.code, 0);
  ASSERT_EQ(rec().boxes().size(), 2u);
  for (const auto& box : rec().boxes()) {
    EXPECT_EQ(box.title, "デバッグ");
    EXPECT_EQ(box.text, "終了しますか？");
  }
  EXPECT_EQ(rec().presentCount(), 15);         // 10, the frame answered No, 4
  EXPECT_EQ(kit::nowMs() - start, 15u * 16u);  // 16-ms frames
  EXPECT_EQ(runs, "T");
  EXPECT_EQ(getDen(), 1000);  // the bundled settings were read
  EXPECT_NE(gParty, nullptr);
}

TEST_F(Entry, AClosedWindowEndsTheRun) {
  rec().queueIdle(3);
  queueClose();
  EXPECT_EQ(run().code, 0);
  EXPECT_TRUE(rec().boxes().empty());
  EXPECT_EQ(rec().presentCount(), 3);
}

TEST_F(Entry, AMissingFileStopsTheStart) {
  struct Case {
    const char* file;
    const char* text;
  } cases[] = {
      {"GameData/System/InsideSettings.csv",
       "GameData/System/InsideSettings.csvが開けませんでした。"},
      {"GameData/Useable/ItemList.csv", "GameData/Useable/ItemList.csvが開けませんでした。"},
      {"GameData/Map/TeleportList.csv", "GameData/Map/TeleportList.csvが開けませんでした"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    resetProcess();
    test::GameRecorder& backend = installRecorder();  // a fresh kit per case
    std::filesystem::path victim = dir().path() / c.file;
    std::filesystem::path kept = victim.string() + ".kept";
    std::filesystem::rename(victim, kept);
    backend.queueIdle(5);
    kit::FatalExit end = run();
    std::filesystem::rename(kept, victim);
    EXPECT_EQ(end.code, 1);  // broken data: not the status of a quit
    ASSERT_EQ(backend.boxes().size(), 1u);
    EXPECT_EQ(backend.boxes()[0].title, "デバッグ");
    EXPECT_EQ(test::utf8(backend.boxes()[0].text), test::utf8(c.text));
    EXPECT_EQ(backend.presentCount(), 0);
  }
}

TEST_F(Entry, ANewBookFromTheTitleGoesOnWithoutTheTitleTimeAsPlayTime) {
  dropStartUpScript();
  rec().queueIdle(3);
  queuePresses({kDecide, kDecide, kDecide});  // the prompt; "つくる"; book 1
  queuePresses({kDecide, kRight, kDecide, kRight, kDecide, kRight, kDecide});  // "あいうえ"
  queuePress(kDecide);                                                         // "おとこ"
  rec().queueIdle(5);
  queueClose();
  std::string runs;
  int fieldFrames = 0;
  recordFrameRuns(runs, [&] {
    if (gParty->getMode() == 1) ++fieldFrames;
  });
  EXPECT_EQ(run().code, 0);
  EXPECT_TRUE(rec().boxes().empty());
  EXPECT_EQ(runs, "TOF");
  EXPECT_EQ(fieldFrames, 6);
  EXPECT_EQ(gParty->getMode(), 1);
  EXPECT_EQ(gParty->getSaveNo(), 0);
  EXPECT_EQ(utf8(gParty->getHeroName()), utf8("あいうえ"));
  EXPECT_NE(dir().read(bookPath(0)).find("\nあいうえ,0,"), std::string::npos);
  // Only the field frames count: the first adds nothing, each later one 16 ms.
  EXPECT_EQ(gParty->getPlayTime(), 16 * (fieldFrames - 1));
}

TEST_F(Entry, ANewBookStandsThePartyInTheTownAndTheArrowKeysWalkIt) {
  rec().queueIdle(3);
  queuePresses({kDecide, kDecide, kDecide});  // the prompt; "つくる"; book 1
  queuePresses({kDecide, kRight, kDecide, kRight, kDecide, kRight, kDecide});  // "あいうえ"
  queuePress(kDecide);                                                         // "おとこ"
  rec().queueIdle(20);  // the start-up script writes its greeting
  queuePress(kDecide);  // and waits for a key at its end
  rec().queueIdle(3);
  rec().queueKeys({kit::key::Down});
  rec().queueIdle(30);
  rec().queueKeys({kit::key::Left});
  rec().queueIdle(30);
  queueClose();
  std::vector<std::pair<int, int>> cells;
  rec().onFrame = [&](const kit::Surface&) {
    if (!gameField() || gParty->getMode() != 1) return;
    const std::pair<int, int> at{gParty->getX(), gParty->getY()};
    if (cells.empty() || cells.back() != at) cells.push_back(at);
  };
  EXPECT_EQ(run().code, 0);
  EXPECT_EQ(gParty->getMapName(), "Town");
  EXPECT_EQ(gameField()->getFieldMap()->getMapName(), "Town");
  EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{10, 10}, {10, 11}, {9, 11}}));
  EXPECT_EQ(gParty->getMode(), 1);
}

TEST_F(Entry, AnUnexpectedModeShowsABoxEveryPassAndTheLoopGoesOn) {
  dropStartUpScript();
  writeBook(0, "ゆう", 0);
  queuePlayFirstBook();
  rec().queueIdle(30);
  queueClose();
  // Each mode is set after a field frame and kept for two passes.
  const std::vector<int> modes = {3, 103, 250};
  size_t next = 0;
  int shown = 0;
  int fieldFrames = 0;
  std::vector<int> boxModes;
  std::vector<long> boxReads;
  rec().onFrame = [&](const kit::Surface&) {
    if (gParty->getMode() != 1) return;
    ++fieldFrames;
    if (next < modes.size()) gParty->setMode(modes[next]);
  };
  rec().onBox = [&] {
    boxModes.push_back(gParty->getMode());
    boxReads.push_back(rec().reads);
    if (++shown == 2) {
      shown = 0;
      ++next;
      gParty->setMode(1);
    }
  };
  EXPECT_EQ(run().code, 0);
  ASSERT_EQ(rec().boxes().size(), 6u);
  for (const auto& box : rec().boxes()) {
    EXPECT_EQ(box.title, "エラー");
    EXPECT_EQ(utf8(box.text), utf8("メインループで予期しない分岐が発生しました"));
  }
  EXPECT_EQ(boxModes, (std::vector<int>{3, 3, 103, 103, 250, 250}));
  for (size_t i = 0; i < boxReads.size(); i += 2) EXPECT_EQ(boxReads[i + 1], boxReads[i] + 1);
  // 31 passes after the book was loaded: six boxes, the rest field frames.
  EXPECT_EQ(fieldFrames, 31 - 6);
}

TEST_F(Entry, Mode200GoesBackToTheTitleAndLoadsABookAgain) {
  dropStartUpScript();
  writeBook(0, "ゆう", 0);
  rec().queueIdle(2);
  queuePlayFirstBook();
  rec().queueIdle(1 + 5);
  queuePlayFirstBook();
  rec().queueIdle(3);
  queueClose();
  std::string runs;
  int fieldFrames = 0;
  recordFrameRuns(runs, [&] {
    if (gParty->getMode() == 1 && ++fieldFrames == 2) {
      gParty->setGold(7);
      gParty->setBlackOut(true);
      gParty->setMode(200);
    }
  });
  EXPECT_EQ(run().code, 0);
  EXPECT_TRUE(rec().boxes().empty());
  EXPECT_EQ(runs, "TOFTOF");
  EXPECT_EQ(gParty->getMode(), 1);
  EXPECT_FALSE(gParty->isBlackOut());
  EXPECT_EQ(gParty->getGold(), 150);  // the book's gold, loaded again
}

// A start-up script that saves, switches two townspeople off and goes back
// to the title: the book loaded again reads the town afresh, so both stand
// in it again.
TEST_F(Entry, ObjectsAScriptSwitchedOffStandAgainWhenTheBookIsLoadedAgain) {
  dir().write(kStartUpScript, "Save\nMOFlag_OFF 20\nMOFlag_OFF 21\nGotoTitle\nEOF\n");
  writeBook(0, "ゆう", 0);
  rec().queueIdle(2);
  queuePlayFirstBook();
  rec().queueIdle(12);
  queuePlayFirstBook();
  rec().queueIdle(3);
  queueClose();
  std::string runs;
  bool switchedOff = false;
  recordFrameRuns(runs, [&] {
    if (!gameField()) return;
    const FieldMap& town = *gameField()->getFieldMap();
    if (town.getMapObjectCount() > 21 && !town.getMapObject(20)->isEnabled() &&
        !town.getMapObject(21)->isEnabled())
      switchedOff = true;
  });
  EXPECT_EQ(run().code, 0);
  EXPECT_TRUE(rec().boxes().empty());
  EXPECT_EQ(runs, "TOFTOF");
  ASSERT_TRUE(switchedOff);
  const FieldMap& town = *gameField()->getFieldMap();
  EXPECT_EQ(town.getMapName(), "Town");
  EXPECT_TRUE(town.getMapObject(20)->isEnabled());
  EXPECT_TRUE(town.getMapObject(21)->isEnabled());
}

TEST_F(Entry, AWarpOutOfABattleAndAWipedPartyComeBackToTheField) {
  dropStartUpScript();
  dropRevivalScript();
  writeBook(0, "ゆう", 0);
  queuePlayFirstBook();
  rec().queueIdle(40);
  queueClose();
  // Each step: what the frame sets, and what the next field frame must see.
  struct Step {
    std::function<void(Field&)> set;
    std::function<void(Field&)> check;
  };
  std::vector<Step> steps = {
      // A warp out of a battle to teleport entry 1.
      {[](Field&) {
         gParty->setWarpTo(1);
         gParty->setMode(133);
       },
       [](Field& f) {
         EXPECT_EQ(gParty->getMode(), 1);
         EXPECT_EQ(f.getFieldMap()->getMapName(), gParty->getTeleportList().getMapName(1));
       }},
      // Wiped out in battle: revived at the restart point.
      {[](Field&) {
         gParty->getMember(0)->setHp(0);
         gParty->setMode(142);
       },
       [](Field&) {
         EXPECT_EQ(gParty->getMapName(), "Town");
         EXPECT_GT(gParty->getMember(0)->getHp(), 0);
       }},
  };
  size_t next = 0;
  bool checking = false;
  rec().onFrame = [&](const kit::Surface&) {
    Field* field = gameField();
    if (!field || !isFieldMode(gParty->getMode()) || next >= steps.size()) return;
    if (checking) {
      steps[next].check(*field);
      checking = false;
      ++next;
    } else {
      steps[next].set(*field);
      checking = true;
    }
  };
  EXPECT_EQ(run().code, 0);
  EXPECT_EQ(next, steps.size());
  for (const auto& box : rec().boxes()) ADD_FAILURE() << utf8(box.text);
}

TEST_F(Entry, FocusLossStopsTheMusicAndItsReturnRestartsIt) {
  ASSERT_EQ(kit::init(), 0);
  PlayerParty party;
  party.setFieldBGM("field.ogg");
  party.playFieldBGM();
  rec().sounds().clear();
  rec().setActive(false);
  updateWindowFocus(party);
  EXPECT_FALSE(party.isActive());
  EXPECT_FALSE(kit::runWhenInactive());
  rec().setActive(true);
  updateWindowFocus(party);
  EXPECT_TRUE(party.isActive());
  EXPECT_TRUE(kit::runWhenInactive());
  const auto& events = rec().sounds().events();
  ASSERT_EQ(events.size(), 2u) << rec().sounds().text();
  EXPECT_EQ(events[0].op, kit::SoundOp::Stop);
  EXPECT_EQ(events[1].op, kit::SoundOp::Play);
  EXPECT_EQ(events[1].mode, kit::PlayMode::Loop);
}

}  // namespace
