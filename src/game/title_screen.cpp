/*
 * Draws the framed banner once, then blinks the prompt on a frame counter until the decide key's
 * state reads 3. It then runs the opening menu's own loop until a book is loaded, and finally
 * clears the screen and restarts the play clock.
 */
#include "game/title_screen.h"

#include "data/player_party.h"
#include "kit/graphics.h"
#include "kit/system.h"
#include "menus/opening_commands.h"
#include "shell/bitmap_font.h"
#include "shell/draw_helpers.h"
#include "shell/screen_effect.h"
#include "shell/text_format.h"

namespace {

constexpr int kBannerRows = 7;
constexpr int kInnerChars = 19;
constexpr kit::Color kWhite = kit::rgb(255, 255, 255);
constexpr kit::Color kBlack = kit::rgb(0, 0, 0);

// A line of the title centred among nineteen full-width blanks.
std::string centred(std::string_view text) {
  // Each full-width character is two CP932 bytes, so the byte count halves to a character count:
  // ＨＡＫＯＮＩＷＡ is 16 bytes, 8 characters, giving 5 blanks on the left and 6 on the right.
  const int chars = static_cast<int>(text.size() / 2);
  const int left = (kInnerChars - chars) / 2;
  return repeatStr("　", left) + std::string(text) + repeatStr("　", kInnerChars - chars - left);
}

}  // namespace

std::string titleBannerRow(int row) {
  // Row 0 is the top edge and row 6 the bottom; rows 1 to 5 put a side glyph at each end of 19
  // blanks, and rows 2 and 4 replace those blanks with the centred lines.
  if (row == 0) return "＆" + repeatStr("＃", kInnerChars) + "’";
  if (row == kBannerRows - 1) return "）" + repeatStr("％", kInnerChars) + "（";
  std::string inside = repeatStr("　", kInnerChars);
  if (row == 2) inside = centred(kTitleLine);
  if (row == 4) inside = centred(kSubtitleLine);
  return "”" + inside + "＄";
}

void runTitleScreen(PlayerParty& party) {
  // Drawn once: nothing clears the screen while the prompt blinks.
  for (int row = 0; row < kBannerRows; ++row)
    drawBitmapText(kBannerX, kBannerY + 16 * row, titleBannerRow(row), kWhite);
  ScreenEffect& screen = ScreenEffect::getInstance();
  for (int t = 0;; ++t) {
    party.updateKeys();
    if (party.getKeyState(party.getDecideKey()) == 3) break;
    if (t == 0) drawBitmapText(kPromptX, kPromptY, kPressPrompt, kWhite);
    if (t == kPromptShown) drawBox(kPromptX, kPromptY, 416, kPromptY + 16, kBlack, true);
    // Resetting t to -1 makes ++t bring it back to 0, so the prompt is drawn again: shown on
    // frames 0 to 31, erased at 32, and hidden through 64.
    if (t == kPromptCycle - 1) t = -1;
    screen.present();
  }
  runOpening(party);
}

void runOpening(PlayerParty& party) {
  ScreenEffect& screen = ScreenEffect::getInstance();
  {
    // The menu lives only in this block, so it is gone before the screen is cleared and the play
    // clock restarted.
    OpeningCommands commands;
    commands.open();
    for (;;) {
      party.updateKeys();
      drawBox(0, 0, 512, 480, kBlack, true);
      commands.Draw();
      if (commands.runActCmd() == OpeningCommands::kLoaded) break;
      screen.present();
    }
  }
  kit::clearDrawTarget();
  party.setPlayClock(kit::nowMs());
}
