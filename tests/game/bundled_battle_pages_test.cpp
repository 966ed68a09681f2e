// No key is waited for under an empty message page in battle: the bundled
// game through the real main loop, a test acting as the player who tries to
// run from the dragon, cannot, and loses.
#include <gtest/gtest.h>

#include <string>

#include "battle/battle_scene.h"
#include "data/pc.h"
#include "game/bundled_menus_fixture.h"
#include "menus/battle_commands.h"
#include "menus/window_draw.h"
#include "support/screen_text.h"

namespace {

class BundledBattlePages : public test::BundledMenusGame {
 protected:
  static bool inBattle() {
    return mode() >= BattleScene::kStart && mode() <= BattleScene::kBackToScript;
  }
  static MsgCmd& battleMsg() { return gameBattle()->getBattleCommands().getMsgCmd(); }
  // Whether a pixel is inked (the glyphs' ground is all but black).
  static bool inked(kit::Color c) {
    return (c & 0xFF) > 0x40 || ((c >> 8) & 0xFF) > 0x40 || ((c >> 16) & 0xFF) > 0x40;
  }
  // Whether the screen shows the key-wait cursor glyph at (x, y), in any colour.
  bool showsCursor(const kit::Surface& screen, int x, int y) const {
    for (int j = 0; j < want.h; ++j)
      for (int i = 0; i < want.w; ++i)
        if (inked(screen.at(x + i, y + j)) != inked(want.at(i, j))) return false;
    return want.w > 0;
  }
  // Whether the battle's key-wait cursor stands on the screen under the
  // message window's lines.
  bool showsMessageCursor(const kit::Surface& screen) const {
    const MsgCmd& msg = battleMsg();
    return showsCursor(screen, msg.getX() + msg.getWidth() * 8,
                       msg.getY() + window::kRow * (msg.getLineCount() + 1));
  }
  kit::Surface want;  // the cursor glyph, drawn once the game's glyphs are loaded
};

TEST_F(BundledBattlePages, AFailedFlightLeavesNoTurnWaitingOnAnEmptyPage) {
  constexpr int kRunCommand = 4;
  constexpr int kFleeingRounds = 2;
  writeBookOn("Tower", 2, 6, 4, {});
  bool talked = false, fought = false, cutOff = false;
  int round = 0, waitFrames = 0, emptyWaits = 0, lastMode = -1;
  rec().onFrame = [&](const kit::Surface& screen) {
    if (!gParty || !gameBattle()) return;
    if (want.w == 0) want = test::textPicture(MsgCmd::kCursorGlyph, kWhite);
    if (!inBattle()) return;
    if (mode() == BattleScene::kInputCommand && lastMode != mode()) ++round;
    lastMode = mode();
    for (int n = 0; n < MsgCmd::kLines; ++n)
      cutOff = cutOff || battleMsg().getLine(n).find("まわりこまれて") != std::string::npos;
    if (!showsMessageCursor(screen)) return;
    if (battleMsg().hasText()) {
      ++waitFrames;
    } else if (++emptyWaits == 1) {
      saveShot("battle_empty_page");
    }
  };
  EXPECT_EQ(play([&] {
              if (!talked) {
                if (mode() != Field::kModeWalk) return rec().queueIdle(1);
                // A hero who outlives the fleeing rounds and acts first.
                PC& hero = *gParty->getMember(0);
                hero.setMaxHp(999);
                hero.setHp(999);
                hero.getEffStatus().setDex(10000);
                talked = true;
                return hold(kit::key::S, 1);
              }
              if (inBattle()) {
                fought = true;
                BattleCommands& c = gameBattle()->getBattleCommands();
                if (mode() == BattleScene::kInputCommand &&
                    c.getActCmd() == BattleCommands::kMainWindow) {
                  const bool flee = round <= kFleeingRounds;
                  MetaCmd& w = *c.getCmd(BattleCommands::kMainWindow);
                  if (w.getCmdIndex(w.getCursor()) != (flee ? kRunCommand : 0))
                    return hold(kit::key::Down, 1);
                  // Then a hero who cannot win.
                  if (!flee) gParty->getMember(0)->setHp(1);
                }
                // Slow presses: every wait is on screen for a while.
                hold(kDecide, 1);
                return rec().queueIdle(40);
              }
              if (mode() == Field::kModeWalk && fought) return;
              hold(kDecide, 1);
              rec().queueIdle(60);
            }).code,
            0);
  EXPECT_TRUE(cutOff);
  EXPECT_GT(round, kFleeingRounds);
  EXPECT_GT(waitFrames, 0);  // the cursor is seen where there are words
  EXPECT_EQ(emptyWaits, 0);
  EXPECT_TRUE(rec().boxes().empty());
}

}  // namespace
