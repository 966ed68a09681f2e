#include "menus/window_draw.h"

#include <algorithm>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "kit/graphics.h"
#include "kit/input.h"
#include "shell/bitmap_font.h"
#include "shell/screen_effect.h"
#include "shell/sound_effect.h"

namespace window {

namespace {
// Wide enough for any title or name the windows draw (the screen is 812).
constexpr int kScratchWidth = 832;
}  // namespace

kit::Color frameColor() { return gWindowParty->getFrameColor(); }

void drawText(int x, int y, std::string_view text) { drawBitmapText(x, y, text, frameColor()); }

void drawMarksAgain(int x, int y, std::string_view text) {
  // The text is drawn one row low into a scratch picture; its top row, the
  // marks, is laid over the screen with black transparent: a mark's cell
  // holds no pure black, and the cells above unmarked characters stay
  // untouched.
  const int w = 8 * static_cast<int>(text.size());
  if (w == 0) return;
  // The scratch picture is kept (made anew only when too narrow, or after
  // the kit forgot it), so a frame that redraws a title allocates nothing.
  static int scratch = -1;
  int sw = 0, sh = 0;
  if (!kit::getGraphSize(scratch, sw, sh) || sw < w) {
    kit::deleteGraph(scratch);
    scratch = kit::makeGraph(std::max(w, kScratchWidth), 2 * kCell);
  }
  const int target = kit::drawTarget();
  kit::setDrawTarget(scratch);
  kit::drawBox(0, 0, w, 2 * kCell, kit::rgb(0, 0, 0), true);
  drawText(0, kCell, text);
  kit::setDrawTarget(target);
  kit::drawGraphPart(x, y - kCell, {0, 0, w, kCell}, scratch, true);
}

void fillBlack(int x1, int y1, int x2, int y2) {
  kit::drawBox(x1, y1, x2, y2, kit::rgb(0, 0, 0), true);
}

int charLength(std::string_view text) { return static_cast<int>(text.size() / 2); }

int keyState(int code) { return gWindowParty->getKeyState(code); }

bool keyPressed(int code) {
  if (keyState(code) != 3) return false;
  // A window that reads a press of an answering key takes it: held on, the
  // key neither ends the text that follows nor answers anything else.
  if (code == decideKey() || code == checkKey() || code == cancelKey()) kit::spendKey(code);
  return true;
}

int decideKey() { return gWindowParty->getDecideKey(); }
int checkKey() { return gWindowParty->getCheckKey(); }
int cancelKey() { return gWindowParty->getCancelKey(); }

bool decideDown() { return keyState(decideKey()) >= 1 || keyState(checkKey()) >= 1; }

void updateKeys() { gWindowParty->updateKeys(); }

void playClick() { SoundEffect::getInstance().playClick(); }

void present() { ScreenEffect::getInstance().present(); }

}  // namespace window
