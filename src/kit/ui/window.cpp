/*
 * Keeps the toolkit's window table: registered classes, top-level windows, each with a native
 * window and a surface, and controls listed in their parent's children, plus the active window,
 * the focus and the mouse capture. The state is made on first use and kept on the backend's tool
 * windows, with the four control classes registered first. Creation, destruction, showing and
 * focus changes send messages, and a window procedure may destroy windows while it runs, so
 * records are looked up again by handle after each send instead of being held. Activation and
 * focus are tied together: taking the keyboard restores a window's last focused control, and a
 * window run modally over another takes the keyboard in its place.
 */
#include "kit/ui/window.h"

#include <algorithm>

#include "kit/system.h"
#include "kit/ui/messages.h"
#include "kit/ui/ui_state.h"

namespace kit::ui {
namespace detail {
namespace {

// Only 'A' to 'Z' are folded to lower case; every other byte must match exactly, so "button"
// matches "BUTTON".
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The builtIn mark is what lets createWindow make these classes only as children, and it makes
// registerClass refuse their names.
void addBuiltIn(State& s, const char* name, WindowProc proc) {
  WindowClassRecord r;
  r.cls.name = name;
  r.cls.proc = proc;
  r.builtIn = true;
  s.classes.push_back(std::move(r));
}

// registerClass keeps names unique up to case, so at most one record matches; the pointer points
// into the vector and lasts only until the next registration.
const WindowClassRecord* findClass(State& s, std::string_view name) {
  for (const auto& r : s.classes)
    if (sameName(r.cls.name, name)) return &r;
  return nullptr;
}

// Used only for children, so any name outside the four control classes gives Kind::TopLevel.
Kind kindOfClass(std::string_view name) {
  if (sameName(name, "BUTTON")) return Kind::Button;
  if (sameName(name, "EDIT")) return Kind::Edit;
  if (sameName(name, "COMBOBOX")) return Kind::Combo;
  if (sameName(name, "LISTBOX")) return Kind::List;
  return Kind::TopLevel;
}

// The content rectangle (client and bars) of a top-level window on the screen.
Rect contentOnScreen(const Window& top) {
  // The window rectangle shrunk by the frame: (40, 40, 680, 520) with side s and top t gives
  // (40+s, 40+t, 680-s, 520-s).
  Frame f = frameOf(top.style);
  return Rect{top.rect.left + f.left, top.rect.top + f.top, top.rect.right - f.right,
              top.rect.bottom - f.bottom};
}

// The size is kept at least 1 by 1, so a window shrunk below its frame still gets a native size.
void placeNative(const Window& top) {
  Rect c = contentOnScreen(top);
  if (ToolWindows* t = tools())
    t->place(top.native, c.left, c.top, std::max(c.width(), 1), std::max(c.height(), 1));
}

// True when w itself or one of its controls has the focus, since a control's parent is always its
// top-level window.
bool holdsFocus(State& s, const Window& w) {
  Window* f = find(s.focus);
  return f && (f == &w || f->parent == w.handle);
}

// The window that takes the keyboard when `gone` closes: the one that opened
// it, else the newest shown one, else none (the game's).
Handle successorOf(State& s, const Window& gone) {
  // Handles only grow and the table is ordered by handle, so walking it backward finds the newest
  // window first.
  if (canBeActive(find(gone.owner))) return gone.owner;
  for (auto it = s.windows.rbegin(); it != s.windows.rend(); ++it)
    if (it->second.get() != &gone && canBeActive(it->second.get())) return it->second->handle;
  return {};
}

// A window that is hidden or goes away hands the keyboard, if it has it, to
// its successor (which may send messages: records found before are looked
// up again after it).
void handOnKeyboard(State& s, const Window& gone) {
  // Active is cleared before handing on, so the closing window is no longer active while the
  // successor's messages run.
  if (s.active != gone.handle) return;
  s.active = Handle{};
  activateWindow(successorOf(s, gone));
}

}  // namespace

// Excludes null, controls, hidden windows and windows being destroyed.
bool canBeActive(const Window* w) {
  return w && w->kind == Kind::TopLevel && w->visible && !w->destroying;
}

// Returns null when there is no backend or no tool windows, and every public function then does
// nothing.
State* state() {
  Backend* b = kit::backend();
  ToolWindows* t = b ? b->toolWindows() : nullptr;
  if (!t) return nullptr;
  if (!t->toolkitState) {
    auto s = std::make_unique<State>();
    addBuiltIn(*s, "BUTTON", buttonProc);
    addBuiltIn(*s, "EDIT", editProc);
    addBuiltIn(*s, "COMBOBOX", comboProc);
    addBuiltIn(*s, "LISTBOX", listProc);
    t->toolkitState = std::move(s);
  }
  return static_cast<State*>(t->toolkitState.get());
}

ToolWindows* tools() {
  Backend* b = kit::backend();
  return b ? b->toolWindows() : nullptr;
}

// Null for no handle or a destroyed window. The pointer stays valid only while the record is kept,
// so it is not held across a sent message.
Window* find(Handle h) {
  State* s = state();
  if (!s || !h) return nullptr;
  auto it = s->windows.find(h.value);
  return it == s->windows.end() ? nullptr : it->second.get();
}

// For a control this is its parent, which createWindow requires to be a top-level window.
Window* topLevelOf(Window* w) {
  if (!w || w->kind == Kind::TopLevel) return w;
  return find(w->parent);
}

// A thick frame gives kFrameSide on each side, otherwise any caption bit gives 1. The caption
// height is added only when both caption bits are set, so style::Border alone gives a 1-pixel
// frame and no caption.
Frame frameOf(uint32_t st) {
  int side = (st & style::ThickFrame) ? kFrameSide : (st & style::Caption) ? 1 : 0;
  int top = side + ((st & style::Caption) == style::Caption ? kCaption : 0);
  return Frame{side, top, side, side};
}

// In surface coordinates: kBarSize is taken off the width for a vertical bar and off the height
// for a horizontal one, and neither goes below 0.
Rect clientArea(const Window& top) {
  int w = top.surface.w - ((top.style & style::VScroll) ? kBarSize : 0);
  int h = top.surface.h - ((top.style & style::HScroll) ? kBarSize : 0);
  return Rect{0, 0, std::max(w, 0), std::max(h, 0)};
}

// The new surface starts blank, so the whole window is marked for erasing and repainting.
void resizeSurface(Window& top) {
  Frame f = frameOf(top.style);
  int w = std::max(top.rect.width() - f.left - f.right, 0);
  int h = std::max(top.rect.height() - f.top - f.bottom, 0);
  top.surface = Surface(w, h);
  top.invalid = true;
  top.erase = true;
}

void markDirty(Window& control) { control.dirty = true; }

// makeParam keeps the low 16 bits of the id; the control's handle goes in lParam.
void notifyParent(Window& control, unsigned code) {
  Handle self = control.handle;
  sendMessage(control.parent, msg::Command, makeParam(static_cast<unsigned>(control.id), code),
              static_cast<LParam>(self.value));
}

}  // namespace detail

using namespace detail;

bool registerClass(const WindowClass& cls) {
  State* s = state();
  // Refused without a toolkit or a procedure, for an empty name, or for a name already taken in
  // any case.
  if (!s || !cls.proc || cls.name.empty() || findClass(*s, cls.name)) return false;
  s->classes.push_back(WindowClassRecord{cls, false});
  return true;
}

bool isClassRegistered(std::string_view name) {
  State* s = state();
  return s && findClass(*s, name);
}

Handle createWindow(std::string_view className, std::string_view text, uint32_t st, int x, int y,
                    int w, int h, Handle parent, int id) {
  State* s = state();
  if (!s) return {};
  const WindowClassRecord* cls = findClass(*s, className);
  if (!cls) return {};
  // The Child style alone decides between a control and a top-level window.
  bool child = (st & style::Child) != 0;
  // Controls live in top-level windows; registered classes make top-level windows.
  if (child != cls->builtIn) return {};
  if (child) {
    Window* p = find(parent);
    if (!p || p->kind != Kind::TopLevel) return {};
  }

  auto win = std::make_unique<Window>();
  Window& n = *win;
  // nextHandle only grows, so a handle is never reused and newer windows sort after older ones.
  n.handle = Handle{s->nextHandle++};
  n.kind = child ? kindOfClass(cls->cls.name) : Kind::TopLevel;
  n.className = cls->cls.name;
  n.proc = cls->cls.proc;
  n.style = st;
  n.text = std::string(text);
  n.visible = (st & style::Visible) != 0;
  if (child) {
    n.parent = parent;
    n.id = id;
    // A negative width or height becomes 0.
    n.rect = Rect{x, y, x + std::max(w, 0), y + std::max(h, 0)};
    n.dirty = true;
  } else {
    // Windows left to default placement cascade: k runs 0 to 7, giving positions 40, 64, up to
    // 208, then starting over at 40.
    int k = s->topLevelCount++ % 8;
    int left = x == kDefaultPosition ? 40 + 24 * k : x;
    int top = y == kDefaultPosition ? 40 + 24 * k : y;
    int width = w == kDefaultPosition ? 640 : std::max(w, 0);
    int height = h == kDefaultPosition ? 480 : std::max(h, 0);
    n.rect = Rect{left, top, left + width, top + height};
    n.background = cls->cls.background;
    // The owner is the window that had the keyboard at creation, if it is still shown; otherwise
    // it is none, which stands for the game's window.
    if (canBeActive(find(s->active))) n.owner = s->active;
    n.bars[0].max = n.bars[1].max = 100;
    resizeSurface(n);
    Rect c = contentOnScreen(n);
    const Window* owner = find(n.owner);
    n.native = tools()->open(text, c.left, c.top, std::max(c.width(), 1), std::max(c.height(), 1),
                             owner ? owner->native : 0);
    // The record is not in the table yet, so on failure the unique_ptr frees it.
    if (!n.native) return {};
  }
  Handle handle = n.handle;
  // The record is added before msg::Create, so the procedure can find its own window.
  s->windows.emplace(handle.value, std::move(win));
  if (child) find(parent)->children.push_back(handle);

  // The procedure may already have destroyed the window, so it is looked up again before cleanup.
  if (sendMessage(handle, msg::Create) == -1) {
    // Refused by its procedure: gone without a trace.
    Window* made = find(handle);
    if (made) {
      if (Window* p = find(made->parent)) std::erase(p->children, handle);
      if (!child) tools()->close(made->native);
      state()->windows.erase(handle.value);
    }
    return {};
  }
  Window* made = find(handle);
  if (!made) return {};
  // Shown and activated only after msg::Create succeeds.
  if (!child && made->visible) {
    tools()->setVisible(made->native, true);
    activateWindow(handle);
  }
  if (child && made->visible) invalidate(parent, false);
  return handle;
}

bool destroyWindow(Handle h) {
  State* s = state();
  Window* w = find(h);
  // The destroying mark makes a second call for this window, made from one of its own messages,
  // return false.
  if (!s || !w || w->destroying) return false;
  w->destroying = true;
  // The focus is cleared first, so msg::KillFocus reaches a control that still exists.
  if (holdsFocus(*s, *w)) setFocus(Handle{});
  if (s->capture.window == h || (find(s->capture.window) && find(s->capture.window)->parent == h))
    s->capture = Capture{};
  sendMessage(h, msg::Destroy);
  w = find(h);
  if (!w) return true;
  // A copy, because each child's destruction removes it from this list.
  std::vector<Handle> kids = w->children;
  for (Handle k : kids) destroyWindow(k);
  w = find(h);
  if (!w) return true;
  if (w->kind == Kind::TopLevel) {
    tools()->close(w->native);
    // Marked hidden before handing on the keyboard, so successorOf cannot pick it.
    w->visible = false;
    handOnKeyboard(*s, *w);
  } else if (Window* p = find(w->parent)) {
    std::erase(p->children, h);
    invalidate(p->handle, true);
  }
  state()->windows.erase(h.value);
  return true;
}

bool isWindow(Handle h) { return find(h) != nullptr; }

bool showWindow(Handle h, int command) {
  Window* w = find(h);
  if (!w) return false;
  bool was = w->visible;
  bool now = command != show::Hide;
  // Asking for the state the window already has changes nothing.
  if (was == now) return was;
  w->visible = now;
  if (w->kind == Kind::TopLevel) {
    tools()->setVisible(w->native, now);
    if (now) {
      invalidate(h, true);
      // A window shown takes the keyboard; one hidden hands it on.
      activateWindow(h);
    } else {
      handOnKeyboard(*state(), *w);
    }
  } else {
    // A hidden control loses its dropped state, and its parent is repainted without it.
    if (!now) w->dropped = false;
    invalidate(w->parent, true);
  }
  return was;
}

void raiseWindow(Handle h) {
  if (canBeActive(find(h))) activateWindow(h);
}

namespace {

// The keyboard goes to h (none: the game's window), as the toolkit sees it.
void takeKeyboard(State& s, Handle h) {
  // The active handle is set even when h has no record, since no handle stands for the game's
  // window.
  Window* w = find(h);
  s.active = h;
  if (!w) return;
  // Keys go to the focused control only where it lies in the active window:
  // the control of this window that had the focus last gets it back, and a
  // control of another window loses it (as it would to a click here).
  Window* f = find(s.focus);
  // A focus already inside this window is kept.
  if (f && topLevelOf(f) == w) return;
  Window* last = find(w->lastFocus);
  // The last focused control is restored only if it still belongs here and is shown and not being
  // destroyed; otherwise a focus in another window is cleared.
  if (last && last->parent == h && last->visible && !last->destroying)
    setFocus(last->handle);
  else if (f)
    setFocus(Handle{});
}

// The window a modal window runs over: its owner while that is there, else
// the game's.
Handle ownerOf(const Window& w) {
  const Window* o = find(w.owner);
  return o && !o->destroying ? w.owner : Handle{};
}

}  // namespace

void activateWindow(Handle h, Raise raise) {
  State* s = state();
  // h must be none or a window that can be active.
  if (!s || (h && !canBeActive(find(h)))) return;
  // A window with a child run over it hands the keyboard to that child,
  // which comes to the front whatever was asked.
  const Handle target = innermostWindow(h);
  if (target != h) raise = Raise::Yes;
  const Window* w = find(target);
  // The native handle is read before takeKeyboard, whose focus messages may destroy the target; 0
  // stands for the game's window.
  const int native = w ? w->native : 0;
  takeKeyboard(*s, target);
  if (ToolWindows* t = tools()) t->activate(native, raise == Raise::Yes);
}

// The backend has already moved the keyboard natively, so only the toolkit's state follows, unless
// a modal window takes it over.
void noteActive(Handle h) {
  State* s = state();
  if (!s || (h && !canBeActive(find(h)))) return;
  // Given to a window that a child runs over (a window manager's choice):
  // the child takes the keyboard and the front place, as the backend is told.
  if (innermostWindow(h) != h) {
    activateWindow(h, Raise::Yes);
    return;
  }
  takeKeyboard(*s, h);
}

void setModal(Handle top, bool modal) {
  Window* w = find(top);
  if (w && w->kind == Kind::TopLevel) w->modal = modal;
}

// Each step picks the newest shown modal window whose live owner is h. With none for the game's
// window, this also catches modal windows whose owner is gone: game, A (owner none), B (owner A)
// gives A, then B.
Handle innermostWindow(Handle h) {
  State* s = state();
  if (!s) return h;
  // Each step goes to a newer window (an owner is older than what it owns),
  // so the walk ends.
  for (;;) {
    Handle next;
    for (auto it = s->windows.rbegin(); it != s->windows.rend() && !next; ++it) {
      const Window& w = *it->second;
      if (w.modal && w.handle != h && canBeActive(&w) && ownerOf(w) == h) next = w.handle;
    }
    if (!next) return h;
    h = next;
  }
}

// None once the recorded active window is hidden or is being destroyed.
Handle getActiveWindow() {
  State* s = state();
  return s && canBeActive(find(s->active)) ? s->active : Handle{};
}

// Stops are the shown, live controls in creation order, and the step wraps around: with 3 stops,
// going backward from index 0 gives (0+3-1)%3 = 2.
Handle nextTabStop(Handle top, Handle from, bool backward) {
  Window* w = find(top);
  if (!w || w->kind != Kind::TopLevel) return {};
  std::vector<Handle> stops;
  for (Handle k : w->children)
    if (Window* c = find(k); c && c->visible && !c->destroying) stops.push_back(k);
  if (stops.empty()) return {};
  auto at = std::find(stops.begin(), stops.end(), from);
  if (at == stops.end()) return backward ? stops.back() : stops.front();
  const size_t i = static_cast<size_t>(at - stops.begin());
  const size_t n = stops.size();
  return stops[backward ? (i + n - 1) % n : (i + 1) % n];
}

bool focusByTab(Handle control) {
  setFocus(control);
  Window* w = find(control);
  // The focus may have been refused, or the control destroyed, while the focus messages were sent.
  if (!w || getFocus() != control) return false;
  if (w->kind == Kind::Edit) sendMessage(control, msg::EditSelectAll);
  return true;
}

// A control counts as visible only while its top-level window is visible too.
bool isWindowVisible(Handle h) {
  Window* w = find(h);
  if (!w) return false;
  if (w->kind == Kind::TopLevel) return w->visible;
  Window* top = find(w->parent);
  return w->visible && top && top->visible;
}

bool takesTyping(Handle control) {
  Window* w = find(control);
  return w && (w->kind == Kind::Edit || w->kind == Kind::Combo || w->kind == Kind::List);
}

bool moveWindow(Handle h, int x, int y, int w, int h2, bool repaint) {
  Window* win = find(h);
  if (!win) return false;
  // The repaint flag matters only for controls; a moved top-level window gets a new surface, which
  // is always repainted.
  win->rect = Rect{x, y, x + std::max(w, 0), y + std::max(h2, 0)};
  if (win->kind == Kind::TopLevel) {
    resizeSurface(*win);
    for (Handle k : win->children)
      if (Window* c = find(k)) c->dirty = true;
    placeNative(*win);
  } else {
    win->dirty = true;
    if (repaint) invalidate(win->parent, true);
  }
  return true;
}

Rect getWindowRect(Handle h) {
  Window* w = find(h);
  if (!w) return {};
  if (w->kind == Kind::TopLevel) return w->rect;
  Window* top = find(w->parent);
  if (!top) return {};
  Rect c = contentOnScreen(*top);
  // The control is offset by its parent's content origin: content at (44, 64) and a control at
  // (10, 20, 110, 40) give (54, 84, 154, 104).
  return Rect{c.left + w->rect.left, c.top + w->rect.top, c.left + w->rect.right,
              c.top + w->rect.bottom};
}

Rect getClientRect(Handle h) {
  Window* w = find(h);
  if (!w) return {};
  if (w->kind == Kind::TopLevel) return clientArea(*w);
  // A border takes one pixel from each side: a 100 by 20 control becomes 98 by 18.
  int b = (w->style & style::Border) ? 1 : 0;
  return Rect{0, 0, std::max(w->rect.width() - 2 * b, 0), std::max(w->rect.height() - 2 * b, 0)};
}

bool adjustWindowRect(Rect& r, uint32_t st) {
  // The inverse of contentOnScreen; it always succeeds.
  Frame f = frameOf(st);
  r.left -= f.left;
  r.top -= f.top;
  r.right += f.right;
  r.bottom += f.bottom;
  return true;
}

bool setWindowText(Handle h, std::string_view text) {
  Window* w = find(h);
  if (!w) return false;
  w->text = std::string(text);
  if (w->kind == Kind::TopLevel) {
    tools()->setTitle(w->native, w->text);
  } else {
    // For a control the caret and the anchor go to the end and scrolling is reset; no notification
    // is sent.
    w->caret = w->anchor = w->text.size();
    w->scrollX = 0;
    w->scrollLine = 0;
    markDirty(*w);
  }
  return true;
}

std::string getWindowText(Handle h) {
  Window* w = find(h);
  if (!w) return {};
  // Combo and list boxes give their selected entry, or an empty text when none is selected.
  if (w->kind == Kind::Combo || w->kind == Kind::List)
    return w->selection >= 0 ? w->items[static_cast<size_t>(w->selection)] : std::string();
  return w->text;
}

uint32_t getWindowStyle(Handle h) {
  Window* w = find(h);
  return w ? w->style : 0;
}

Handle getParent(Handle h) {
  Window* w = find(h);
  return w ? w->parent : Handle{};
}

int getControlId(Handle h) {
  Window* w = find(h);
  return w ? w->id : 0;
}

Handle getControl(Handle parent, int id, int nth) {
  Window* p = find(parent);
  if (!p) return {};
  for (Handle k : p->children) {
    Window* c = find(k);
    // nth counts down only on matches, so nth 1 gives the second control with this id.
    if (c && c->id == id && nth-- == 0) return k;
  }
  return {};
}

std::vector<Handle> getControls(Handle parent) {
  Window* p = find(parent);
  return p ? p->children : std::vector<Handle>{};
}

bool setProp(Handle h, std::string_view name, void* value) {
  Window* w = find(h);
  if (!w) return false;
  // Setting a name again replaces its value.
  w->props[std::string(name)] = value;
  return true;
}

void* getProp(Handle h, std::string_view name) {
  Window* w = find(h);
  if (!w) return nullptr;
  auto it = w->props.find(std::string(name));
  return it == w->props.end() ? nullptr : it->second;
}

void* removeProp(Handle h, std::string_view name) {
  Window* w = find(h);
  if (!w) return nullptr;
  auto it = w->props.find(std::string(name));
  if (it == w->props.end()) return nullptr;
  void* v = it->second;
  w->props.erase(it);
  return v;
}

Handle setFocus(Handle h) {
  State* s = state();
  if (!s) return {};
  Handle old = s->focus;
  // Giving the focus to the current holder, or to an unknown handle, changes nothing and returns
  // the holder.
  if (h == old || (h && !find(h))) return old;
  s->focus = h;
  if (Window* n = find(h); n && n->kind != Kind::TopLevel)
    if (Window* top = find(n->parent)) top->lastFocus = h;
  if (Window* o = find(old)) {
    markDirty(*o);
    sendMessage(old, msg::KillFocus, h.value);
  }
  // msg::SetFocus is sent only if the KillFocus handler left the focus on h.
  if (Window* n = find(h); n && state()->focus == h) {
    markDirty(*n);
    sendMessage(h, msg::SetFocus, old.value);
  }
  return old;
}

Handle getFocus() {
  State* s = state();
  return s && find(s->focus) ? s->focus : Handle{};
}

Handle findWindow(std::string_view title) {
  State* s = state();
  if (!s) return {};
  for (auto it = s->windows.rbegin(); it != s->windows.rend(); ++it) {
    const Window& w = *it->second;
    if (w.kind == Kind::TopLevel && w.visible && !w.destroying && (title.empty() || w.text == title))
      return w.handle;
  }
  return {};
}

// In handle order, oldest first, and hidden windows and windows being destroyed are included.
std::vector<Handle> getTopLevelWindows() {
  std::vector<Handle> out;
  if (State* s = state())
    for (const auto& [id, w] : s->windows)
      if (w->kind == Kind::TopLevel) out.push_back(w->handle);
  return out;
}

const Surface* windowSurface(Handle top) {
  Window* w = find(top);
  // Null for controls, which draw onto their top-level window's surface.
  return w && w->kind == Kind::TopLevel ? &w->surface : nullptr;
}

}  // namespace kit::ui
