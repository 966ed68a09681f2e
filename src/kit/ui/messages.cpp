#include "kit/ui/messages.h"

#include "kit/end_check.h"
#include "kit/system.h"
#include "kit/ui/message_box.h"
#include "kit/ui/ui_draw.h"
#include "kit/ui/ui_state.h"
#include "kit/ui/window.h"

namespace kit::ui {
namespace detail {
namespace {

// The longest a waiting loop sleeps without an event before it looks again.
constexpr int kIdleWaitMs = 1000;

// The game window was closed while editor windows are open: what they hold
// may not be stored (the item editors store nothing at all), so the person
// is asked first. An end that cannot be taken back (a quit signal) ends at once.
void confirmEnd(Backend& b) {
  if (!b.withdrawEnd()) kit::quit(0);
  if (messageBox({}, "編集中のウィンドウがあります。\nゲームを終了しますか？（保存していない編集は失われます）",
                 "確認", box::YesNo) == answer::Yes)
    kit::quitByChoice(0);
}

// Handles the game window's events (a closed game window ends the process,
// as the game's own loop does, once the person agrees) and turns the tool
// windows' input into messages.
void pumpInput() {
  Backend* b = kit::backend();
  if (!b) return;
  b->pumpEvents();
  if (b->mustEnd()) confirmEnd(*b);
  InputEvent e;
  while (ToolWindows* t = tools()) {
    if (!t->pollInput(e)) break;
    handleInput(e);
  }
}

Window* firstInvalid(State& s) {
  for (auto& [id, w] : s.windows)
    if (w->kind == Kind::TopLevel && w->visible && w->invalid && !w->destroying) return w.get();
  return nullptr;
}

void drawChildren(Window& top, bool all) {
  Window* open = nullptr;
  for (Handle k : top.children) {
    Window* c = find(k);
    if (!c) continue;
    if ((all || c->dirty) && c->visible) {
      drawControl(top, *c);
      top.shown = true;
    }
    c->dirty = false;
    if (c->dropped && c->visible) open = c;
  }
  if (open && top.shown) drawDropList(top, *open);
}

// Brings every visible top-level window's pixels up to date on the screen.
void presentAll(State& s) {
  for (auto& [id, w] : s.windows) {
    if (w->kind != Kind::TopLevel || !w->visible) continue;
    drawChildren(*w, false);
    if (w->shown) {
      tools()->present(w->native, w->surface);
      w->shown = false;
    }
  }
}

Result paintTopLevel(Window& top) {
  Handle h = top.handle;
  if (top.erase) Canvas(top.surface, clientArea(top)).fill(clientArea(top), top.background);
  top.invalid = false;
  top.erase = false;
  Result r = top.proc(h, msg::Paint, 0, 0);
  Window* w = find(h);
  if (!w) return r;
  drawChildren(*w, true);
  drawBars(*w);
  w->shown = true;
  return r;
}

}  // namespace
}  // namespace detail

using namespace detail;

bool postMessage(Handle h, unsigned message, WParam w, LParam l) {
  State* s = state();
  if (!s || (h && !find(h))) return false;
  s->queue.push_back(Message{h, message, w, l});
  return true;
}

Result sendMessage(Handle h, unsigned message, WParam w, LParam l) {
  Window* win = find(h);
  if (!win || !win->proc) return 0;
  WindowProc proc = win->proc;
  return proc(h, message, w, l);
}

bool getMessage(Message& out) {
  for (;;) {
    pumpInput();
    State* s = state();
    if (!s) {
      out = Message{};
      out.message = msg::Quit;
      return false;
    }
    if (!s->queue.empty()) {
      out = s->queue.front();
      s->queue.pop_front();
      return true;
    }
    if (s->quit) {
      s->quit = false;
      out = Message{Handle{}, msg::Quit, static_cast<WParam>(s->quitCode), 0};
      return false;
    }
    if (Window* w = firstInvalid(*s)) {
      out = Message{w->handle, msg::Paint, 0, 0};
      return true;
    }
    presentAll(*s);
    ToolWindows* t = tools();
    Step step;
    if (t->takeStep(step)) {
      runStep(step);
      continue;
    }
    if (t->hasPerson()) {
      // Asleep until the person does something (any window's event).
      kit::waitForEvents(kIdleWaitMs);
      continue;
    }
    throw ScriptError("a message loop has no message to handle and no scripted step is left");
  }
}

Result dispatchMessage(const Message& m) {
  Window* w = find(m.window);
  if (!w) return 0;
  if (m.message == msg::Paint && w->kind == Kind::TopLevel) return paintTopLevel(*w);
  return sendMessage(m.window, m.message, m.wParam, m.lParam);
}

void postQuitMessage(int exitCode) {
  if (State* s = state()) {
    s->quit = true;
    s->quitCode = exitCode;
  }
}

bool discardQuitMessage() {
  State* s = state();
  if (!s || !s->quit) return false;
  s->quit = false;
  return true;
}

Result defaultWindowProc(Handle h, unsigned message, WParam, LParam) {
  if (message == msg::Close) destroyWindow(h);
  return 0;
}

bool invalidate(Handle h, bool erase) {
  Window* w = find(h);
  if (!w) return false;
  if (w->kind != Kind::TopLevel) {
    markDirty(*w);
    return true;
  }
  w->invalid = true;
  w->erase = w->erase || erase;
  return true;
}

}  // namespace kit::ui
