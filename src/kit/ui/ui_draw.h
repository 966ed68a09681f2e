// Toolkit internals: drawing on a window surface within a clip rectangle
// (boxes, lines, text in the kit's default font), the walk over CP932
// characters with their widths, and the colours of the controls.
#pragma once

#include <string_view>

#include "kit/surface.h"
#include "kit/ui/ui_types.h"

namespace kit::ui::detail {

constexpr Color kBlack = rgb(0, 0, 0);
constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kFace = rgb(225, 225, 225);      // button faces, scroll bars
constexpr Color kFacePressed = rgb(200, 200, 200);
constexpr Color kEdge = rgb(122, 122, 122);      // control outlines
constexpr Color kFocusEdge = rgb(0, 120, 215);   // the outline of the focused control
constexpr Color kSelection = rgb(0, 120, 215);   // chosen list entries
constexpr Color kThumb = rgb(166, 166, 166);

// One character of a CP932 text: its code (lead << 8 | trail for two bytes),
// byte count and width in pixels (8 or 16). A lead byte without a trail byte
// counts as a one-byte character, as the font draws it.
struct Char {
  int code = 0;
  int bytes = 1;
  int width = 8;
};
Char charAt(std::string_view text, size_t i);
// Width in pixels of a text on one line (every byte pair or byte is a cell).
int widthOf(std::string_view text);

class Canvas {
 public:
  // Draws on s, never outside clip (surface coordinates).
  Canvas(Surface& s, Rect clip);
  void fill(Rect r, Color c);
  void frame(Rect r, Color c);
  void line(int x1, int y1, int x2, int y2, Color c);  // horizontal or vertical, end excluded
  void pixel(int x, int y, Color c);
  // One line of text with its top-left at (x, y); with an opaque back colour
  // each character cell is filled first.
  void text(int x, int y, std::string_view t, Color fg);
  void text(int x, int y, std::string_view t, Color fg, Color back);
  // A filled triangle pointing down (or up) inside the square of side size at (x, y).
  void arrow(int x, int y, int size, bool down, Color c);
  void arrowSide(int x, int y, int size, bool right, Color c);
  const Rect& clip() const { return clip_; }

 private:
  Surface& s_;
  Rect clip_;
};

}  // namespace kit::ui::detail
