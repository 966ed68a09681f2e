// Input to the toolkit's windows, from a person (the backend's events) or a
// test script (steps), turned into the messages a window would get: mouse
// clicks go to the control under the pointer or to the window's client,
// clicks on a scroll bar (the window's or an edit's) become scroll messages
// to the bar's owner, keys and typed characters go to the focused control
// (typed text first converted to CP932: a character without a CP932 form is
// refused with a box that names it). A control that took the mouse (a held
// button, an edit being drag-selected) gets its moves and its release. Script
// steps go through the same paths, so a scripted click moves the focus and
// notifies exactly as a real one does.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/encoding.h"
#include "kit/input.h"
#include "kit/ui/message_box.h"
#include "kit/ui/messages.h"
#include "kit/ui/ui_draw.h"
#include "kit/ui/ui_state.h"

namespace kit::ui::detail {
namespace {

using EventKind = InputEvent::Kind;

Rect hitRect(const Window& c) {
  if (c.kind == Kind::Combo) return Rect{c.rect.left, c.rect.top, c.rect.right, c.rect.top + kComboField};
  return c.rect;
}

Window* childAt(Window& top, int x, int y) {
  for (auto it = top.children.rbegin(); it != top.children.rend(); ++it) {
    Window* c = find(*it);
    if (c && c->visible && hitRect(*c).contains(x, y)) return c;
  }
  return nullptr;
}

Window* topByNative(int native) {
  State* s = state();
  for (auto& [id, w] : s->windows)
    if (w->kind == Kind::TopLevel && w->native == native) return w.get();
  return nullptr;
}

// Where keys and characters typed in a window go.
Handle keyTarget(Window& top) {
  Window* f = find(state()->focus);
  return f && topLevelOf(f) == &top ? f->handle : top.handle;
}

void scrollMessage(Window& w, Bar bar, int code, int pos = 0) {
  postMessage(w.handle, bar == Bar::Vertical ? msg::VScroll : msg::HScroll,
              makeParam(static_cast<unsigned>(code), static_cast<unsigned>(pos)), 0);
}

// Where a bar starts along its length (surface coordinates).
int barOrigin(const Window& w, Bar bar) {
  Rect r = barRect(w, bar);
  return bar == Bar::Vertical ? r.top : r.left;
}

// Mouse input while a bar thumb is dragged or a button is held.
bool capturedMouse(Window& top, EventKind kind, int x, int y) {
  State& s = *state();
  Window* cap = find(s.capture.window);
  // A new press always starts afresh: a release that never came (taken by a
  // box that opened meanwhile) must not keep the mouse with a control.
  if (!cap || kind == EventKind::MouseDown) {
    s.capture = Capture{};
    return false;
  }
  if (s.capture.bar) {
    if (kind == EventKind::MouseMove || kind == EventKind::MouseUp) {
      int along = (s.capture.which == Bar::Vertical ? y : x) - barOrigin(*cap, s.capture.which) -
                  s.capture.grabOffset;
      int pos = thumbPosition(*cap, s.capture.which, along);
      bool done = kind == EventKind::MouseUp;
      scrollMessage(*cap, s.capture.which, done ? scroll::ThumbPosition : scroll::ThumbTrack, pos);
      if (done) {
        s.capture = Capture{};
        s.swallowUp = false;  // this release was the drag's
      }
    }
    return true;
  }
  const LParam at = pointParam(x - cap->rect.left, y - cap->rect.top);
  if (kind == EventKind::MouseUp && cap->parent == top.handle)
    postMessage(cap->handle, msg::LButtonUp, 0, at);
  else if (kind == EventKind::MouseMove && cap->parent == top.handle)
    postMessage(cap->handle, msg::MouseMove, 0, at);
  else if (kind == EventKind::MouseUp)
    s.capture = Capture{};
  return true;
}

// A click on a bar of w (a top-level window or an edit): true when it hit one.
bool barMouse(Window& w, EventKind kind, int x, int y, int button) {
  BarHit hit = hitBars(w, x, y);
  if (hit.part == BarPart::None) return false;
  if (kind != EventKind::MouseDown || button != 1) return true;
  switch (hit.part) {
    case BarPart::LineUp:
      scrollMessage(w, hit.bar, scroll::LineUp);
      break;
    case BarPart::LineDown:
      scrollMessage(w, hit.bar, scroll::LineDown);
      break;
    case BarPart::PageUp:
      scrollMessage(w, hit.bar, scroll::PageUp);
      break;
    case BarPart::PageDown:
      scrollMessage(w, hit.bar, scroll::PageDown);
      break;
    case BarPart::Thumb: {
      int start = 0, length = 0;
      thumbSpan(w, hit.bar, start, length);
      int along = (hit.bar == Bar::Vertical ? y : x) - barOrigin(w, hit.bar);
      state()->capture = Capture{w.handle, true, hit.bar, along - start};
      break;
    }
    case BarPart::None:
      break;
  }
  return true;
}

void wheelInput(Window& top, int x, int y, int notches) {
  Window* child = childAt(top, x, y);
  if (child && (child->kind == Kind::List ||
                (child->kind == Kind::Edit && (child->style & style::Multiline)))) {
    postMessage(child->handle, msg::MouseWheel, static_cast<WParam>(notches));
    return;
  }
  if (!(top.style & style::VScroll)) return;
  for (int i = 0; i < std::abs(notches) * 3; ++i)
    scrollMessage(top, Bar::Vertical, notches > 0 ? scroll::LineUp : scroll::LineDown);
}

void mouseInput(Window& topIn, EventKind kind, int x, int y, int button, int wheel) {
  // A window that a child runs over takes no mouse input: a press on it
  // brings the child to the front with the keyboard.
  const Handle topHandle = topIn.handle;
  if (innermostWindow(topHandle) != topHandle) {
    if (kind == EventKind::MouseDown) activateWindow(topHandle);
    return;
  }
  // A press in a window gives it the keyboard (a person without a window
  // manager has no other way to move it); that may send messages, so the
  // window is looked up again.
  if (kind == EventKind::MouseDown) activateWindow(topHandle, Raise::No);
  Window* again = find(topHandle);
  if (!again) return;
  Window& top = *again;
  if (capturedMouse(top, kind, x, y) || kind == EventKind::MouseMove) return;
  State& s = *state();
  if (kind == EventKind::MouseUp && s.swallowUp) {
    s.swallowUp = false;
    return;
  }
  if (Window* c = droppedCombo(top)) {
    unsigned m = kind == EventKind::MouseDown ? msg::LButtonDown
                 : kind == EventKind::MouseUp ? msg::LButtonUp
                                              : msg::MouseWheel;
    if (dropListMouse(*c, m, x, y, wheel)) {
      s.swallowUp = kind == EventKind::MouseDown;
      return;
    }
  }
  if (barMouse(top, kind, x, y, button)) return;
  if (kind == EventKind::Wheel) {
    wheelInput(top, x, y, wheel);
    return;
  }
  if (button != 1 && button != 2) return;
  bool down = kind == EventKind::MouseDown;
  unsigned m = button == 1 ? (down ? msg::LButtonDown : msg::LButtonUp)
                           : (down ? msg::RButtonDown : msg::RButtonUp);
  Window* child = childAt(top, x, y);
  if (child && barMouse(*child, kind, x, y, button)) return;
  // An edit pressed takes the mouse at once: moves that come before it
  // handled the press (in the same batch of input) already drag-select.
  if (child && child->kind == Kind::Edit && kind == EventKind::MouseDown && button == 1)
    state()->capture = Capture{child->handle};
  if (child)
    postMessage(child->handle, m, 0, pointParam(x - child->rect.left, y - child->rect.top));
  else if (clientArea(top).contains(x, y))
    postMessage(top.handle, m, 0, pointParam(x, y));
}

// Typed text as a person's input method gives it (UTF-8).
void typeUtf8(Window& top, Handle target, std::string_view utf8) {
  std::string text;
  uint32_t refused = 0;
  if (!cp932OfTyped(utf8, text, refused)) {
    refuseCharacter(top.handle, refused);
    return;
  }
  for (size_t i = 0; i < text.size();) {
    Char c = charAt(text, i);
    i += static_cast<size_t>(c.bytes);
    postMessage(target, msg::Char, static_cast<WParam>(c.code));
  }
}

void typeText(Handle target, std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    Char c = charAt(text, i);
    i += static_cast<size_t>(c.bytes);
    postMessage(target, msg::Char, static_cast<WParam>(c.code));
  }
}

// A window a person moved: its content stands at screen (x, y) now.
void movedTo(Window& top, int x, int y) {
  const Frame f = frameOf(top.style);
  const int w = top.rect.width(), h = top.rect.height();
  top.rect = Rect{x - f.left, y - f.top, x - f.left + w, y - f.top + h};
}

// Input to the game's window while tool windows are open (the game waits
// for them): a click on it, or the keyboard given to it, brings the window
// run over it back to the front with the keyboard; keys typed there are
// that window's.
void gameInput(const InputEvent& e) {
  State& s = *state();
  // The innermost window run over the game's; else (windows not run so, as
  // in tests of the toolkit) the one that has the keyboard or the newest.
  Handle target = innermostWindow(Handle{});
  if (!target) target = canBeActive(find(s.active)) ? s.active : findWindow("");
  if (!target) return;
  if (e.kind != EventKind::MouseDown && e.kind != EventKind::Activated &&
      e.kind != EventKind::KeyDown && e.kind != EventKind::Text)
    return;
  activateWindow(target, Raise::Yes);
  Window* top = find(getActiveWindow());
  if (!top) return;
  if (e.kind == EventKind::KeyDown)
    postMessage(keyTarget(*top), msg::KeyDown, static_cast<WParam>(e.key), static_cast<LParam>(e.mods));
  else if (e.kind == EventKind::Text)
    typeUtf8(*top, keyTarget(*top), e.text);
}

// --- script steps --------------------------------------------------------------

[[noreturn]] void fail(const std::string& what) { throw ScriptError("script step: " + what); }

Window& needTop(const std::string& title) {
  Window* w = find(findWindow(title));
  if (!w) fail("no visible window titled \"" + kit::toUtf8(title) + "\"");
  return *w;
}

InputEvent inputOf(EventKind kind, int native) {
  InputEvent e;
  e.kind = kind;
  e.window = native;
  return e;
}

// The window a step names: by handle where it has one, else by title.
Window& needTop(const Step& s) {
  if (!s.window) return needTop(s.title);
  Window* w = find(s.window);
  if (!w || w->kind != Kind::TopLevel || !w->visible || w->destroying)
    fail("window " + std::to_string(s.window.value) + " is not a shown top-level window");
  return *w;
}

Window& needControl(Window& top, const Step& s) {
  Window* c = find(getControl(top.handle, s.id, s.nth));
  if (!c)
    fail("window \"" + kit::toUtf8(top.text) + "\" has no control " + std::to_string(s.id) +
         " (#" + std::to_string(s.nth) + ")");
  if (!c->visible)
    fail("control " + std::to_string(s.id) + " of \"" + kit::toUtf8(top.text) + "\" is hidden");
  return *c;
}

// Where a key pressed now goes: the active window's focused control, or the
// active window itself.
Handle needKeyTarget() {
  Window* top = find(getActiveWindow());
  if (!top) fail("no editor window has the keyboard");
  return keyTarget(*top);
}

// A control of the active window that takes typing.
Handle needFocus() {
  Handle f = needKeyTarget();
  if (find(f)->kind == Kind::TopLevel) fail("no control of the active window has the focus");
  return f;
}

void clickStep(Window& top, const Step& s) {
  Window& c = needControl(top, s);
  Rect r = hitRect(c);
  int x = r.left + r.width() / 2, y = r.top + r.height() / 2;
  if (childAt(top, x, y) != &c)
    fail("control " + std::to_string(s.id) + " of \"" + kit::toUtf8(top.text) + "\" is covered");
  mouseInput(top, EventKind::MouseDown, x, y, 1, 0);
  mouseInput(top, EventKind::MouseUp, x, y, 1, 0);
}

}  // namespace

bool cp932OfTyped(std::string_view utf8, std::string& out, uint32_t& refused) {
  out.clear();
  for (size_t i = 0; i < utf8.size();) {
    // One character: its lead byte tells how many bytes follow.
    const auto b = static_cast<unsigned char>(utf8[i]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    uint32_t code = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    bool whole = n > 0 && i + n <= utf8.size();
    for (size_t k = 1; whole && k < n; ++k) {
      const auto t = static_cast<unsigned char>(utf8[i + k]);
      whole = (t & 0xC0) == 0x80;
      code = code << 6 | (t & 0x3F);
    }
    std::string one;
    if (!whole || !kit::toCp932Strict(utf8.substr(i, n), one) || one.empty()) {
      refused = whole ? code : 0xFFFD;
      return false;
    }
    out += one;
    i += n;
  }
  return true;
}

void refuseCharacter(Handle owner, uint32_t codePoint) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(codePoint));
  messageBox(owner,
             std::string("文字 ") + hex +
                 " はShift-JISにない文字なので使えません。\n（入力されたものは取り込んでいません）",
             "エラー", box::Ok);
}

void handleInput(const InputEvent& e) {
  if (e.window == 0) {
    gameInput(e);
    return;
  }
  Window* top = topByNative(e.window);
  if (!top) return;
  // Keys that reach a window a child runs over are the child's.
  if (e.kind == EventKind::KeyDown || e.kind == EventKind::Text) top = find(innermostWindow(top->handle));
  switch (e.kind) {
    case EventKind::CloseRequest:
      // The close box of a window a child runs over: the child comes to the
      // front, and the window answers as it does while its child runs.
      if (innermostWindow(top->handle) != top->handle) activateWindow(top->handle);
      postMessage(top->handle, msg::Close);
      break;
    case EventKind::Exposed:
      top->shown = true;
      break;
    case EventKind::Activated:
      noteActive(top->handle);
      break;
    case EventKind::Moved:
      movedTo(*top, e.x, e.y);
      break;
    case EventKind::KeyDown:
      postMessage(keyTarget(*top), msg::KeyDown, static_cast<WParam>(e.key),
                  static_cast<LParam>(e.mods));
      break;
    case EventKind::Text:
      typeUtf8(*top, keyTarget(*top), e.text);
      break;
    default:
      mouseInput(*top, e.kind, e.x, e.y, e.button, e.wheel);
      break;
  }
}

void runStep(Step& s) {
  switch (s.kind) {
    case Step::Kind::Click:
      clickStep(needTop(s), s);
      break;
    case Step::Kind::ClickAt: {
      Window& top = needTop(s);
      if (!Rect{0, 0, top.surface.w, top.surface.h}.contains(s.x, s.y))
        fail("point outside the window \"" + kit::toUtf8(top.text) + "\"");
      mouseInput(top, EventKind::MouseDown, s.x, s.y, s.button, 0);
      mouseInput(top, EventKind::MouseUp, s.x, s.y, s.button, 0);
      break;
    }
    case Step::Kind::Type:
      if (!kit::textInputOn()) fail("text typed while text input is off");
      typeText(needFocus(), s.text);
      break;
    case Step::Kind::TypeUtf8: {
      if (!kit::textInputOn()) fail("text typed while text input is off");
      Handle f = needFocus();
      typeUtf8(*topLevelOf(find(f)), f, s.text);
      break;
    }
    case Step::Kind::Key: {
      if (s.window) {
        InputEvent e = inputOf(EventKind::KeyDown, needTop(s).native);
        e.key = s.key;
        e.mods = s.mods;
        handleInput(e);
        break;
      }
      Handle f = needKeyTarget();
      for (int i = 0; i < std::max(s.index, 1); ++i)
        postMessage(f, msg::KeyDown, static_cast<WParam>(s.key), static_cast<LParam>(s.mods));
      break;
    }
    case Step::Kind::Drag: {
      Window& top = needTop(s);
      const Rect all{0, 0, top.surface.w, top.surface.h};
      if (!all.contains(s.x, s.y) || !all.contains(s.x2, s.y2))
        fail("drag outside the window \"" + kit::toUtf8(top.text) + "\"");
      mouseInput(top, EventKind::MouseDown, s.x, s.y, 1, 0);
      mouseInput(top, EventKind::MouseMove, s.x2, s.y2, 1, 0);
      mouseInput(top, EventKind::MouseUp, s.x2, s.y2, 1, 0);
      break;
    }
    case Step::Kind::Focus: {
      Window& top = needTop(s);
      const Handle c = needControl(top, s).handle;
      activateWindow(top.handle);
      // (A window a child runs over gives the child the keyboard instead.)
      if (getActiveWindow() == top.handle) setFocus(c);
      break;
    }
    case Step::Kind::Choose: {
      Window& c = needControl(needTop(s), s);
      if (c.kind != Kind::Combo && c.kind != Kind::List)
        fail("control " + std::to_string(s.id) + " is not a combo or list box");
      if (s.index < 0 || s.index >= static_cast<int>(c.items.size()))
        fail("entry " + std::to_string(s.index) + " of control " + std::to_string(s.id) +
             " does not exist");
      Handle h = c.handle;
      const Handle parent = c.parent;
      activateWindow(parent);
      if (getActiveWindow() != parent) break;
      setFocus(h);
      // As a click: a box that kept the focus (it refused its text) stops it.
      if (Window* again = find(h); again && getFocus() == h) chooseEntry(*again, s.index);
      break;
    }
    case Step::Kind::Scroll:
      scrollMessage(needTop(s), s.bar, s.code, s.pos);
      break;
    case Step::Kind::ScrollControl: {
      Window& c = needControl(needTop(s), s);
      if (!hasBar(c, s.bar))
        fail("control " + std::to_string(s.id) + " has no " +
             (s.bar == Bar::Vertical ? "vertical" : "horizontal") + " scroll bar");
      scrollMessage(c, s.bar, s.code, s.pos);
      break;
    }
    case Step::Kind::Close:
      handleInput(inputOf(EventKind::CloseRequest, needTop(s).native));
      break;
    case Step::Kind::Move:
      movedTo(needTop(s), s.x, s.y);
      break;
    case Step::Kind::Activate:
      handleInput(inputOf(EventKind::Activated, needTop(s).native));
      break;
    case Step::Kind::ClickGame:
      handleInput(inputOf(EventKind::MouseDown, 0));
      break;
    case Step::Kind::KeyInGame: {
      InputEvent e = inputOf(EventKind::KeyDown, 0);
      e.key = s.key;
      handleInput(e);
      break;
    }
    case Step::Kind::Call:
      if (s.call) s.call();
      break;
  }
}

}  // namespace kit::ui::detail
