// The bundled game's windows leave the player's question readable: while
// the password villager's kana keyboard waits for the word, her question
// stands on screen, not under the keyboard.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data/player_party.h"
#include "field/field.h"
#include "game/entry.h"
#include "game/game_run_fixture.h"
#include "kit/system.h"
#include "menus/field_commands.h"

namespace {

class BundledWorldWindows : public test::GameRunTest {
 protected:
  void writeTownBook(int x, int y) { writeBookOn("Town", 1, x, y, {}); }
  // Whether the text stands somewhere on the game view, in any cell.
  static bool showsAnywhere(const kit::Surface& screen, std::string_view text) {
    for (int y = 0; y + 16 <= 480; y += 16)
      for (int x = 0; x + 8 * static_cast<int>(text.size()) <= 512; x += 16)
        if (shows(screen, x, y, text)) return true;
    return false;
  }
};

TEST_F(BundledWorldWindows, TheQuestionStaysReadableAboveTheKanaKeyboard) {
  writeTownBook(26, 17);  // below the password villager
  rec().setIdleReadLimit(2000);
  queuePresses({kDecide, kDecide, kDecide});  // title, adventure, book 0
  int stage = 0;
  int keyboardFrames = 0;
  bool asked = false;
  rec().onKeyRead = [&] {
    if (!gParty || !gameField() || rec().pendingInput() != 0) return;
    const int mode = gParty->getMode();
    if (stage == 0 && mode == Field::kModeWalk) {
      stage = 1;
      queuePresses({kDecide, kDecide});  // the menu, "はなす"
      rec().queueIdle(120);
      return;
    }
    // A few frames after the keyboard became the current window, so that
    // the picture shown holds it.
    if (stage == 1 && gameField()->getFieldCommands()->getActCmd() == FieldCommands::kInputWord &&
        ++keyboardFrames == 5) {
      asked = showsAnywhere(front(), "あいことばを　いって。");
      saveShot("password_keyboard");
      stage = 2;
      queueClose();
    }
    if (rec().reads > 20000) {
      ADD_FAILURE() << "the keyboard never came";
      queueClose();
    }
  };
  run();
  EXPECT_EQ(stage, 2);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(rec().boxes().empty());
}

}  // namespace
