/*
 * Records font face names in the toolkit state, measures text with the fixed-pitch metrics, and
 * draws text into a top-level window's surface. A PaintContext from begin() clears the window's
 * pending repaint, erasing first when asked; one from window() only draws. Each textOut marks the
 * window shown, so the message loop presents its pixels.
 */
#include "kit/ui/paint.h"

#include "kit/ui/ui_draw.h"
#include "kit/ui/ui_state.h"

namespace kit::ui {

using namespace detail;

Font createFont(std::string_view face) {
  State* s = state();
  if (!s) return {};
  int id = s->nextFont++;
  s->fonts[id] = std::string(face);
  return Font{id};
}

bool deleteFont(Font font) {
  State* s = state();
  return s && s->fonts.erase(font.value) > 0;
}

std::string fontFace(Font font) {
  State* s = state();
  if (!s) return {};
  auto it = s->fonts.find(font.value);
  return it == s->fonts.end() ? std::string() : it->second;
}

Size textExtent(std::string_view text) { return Size{widthOf(text), kLineHeight}; }

PaintContext::PaintContext(Handle window, bool painting) : window_(window) {
  Window* w = find(window);
  valid_ = w && w->kind == Kind::TopLevel;
  if (!valid_ || !painting) return;
  // Beginning to paint validates the client, erasing it first when asked.
  if (w->erase) Canvas(w->surface, clientArea(*w)).fill(clientArea(*w), w->background);
  w->invalid = false;
  w->erase = false;
}

PaintContext PaintContext::begin(Handle window) { return PaintContext(window, true); }

PaintContext PaintContext::window(Handle window) { return PaintContext(window, false); }

Font PaintContext::selectFont(Font font) {
  Font old = font_;
  font_ = font;
  return old;
}

void PaintContext::textOut(int x, int y, std::string_view text) {
  // The window is looked up again on each call, so one destroyed since the context was made is
  // skipped.
  Window* w = find(window_);
  if (!w || w->kind != Kind::TopLevel) return;
  Canvas(w->surface, clientArea(*w)).text(x, y, text, text_, back_);
  w->shown = true;
}

}  // namespace kit::ui
