// Drop-down list combo boxes and list boxes. Entries are inserted at the
// given index in the given order (never sorted); setting the selection from
// the program notifies nobody, while a person choosing a different entry
// (from the open list, with the arrow keys, or a script's Choose step) tells
// the parent notify::SelChange. A combo box's height at creation includes its
// list: the closed field is 20 pixels high and the list opens below it.
#include <algorithm>

#include "kit/ui/controls.h"
#include "kit/ui/messages.h"
#include "kit/ui/ui_draw.h"
#include "kit/ui/ui_state.h"

namespace kit::ui::detail {
namespace {

constexpr int kArrowWidth = 17;

int count(const Window& c) { return static_cast<int>(c.items.size()); }

int shownRows(const Window& combo) {
  Rect r = dropRect(combo);
  return std::max((r.height() - 2) / kLineHeight, 1);
}

void keepSelectionShown(Window& c, int rows) {
  if (c.selection < 0) return;
  if (c.selection < c.topItem) c.topItem = c.selection;
  if (c.selection >= c.topItem + rows) c.topItem = c.selection - rows + 1;
  c.topItem = std::clamp(c.topItem, 0, std::max(count(c) - rows, 0));
}

void setDropped(Window& c, bool open) {
  if (c.dropped == open) return;
  c.dropped = open;
  if (open) keepSelectionShown(c, shownRows(c));
  markDirty(c);
  invalidate(c.parent, true);  // the list covers, or uncovers, other controls
}

int insertItem(Window& c, WParam w, LParam l) {
  auto index = static_cast<int>(static_cast<intptr_t>(w));
  const char* text = reinterpret_cast<const char*>(l);
  if (index == -1) index = count(c);
  if (index < 0 || index > count(c)) return -1;
  c.items.insert(c.items.begin() + index, text ? std::string(text) : std::string());
  if (c.selection >= index) ++c.selection;
  markDirty(c);
  return index;
}

void step(Window& c, int delta) {
  if (c.items.empty()) return;
  int next = std::clamp(c.selection < 0 ? 0 : c.selection + delta, 0, count(c) - 1);
  if (next != c.selection) chooseEntry(c, next);
  if (Window* again = find(c.handle); again && again->dropped)
    keepSelectionShown(*again, shownRows(*again));
}

void drawEntries(Canvas& cv, const Window& c, Rect area, int top) {
  int y = area.top;
  for (int i = std::max(top, 0); i < count(c) && y < area.bottom; ++i, y += kLineHeight) {
    bool chosen = i == c.selection;
    if (chosen) cv.fill(Rect{area.left, y, area.right, y + kLineHeight}, kSelection);
    cv.text(area.left + 2, y, c.items[static_cast<size_t>(i)], chosen ? kWhite : kBlack);
  }
}

}  // namespace

Rect dropRect(const Window& combo) {
  Rect r = combo.rect;
  int rows = std::max((r.height() - kComboField - 2) / kLineHeight, 1);
  rows = std::min(rows, std::max(count(combo), 1));
  int h = rows * kLineHeight + 2;
  Rect below{r.left, r.top + kComboField, r.right, r.top + kComboField + h};
  Window* top = find(combo.parent);
  if (top && below.bottom > clientArea(*top).bottom && r.top - h >= 0)
    return Rect{r.left, r.top - h, r.right, r.top};
  return below;
}

Window* droppedCombo(Window& top) {
  for (Handle k : top.children)
    if (Window* c = find(k); c && c->kind == Kind::Combo && c->dropped && c->visible) return c;
  return nullptr;
}

void chooseEntry(Window& c, int index) {
  setDropped(c, false);
  if (index == c.selection) return;
  c.selection = index;
  markDirty(c);
  notifyParent(c, notify::SelChange);
}

void drawCombo(Window& top, Window& c) {
  Rect f{c.rect.left, c.rect.top, c.rect.right, c.rect.top + kComboField};
  Canvas cv = canvasFor(top, f);
  bool focused = state()->focus == c.handle;
  cv.fill(f, kWhite);
  cv.frame(f, focused ? kFocusEdge : kEdge);
  Rect arrow{f.right - kArrowWidth, f.top + 1, f.right - 1, f.bottom - 1};
  cv.fill(arrow, kFace);
  cv.line(arrow.left, arrow.top, arrow.left, arrow.bottom, kEdge);
  cv.arrow(arrow.left, arrow.top + (arrow.height() - kArrowWidth) / 2, kArrowWidth, true, kBlack);
  if (c.selection >= 0) {
    Canvas textArea = canvasFor(top, Rect{f.left + 1, f.top + 1, arrow.left, f.bottom - 1});
    textArea.text(f.left + 3, f.top + 2, c.items[static_cast<size_t>(c.selection)], kBlack);
  }
}

void drawDropList(Window& top, Window& c) {
  Rect r = dropRect(c);
  Canvas cv = canvasFor(top, r);
  cv.fill(r, kWhite);
  cv.frame(r, kEdge);
  Rect area{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  Canvas entries = canvasFor(top, area);
  drawEntries(entries, c, area, c.topItem);
  top.shown = true;
}

void drawList(Window& top, Window& l) {
  Canvas cv = canvasFor(top, l.rect);
  bool focused = state()->focus == l.handle;
  cv.fill(l.rect, kWhite);
  cv.frame(l.rect, focused ? kFocusEdge : kEdge);
  Rect area{l.rect.left + 1, l.rect.top + 1, l.rect.right - 1, l.rect.bottom - 1};
  Canvas entries = canvasFor(top, area);
  drawEntries(entries, l, area, l.topItem);
}

// Clicks on an open list, in the list's client coordinates of the top level.
// Returns true when the click was the list's (chosen, scrolled or closing).
bool dropListMouse(Window& c, unsigned message, int x, int y, int wheel) {
  Rect r = dropRect(c);
  if (message == msg::MouseWheel) {
    if (!r.contains(x, y)) return false;
    c.topItem = std::clamp(c.topItem - wheel * 3, 0, std::max(count(c) - shownRows(c), 0));
    markDirty(c);
    return true;
  }
  if (message != msg::LButtonDown) return message == msg::LButtonUp;
  if (r.contains(x, y) && y >= r.top + 1 && y < r.bottom - 1) {
    int index = c.topItem + (y - r.top - 1) / kLineHeight;
    if (index < count(c)) chooseEntry(c, index);
    return true;
  }
  setDropped(c, false);
  return true;
}

Result comboProc(Handle h, unsigned message, WParam w, LParam l) {
  Window* c = find(h);
  if (!c) return 0;
  switch (message) {
    case msg::LButtonDown:
      setFocus(h);
      if ((c = find(h))) setDropped(*c, !c->dropped);
      return 0;
    case msg::KeyDown:
      switch (static_cast<int>(w)) {
        case key::Up:
          step(*c, -1);
          break;
        case key::Down:
          step(*c, 1);
          break;
        case key::Return:
        case key::Escape:
          setDropped(*c, false);
          break;
        case key::Tab:
          sendMessage(c->parent, msg::KeyDown, w, l);
          break;
        default:
          break;
      }
      return 0;
    case msg::ComboInsert:
      return insertItem(*c, w, l);
    case msg::ComboSetSel: {
      auto index = static_cast<int>(static_cast<intptr_t>(w));
      c->selection = index >= 0 && index < count(*c) ? index : -1;
      markDirty(*c);
      return c->selection;
    }
    case msg::ComboGetSel:
      return c->selection;
    case msg::ComboGetCount:
      return count(*c);
    case msg::SetFocus:
      markDirty(*c);
      return 0;
    case msg::KillFocus:
      setDropped(*c, false);
      markDirty(*c);
      return 0;
    default:
      return defaultWindowProc(h, message, w, l);
  }
}

Result listProc(Handle h, unsigned message, WParam w, LParam l) {
  Window* b = find(h);
  if (!b) return 0;
  switch (message) {
    case msg::LButtonDown: {
      setFocus(h);
      if (!(b = find(h))) return 0;
      int index = b->topItem + (pointY(l) - 1) / kLineHeight;
      if (pointY(l) >= 1 && index < count(*b)) chooseEntry(*b, index);
      return 0;
    }
    case msg::MouseWheel: {
      int rows = std::max((b->rect.height() - 2) / kLineHeight, 1);
      b->topItem = std::clamp(b->topItem - static_cast<int>(static_cast<intptr_t>(w)) * 3, 0,
                              std::max(count(*b) - rows, 0));
      markDirty(*b);
      return 0;
    }
    case msg::KeyDown:
      if (static_cast<int>(w) == key::Up || static_cast<int>(w) == key::Down)
        step(*b, static_cast<int>(w) == key::Up ? -1 : 1);
      if (static_cast<int>(w) == key::Tab) sendMessage(b->parent, msg::KeyDown, w, l);
      return 0;
    case msg::ListInsert:
      return insertItem(*b, w, l);
    case msg::ListGetSel:
      return b->selection;
    case msg::ListGetCount:
      return count(*b);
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

int comboInsert(Handle combo, int index, std::string_view text) {
  std::string copy(text);
  return static_cast<int>(sendMessage(combo, msg::ComboInsert, static_cast<WParam>(index),
                                      reinterpret_cast<LParam>(copy.c_str())));
}

void comboSelect(Handle combo, int index) {
  sendMessage(combo, msg::ComboSetSel, static_cast<WParam>(index));
}

int comboSelection(Handle combo) {
  detail::Window* c = detail::find(combo);
  return c ? static_cast<int>(sendMessage(combo, msg::ComboGetSel)) : -1;
}

int comboCount(Handle combo) { return static_cast<int>(sendMessage(combo, msg::ComboGetCount)); }

std::string comboText(Handle combo, int index) {
  detail::Window* c = detail::find(combo);
  if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return {};
  return c->items[static_cast<size_t>(index)];
}

int listInsert(Handle list, int index, std::string_view text) {
  std::string copy(text);
  return static_cast<int>(sendMessage(list, msg::ListInsert, static_cast<WParam>(index),
                                      reinterpret_cast<LParam>(copy.c_str())));
}

int listSelection(Handle list) {
  detail::Window* l = detail::find(list);
  return l ? static_cast<int>(sendMessage(list, msg::ListGetSel)) : -1;
}

}  // namespace kit::ui
