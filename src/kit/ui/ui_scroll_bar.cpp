// The scroll bars of top-level windows: their records, their look, and which
// part a click hits. A bar is shown whenever the window's style has it; its
// record starts at range 0 to 100, no page, position 0, and changes only
// through setScrollInfo (the window's own handler decides what a click does).
#include <algorithm>

#include "kit/ui/controls.h"
#include "kit/ui/ui_draw.h"
#include "kit/ui/ui_state.h"

namespace kit::ui::detail {
namespace {

bool hasBar(const Window& top, Bar b) {
  return (top.style & (b == Bar::Vertical ? style::VScroll : style::HScroll)) != 0;
}

// The last position the thumb can stand at; never below the minimum.
int lastPosition(const ScrollInfo& i) {
  long long last = i.page > 0 ? static_cast<long long>(i.max) - i.page + 1 : i.max;
  return static_cast<int>(std::max<long long>(i.min, last));
}

Rect barRect(const Window& top, Bar b) {
  Rect c = clientArea(top);
  if (b == Bar::Vertical) return Rect{c.right, 0, c.right + kBarSize, c.bottom};
  return Rect{0, c.bottom, c.right, c.bottom + kBarSize};
}

int barLength(const Window& top, Bar b) {
  Rect r = barRect(top, b);
  return b == Bar::Vertical ? r.height() : r.width();
}

const ScrollInfo& record(const Window& top, Bar b) { return top.bars[static_cast<int>(b)]; }

}  // namespace

void thumbSpan(const Window& top, Bar b, int& start, int& length) {
  int track = barLength(top, b) - 2 * kBarSize;
  start = kBarSize;
  length = 0;
  if (track <= 0) return;
  const ScrollInfo& i = record(top, b);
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

int thumbPosition(const Window& top, Bar b, int offset) {
  const ScrollInfo& i = record(top, b);
  int start = 0, length = 0;
  thumbSpan(top, b, start, length);
  int free = barLength(top, b) - 2 * kBarSize - length;
  int last = lastPosition(i);
  if (free <= 0 || last <= i.min) return i.min;
  long long span = static_cast<long long>(last) - i.min;
  long long moved = std::clamp(offset - kBarSize, 0, free);
  return i.min + static_cast<int>((moved * span + free / 2) / free);
}

BarHit hitBars(const Window& top, int x, int y) {
  for (Bar b : {Bar::Vertical, Bar::Horizontal}) {
    if (!hasBar(top, b)) continue;
    Rect r = barRect(top, b);
    if (!r.contains(x, y)) continue;
    int along = b == Bar::Vertical ? y - r.top : x - r.left;
    int len = barLength(top, b);
    BarHit hit{b, BarPart::None};
    int start = 0, length = 0;
    thumbSpan(top, b, start, length);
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
  for (Bar b : {Bar::Vertical, Bar::Horizontal}) {
    if (!hasBar(top, b)) continue;
    Rect r = barRect(top, b);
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
    thumbSpan(top, b, start, length);
    if (length > 0) {
      Rect t = v ? Rect{r.left + 2, r.top + start, r.right - 2, r.top + start + length}
                 : Rect{r.left + start, r.top + 2, r.left + start + length, r.bottom - 2};
      cv.fill(t, kThumb);
    }
  }
  if (hasBar(top, Bar::Vertical) && hasBar(top, Bar::Horizontal)) {
    Rect c = clientArea(top);
    cv.fill(Rect{c.right, c.bottom, top.surface.w, top.surface.h}, kFace);
  }
  top.shown = true;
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
  if (!w || w->kind != Kind::TopLevel) return {};
  return w->bars[static_cast<int>(bar)];
}

}  // namespace kit::ui
