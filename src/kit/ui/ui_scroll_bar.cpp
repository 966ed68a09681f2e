// Scroll bars: those of top-level windows and those an edit control keeps
// inside its frame. Their records, their look, and which part a click hits.
// A top-level window shows a bar whenever its style has it; its record
// starts at range 0 to 100, no page, position 0, and changes only through
// setScrollInfo (the window's own handler decides what a click does). An
// edit's bars follow its text: range, page and position come from its lines
// and the part of them it shows, and a click scrolls the edit itself. An
// open combo list's bar follows its entries the same way.
#include <algorithm>

#include "kit/ui/controls.h"
#include "kit/ui/ui_draw.h"
#include "kit/ui/ui_state.h"

namespace kit::ui::detail {
namespace {

bool styleHasBar(uint32_t st, Bar b) {
  return (st & (b == Bar::Vertical ? style::VScroll : style::HScroll)) != 0;
}

// The last position the thumb can stand at; never below the minimum.
int lastPosition(const ScrollInfo& i) {
  long long last = i.page > 0 ? static_cast<long long>(i.max) - i.page + 1 : i.max;
  return static_cast<int>(std::max<long long>(i.min, last));
}

int barLength(const Window& w, Bar b) {
  Rect r = barRect(w, b);
  return b == Bar::Vertical ? r.height() : r.width();
}

ScrollInfo record(const Window& w, Bar b) {
  if (w.kind == Kind::TopLevel) return w.bars[static_cast<int>(b)];
  return w.kind == Kind::Combo ? dropScrollInfo(w) : editScrollInfo(w, b);
}

// Both bars and the square where they meet.
void paintBars(Canvas& cv, const Window& w) {
  for (Bar b : {Bar::Vertical, Bar::Horizontal}) {
    if (!hasBar(w, b)) continue;
    Rect r = barRect(w, b);
    cv.fill(r, kFace);
    bool v = b == Bar::Vertical;
    if (v) {
      cv.arrow(r.left, r.top, kBarSize, false, kBlack);
      cv.arrow(r.left, r.bottom - kBarSize, kBarSize, true, kBlack);
    } else {
      cv.arrowSide(r.left, r.top, kBarSize, false, kBlack);
      cv.arrowSide(r.right - kBarSize, r.top, kBarSize, true, kBlack);
    }
    int start = 0, length = 0;
    thumbSpan(w, b, start, length);
    if (length > 0) {
      Rect t = v ? Rect{r.left + 2, r.top + start, r.right - 2, r.top + start + length}
                 : Rect{r.left + start, r.top + 2, r.left + start + length, r.bottom - 2};
      cv.fill(t, kThumb);
    }
  }
  if (hasBar(w, Bar::Vertical) && hasBar(w, Bar::Horizontal)) {
    Rect v = barRect(w, Bar::Vertical);
    Rect h = barRect(w, Bar::Horizontal);
    cv.fill(Rect{v.left, h.top, v.right, h.bottom}, kFace);
  }
}

}  // namespace

bool hasBar(const Window& w, Bar b) {
  if (w.kind == Kind::TopLevel) return styleHasBar(w.style, b);
  // An open combo list has a bar while it holds more entries than it shows.
  if (w.kind == Kind::Combo) return b == Bar::Vertical && dropBarShown(w);
  return w.kind == Kind::Edit && styleHasBar(w.style, b);
}

Rect barRect(const Window& w, Bar b) {
  if (w.kind == Kind::TopLevel) {
    Rect c = clientArea(w);
    if (b == Bar::Vertical) return Rect{c.right, 0, c.right + kBarSize, c.bottom};
    return Rect{0, c.bottom, c.right, c.bottom + kBarSize};
  }
  if (w.kind == Kind::Combo) {
    const Rect r = dropRect(w);
    return Rect{r.right - 1 - kBarSize, r.top + 1, r.right - 1, r.bottom - 1};
  }
  int edge = (w.style & style::Border) ? 1 : 0;
  Rect in{w.rect.left + edge, w.rect.top + edge, w.rect.right - edge, w.rect.bottom - edge};
  int belowV = hasBar(w, Bar::Horizontal) ? kBarSize : 0;
  int besideH = hasBar(w, Bar::Vertical) ? kBarSize : 0;
  if (b == Bar::Vertical) return Rect{in.right - kBarSize, in.top, in.right, in.bottom - belowV};
  return Rect{in.left, in.bottom - kBarSize, in.right - besideH, in.bottom};
}

void thumbSpan(const Window& w, Bar b, int& start, int& length) {
  int track = barLength(w, b) - 2 * kBarSize;
  start = kBarSize;
  length = 0;
  if (track <= 0) return;
  const ScrollInfo i = record(w, b);
  long long range = static_cast<long long>(i.max) - i.min + 1;
  length = i.page > 0 && range > 0
               ? static_cast<int>(std::clamp<long long>(track * static_cast<long long>(i.page) / range, 8, track))
               : std::min(kBarSize, track);
  int last = lastPosition(i);
  long long span = static_cast<long long>(last) - i.min;
  if (span > 0) {
    long long at = std::clamp(i.pos, i.min, last) - i.min;
    start += static_cast<int>((track - length) * at / span);
  }
}

int thumbPosition(const Window& w, Bar b, int offset) {
  const ScrollInfo i = record(w, b);
  int start = 0, length = 0;
  thumbSpan(w, b, start, length);
  int free = barLength(w, b) - 2 * kBarSize - length;
  int last = lastPosition(i);
  if (free <= 0 || last <= i.min) return i.min;
  long long span = static_cast<long long>(last) - i.min;
  long long moved = std::clamp(offset - kBarSize, 0, free);
  return i.min + static_cast<int>((moved * span + free / 2) / free);
}

BarHit hitBars(const Window& w, int x, int y) {
  for (Bar b : {Bar::Vertical, Bar::Horizontal}) {
    if (!hasBar(w, b)) continue;
    Rect r = barRect(w, b);
    if (!r.contains(x, y)) continue;
    int along = b == Bar::Vertical ? y - r.top : x - r.left;
    int len = barLength(w, b);
    BarHit hit{b, BarPart::None};
    int start = 0, length = 0;
    thumbSpan(w, b, start, length);
    if (along < kBarSize)
      hit.part = BarPart::LineUp;
    else if (along >= len - kBarSize)
      hit.part = BarPart::LineDown;
    else if (along < start)
      hit.part = BarPart::PageUp;
    else if (along < start + length)
      hit.part = BarPart::Thumb;
    else
      hit.part = BarPart::PageDown;
    return hit;
  }
  return {};
}

void drawBars(Window& top) {
  Canvas cv(top.surface, Rect{0, 0, top.surface.w, top.surface.h});
  paintBars(cv, top);
  top.shown = true;
}

void drawControlBars(Window& top, const Window& control) {
  Canvas cv = canvasFor(top, control.kind == Kind::Combo ? dropRect(control) : control.rect);
  paintBars(cv, control);
}

}  // namespace kit::ui::detail

namespace kit::ui {

using namespace detail;

int setScrollInfo(Handle window, Bar bar, const ScrollInfo& info, bool redraw) {
  Window* w = find(window);
  if (!w || w->kind != Kind::TopLevel) return 0;
  ScrollInfo& s = w->bars[static_cast<int>(bar)];
  if (info.mask & scroll::Range) {
    s.min = info.min;
    s.max = info.max;
  }
  if (info.mask & scroll::Page) s.page = std::max(info.page, 0);
  if (info.mask & scroll::Pos) s.pos = info.pos;
  s.pos = std::clamp(s.pos, s.min, lastPosition(s));
  s.trackPos = s.pos;
  if (redraw && w->visible) drawBars(*w);
  return s.pos;
}

ScrollInfo getScrollInfo(Handle window, Bar bar) {
  Window* w = find(window);
  if (!w || (w->kind != Kind::TopLevel && !hasBar(*w, bar))) return {};
  return record(*w, bar);
}

}  // namespace kit::ui
