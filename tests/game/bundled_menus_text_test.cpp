// Words that were closed stay closed: the bundled game through the real main
// loop, a test acting as the player. The dragon's words after a lost battle
// start on an empty window, and the tower's warp message is not shown again
// over the town.
#include <gtest/gtest.h>

#include <string>

#include "battle/battle_scene.h"
#include "data/pc.h"
#include "game/bundled_menus_fixture.h"

namespace {

using test::utf8;

class BundledMenusText : public test::BundledMenusGame {
 protected:
  // Whether any of the message window's lines holds the text.
  static bool anyLineHas(const std::string& text) {
    for (int n = 0; n < MsgCmd::kLines; ++n)
      if (line(n).find(text) != std::string::npos) return true;
    return false;
  }
  static bool inBattle() {
    return mode() >= BattleScene::kStart && mode() <= BattleScene::kBackToScript;
  }
};

TEST_F(BundledMenusText, TheDragonsWordsAfterALostBattleStartOnAnEmptyWindow) {
  writeBookOn("Tower", 2, 6, 4, {});
  bool talked = false, fought = false;
  bool lastWordsShown = false, oldWordsWithThem = false;
  rec().onFrame = [&](const kit::Surface&) {
    if (!gParty || !gameField() || mode() != Field::kModeScript) return;
    if (!anyLineHas(utf8("まだまだ"))) return;
    lastWordsShown = true;
    oldWordsWithThem = oldWordsWithThem || anyLineHas(utf8("やみのドラゴン")) ||
                       anyLineHas(utf8("ちからを　みせてみよ"));
  };
  EXPECT_EQ(play([&] {
              if (!talked) {
                if (mode() != Field::kModeWalk) return rec().queueIdle(1);
                // A hero who cannot win.
                PC& hero = *gParty->getMember(0);
                hero.getEffStatus().setAtk(0);
                hero.setHp(1);
                talked = true;
                return hold(kit::key::S, 1);
              }
              if (inBattle()) {
                fought = true;
                hold(kDecide, 1);
                return rec().queueIdle(2);
              }
              if (mode() == Field::kModeWalk && fought) return;
              hold(kDecide, 1);
              rec().queueIdle(60);
            }).code,
            0);
  EXPECT_TRUE(fought);
  EXPECT_TRUE(lastWordsShown);
  EXPECT_FALSE(oldWordsWithThem);
  EXPECT_TRUE(rec().boxes().empty());
}

TEST_F(BundledMenusText, TheWarpsMessageDoesNotComeBackOverTheTown) {
  constexpr int kDragonBeatenFlag = 3;
  writeBookOn("Tower", 2, 10, 2, {kDragonBeatenFlag});
  bool stepped = false, warpTextInTown = false;
  rec().onFrame = [&](const kit::Surface&) {
    if (!gParty || !gameField() || utf8(gParty->getMapName()) != "Town") return;
    warpTextInTown = warpTextInTown ||
                     (menus().getMsgCmd().isVisible() && anyLineHas(utf8("ひかりに")));
  };
  EXPECT_EQ(play([&] {
              if (!stepped) {
                if (mode() != Field::kModeWalk) return rec().queueIdle(1);
                stepped = true;
                hold(kit::key::Up, 1);
                return rec().queueIdle(30);
              }
              if (mode() == Field::kModeWalk) return;
              hold(kDecide, 1);
              rec().queueIdle(60);
            }).code,
            0);
  EXPECT_EQ(utf8(gParty->getMapName()), "Town");
  EXPECT_FALSE(warpTextInTown);
  EXPECT_TRUE(rec().boxes().empty());
}

}  // namespace

namespace {

// The elder, answered "no" twice: the reset warning's last line is typed
// whole on the black screen before the key wait and the title.
TEST_F(BundledMenusText, TheResetWarningsLastLineIsShownBeforeTheTitle) {
  writeTownBook(24, 11);
  const std::string last = "ばあいがあります！！";
  bool typed = false, shownWhole = false;
  rec().onFrame = [&](const kit::Surface& screen) {
    if (!gParty || !gameField() || mode() != Field::kModeScript) return;
    if (line(2) != utf8(last)) return;
    typed = true;
    shownWhole = shownWhole || shows(screen, 80 + 16, 288 + 32 + 64, last);
  };
  bool talked = false;
  int answered = 0;
  EXPECT_EQ(play([&] {
              if (!talked) {
                if (mode() != Field::kModeWalk) return rec().queueIdle(1);
                talked = true;
                return hold(kit::key::S, 1);
              }
              if (typed) return;
              if (mode() == Field::kModeChoice && answered < 2) {
                ++answered;
                hold(kit::key::Down, 1);
                rec().queueIdle(3);
                hold(kDecide, 1);
                return rec().queueIdle(30);
              }
              hold(kDecide, 1);
              rec().queueIdle(40);
            }).code,
            0);
  EXPECT_TRUE(typed);
  EXPECT_TRUE(shownWhole);
}

}  // namespace
