// Drop-down list combo boxes and list boxes. Entries are inserted at the
// given index in the given order (never sorted); setting the selection from
// the program notifies nobody, while a person choosing a different entry
// (from the open list, with the keyboard, or a script's Choose step) tells
// the parent notify::SelChange. A combo box's height at creation includes its
// list: the closed field is 20 pixels high and the list opens below it (or
// above, where it would leave the window), as wide as the box or as its longest
// entry needs (moved left where it would leave the window), with a scroll bar
// only when it holds more entries than it shows. The keyboard works open or
// closed: the arrow keys, Page Up and Page Down, Home and End move the choice,
// a typed character chooses the next entry starting with it, F4 or Alt with an
// arrow opens and closes the list, Return closes it, Escape closes it (or,
// closed, goes to the window, as Tab does).
#include <algorithm>

#include "kit/ui/controls.h"
#include "kit/ui/messages.h"
#include "kit/ui/ui_draw.h"
#include "kit/ui/ui_state.h"

namespace kit::ui::detail {
namespace {

constexpr int kArrowWidth = 17;

int count(const Window& c) { return static_cast<int>(c.items.size()); }

// The rows an open list shows: as many as its height at creation holds, no
// more than it has entries, and at least one.
int shownRows(const Window& combo) {
  const int rows = std::max((combo.rect.height() - kComboField - 2) / kLineHeight, 1);
  return std::min(rows, std::max(count(combo), 1));
}

// Whether the open list needs a scroll bar: it holds more entries than it shows.
bool listOverflows(const Window& combo) { return count(combo) > shownRows(combo); }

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

// The person moved the choice to an entry with the keyboard; an open list stays open.
void moveTo(Window& c, int index) {
  if (c.items.empty()) return;
  const int next = std::clamp(index, 0, count(c) - 1);
  const Handle h = c.handle;
  if (next != c.selection) {
    c.selection = next;
    markDirty(c);
    notifyParent(c, notify::SelChange);
  }
  if (Window* again = find(h); again && again->dropped) {
    keepSelectionShown(*again, shownRows(*again));
    markDirty(*again);
  }
}

void step(Window& c, int delta) { moveTo(c, c.selection < 0 ? 0 : c.selection + delta); }

// The next entry after the chosen one whose first character is the typed one
// (letters in either case), wrapping; -1 for none.
int entryStartingWith(const Window& c, int code) {
  auto fold = [](int ch) { return ch >= 'a' && ch <= 'z' ? ch - 32 : ch; };
  const int n = count(c);
  for (int k = 1; k <= n; ++k) {
    const int i = ((c.selection < 0 ? -1 : c.selection) + k) % n;
    const std::string& item = c.items[static_cast<size_t>(i)];
    if (!item.empty() && fold(charAt(item, 0).code) == fold(code)) return i;
  }
  return -1;
}

// Keys of a combo box, open or closed.
void comboKey(Window& c, int k, int mods) {
  const int rows = shownRows(c);
  const bool alt = (mods & keymod::Alt) != 0;
  switch (k) {
    case key::Up:
    case key::Down:
      if (alt)
        setDropped(c, !c.dropped);
      else
        step(c, k == key::Up ? -1 : 1);
      break;
    case key::PageUp:
      step(c, -rows);
      break;
    case key::PageDown:
      step(c, rows);
      break;
    case key::Home:
      moveTo(c, 0);
      break;
    case key::End:
      moveTo(c, count(c) - 1);
      break;
    case key::F4:
      setDropped(c, !c.dropped);
      break;
    case key::Return:
      setDropped(c, false);
      break;
    case key::Escape:
      if (c.dropped)
        setDropped(c, false);
      else
        sendMessage(c.parent, msg::KeyDown, static_cast<WParam>(k), static_cast<LParam>(mods));
      break;
    case key::Tab:
      sendMessage(c.parent, msg::KeyDown, static_cast<WParam>(k), static_cast<LParam>(mods));
      break;
    default:
      break;
  }
}

// A scroll-bar action on an open list: rows, pages, the thumb, the ends.
void scrollList(Window& c, int code, int thumb) {
  const int rows = shownRows(c);
  const int last = std::max(count(c) - rows, 0);
  int top = c.topItem;
  switch (code) {
    case scroll::LineUp: --top; break;
    case scroll::LineDown: ++top; break;
    case scroll::PageUp: top -= rows; break;
    case scroll::PageDown: top += rows; break;
    case scroll::ThumbPosition:
    case scroll::ThumbTrack: top = thumb; break;
    case scroll::Top: top = 0; break;
    case scroll::Bottom: top = last; break;
    default: return;
  }
  c.topItem = std::clamp(top, 0, last);
  markDirty(c);
}

}  // namespace

bool dropBarShown(const Window& c) {
  return c.kind == Kind::Combo && c.dropped && listOverflows(c);
}

ScrollInfo dropScrollInfo(const Window& c) {
  ScrollInfo i;
  i.min = 0;
  i.max = std::max(count(c) - 1, 0);
  i.page = shownRows(c);
  i.pos = c.topItem;
  i.trackPos = c.topItem;
  return i;
}

namespace {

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
  const Rect r = combo.rect;
  const int h = shownRows(combo) * kLineHeight + 2;
  // As wide as the box, or wider where an entry needs it: the frame, the
  // text's margins and the scroll bar beside the widest entry.
  int widest = 0;
  for (const std::string& item : combo.items) widest = std::max(widest, widthOf(item));
  const int w = std::max(r.width(), widest + 6 + (listOverflows(combo) ? kBarSize : 0));
  int left = r.left;
  const Window* top = find(combo.parent);
  const Rect client = top ? clientArea(*top) : Rect{};
  // A list wider than the room right of the box moves left, as far as the window's edge.
  if (top && left + w > client.right) left = std::max(client.right - w, 0);
  Rect below{left, r.top + kComboField, left + w, r.top + kComboField + h};
  if (top && below.bottom > client.bottom && r.top - h >= 0)
    return Rect{left, r.top - h, left + w, r.top};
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
  if (dropBarShown(c)) area.right = barRect(c, Bar::Vertical).left;
  Canvas entries = canvasFor(top, area);
  drawEntries(entries, c, area, c.topItem);
  drawControlBars(top, c);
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
  // The list's scroll bar: arrows and the track scroll, the thumb is dragged.
  BarHit hit = hitBars(c, x, y);
  if (hit.part != BarPart::None) {
    const int codes[] = {0, scroll::LineUp, scroll::LineDown, scroll::PageUp, scroll::PageDown};
    if (hit.part == BarPart::Thumb) {
      int start = 0, length = 0;
      thumbSpan(c, Bar::Vertical, start, length);
      state()->capture =
          Capture{c.handle, true, Bar::Vertical, y - barRect(c, Bar::Vertical).top - start};
    } else {
      scrollList(c, codes[static_cast<int>(hit.part)], 0);
    }
    return true;
  }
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
      // A box that keeps the focus (it refused what it holds) stops the press.
      setFocus(h);
      if ((c = find(h)) && getFocus() == h) setDropped(*c, !c->dropped);
      return 0;
    case msg::KeyDown:
      comboKey(*c, static_cast<int>(w), static_cast<int>(l));
      return 0;
    case msg::Char: {
      const int found = entryStartingWith(*c, static_cast<int>(w));
      if (found >= 0) moveTo(*c, found);
      return 0;
    }
    case msg::VScroll:
      if (c->dropped) scrollList(*c, static_cast<int>(loWord(w)), static_cast<int>(hiWord(w)));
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
      if (static_cast<int>(w) == key::Tab || static_cast<int>(w) == key::Escape)
        sendMessage(b->parent, msg::KeyDown, w, l);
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
