/*
 * Walks CP932 text one character at a time with its pixel width, and draws onto a window surface
 * through a Canvas whose clip is narrowed to the surface at construction. Every drawing call ends
 * in fill or pixel, and both write only inside that clip. Text is drawn by plotting glyph bitmaps
 * pixel by pixel. Each glyph is rendered once through the kit's font into a scratch graph and then
 * kept in a static cache. drawControl picks the drawing routine for a control by its kind.
 */
#include "kit/ui/ui_draw.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "kit/encoding.h"
#include "kit/font.h"
#include "kit/graphics.h"
#include "kit/ui/ui_state.h"

namespace kit::ui::detail {
namespace {

// A trail byte is 0x40..0xFC except 0x7F, so CR, LF and other control bytes never pair with a lead
// byte.
bool isTrail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// The strokes of one glyph: 16 rows, bit 15 - column set for a stroke pixel.
using GlyphRows = std::array<uint16_t, 16>;

// The kit's font draws onto its current target only, so each glyph is drawn
// once into a scratch graphic (white strokes, black edge on black) and its
// stroke pixels kept.
const GlyphRows& glyph(int code) {
  // Entries are kept for good, including the empty rows of codes the font lacks, so each code is
  // rendered at most once.
  static std::unordered_map<int, GlyphRows> cache;
  auto it = cache.find(code);
  if (it != cache.end()) return it->second;
  GlyphRows rows{};
  if (code >= 0x20 && kit::fontHasGlyph(code)) {
    std::string text;
    // A two-byte code is split back into lead then trail: 0x82A0 gives bytes 0x82, 0xA0.
    if (code > 0xFF) text += static_cast<char>(code >> 8);
    text += static_cast<char>(code & 0xFF);
    int scratch = kit::makeGraph(18, 18);
    int previous = kit::drawTarget();
    // If the scratch graph or target switch fails, rows stay empty and that empty glyph is cached.
    if (scratch != -1 && kit::setDrawTarget(scratch)) {
      // Drawn at (1, 1) so the black edge fits in the 18x18 graph; the read below adds 1 back.
      kit::drawText(1, 1, text, kWhite, kBlack);
      const Surface* px = kit::graphSurface(scratch);
      for (int y = 0; px && y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          if (px->at(x + 1, y + 1) & 0xFFFFFF) rows[y] |= static_cast<uint16_t>(0x8000 >> x);
      // The previous target is restored before the scratch graph is deleted.
      kit::setDrawTarget(previous);
    }
    kit::deleteGraph(scratch);
  }
  return cache.emplace(code, rows).first->second;
}

// The result may be empty or inverted, so callers test left < right and top < bottom before
// drawing.
Rect intersect(Rect a, const Rect& b) {
  a.left = std::max(a.left, b.left);
  a.top = std::max(a.top, b.top);
  a.right = std::min(a.right, b.right);
  a.bottom = std::min(a.bottom, b.bottom);
  return a;
}

}  // namespace

Char charAt(std::string_view text, size_t i) {
  auto b = static_cast<unsigned char>(text[i]);
  // A lead byte at the end of the text or before a non-trail byte falls through as a one-byte,
  // 8-pixel character.
  if (kit::isLeadByte(b) && i + 1 < text.size() && isTrail(static_cast<unsigned char>(text[i + 1])))
    return {b << 8 | static_cast<unsigned char>(text[i + 1]), 2, 16};
  return {b, 1, 8};
}

int widthOf(std::string_view text) {
  int w = 0;
  for (size_t i = 0; i < text.size();) {
    Char c = charAt(text, i);
    w += c.width;
    i += static_cast<size_t>(c.bytes);
  }
  return w;
}

Canvas::Canvas(Surface& s, Rect clip) : s_(s), clip_(intersect(clip, Rect{0, 0, s.w, s.h})) {}

void Canvas::fill(Rect r, Color c) {
  r = intersect(r, clip_);
  if (r.left < r.right && r.top < r.bottom) fillRect(s_, r.left, r.top, r.right, r.bottom, c);
}

void Canvas::frame(Rect r, Color c) {
  // Right and bottom are exclusive, so the right and bottom strips sit at right - 1 and bottom -
  // 1.
  if (r.width() <= 0 || r.height() <= 0) return;
  line(r.left, r.top, r.right, r.top, c);
  line(r.left, r.bottom - 1, r.right, r.bottom - 1, c);
  line(r.left, r.top, r.left, r.bottom, c);
  line(r.right - 1, r.top, r.right - 1, r.bottom, c);
}

void Canvas::line(int x1, int y1, int x2, int y2, Color c) {
  // Only horizontal or vertical lines are drawn; a diagonal draws nothing.
  if (y1 == y2)
    fill(Rect{std::min(x1, x2), y1, std::max(x1, x2), y1 + 1}, c);
  else if (x1 == x2)
    fill(Rect{x1, std::min(y1, y2), x1 + 1, std::max(y1, y2)}, c);
}

void Canvas::pixel(int x, int y, Color c) {
  if (clip_.contains(x, y)) s_.at(x, y) = c;
}

void Canvas::text(int x, int y, std::string_view t, Color fg) {
  int cx = x;
  for (size_t i = 0; i < t.size();) {
    Char ch = charAt(t, i);
    i += static_cast<size_t>(ch.bytes);
    // A character wholly outside the clip skips the glyph lookup but still advances cx.
    if (cx + ch.width > clip_.left && cx < clip_.right && y + 16 > clip_.top && y < clip_.bottom) {
      const GlyphRows& g = glyph(ch.code);
      for (int row = 0; row < 16; ++row) {
        if (!g[static_cast<size_t>(row)]) continue;
        for (int col = 0; col < ch.width; ++col)
          if (g[static_cast<size_t>(row)] & (0x8000 >> col)) pixel(cx + col, y + row, fg);
      }
    }
    cx += ch.width;
  }
}

void Canvas::text(int x, int y, std::string_view t, Color fg, Color back) {
  // The back colour covers the whole text width and 16 rows, cut to the clip by fill.
  fill(Rect{x, y, x + widthOf(t), y + 16}, back);
  text(x, y, t, fg);
}

void Canvas::arrow(int x, int y, int size, bool down, Color c) {
  // A triangle 7 wide and 4 high, centred.
  int cx = x + size / 2;
  // With size 12, top is y + 4. Each row spans 2 * half + 1 pixels, so pointing down the rows are
  // 7, 5, 3 and 1 wide.
  int top = y + (size - 4) / 2;
  for (int i = 0; i < 4; ++i) {
    int half = down ? 3 - i : i;
    line(cx - half, top + i, cx + half + 1, top + i, c);
  }
}

void Canvas::arrowSide(int x, int y, int size, bool right, Color c) {
  // With right set, column 0 is 7 pixels tall and column 3 is 1, so the tip points right.
  int cy = y + size / 2;
  int left = x + (size - 4) / 2;
  for (int i = 0; i < 4; ++i) {
    int half = right ? 3 - i : i;
    line(left + i, cy - half, left + i, cy + half + 1, c);
  }
}

Canvas canvasFor(Window& top, const Rect& r) {
  // The clip is the control's rect cut to the top window's client area.
  return Canvas(top.surface, intersect(r, clientArea(top)));
}

void drawControl(Window& top, Window& control) {
  switch (control.kind) {
    case Kind::Button:
      drawButton(top, control);
      break;
    case Kind::Edit:
      drawEdit(top, control);
      break;
    case Kind::Combo:
      drawCombo(top, control);
      break;
    case Kind::List:
      drawList(top, control);
      break;
    case Kind::TopLevel:
      break;
  }
}

}  // namespace kit::ui::detail
