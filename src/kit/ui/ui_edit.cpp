// Edit controls, single- and multi-line. Typing inserts at the caret (or
// replaces the selection) and tells the parent notify::Update (setting the
// text from the program does not); gaining and losing the focus tell
// notify::SetFocus and KillFocus. Text is selected as on every desktop: Shift
// with the arrow, Home and End keys, a drag of the mouse, Ctrl+A for all;
// Ctrl+C, Ctrl+X and Ctrl+V (and Ctrl+Insert, Shift+Delete, Shift+Insert)
// copy, cut and paste through the backend's clipboard (copied line breaks
// are "\n" there; a paste takes "\r\n", "\n" and "\r"). A pasted text whose
// characters have no CP932 form is refused with a box naming the first;
// a single-line edit takes the first line of a pasted text.
// Multi-line edits hold "\r\n" line breaks and wrap long lines unless they
// scroll sideways (style::AutoHScroll or a horizontal bar). An edit with
// style::VScroll or HScroll keeps scroll bars inside its frame and scrolls
// itself on their clicks, on scroll messages and on the mouse wheel; the
// caret stays where it is. Tab and Escape are passed to the parent window
// as a KeyDown, so a window can walk its boxes and be left from the keyboard.
// Gaining the focus selects nothing: a box entered by Tab is told to select
// its whole text (msg::EditSelectAll, see focusByTab), one clicked is not.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "kit/encoding.h"
#include "kit/ui/messages.h"
#include "kit/ui/ui_draw.h"
#include "kit/ui/ui_state.h"

namespace kit::ui::detail {
namespace {

constexpr int kPadX = 2;  // text inset from the inner left edge

bool isMultiline(const Window& e) { return (e.style & style::Multiline) != 0; }

Rect inner(const Window& e) {
  int b = (e.style & style::Border) ? 1 : 0;
  Rect r = e.rect;
  return Rect{r.left + b, r.top + b, r.right - b, r.bottom - b};
}

// Where the text is shown: inside the border, beside the bars.
Rect textArea(const Window& e) {
  Rect r = inner(e);
  if (hasBar(e, Bar::Vertical)) r.right = std::max(r.left, r.right - kBarSize);
  if (hasBar(e, Bar::Horizontal)) r.bottom = std::max(r.top, r.bottom - kBarSize);
  return r;
}

int visibleLines(const Window& e) {
  return std::max(isMultiline(e) ? textArea(e).height() / kLineHeight : 1, 1);
}

// A line as shown: bytes [begin, end) of the text, the break not included.
struct VisualLine {
  size_t begin;
  size_t end;
};

bool breakAt(const std::string& t, size_t i, size_t& length) {
  if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') {
    length = 2;
    return true;
  }
  if (t[i] == '\n') {
    length = 1;
    return true;
  }
  return false;
}

std::vector<VisualLine> layout(const Window& e) {
  std::vector<VisualLine> lines;
  const std::string& t = e.text;
  if (!isMultiline(e)) {
    lines.push_back({0, t.size()});
    return lines;
  }
  bool wrap = !(e.style & (style::AutoHScroll | style::HScroll));
  int limit = std::max(textArea(e).width() - 2 * kPadX, 16);
  size_t start = 0;
  int x = 0;
  for (size_t i = 0; i < t.size();) {
    size_t len = 0;
    if (breakAt(t, i, len)) {
      lines.push_back({start, i});
      i += len;
      start = i;
      x = 0;
      continue;
    }
    Char c = charAt(t, i);
    if (wrap && x + c.width > limit && i > start) {
      lines.push_back({start, i});
      start = i;
      x = 0;
      continue;
    }
    x += c.width;
    i += static_cast<size_t>(c.bytes);
  }
  lines.push_back({start, t.size()});
  return lines;
}

size_t lineOf(const std::vector<VisualLine>& lines, size_t caret) {
  for (size_t i = lines.size(); i-- > 0;)
    if (caret >= lines[i].begin) return i;
  return 0;
}

int xOf(const std::string& t, const VisualLine& l, size_t caret) {
  return widthOf(std::string_view(t).substr(l.begin, caret - l.begin));
}

// The character boundary of a line closest to pixel x.
size_t caretAtX(const std::string& t, const VisualLine& l, int x) {
  int cx = 0;
  for (size_t i = l.begin; i < l.end;) {
    Char c = charAt(t, i);
    if (x < cx + c.width / 2) return i;
    cx += c.width;
    i += static_cast<size_t>(c.bytes);
  }
  return l.end;
}

// Boundaries around the caret: the previous character (a line break counts
// as one) and the next.
size_t previousStop(const std::string& t, size_t caret) {
  size_t last = 0;
  for (size_t i = 0; i < caret;) {
    last = i;
    size_t len = 0;
    i += breakAt(t, i, len) ? len : static_cast<size_t>(charAt(t, i).bytes);
  }
  return last;
}

size_t nextStop(const std::string& t, size_t caret) {
  if (caret >= t.size()) return t.size();
  size_t len = 0;
  return caret + (breakAt(t, caret, len) ? len : static_cast<size_t>(charAt(t, caret).bytes));
}

// Scrolls so the caret can be seen.
void reveal(Window& e) {
  auto lines = layout(e);
  size_t line = lineOf(lines, e.caret);
  Rect in = textArea(e);
  int shown = visibleLines(e);
  if (static_cast<int>(line) < e.scrollLine) e.scrollLine = static_cast<int>(line);
  if (static_cast<int>(line) >= e.scrollLine + shown)
    e.scrollLine = static_cast<int>(line) - shown + 1;
  int x = xOf(e.text, lines[line], e.caret);
  int room = std::max(in.width() - 2 * kPadX - 1, 1);
  if (x < e.scrollX) e.scrollX = x;
  if (x > e.scrollX + room) e.scrollX = x - room;
}

bool hasSelection(const Window& e) { return e.anchor != e.caret; }
size_t selectionStart(const Window& e) { return std::min(e.anchor, e.caret); }
size_t selectionEnd(const Window& e) { return std::max(e.anchor, e.caret); }

// Caret and anchor inside the text (the program may have shortened it).
void clampCaret(Window& e) {
  e.caret = std::min(e.caret, e.text.size());
  e.anchor = std::min(e.anchor, e.text.size());
}

void changed(Window& e) {
  reveal(e);
  markDirty(e);
  notifyParent(e, notify::Update);
}

// A scroll-bar action on one of the edit's bars: lines (vertical) or
// half-width characters (horizontal), pages, the thumb, the ends.
void scrollBy(Window& e, Bar bar, int code, int thumb) {
  ScrollInfo i = editScrollInfo(e, bar);
  long long lastLong = i.page > 0 ? static_cast<long long>(i.max) - i.page + 1 : i.max;
  int last = static_cast<int>(std::max<long long>(lastLong, i.min));
  int step = bar == Bar::Vertical ? 1 : 8;
  int pos = i.pos;
  switch (code) {
    case scroll::LineUp:
      pos -= step;
      break;
    case scroll::LineDown:
      pos += step;
      break;
    case scroll::PageUp:
      pos -= std::max(i.page, 1);
      break;
    case scroll::PageDown:
      pos += std::max(i.page, 1);
      break;
    case scroll::ThumbPosition:
    case scroll::ThumbTrack:
      pos = thumb;
      break;
    case scroll::Top:
      pos = i.min;
      break;
    case scroll::Bottom:
      pos = last;
      break;
    default:
      return;
  }
  pos = std::clamp(pos, i.min, last);
  if (bar == Bar::Vertical)
    e.scrollLine = pos;
  else
    e.scrollX = pos;
  markDirty(e);
}

// Removes the selected text (nothing when none is selected); the caret
// stands where it began.
bool eraseSelection(Window& e) {
  if (!hasSelection(e)) return false;
  const size_t from = selectionStart(e);
  e.text.erase(from, selectionEnd(e) - from);
  e.caret = e.anchor = from;
  return true;
}

// Typed or pasted text: it replaces the selection.
void insert(Window& e, std::string_view bytes) {
  clampCaret(e);
  eraseSelection(e);
  e.text.insert(e.caret, bytes);
  e.caret += bytes.size();
  e.anchor = e.caret;
  changed(e);
}

// The selection goes to the desktop's clipboard with its line breaks as a
// Linux desktop has them, "\n" (CR and LF are never trail bytes).
void copySelection(const Window& e) {
  ToolWindows* t = tools();
  if (!t || !hasSelection(e)) return;
  const size_t from = selectionStart(e);
  const std::string_view selected = std::string_view(e.text).substr(from, selectionEnd(e) - from);
  std::string lf;
  lf.reserve(selected.size());
  for (size_t i = 0; i < selected.size(); ++i)
    if (!(selected[i] == '\r' && i + 1 < selected.size() && selected[i + 1] == '\n'))
      lf += selected[i];
  t->setClipboardText(kit::toUtf8(lf));
}

// The clipboard's text as this edit takes it: CP932, line breaks as "\r\n"
// (a single-line edit takes the first line only), other control characters
// but Tab left out. False, after the box naming it, for a character without
// a CP932 form.
bool pastedText(const Window& e, std::string& out) {
  ToolWindows* t = tools();
  if (!t) return false;
  std::string text;
  uint32_t refused = 0;
  if (!cp932OfTyped(t->clipboardText(), text, refused)) {
    refuseCharacter(e.parent, refused);
    return false;
  }
  out.clear();
  // Trail bytes of two-byte characters are 0x40 or above: a byte scan finds
  // only real control characters.
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (!isMultiline(e)) break;
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\r\n";
    } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
      out += c;
    } else if (c == '\t') {
      out += c;
    }
  }
  return true;
}

void paste(Window& e) {
  const Handle h = e.handle;
  std::string text;
  if (!pastedText(e, text)) return;
  // The box (if any) ran its own loop: the edit may be gone.
  if (Window* again = find(h)) insert(*again, text);
}

void cut(Window& e) {
  if (!hasSelection(e)) return;
  copySelection(e);
  eraseSelection(e);
  changed(e);
}

void keyDown(Window& e, int k, int mods) {
  const std::string& t = e.text;
  clampCaret(e);
  const bool shift = (mods & keymod::Shift) != 0;
  const bool ctrl = (mods & keymod::Ctrl) != 0;
  if (ctrl && !shift) {
    switch (k) {
      case 'A':
        e.anchor = 0;
        e.caret = t.size();
        reveal(e);
        markDirty(e);
        return;
      case 'C':
      case key::Insert:
        copySelection(e);
        return;
      case 'X':
        cut(e);
        return;
      case 'V':
        paste(e);
        return;
      default:
        break;
    }
  }
  if (shift && !ctrl && k == key::Insert) {
    paste(e);
    return;
  }
  if (shift && !ctrl && k == key::Delete && hasSelection(e)) {
    cut(e);
    return;
  }
  auto lines = layout(e);
  size_t line = lineOf(lines, e.caret);
  switch (k) {
    case key::Left:
      // Without Shift a selection collapses to its start.
      e.caret = !shift && hasSelection(e) ? selectionStart(e) : previousStop(t, e.caret);
      break;
    case key::Right:
      e.caret = !shift && hasSelection(e) ? selectionEnd(e) : nextStop(t, e.caret);
      break;
    case key::Home:
      e.caret = ctrl ? 0 : lines[line].begin;
      break;
    case key::End:
      e.caret = ctrl ? t.size() : lines[line].end;
      break;
    case key::Up:
    case key::Down: {
      if (k == key::Up ? line == 0 : line + 1 >= lines.size()) break;
      int x = xOf(t, lines[line], e.caret);
      e.caret = caretAtX(t, lines[k == key::Up ? line - 1 : line + 1], x);
      break;
    }
    case key::Backspace: {
      if (eraseSelection(e)) {
        changed(e);
        return;
      }
      if (e.caret == 0) return;
      size_t from = previousStop(t, e.caret);
      e.text.erase(from, e.caret - from);
      e.caret = e.anchor = from;
      changed(e);
      return;
    }
    case key::Delete: {
      if (eraseSelection(e)) {
        changed(e);
        return;
      }
      size_t to = nextStop(t, e.caret);
      if (to == e.caret) return;
      e.text.erase(e.caret, to - e.caret);
      changed(e);
      return;
    }
    case key::Return:
      if (isMultiline(e)) insert(e, "\r\n");
      return;
    case key::Tab:
    case key::Escape:
      sendMessage(e.parent, msg::KeyDown, static_cast<WParam>(k), static_cast<LParam>(mods));
      return;
    default:
      return;
  }
  if (!shift) e.anchor = e.caret;
  reveal(e);
  markDirty(e);
}

// The caret position at a point of the edit (inside its border).
size_t caretAt(const Window& e, int x, int y) {
  auto lines = layout(e);
  int line = isMultiline(e) ? e.scrollLine + y / kLineHeight : 0;
  line = std::clamp(line, 0, static_cast<int>(lines.size()) - 1);
  return caretAtX(e.text, lines[static_cast<size_t>(line)], x - kPadX + e.scrollX);
}

int borderOf(const Window& e) { return (e.style & style::Border) ? 1 : 0; }

}  // namespace

void drawEdit(Window& top, Window& e) {
  Canvas cv = canvasFor(top, e.rect);
  bool focused = state()->focus == e.handle;
  cv.fill(e.rect, kWhite);
  if (e.style & style::Border) cv.frame(e.rect, focused ? kFocusEdge : kEdge);
  Rect in = textArea(e);
  Canvas text = canvasFor(top, in);
  auto lines = layout(e);
  int x0 = in.left + kPadX - e.scrollX;
  int y0 = in.top + (isMultiline(e) ? 0 : std::max((in.height() - kLineHeight) / 2, 0));
  const size_t caret = std::min(e.caret, e.text.size());
  const size_t anchor = std::min(e.anchor, e.text.size());
  const size_t selFrom = std::min(caret, anchor), selTo = std::max(caret, anchor);
  for (size_t i = static_cast<size_t>(std::max(e.scrollLine, 0)); i < lines.size(); ++i) {
    int y = y0 + (static_cast<int>(i) - e.scrollLine) * kLineHeight;
    if (y >= in.bottom) break;
    const VisualLine& l = lines[i];
    const std::string_view shown = std::string_view(e.text).substr(l.begin, l.end - l.begin);
    text.text(x0, y, shown, kBlack);
    // The selection (shown while the edit has the focus) in white on blue.
    const size_t from = std::max(selFrom, l.begin), to = std::min(selTo, l.end);
    if (!focused || selFrom == selTo || from > to || (from == to && selTo <= l.end)) continue;
    const int x1 = x0 + xOf(e.text, l, from);
    // A selected line break shows as a narrow mark after the line.
    const int x2 = x0 + xOf(e.text, l, to) + (selTo > l.end ? 4 : 0);
    text.fill(Rect{x1, y, x2, y + kLineHeight}, kSelection);
    text.text(x1, y, std::string_view(e.text).substr(from, to - from), kWhite);
  }
  if (focused) {
    size_t line = lineOf(lines, caret);
    int cx = x0 + xOf(e.text, lines[line], caret);
    int cy = y0 + (static_cast<int>(line) - e.scrollLine) * kLineHeight;
    text.line(cx, cy, cx, cy + kLineHeight, kBlack);
  }
  drawControlBars(top, e);
}

ScrollInfo editScrollInfo(const Window& e, Bar bar) {
  ScrollInfo i;
  auto lines = layout(e);
  if (bar == Bar::Vertical) {
    i.max = static_cast<int>(lines.size()) - 1;
    i.page = visibleLines(e);
    i.pos = e.scrollLine;
  } else {
    int widest = 0;
    for (const VisualLine& l : lines)
      widest = std::max(widest, widthOf(std::string_view(e.text).substr(l.begin, l.end - l.begin)));
    // Room for the caret after the widest line.
    i.max = widest + 2 * kPadX;
    i.page = std::max(textArea(e).width(), 1);
    i.pos = e.scrollX;
  }
  i.trackPos = i.pos;
  return i;
}

Result editProc(Handle h, unsigned message, WParam w, LParam l) {
  Window* e = find(h);
  if (!e) return 0;
  switch (message) {
    case msg::Create:
      e->caret = e->anchor = e->text.size();
      return 0;
    case msg::LButtonDown: {
      setFocus(h);
      if ((e = find(h)) && getFocus() == h) {
        const int b = borderOf(*e);
        e->caret = e->anchor = caretAt(*e, pointX(l) - b, pointY(l) - b);
        markDirty(*e);
        // The mouse stays with the edit until it is let go: a drag selects.
        state()->capture = Capture{h};
      } else if (state()->capture.window == h) {
        // Another box kept the focus (it refused what it holds): no drag here.
        state()->capture = Capture{};
      }
      return 0;
    }
    case msg::MouseMove: {
      if (state()->capture.window != h || state()->capture.bar) return 0;
      const int b = borderOf(*e);
      const size_t at = caretAt(*e, pointX(l) - b, pointY(l) - b);
      if (at != e->caret) {
        e->caret = at;
        reveal(*e);
        markDirty(*e);
      }
      return 0;
    }
    case msg::LButtonUp:
      if (state()->capture.window == h) state()->capture = Capture{};
      return 0;
    case msg::KeyDown:
      keyDown(*e, static_cast<int>(w), static_cast<int>(l));
      return 0;
    case msg::VScroll:
    case msg::HScroll:
      scrollBy(*e, message == msg::VScroll ? Bar::Vertical : Bar::Horizontal,
               static_cast<int>(loWord(w)), static_cast<int>(hiWord(w)));
      return 0;
    case msg::MouseWheel:
      if (isMultiline(*e))
        for (int n = static_cast<int>(static_cast<intptr_t>(w)), i = 0; i < std::abs(n) * 3; ++i)
          scrollBy(*e, Bar::Vertical, n > 0 ? scroll::LineUp : scroll::LineDown, 0);
      return 0;
    case msg::Char: {
      auto code = static_cast<unsigned>(w);
      if (code < 0x20 || code == 0x7F) return 0;
      std::string bytes;
      if (code > 0xFF) bytes += static_cast<char>(code >> 8);
      bytes += static_cast<char>(code & 0xFF);
      insert(*e, bytes);
      return 0;
    }
    case msg::EditSelectAll:
      e->anchor = 0;
      e->caret = e->text.size();
      reveal(*e);
      markDirty(*e);
      return 0;
    case msg::SetFocus:
      markDirty(*e);
      notifyParent(*e, notify::SetFocus);
      return 0;
    case msg::KillFocus:
      markDirty(*e);
      notifyParent(*e, notify::KillFocus);
      return 0;
    default:
      return defaultWindowProc(h, message, w, l);
  }
}

}  // namespace kit::ui::detail
