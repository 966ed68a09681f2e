/*
 * Implements the base editor window and its painted label. The constructor registers a uniquely
 * named class, creates the window and stores the object as the window property "me"; the static
 * wndProc reads that property to send each message to a virtual handler, and a window without it
 * falls back to the default procedure. Layout helpers place labels and controls at a cursor that
 * advances by a width plus gap and records the largest x and y it reached, which fitWindow turns
 * into a window size. messageLoop keeps a static stack of running windows so nested modal runs
 * close innermost first, and FWKZR::doModal wraps that loop with text input and a return of focus
 * to the opener.
 */
#include "editors/frame_wnd.h"

#include <algorithm>

#include "kit/encoding.h"
#include "kit/input.h"

namespace ui = kit::ui;

// --- TextLabel ------------------------------------------------------------------

TextLabel::TextLabel(int x, int y, std::string_view text) : x_(x), y_(y) { setText(text); }

void TextLabel::setText(std::string_view text) {
  text_ = std::string(text);
  // The size is measured here so getWidth always matches the current text; addLabel(text) advances
  // the cursor by it.
  size_ = ui::textExtent(text_);
}

// --- FrameWnd: construction and routing ----------------------------------------------

FrameWnd::FrameWnd(ui::Instance instance, std::string_view title, int x, int y, uint32_t style) {
  // The defaults are set before setMargin, so the cursor starts at x 50 and maxX starts at 50.
  lineHeight = 24;
  labelOffset = 1;
  setMargin(50);
  gap = 3;

  // The count only grows, so no name is registered twice in one run.
  ++windowCount;
  // windowCount is static, so the first window of the process registers "FrameWnd1", the next
  // "FrameWnd2", and so on.
  className = "FrameWnd" + std::to_string(windowCount);
  windowClass.name = className;
  windowClass.style = 3;  // redraw on horizontal and vertical size changes
  windowClass.proc = &FrameWnd::wndProc;
  windowClass.instance = instance;
  windowClass.background = kit::rgb(255, 255, 255);
  // A failure only shows a box; window creation is still attempted.
  if (!ui::registerClass(windowClass))
    ui::messageBox(Handle{}, "ウィンドウクラスの登録に失敗しました", "エラー", ui::box::Ok);

  hwnd = ui::createWindow(className, title, style | ui::style::OverlappedWindow, x, y,
                          ui::kDefaultPosition, ui::kDefaultPosition);
  if (!hwnd) ui::messageBox(Handle{}, "ウィンドウハンドルの取得に失敗しました", "エラー", ui::box::Ok);
  // Messages sent while createWindow runs arrive before this property exists, so wndProc passes
  // them to the default procedure.
  ui::setProp(hwnd, "me", this);

  vScroll = ui::ScrollInfo{};
  hScroll = ui::ScrollInfo{};
  // Called while FrameWnd itself is being constructed, so this resolves to FrameWnd::onCreate; an
  // override in a derived class is not reached from here.
  onCreate();
}

FrameWnd::~FrameWnd() {
  // Leaving the stack first means isRunning and onClose no longer see this object.
  std::erase(running, this);
  if (font) ui::deleteFont(font);
  // A window still there (never run, or left by an error) must not reach
  // this object any more: detach it, then destroy it.
  if (ui::isWindow(hwnd)) {
    ui::removeProp(hwnd, "me");
    ui::destroyWindow(hwnd);
  }
}

ui::Result FrameWnd::wndProc(Handle h, unsigned message, WParam w, LParam l) {
  auto* me = static_cast<FrameWnd*>(ui::getProp(h, "me"));
  if (!me) return ui::defaultWindowProc(h, message, w, l);
  switch (message) {
    case ui::msg::Destroy:
      // The default onDestroy posts the quit message that ends messageLoop's getMessage loop.
      return me->onDestroy(w, l);
    case ui::msg::Paint:
      return me->onPaint(w, l);
    case ui::msg::Close:
      return me->onClose(w, l);
    case ui::msg::KeyDown:
      return me->onKeyDown(w, l);
    case ui::msg::Command:
      return me->onCommand(w, l);
    case ui::msg::HScroll:
      return me->onHScroll(w, l);
    case ui::msg::VScroll:
      return me->onVScroll(w, l);
    case ui::msg::LButtonDown:
      return me->onLButtonDown(w, l);
    case ui::msg::LButtonUp:
      return me->onLButtonUp(w, l);
    case ui::msg::RButtonDown:
      return me->onRButtonDown(w, l);
    case ui::msg::RButtonUp:
      return me->onRButtonUp(w, l);
    default:
      return ui::defaultWindowProc(h, message, w, l);
  }
}

// --- default handlers -------------------------------------------------------------

int FrameWnd::onCreate() { return 0; }

int FrameWnd::onDestroy(WParam, LParam) {
  ui::postQuitMessage(0);
  return 0;
}

int FrameWnd::onKeyDown(WParam w, LParam l) {
  // Escape leaves a window the way its close box does (which asks first
  // where something would be lost); Tab and Shift+Tab walk its controls.
  if (static_cast<int>(w) == ui::key::Escape) ui::postMessage(hwnd, ui::msg::Close);
  if (static_cast<int>(w) == ui::key::Tab) {
    // The Shift bit comes from the modifier bits passed in l; with no next tab stop the focus
    // stays where it is.
    const bool backward = (static_cast<int>(l) & ui::keymod::Shift) != 0;
    if (const Handle next = ui::nextTabStop(hwnd, ui::getFocus(), backward)) ui::focusByTab(next);
  }
  return 0;
}
int FrameWnd::onLButtonDown(WParam, LParam) { return 0; }
int FrameWnd::onLButtonUp(WParam, LParam) { return 0; }
int FrameWnd::onRButtonDown(WParam, LParam) { return 0; }
int FrameWnd::onRButtonUp(WParam, LParam) { return 0; }
int FrameWnd::onCommand(WParam, LParam) { return 0; }

int FrameWnd::onVScroll(WParam w, LParam) { return scroll(vScroll, ui::Bar::Vertical, w); }

int FrameWnd::onHScroll(WParam w, LParam) { return scroll(hScroll, ui::Bar::Horizontal, w); }

int FrameWnd::onPaint(WParam, LParam) {
  ui::PaintContext dc = ui::PaintContext::begin(hwnd);
  // -1 paints every visible label.
  paintLabels(dc, -1);
  return 0;
}

int FrameWnd::onClose(WParam w, LParam l) {
  // A window whose run has another run nested inside stays open: closing it
  // would end the inner run and leave the outer one waiting for ever.
  if (isRunning() && running.back() != this) return 0;
  return static_cast<int>(ui::defaultWindowProc(hwnd, ui::msg::Close, w, l));
}

// --- running ------------------------------------------------------------------------

bool FrameWnd::isRunning() const {
  return std::find(running.begin(), running.end(), this) != running.end();
}

int FrameWnd::messageLoop(bool show) {
  // Without a window there is nothing to wait for.
  if (!ui::isWindow(hwnd)) return 0;
  // A run stands over the window that opened it (or the game's window):
  // that one takes no input of its own until this one closes.
  ui::setModal(hwnd, true);
  if (show) {
    ui::showWindow(hwnd, ui::show::Show);
    // Runs after showing, since focusFirstControl acts only when this window is the active one.
    focusFirstControl();
  }
  running.push_back(this);
  // A scope guard: it takes this window off the stack and switches the modal state off on every
  // exit, including an exception thrown out of a handler.
  struct Leave {
    FrameWnd* self;
    ~Leave() {
      std::erase(running, self);
      ui::setModal(self->hwnd, false);
    }
  } leave{this};
  while (ui::getMessage(msg)) {
    ui::dispatchMessage(msg);
    // Destroying the window posted the quit message that ends this loop.
    // Should the window be gone by another way, the loop ends all the same.
    if (!ui::isWindow(hwnd)) {
      // Dropping the pending quit keeps it from also ending an enclosing window's loop when this
      // run is nested.
      ui::discardQuitMessage();
      break;
    }
  }
  return 0;
}

void FrameWnd::focusFirstControl() {
  // Leaves the focus alone when another window is active, or when one of this window's own
  // children already has it.
  if (ui::getActiveWindow() != hwnd) return;
  const Handle focus = ui::getFocus();
  if (focus && ui::getParent(focus) == hwnd) return;
  Handle first;
  // Hidden controls are skipped, and the first control that takes typing wins; failing that, the
  // first visible control of any kind is used.
  for (Handle c : controls) {
    if (!ui::isWindowVisible(c)) continue;
    if (ui::takesTyping(c)) {
      first = c;
      break;
    }
    if (!first) first = c;
  }
  if (first) ui::setFocus(first);
}

int FWKZR::doModal() {
  // A sub-editor opened from another editor window gives everything back to
  // that window when it goes: text input stays on for it, its window comes
  // to the front and the control that had the focus gets it again (else the
  // first click into it only brought it back, and typing went nowhere). The
  // opener is the window that had the keyboard when this one was run (the
  // person used it to open this one).
  const Handle opener = ui::getActiveWindow();
  const Handle openerFocus = ui::getFocus();
  kit::setTextInput(true);
  struct Restore {
    Handle opener;
    Handle focus;
    ~Restore() {  // also when a run is left by an error
      // With no opener, or a hidden one, text input goes off; otherwise it stays on for the
      // opener.
      if (!opener || !ui::isWindowVisible(opener)) {
        kit::setTextInput(false);
        return;
      }
      ui::raiseWindow(opener);
      // The focus goes back only if that control still exists and still belongs to the opener.
      if (focus && ui::isWindow(focus) && ui::getParent(focus) == opener) ui::setFocus(focus);
    }
  } restore{opener == getHwnd() ? Handle{} : opener, openerFocus};
  return FrameWnd::messageLoop(true);
}

// --- layout -------------------------------------------------------------------------

void FrameWnd::newLine() {
  setCursorX(margin);
  // newLine also raises maxY through setCursorY, which fitWindow later uses for the height.
  addCursorY(lineHeight);
}

void FrameWnd::setCursorX(int x) {
  cursorX = x;
  // maxX only grows here; only setMaxX can lower it.
  if (x > maxX) maxX = x;
}

void FrameWnd::setCursorY(int y) {
  cursorY = y;
  if (y > maxY) maxY = y;
}

void FrameWnd::setMargin(int x) {
  margin = x;
  // Moving the margin also moves the cursor to it, so the next item starts there.
  setCursorX(x);
}

int FrameWnd::getCharHeight() { return ui::textExtent("0").cy; }
int FrameWnd::getTextWidth(std::string_view text) { return ui::textExtent(text).cx; }
int FrameWnd::getTextHeight(std::string_view text) { return ui::textExtent(text).cy; }

// --- labels -------------------------------------------------------------------------

int FrameWnd::addLabel(int x, int y, std::string_view text) {
  labels.push_back(std::make_unique<TextLabel>(x, y, text));
  // Labels are only appended, so an index stays valid for the window's lifetime.
  return static_cast<int>(labels.size()) - 1;
}

int FrameWnd::addLabel(std::string_view text) {
  // labelOffset (1 by default) lowers the text a little against controls placed on the same line
  // at cursorY.
  int index = addLabel(cursorX, cursorY + labelOffset, text);
  advanceCursor(labels.back()->getWidth());
  return index;
}

int FrameWnd::addLabel(std::string_view text, int width) {
  int index = addLabel(cursorX, cursorY + labelOffset, text);
  advanceCursor(width);
  return index;
}

int FrameWnd::addLabelByChars(std::string_view text, int n) {
  int index = addLabel(cursorX, cursorY + labelOffset, text);
  // n counts full-width characters, e.g. n 5 with a character height of 16 advances 80 plus the
  // gap.
  advanceCursor(n * getCharHeight());
  return index;
}

TextLabel* FrameWnd::getLabel(int index) {
  if (index < 0 || index >= static_cast<int>(labels.size())) return nullptr;
  return labels[static_cast<size_t>(index)].get();
}

void FrameWnd::paintLabels(ui::PaintContext& dc, int only) {
  // A font is selected only after setFont; otherwise the context's current font is used.
  if (font) dc.selectFont(font);
  for (size_t i = 0; i < labels.size(); ++i) {
    const TextLabel& l = *labels[i];
    // only -1 paints every visible label; any other index paints just that label, and only if it
    // is visible.
    if ((only < 0 || static_cast<size_t>(only) == i) && l.isVisible())
      dc.textOut(l.getX(), l.getY(), l.getText());
  }
}

void FrameWnd::drawLabels() {
  // Paints at once through a window context instead of waiting for a paint message.
  ui::PaintContext dc = ui::PaintContext::window(hwnd);
  paintLabels(dc, -1);
}

void FrameWnd::drawLabel(int index) {
  if (index < 0 || index >= static_cast<int>(labels.size())) return;
  ui::PaintContext dc = ui::PaintContext::window(hwnd);
  paintLabels(dc, index);
}

void FrameWnd::setFont(std::string_view face) {
  if (font) ui::deleteFont(font);
  font = ui::createFont(face.substr(0, 31));
}

// --- controls -----------------------------------------------------------------------

FrameWnd::Handle FrameWnd::createControl(const char* cls, int x, int y, int w, int h, int id,
                                         std::string_view text, uint32_t style) {
  Handle c = ui::createWindow(cls, text, style, x, y, w, h, hwnd, id);
  // Every control is kept in controls, which focusFirstControl walks in creation order.
  controls.push_back(c);
  return c;
}

FrameWnd::Handle FrameWnd::createButton(int x, int y, int w, int h, int id, std::string_view text,
                                        uint32_t style) {
  return createControl("BUTTON", x, y, w, h, id, text, style);
}

FrameWnd::Handle FrameWnd::addButton(int id, std::string_view text, int extraWidth, uint32_t style) {
  // E.g. text 40 wide and extraWidth 10 give a button 54 wide.
  int w = getTextWidth(text) + extraWidth + 4;
  Handle c = createButton(cursorX, cursorY, w, lineHeight, id, text, style);
  advanceCursor(w);
  return c;
}

FrameWnd::Handle FrameWnd::createCheckBox(int x, int y, int w, int h, int id, std::string_view text,
                                          bool ticked, uint32_t style) {
  Handle c = createButton(x, y, w, h, id, text, style);
  // The new box is ticked with 1 and cleared with 0.
  ui::sendMessage(c, ui::msg::SetCheck, ticked ? 1 : 0);
  return c;
}

FrameWnd::Handle FrameWnd::addCheckBox(int id, std::string_view text, bool ticked, uint32_t style) {
  int w = getTextWidth(text) + 14;
  Handle c = createCheckBox(cursorX, cursorY, w, lineHeight, id, text, ticked, style);
  advanceCursor(w);
  return c;
}

FrameWnd::Handle FrameWnd::createRadioButton(int x, int y, int w, int h, int id,
                                             std::string_view text, bool firstOfGroup,
                                             uint32_t style) {
  // Group marks the button that starts a radio group; the buttons after it, up to the next Group,
  // belong to that group.
  return createButton(x, y, w, h, id, text, firstOfGroup ? style | ui::style::Group : style);
}

FrameWnd::Handle FrameWnd::addRadioButton(int id, std::string_view text, bool firstOfGroup,
                                          uint32_t style) {
  int w = getTextWidth(text) + 14;
  // The height follows the text, not lineHeight as it does for buttons and check boxes.
  Handle c = createRadioButton(cursorX, cursorY, w, getTextHeight(text), id, text, firstOfGroup, style);
  advanceCursor(w);
  return c;
}

FrameWnd::Handle FrameWnd::createListBox(int x, int y, int w, int h, int id, uint32_t style) {
  return createControl("LISTBOX", x, y, w, h, id, "", style);
}

FrameWnd::Handle FrameWnd::addListBox(int w, int h, int id, uint32_t style) {
  Handle c = createListBox(cursorX, cursorY, w, h, id, style);
  advanceCursor(w);
  return c;
}

FrameWnd::Handle FrameWnd::createComboBox(int x, int y, int w, int h, int id, uint32_t style) {
  return createControl("COMBOBOX", x, y, w, h, id, "", style);
}

FrameWnd::Handle FrameWnd::addComboBox(int w, int h, int id, uint32_t style) {
  Handle c = createComboBox(cursorX, cursorY, w, h, id, style);
  advanceCursor(w);
  return c;
}

FrameWnd::Handle FrameWnd::createEdit(int x, int y, int w, int h, int id, std::string_view text,
                                      uint32_t style) {
  return createControl("EDIT", x, y, w, h, id, text, style);
}

FrameWnd::Handle FrameWnd::addEdit(int nChars, int id, std::string_view text, uint32_t style) {
  // A half-width character is taken as half the character height, e.g. 10 characters at height 16
  // give 10 * 16 / 2 + 4 = 84.
  int w = nChars * getCharHeight() / 2 + 4;
  Handle c = createEdit(cursorX, cursorY, w, getTextHeight(" ") + 4, id, text, style);
  advanceCursor(w);
  return c;
}

FrameWnd::Handle FrameWnd::addEditBox(int nChars, int nLines, int id, std::string_view text,
                                      uint32_t style) {
  nLines = std::max(nLines, 1);  // a box has at least one line
  // The total width is spread over the lines, e.g. 40 characters on 2 lines at height 16 give (40
  // * 16 / 2) / 2 + 4 = 164.
  int w = (nChars * getCharHeight() / 2) / nLines + 4;
  int h = nLines * (getTextHeight(" ") + 2) + 2;
  Handle c = createEdit(cursorX, cursorY, w, h, id, text, style);
  // The cursor moves down one line per text line and back to the margin, instead of advancing to
  // the right.
  for (int i = 0; i < nLines; ++i) newLine();
  return c;
}

int FrameWnd::insertComboString(Handle combo, std::string_view text, int index) {
  return ui::comboInsert(combo, index, text);
}

int FrameWnd::insertListString(Handle list, std::string_view text, int index) {
  return ui::listInsert(list, index, text);
}

std::string FrameWnd::getWindowText(Handle control, int max) {
  std::string text = ui::getWindowText(control);
  // A max of 0 or less gives a limit of 0, so any non-empty text comes back empty.
  size_t limit = max > 0 ? static_cast<size_t>(max - 1) : 0;
  if (text.size() <= limit) return text;
  size_t cut = 0;
  while (cut < limit) {
    // A lead byte starts a two-byte character, which is never split, e.g. with limit 5, "ab" then
    // two two-byte characters cut at 4: 0, 1, 2, 4, and the next step to 6 passes 5.
    size_t next = cut + (kit::isLeadByte(static_cast<unsigned char>(text[cut])) ? 2 : 1);
    if (next > limit) break;
    cut = next;
  }
  return text.substr(0, cut);
}

// --- the window ---------------------------------------------------------------------

void FrameWnd::show(int nCmdShow) { ui::showWindow(hwnd, nCmdShow); }

void FrameWnd::setWindowSize(int w, int h) {
  ui::Rect r = ui::getWindowRect(hwnd);
  ui::moveWindow(hwnd, r.left, r.top, w < 0 ? r.width() : w, h < 0 ? r.height() : h, true);
}

void FrameWnd::setWindowPos(int x, int y) {
  ui::Rect r = ui::getWindowRect(hwnd);
  ui::moveWindow(hwnd, x < 0 ? r.left : x, y < 0 ? r.top : y, r.width(), r.height(), true);
}

void FrameWnd::fitWindow() {
  ui::Rect r = ui::getWindowRect(hwnd);
  int left = r.left;
  int top = r.top;
  // maxX and maxY give the client extent; adjustWindowRect grows it to the whole window's
  // rectangle for this style.
  ui::Rect fit{left, top, left + maxX, top + maxY};
  uint32_t style = ui::getWindowStyle(hwnd);
  ui::adjustWindowRect(fit, style);
  // Extra width goes to the vertical bar and to a right margin that matches the left one.
  if (style & ui::style::VScroll) fit.right += 20;
  fit.right += margin;
  ui::moveWindow(hwnd, left, top, fit.right - left + 10, fit.bottom - top + 20, true);
}

void FrameWnd::setVScrollRange(int min, int max, int page) {
  vScroll.min = min;
  vScroll.max = max;
  // The position is left unchanged; scroll clamps it on the next scroll message.
  vScroll.page = page;
}

void FrameWnd::setHScrollRange(int min, int max, int page) {
  hScroll.min = min;
  hScroll.max = max;
  hScroll.page = page;
}

int FrameWnd::scroll(ui::ScrollInfo& info, ui::Bar bar, WParam w) {
  // The last position leaves a full page in view, e.g. min 0, max 100, page 16 give 85; it is
  // computed in long long so the arithmetic cannot overflow int, and end is never below min.
  long long last = info.page > 0 ? static_cast<long long>(info.max) - info.page + 1 : info.max;
  int end = static_cast<int>(std::max<long long>(last, info.min));
  int pos = info.pos;
  // The low word holds the scroll request; for the thumb requests the high word holds the
  // position.
  switch (static_cast<int>(ui::loWord(w))) {
    case ui::scroll::LineUp:
      if (pos > info.min) --pos;
      break;
    case ui::scroll::LineDown:
      if (pos < end) ++pos;
      break;
    case ui::scroll::PageUp:
      // E.g. pos 10 with page 16 goes to max(-6, min) = 0 when min is 0.
      pos = std::max(pos - info.page, info.min);
      break;
    case ui::scroll::PageDown:
      pos = std::min(pos + info.page, end);
      break;
    case ui::scroll::ThumbPosition:
    case ui::scroll::ThumbTrack:
      pos = std::clamp(static_cast<int>(ui::hiWord(w)), info.min, end);
      break;
    case ui::scroll::Top:
      pos = info.min;
      break;
    case ui::scroll::Bottom:
      pos = end;
      break;
    default:
      break;
  }
  info.pos = pos;
  // The bar takes the new position and range, and the whole window is repainted.
  ui::setScrollInfo(hwnd, bar, info, true);
  ui::invalidate(hwnd, true);
  return 0;
}
