// Painting text in a top-level window of the editor toolkit, and measuring
// it. One fixed-pitch font serves everything (the kit's default font):
// one-byte characters are 8 pixels wide, two-byte ones 16, lines 16 high.
// Fonts made by face name are recorded but draw the same glyphs, so what is
// measured is what is painted. Text is drawn black on an opaque white cell.
#pragma once

#include <string>
#include <string_view>

#include "kit/surface.h"
#include "kit/ui/ui_types.h"

namespace kit::ui {

struct Font {
  int value = 0;
  explicit operator bool() const { return value != 0; }
};

Font createFont(std::string_view face);
bool deleteFont(Font font);
std::string fontFace(Font font);

// Width and height of a text in the font (the screen's, no window needed).
Size textExtent(std::string_view text);

// Draws in a top-level window's client area, clipped to it. begin() is the
// handler of a Paint message (the client counts as painted); window() draws
// at once at any time, erasing nothing.
class PaintContext {
 public:
  static PaintContext begin(Handle window);
  static PaintContext window(Handle window);
  PaintContext(const PaintContext&) = delete;
  PaintContext& operator=(const PaintContext&) = delete;

  // Returns the font selected before.
  Font selectFont(Font font);
  void textOut(int x, int y, std::string_view text);
  Size textExtent(std::string_view text) const { return ui::textExtent(text); }
  void setTextColor(Color c) { text_ = c; }
  void setBackColor(Color c) { back_ = c; }
  bool valid() const { return valid_; }

 private:
  PaintContext(Handle window, bool painting);
  Handle window_;
  bool valid_ = false;
  Font font_;
  Color text_ = rgb(0, 0, 0);
  Color back_ = rgb(255, 255, 255);
};

}  // namespace kit::ui
