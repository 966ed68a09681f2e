// Push buttons, check boxes and radio buttons: a click (mouse, the space key
// or a Click message) toggles an automatic check box, marks an automatic
// radio button and clears the others of its group (the run of controls from
// the last one with style::Group up to the next), then tells the parent
// notify::Clicked. A plain check box leaves its mark to the parent.
#include <algorithm>
#include <cmath>

#include "kit/ui/controls.h"
#include "kit/ui/messages.h"
#include "kit/ui/ui_draw.h"
#include "kit/ui/ui_state.h"

namespace kit::ui::detail {
namespace {

uint32_t buttonKind(const Window& b) { return b.style & style::ButtonKindMask; }

bool isAutoRadio(const Window& w) {
  return w.kind == Kind::Button && buttonKind(w) == style::AutoRadioButton;
}

void markGroup(Window& chosen) {
  Window* parent = find(chosen.parent);
  if (!parent) return;
  const auto& sib = parent->children;
  auto at = std::find(sib.begin(), sib.end(), chosen.handle);
  if (at == sib.end()) return;
  size_t idx = static_cast<size_t>(at - sib.begin());
  auto hasGroup = [&](size_t i) {
    Window* w = find(sib[i]);
    return w && (w->style & style::Group);
  };
  size_t start = idx;
  while (start > 0 && !hasGroup(start)) --start;
  size_t end = idx + 1;
  while (end < sib.size() && !hasGroup(end)) ++end;
  for (size_t i = start; i < end; ++i) {
    Window* w = find(sib[i]);
    if (!w || !isAutoRadio(*w)) continue;
    w->checked = i == idx;
    markDirty(*w);
  }
}

void click(Window& b) {
  uint32_t kind = buttonKind(b);
  if (kind == style::AutoCheckBox) {
    b.checked = !b.checked;
    markDirty(b);
  } else if (kind == style::AutoRadioButton) {
    markGroup(b);
  }
  notifyParent(b, notify::Clicked);
}

bool isMarkKind(uint32_t kind) {
  return kind == style::CheckBox || kind == style::AutoCheckBox || kind == style::AutoRadioButton ||
         kind == 4 /* plain radio button */;
}

// The mark is 12 pixels square; the text starts 14 pixels right of it, so a
// check box as wide as its text plus 14 shows all of it.
constexpr int kMark = 12;
constexpr int kTextOffset = 14;

void drawMark(Canvas& cv, const Window& b, int x, int y, bool focused) {
  Color edge = focused ? kFocusEdge : kEdge;
  uint32_t kind = buttonKind(b);
  if (kind == style::AutoRadioButton || kind == 4) {
    for (int dy = 0; dy < kMark; ++dy)
      for (int dx = 0; dx < kMark; ++dx) {
        double d = std::hypot(dx - 5.5, dy - 5.5);
        if (d <= 5.9) cv.pixel(x + dx, y + dy, d >= 4.9 ? edge : kWhite);
        if (b.checked && d <= 2.6) cv.pixel(x + dx, y + dy, kBlack);
      }
    return;
  }
  cv.fill(Rect{x, y, x + kMark, y + kMark}, kWhite);
  cv.frame(Rect{x, y, x + kMark, y + kMark}, edge);
  if (!b.checked) return;
  // A tick: down from (2, 5) to (4, 7), then up to (8, 3), two pixels thick.
  for (int t = 0; t < 2; ++t) {
    for (int i = 0; i <= 2; ++i) cv.pixel(x + 2 + i, y + 5 + i + t, kBlack);
    for (int i = 0; i <= 4; ++i) cv.pixel(x + 4 + i, y + 7 - i + t, kBlack);
  }
}

}  // namespace

void drawButton(Window& top, Window& b) {
  Rect r = b.rect;
  Canvas clipped = canvasFor(top, r);
  bool focused = state()->focus == b.handle;
  int textW = widthOf(b.text);
  int ty = r.top + (r.height() - kLineHeight) / 2;
  uint32_t kind = buttonKind(b);
  if (isMarkKind(kind)) {
    clipped.fill(r, top.background);
    int my = r.top + (r.height() - kMark) / 2;
    bool leftText = (b.style & style::LeftText) != 0;
    int mx = leftText ? r.right - kMark : r.left;
    drawMark(clipped, b, mx, my, focused);
    clipped.text(leftText ? r.left : r.left + kTextOffset, ty, b.text, kBlack);
    return;
  }
  if (kind == style::GroupBox) {
    clipped.frame(Rect{r.left, r.top + 8, r.right, r.bottom}, kEdge);
    clipped.text(r.left + 8, r.top, b.text, kBlack, top.background);
    return;
  }
  clipped.fill(r, b.pressed ? kFacePressed : kFace);
  clipped.frame(r, focused ? kFocusEdge : kEdge);
  clipped.text(r.left + (r.width() - textW) / 2, ty, b.text, kBlack);
}

Result buttonProc(Handle h, unsigned message, WParam w, LParam l) {
  Window* b = find(h);
  if (!b) return 0;
  switch (message) {
    case msg::LButtonDown:
      // A box that keeps the focus (it refused what it holds) stops the press.
      setFocus(h);
      if ((b = find(h)) && getFocus() == h) {
        b->pressed = true;
        state()->capture = Capture{h};
        markDirty(*b);
      }
      return 0;
    case msg::LButtonUp: {
      bool was = b->pressed;
      b->pressed = false;
      if (state()->capture.window == h) state()->capture = Capture{};
      markDirty(*b);
      int x = pointX(l), y = pointY(l);
      if (was && x >= 0 && y >= 0 && x < b->rect.width() && y < b->rect.height()) click(*b);
      return 0;
    }
    case msg::KeyDown:
      if (static_cast<int>(w) == key::Space) click(*b);
      if (static_cast<int>(w) == key::Tab || static_cast<int>(w) == key::Escape)
        sendMessage(b->parent, msg::KeyDown, w, l);
      return 0;
    case msg::GetCheck:
      return b->checked ? 1 : 0;
    case msg::SetCheck:
      if (isMarkKind(buttonKind(*b))) {
        b->checked = w != 0;
        markDirty(*b);
      }
      return 0;
    case msg::Click:
      click(*b);
      return 0;
    case msg::SetFocus:
    case msg::KillFocus:
      markDirty(*b);
      return 0;
    default:
      return defaultWindowProc(h, message, w, l);
  }
}

}  // namespace kit::ui::detail

namespace kit::ui {

bool isChecked(Handle button) { return sendMessage(button, msg::GetCheck) == 1; }
void setChecked(Handle button, bool checked) { sendMessage(button, msg::SetCheck, checked ? 1 : 0); }
void clickButton(Handle button) { sendMessage(button, msg::Click); }

}  // namespace kit::ui
