/*
 * Backs the shared window services with the party in gWindowParty and with the sound and
 * screen-effect singletons. drawText clips against gTextEdge, which TextEdge objects set and
 * restore in nested order. keyPressed spends each answering key it reads, so one press gives one
 * answer.
 */
#include "menus/window_draw.h"

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "kit/graphics.h"
#include "kit/input.h"
#include "shell/bitmap_font.h"
#include "shell/screen_effect.h"
#include "shell/sound_effect.h"

namespace window {

kit::Color frameColor() { return gWindowParty->getFrameColor(); }

namespace {

constexpr int kNoEdge = -1;
// kNoEdge means no TextEdge is alive. Each TextEdge restores the value it replaced, so edges must
// end in reverse order of creation.
int gTextEdge = kNoEdge;

}  // namespace

TextEdge::TextEdge(int x) : outer_(gTextEdge) { gTextEdge = x; }

TextEdge::~TextEdge() { gTextEdge = outer_; }

void drawText(int x, int y, std::string_view text) {
  if (gTextEdge != kNoEdge) {
    // Each two-byte unit takes one cell.
    const long long room = (static_cast<long long>(gTextEdge) - x) / kCell;
    if (room <= 0) return;
    if (static_cast<long long>(text.size()) > 2 * room)
      text = text.substr(0, static_cast<size_t>(2 * room));
  }
  drawBitmapText(x, y, text, frameColor());
}

void drawTitleText(int x, int y, std::string_view text) {
  drawBitmapText(x, y, text, frameColor(), VoicingMarks::InCell);
}

void fillBlack(int x1, int y1, int x2, int y2) {
  kit::drawBox(x1, y1, x2, y2, kit::rgb(0, 0, 0), true);
}

int charLength(std::string_view text) { return static_cast<int>(text.size() / 2); }

int keyState(int code) { return gWindowParty->getKeyState(code); }

bool keyPressed(int code) {
  // Only state 3 (pressed this frame) counts; a held key reads false.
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
