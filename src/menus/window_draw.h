// Small services every command window shares: text and frame glyphs drawn in
// the party's window colour of the current frame, black boxes, text lengths
// in characters, the party's key states, the click and the frame present.
// The windows reach the party through gWindowParty, which the entry function
// (or a test) sets before any window is drawn or asked for input.
#pragma once

#include <string_view>

#include "kit/surface.h"

namespace window {

// Pixels per cell, and per text row of a window (two cells).
constexpr int kCell = 16;
constexpr int kRow = 32;

// The party's window colour of this frame.
kit::Color frameColor();
// The text with drawBitmapText in the window colour, up to the right edge
// of the innermost TextEdge alive: a character that would reach past it is
// not drawn, nor any after it.
void drawText(int x, int y, std::string_view text);

// While it lives, window text stops at x: text drawn past a window's border
// would stand outside the window (and stay on the screen, which keeps its
// pixels between frames).
class TextEdge {
 public:
  explicit TextEdge(int x);
  ~TextEdge();
  TextEdge(const TextEdge&) = delete;
  TextEdge& operator=(const TextEdge&) = delete;

 private:
  int outer_;
};
// Text on a window's top edge (a title, the name on a status page) in the
// window colour. The cell row above the edge lies outside the window, so a
// voiced kana is drawn with its mark inside its own cell: the marks belong
// to the edge and go with the window wherever it is drawn or covered.
void drawTitleText(int x, int y, std::string_view text);
// A black filled box from (x1, y1) up to, not including, (x2, y2).
void fillBlack(int x1, int y1, int x2, int y2);
// Characters of a two-byte text: its byte length divided by 2.
int charLength(std::string_view text);

// The party's state of a key code: 3 pressed in this frame, 2 held, -1
// released, 0 up.
int keyState(int code);
// Whether the key was pressed in this update. A window reads its answers
// here: a decide, check or cancel press read so is spent (kit::spendKey), so
// it stays a single answer however long the key is held.
bool keyPressed(int code);
// The party's decide, check and cancel keys.
int decideKey();
int checkKey();
int cancelKey();
// The decide or the check key pressed in this update or held: what ends a
// message window's wait.
bool decideDown();
// One key update through the party (it may end the program, see
// PlayerParty::updateKeys).
void updateKeys();

// The click of a decision or of a key that ends a wait.
void playClick();
// Ends a frame through the screen-effect object.
void present();

}  // namespace window
