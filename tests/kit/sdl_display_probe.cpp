// A small program that runs the SDL backend on a real X display, driven by
// tests/kit/sdl_display_test.cpp (which starts a virtual display for it and
// watches how it ends). It reports on stdout, one line at a time; a scene
// that finishes waits for its input to end before the program ends.
//   title        the window, presented every frame, for ever
//   box          an OK box titled "ProbeBox", then "answered"
//   ask N        N yes/no boxes titled "ProbeAsk"; "asking" before each,
//                "answer yes|no" after it; then "focus game|other"
//   tools N      N rounds of: an editor window opened, closed by its close
//                box (WM_DELETE_WINDOW sent from another X connection, as a
//                window manager does) while the game window is clicked;
//                then "rounds N", "stale B" (the mouse buttons the game reads),
//                "colormaps C..." (the colormap of each editor window)
//   keys N       for N ms, as the game reads its keys: "down K..." (the codes
//                read down, "-" for none) whenever they change; at Escape
//                "asking", a yes/no box, "answer yes|no" and "after K..."
//                (the keys of the first read after the box); then "done"
//   lines N      an OK box titled "ProbeLong" of N lines, then "answered"
//   chars N      the same with one line of N characters
//   dialog       an editor window titled "ProbeTool" shown; "shown", then it
//                waits (events handled) until killed
//   quick N      N rounds of: the events read, a key press sent to the game
//                window from another X connection, and the keys read as soon
//                as the press is on the game's connection; then "seen S of N"
//                (the rounds whose read saw the key down) and "quick Q" (the
//                rounds whose read saw it through a read of the display made
//                only because it had something: the backend here takes any
//                read within 60 s of the last for "a moment after" it)
//   scroll N     a striped picture shown ("shown"); once a line comes on the
//                input, N frames in which it moves 2 pixels left, the move
//                hinted to the kit; then "can move yes|no" (whether the
//                window moved its own pixels) and "done". The picture of
//                frame k has at (x, y) the colour scrollPixel(x + 2k, y).
//   closebox     the game window's close box (WM_DELETE_WINDOW from another
//                connection) with no editor window open; then "withdrawn
//                yes|no" (whether the game may still ask and go on)
//   editors      editor-toolkit windows run as the editors run them: the
//                window "ProbeOuter" ("open ProbeOuter" once shown), which
//                at the key C runs "ProbeChild" modally inside its handler;
//                each has a button (reported "clicked TITLE"), leaves at
//                Escape ("closed TITLE") and reports other keys ("key TITLE
//                CODE"). Once the outer window closed, the keys the game
//                reads for 300 ms: "game K..." ("-" for none); then "done"
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <poll.h>
#include <unistd.h>

#include "kit/graphics.h"
#include "kit/input.h"
#include "kit/message_box.h"
#include "kit/sdl/sdl_backend.h"
#include "kit/system.h"
#include "kit/ui/tool_windows.h"
#include "kit/ui/ui.h"
#include "sdl_probe_picture.h"

namespace {

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

unsigned long xidOf(SDL_Window* w) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!w || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

// Sent as a window manager sends it when a window's close box is pressed.
void sendDeleteWindow(Display* d, unsigned long xid) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = xid;
  ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, xid, False, NoEventMask, &ev);
  XFlush(d);
}

void sendClick(Display* d, unsigned long xid, int x, int y) {
  for (int type : {ButtonPress, ButtonRelease}) {
    XEvent ev{};
    ev.xbutton.type = type;
    ev.xbutton.window = xid;
    ev.xbutton.root = DefaultRootWindow(d);
    ev.xbutton.x = x;
    ev.xbutton.y = y;
    ev.xbutton.button = Button1;
    ev.xbutton.same_screen = True;
    ev.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
    XSendEvent(d, xid, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &ev);
  }
  XFlush(d);
}

int runTools(int rounds) {
  kit::ui::ToolWindows* tools = kit::backend()->toolWindows();
  Display* other = XOpenDisplay(nullptr);
  if (!tools || !other) return 2;
  const unsigned long game = xidOf(kit::sdlGameWindow(kit::backend()));
  kit::Surface pixels(200, 120);
  std::string colormaps;
  int done = 0;
  for (; done < rounds; ++done) {
    const int id = tools->open("tool", 40 + done % 7 * 10, 40, 200, 120, 0);
    if (!id) return 3;
    tools->setVisible(id, true);
    tools->present(id, pixels);
    const unsigned long xid = xidOf(kit::sdlToolWindow(kit::backend(), id));
    XWindowAttributes a{};
    if (XGetWindowAttributes(other, xid, &a)) colormaps += " " + std::to_string(a.colormap);
    kit::waitForEvents(5);
    sendClick(other, game, 100, 100);
    sendDeleteWindow(other, xid);
    // As the editors' message loop waits: asleep until an event comes.
    bool closed = false;
    for (int spins = 0; !closed && spins < 400; ++spins) {
      kit::waitForEvents(1000);
      kit::ui::InputEvent e;
      while (tools->pollInput(e))
        if (e.kind == kit::ui::InputEvent::Kind::CloseRequest && e.window == id) closed = true;
    }
    if (!closed) return 4;
    tools->close(id);
    kit::waitForEvents(1);
  }
  // Events still on their way, and the game's next frame.
  for (int i = 0; i < 10; ++i) kit::waitForEvents(10);
  say("rounds " + std::to_string(done));
  say("stale " + std::to_string(kit::getMouseButtons()));
  say("colormaps" + colormaps);
  XCloseDisplay(other);
  return 0;
}

std::string keysDown(const uint8_t keys[256]) {
  std::string list;
  for (int k = 0; k < 256; ++k)
    if (keys[k]) list += (list.empty() ? "" : " ") + std::to_string(k);
  return list.empty() ? "-" : list;
}

int runKeys(int ms) {
  const uint32_t start = SDL_GetTicks();
  uint8_t keys[256];
  std::string last = "-";
  while (SDL_GetTicks() - start < static_cast<uint32_t>(ms)) {
    kit::processEvents();
    if (!kit::getKeyStates(keys)) return 3;
    const std::string now = keysDown(keys);
    if (now != last) say("down " + now);
    last = now;
    if (keys[kit::key::Escape]) {
      say("asking");
      say(kit::askYesNo("ProbeAsk", "probe") ? "answer yes" : "answer no");
      kit::processEvents();
      kit::getKeyStates(keys);
      last = keysDown(keys);
      say("after " + last);
    }
    kit::present();
    kit::waitMs(16);
  }
  say("done");
  return 0;
}

void sendKey(Display* d, unsigned long xid, int type, unsigned keycode) {
  XEvent ev{};
  ev.xkey.type = type;
  ev.xkey.window = xid;
  ev.xkey.root = DefaultRootWindow(d);
  ev.xkey.keycode = keycode;
  ev.xkey.same_screen = True;
  XSendEvent(d, xid, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &ev);
  // Back once the server has sent the event on.
  XSync(d, False);
}

int runQuickReads(int rounds) {
  Display* other = XOpenDisplay(nullptr);
  SDL_Window* window = kit::sdlGameWindow(kit::backend());
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!other || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 2;
  const int connection = ConnectionNumber(info.info.x11.display);
  const unsigned long game = xidOf(window);
  const unsigned keycode = XKeysymToKeycode(other, XStringToKeysym("x"));
  uint8_t keys[256];
  int seen = 0, quick = 0;
  for (int r = 0; r < rounds; ++r) {
    kit::processEvents();
    kit::getKeyStates(keys);
    sendKey(other, game, KeyPress, keycode);
    pollfd p{connection, POLLIN, 0};
    ::poll(&p, 1, 200);
    const long quickBefore = kit::sdlQuickReads(kit::backend());
    kit::getKeyStates(keys);
    if (keys[kit::key::X] && kit::sdlQuickReads(kit::backend()) > quickBefore) ++quick;
    if (keys[kit::key::X]) ++seen;
    sendKey(other, game, KeyRelease, keycode);
    for (int i = 0; i < 50 && keys[kit::key::X]; ++i) {
      kit::waitMs(4);
      kit::getKeyStates(keys);
    }
  }
  say("seen " + std::to_string(seen) + " of " + std::to_string(rounds));
  say("quick " + std::to_string(quick));
  XCloseDisplay(other);
  return 0;
}

int runScroll(int frames) {
  kit::Surface stripes(1024, kit::kScreenHeight);
  for (int y = 0; y < stripes.h; ++y)
    for (int x = 0; x < stripes.w; ++x) stripes.at(x, y) = scrollPixel(x, y);
  const int picture = kit::makeGraph(stripes.w, stripes.h);
  if (picture == -1 || !kit::setGraphPixels(picture, stripes)) return 2;
  kit::clearDrawTarget();
  kit::drawGraph(0, 0, picture, false);
  kit::present();
  say("shown");
  std::string go;
  for (char c; ::read(0, &c, 1) == 1 && c != '\n';) go += c;
  for (int k = 1; k <= frames; ++k) {
    kit::processEvents();
    kit::clearDrawTarget();
    kit::drawGraph(-2 * k, 0, picture, false);
    kit::hintMove({0, 0, 512, kit::kScreenHeight}, -2, 0);
    kit::present();
    kit::waitMs(16);
  }
  say(kit::backend()->canMoveShown() ? "can move yes" : "can move no");
  say("done");
  return 0;
}

// --- editors ------------------------------------------------------------------

int runEditorWindow(const std::string& title, int x, int y);

kit::ui::Result editorProc(kit::ui::Handle h, unsigned m, kit::ui::WParam w, kit::ui::LParam l) {
  namespace ui = kit::ui;
  const std::string title = ui::getWindowText(h);
  switch (m) {
    case ui::msg::KeyDown:
      if (static_cast<int>(w) == ui::key::Escape)
        ui::destroyWindow(h);
      else if (static_cast<int>(w) == 'C' && title == "ProbeOuter")
        runEditorWindow("ProbeChild", 120, 160);
      else
        say("key " + title + " " + std::to_string(w));
      return 0;
    case ui::msg::Command:
      say("clicked " + title);
      return 0;
    case ui::msg::Destroy:
      ui::postQuitMessage(0);
      return 0;
    default:
      return ui::defaultWindowProc(h, m, w, l);
  }
}

// Shows the window and runs its message loop until it is destroyed.
int runEditorWindow(const std::string& title, int x, int y) {
  namespace ui = kit::ui;
  const ui::Handle h = ui::createWindow("ProbeEditor", title, ui::style::OverlappedWindow, x, y, 300, 200);
  if (!h) return 3;
  ui::createWindow("BUTTON", "button", ui::style::Child | ui::style::Visible, 10, 10, 120, 40, h, 1);
  ui::showWindow(h, ui::show::Show);
  say("open " + title);
  ui::Message m;
  while (ui::getMessage(m)) {
    ui::dispatchMessage(m);
    if (!ui::isWindow(h)) {
      ui::discardQuitMessage();
      break;
    }
  }
  say("closed " + title);
  return 0;
}

int runEditors() {
  kit::ui::WindowClass cls;
  cls.name = "ProbeEditor";
  cls.proc = editorProc;
  if (!kit::ui::registerClass(cls)) return 2;
  if (const int status = runEditorWindow("ProbeOuter", 80, 120)) return status;
  uint8_t keys[256];
  std::string seen;
  const uint32_t start = SDL_GetTicks();
  while (SDL_GetTicks() - start < 300) {
    kit::processEvents();
    kit::getKeyStates(keys);
    for (int k = 0; k < 256; ++k)
      if (keys[k]) seen += " " + std::to_string(k);
    kit::waitMs(16);
  }
  say("game" + (seen.empty() ? std::string(" -") : seen));
  say("done");
  return 0;
}

int runScene(const std::string& what, int n) {
  if (what == "title") {
    for (;;) {
      kit::processEvents();
      kit::present();
      kit::waitMs(16);
    }
  }
  if (what == "box") {
    kit::showOkBox("ProbeBox", "probe");
    say("answered");
    return 0;
  }
  if (what == "ask") {
    for (int i = 0; i < n; ++i) {
      say("asking");
      say(kit::askYesNo("ProbeAsk", "probe") ? "answer yes" : "answer no");
    }
    // The focus comes back to the game window once the box is gone.
    for (int i = 0; i < 20; ++i) kit::waitMs(10);
    say(SDL_GetKeyboardFocus() == kit::sdlGameWindow(kit::backend()) ? "focus game"
                                                                       : "focus other");
    return 0;
  }
  if (what == "tools") return runTools(n);
  if (what == "editors") return runEditors();
  if (what == "keys") return runKeys(n);
  if (what == "quick") return runQuickReads(n);
  if (what == "scroll") return runScroll(n);
  if (what == "lines" || what == "chars") {
    std::string text;
    if (what == "chars") text.assign(static_cast<size_t>(n), 'a');
    for (int i = 0; what == "lines" && i < n; ++i) text += "line " + std::to_string(i + 1) + "\n";
    kit::showOkBox("ProbeLong", text);
    say("answered");
    return 0;
  }
  if (what == "closebox") {
    Display* other = XOpenDisplay(nullptr);
    if (!other) return 2;
    sendDeleteWindow(other, xidOf(kit::sdlGameWindow(kit::backend())));
    for (int i = 0; i < 200 && !kit::mustEnd(); ++i) kit::waitForEvents(20);
    // Events that come after the close (a quit of SDL's own) count too.
    for (int i = 0; i < 10; ++i) kit::waitForEvents(20);
    say(kit::backend()->withdrawEnd() ? "withdrawn yes" : "withdrawn no");
    XCloseDisplay(other);
    return 0;
  }
  if (what == "dialog") {
    kit::ui::ToolWindows* tools = kit::backend()->toolWindows();
    const int id = tools ? tools->open("ProbeTool", 60, 60, 200, 120, 0) : 0;
    if (!id) return 3;
    tools->setVisible(id, true);
    tools->present(id, kit::Surface(200, 120));
    say("shown");
    for (;;) kit::waitForEvents(100);
  }
  return 2;
}

// Reads the input to its end.
int afterInput(int status) {
  char c;
  while (::read(0, &c, 1) > 0) {
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string what = argv[1];
  const int n = argc > 2 ? std::atoi(argv[2]) : 1;
  kit::SdlOptions options{kit::PresentPath::Software, 1};
  if (what == "quick") options.readAgainMs = 60000;
  kit::setBackend(kit::makeSdlBackend(options));
  if (kit::init() != 0) return 2;
  kit::present();
  say("ready");
  return afterInput(runScene(what, n));
}
