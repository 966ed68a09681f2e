// The SDL backend on a real X display (a virtual one, Xvfb, started per
// test; the tests skip when it cannot be started): the process ends at once
// when the display goes away, cannot be opened or a SIGTERM comes, also with
// a message box open; editor windows closed by their close box many times
// never end the game, a click on the game window meanwhile is not kept, and
// no window leaves its colormap behind; a message box sits over the game
// window, fits the screen, takes the keyboard and gives the focus back; keys
// held down wait only for themselves, around a box; an editor window is a
// dialog of the game window (a window manager, started before or after the
// game, keeps it above) that takes the keyboard when it opens and gives it
// back when it closes, with and without a window manager (openbox, where
// installed), and keys given to the game window meanwhile are its; the game
// window's close box can be asked about (with unsaved map edits) and taken
// back.
// The backend runs in tests/kit/sdl_display_probe.cpp, watched from here.
#include <gtest/gtest.h>

#ifdef HAKONIWA_SDL_PROBE

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <time.h>
#include <vector>

#include "sdl_probe_picture.h"

namespace {

// (<chrono> does not build with the sources' CP932 execution character set.)
long long nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}
int msSince(long long t) { return static_cast<int>(nowMs() - t); }
void sleepMs(int ms) { ::usleep(static_cast<useconds_t>(ms) * 1000); }

// Reads whole lines from a pipe, waiting at most timeoutMs for the next.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}
  bool next(std::string& line, int timeoutMs) {
    const auto start = nowMs();
    for (;;) {
      const size_t nl = buffer_.find('\n');
      if (nl != std::string::npos) {
        line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return true;
      }
      const int left = timeoutMs - msSince(start);
      if (left <= 0) return false;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, left) <= 0) return false;
      char chunk[256];
      const ssize_t n = ::read(fd_, chunk, sizeof chunk);
      if (n <= 0) return false;
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

 private:
  int fd_;
  std::string buffer_;
};

// Xvfb on the first free display number, which it reports itself.
class VirtualDisplay {
 public:
  bool start() {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const int devNull = ::open("/dev/null", O_WRONLY);
      ::dup2(devNull, 1);
      ::dup2(devNull, 2);
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    if (pid_ < 0) {
      ::close(fds[0]);
      return false;
    }
    LineReader r(fds[0]);
    std::string number;
    const bool ok = r.next(number, 10000) && !number.empty();
    ::close(fds[0]);
    if (!ok) {
      stop();
      return false;
    }
    name_ = ":" + number;
    return true;
  }
  void kill() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }
  void stop() { kill(); }
  ~VirtualDisplay() { stop(); }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// The probe program on the display, its stdout read line by line and its
// stderr kept in a file.
class Probe {
 public:
  // env: further variables for the probe, an empty value unsetting one.
  bool start(const std::string& display, std::vector<std::string> args,
             const std::vector<std::pair<std::string, std::string>>& env = {}) {
    int out[2], in[2];
    if (::pipe(out) != 0) return false;
    if (::pipe(in) != 0) return false;
    char path[] = "/tmp/hakoniwa_probe_XXXXXX";
    const int err = ::mkstemp(path);
    errPath_ = path;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::dup2(err, 2);
      ::close(out[0]);
      ::close(in[1]);
      ::setenv("DISPLAY", display.c_str(), 1);
      ::setenv("SDL_VIDEODRIVER", "x11", 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the X and SDL libraries' own
      for (const auto& [name, value] : env) {
        if (value.empty())
          ::unsetenv(name.c_str());
        else
          ::setenv(name.c_str(), value.c_str(), 1);
      }
      // (Another build's probe, to run these tests against it.)
      const char* other = std::getenv("HAKONIWA_SDL_PROBE_OVERRIDE");
      std::vector<char*> argv{const_cast<char*>(other ? other : HAKONIWA_SDL_PROBE)};
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(in[0]);
    ::close(err);
    out_ = out[0];
    in_ = in[1];
    reader_ = std::make_unique<LineReader>(out_);
    return pid_ > 0;
  }
  ~Probe() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
    closeInput();
    if (!errPath_.empty()) ::unlink(errPath_.c_str());
  }
  bool line(std::string& s, int timeoutMs = 10000) { return reader_->next(s, timeoutMs); }
  std::string expectLine(int timeoutMs = 10000) {
    std::string s;
    return line(s, timeoutMs) ? s : "(nothing)";
  }
  // The next line that is not a "down" report of the keys scene.
  bool event(std::string& s, int timeoutMs = 10000) {
    const auto start = nowMs();
    while (line(s, timeoutMs - msSince(start)))
      if (s.rfind("down ", 0) != 0) return true;
    return false;
  }
  std::string expectEvent(int timeoutMs = 10000) {
    std::string s;
    return event(s, timeoutMs) ? s : "(nothing)";
  }
  // Ends the probe's input, which a finished scene waits for before it ends
  // (its windows' resources then still exist).
  void closeInput() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
  }
  // The exit status once the process ended within timeoutMs, -1 while it
  // runs. Its input is ended first.
  int waitEnd(int timeoutMs) {
    closeInput();
    const auto start = nowMs();
    while (msSince(start) < timeoutMs) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return status;
      }
      sleepMs(20);
    }
    return -1;
  }
  void signal(int sig) { ::kill(pid_, sig); }
  bool send(const std::string& text) {
    const std::string l = text + "\n";
    return in_ >= 0 && ::write(in_, l.data(), l.size()) == static_cast<ssize_t>(l.size());
  }
  std::string errors() const {
    std::ifstream f(errPath_);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int in_ = -1;
  std::string errPath_;
  std::unique_ptr<LineReader> reader_;
};

// The top-level window with that name, 0 when none (yet).
Window findWindow(Display* d, Window w, const char* name) {
  char* got = nullptr;
  if (XFetchName(d, w, &got) && got) {
    const bool same = std::strcmp(got, name) == 0;
    XFree(got);
    if (same) return w;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < n && !found; ++i) found = findWindow(d, children[i], name);
  if (children) XFree(children);
  return found;
}

// The shown window with that name, waiting at most timeoutMs for it (looked
// for at least once).
Window waitForWindow(Display* d, const char* name, int timeoutMs = 10000) {
  const auto start = nowMs();
  for (;;) {
    XSync(d, False);
    if (Window w = findWindow(d, DefaultRootWindow(d), name)) {
      XWindowAttributes a;
      if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return w;
    }
    if (msSince(start) >= timeoutMs) return 0;
    sleepMs(20);
  }
}

// A display name on which no server listens.
std::string unusedDisplayName() {
  for (int n = 268;; ++n) {
    const std::string number = std::to_string(n);
    if (::access(("/tmp/.X11-unix/X" + number).c_str(), F_OK) != 0 &&
        ::access(("/tmp/.X" + number + "-lock").c_str(), F_OK) != 0)
      return ":" + number;
  }
}

// Whether a colormap exists on the display (a freed one gives BadColor).
bool colormapExists(Display* d, Colormap c) {
  static bool missing;
  missing = false;
  XSync(d, False);
  auto* before = XSetErrorHandler([](Display*, XErrorEvent* e) {
    if (e->error_code == BadColor) missing = true;
    return 0;
  });
  XColor color{};
  XQueryColor(d, c, &color);
  XSync(d, False);
  XSetErrorHandler(before);
  return !missing;
}

// Waits at most 5 s for the keyboard focus to be on that window.
bool waitForFocus(Display* d, Window w) {
  Window focus = 0;
  int revert = 0;
  for (const auto start = nowMs(); msSince(start) < 5000; sleepMs(10)) {
    XGetInputFocus(d, &focus, &revert);
    if (focus == w) return true;
  }
  return false;
}

struct ScreenRect {
  int x, y, w, h;
};
ScreenRect rectOf(Display* d, Window w) {
  XWindowAttributes a{};
  XGetWindowAttributes(d, w, &a);
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
  return {x, y, a.width, a.height};
}

class SdlDisplay : public testing::Test {
 protected:
  void SetUp() override {
    if (!display_.start()) GTEST_SKIP() << "no virtual display (Xvfb) could be started";
    x_ = XOpenDisplay(display_.name().c_str());
    if (!x_) GTEST_SKIP() << "the virtual display does not answer";
  }
  void TearDown() override {
    if (x_) XCloseDisplay(x_);
  }
  // Presses keys as a person does: to the window that has the focus.
  bool press(const std::string& keys) { return xdotool("key --delay 30 " + keys); }
  // Any xdotool command on the display ("keydown Right", say).
  bool xdotool(const std::string& args) {
    const std::string cmd = "DISPLAY=" + display_.name() + " xdotool " + args;
    return std::system(cmd.c_str()) == 0;
  }
  static bool haveXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }
  // A left click at (x, y) of a window, as a person's mouse gives it.
  bool click(Window w, int x, int y) {
    return xdotool("mousemove --window " + std::to_string(w) + " " + std::to_string(x) + " " +
                   std::to_string(y) + " click 1");
  }
  // The probe's keys scene; the game window once it shows, 0 otherwise.
  Window startKeys(Probe& p) {
    if (!p.start(display_.name(), {"keys", "20000"}) || p.expectLine() != "ready") return 0;
    return waitForWindow(x_, "Hakoniwa");
  }
  // Escape in the game asks; once the box has the keyboard, the xdotool
  // command duringBox, if any, and n answers it. What the game reads after
  // it ("after ..."), or what went wrong.
  std::string askAndAnswerNo(Probe& p, const std::string& duringBox = "") {
    if (!press("Escape") || p.expectEvent() != "asking") return "(not asked)";
    const Window box = waitForWindow(x_, "ProbeAsk");
    if (!box || !waitForFocus(x_, box)) return "(no box with the keyboard)";
    if (!duringBox.empty() && !xdotool(duringBox)) return "(xdotool failed)";
    if (!press("n") || p.expectEvent() != "answer no") return "(not answered)";
    return p.expectEvent();
  }
  // The editors scene, watched: see EditorWindowsTakeTheKeyboardAndGiveItBack.
  void editorWindowsTakeTheKeyboardAndGiveItBack();
  // Ends the display; the X connection of this test goes with it.
  void loseDisplay() {
    XCloseDisplay(x_);
    x_ = nullptr;
    display_.kill();
  }

  VirtualDisplay display_;
  Display* x_ = nullptr;
};

TEST_F(SdlDisplay, ALostDisplayEndsTheProcessAtOnce) {
  for (const char* scene : {"title", "box"}) {
    SCOPED_TRACE(scene);
    if (!x_ && (!display_.start() || !(x_ = XOpenDisplay(display_.name().c_str()))))
      GTEST_SKIP() << "no second virtual display";
    Probe p;
    ASSERT_TRUE(p.start(display_.name(), {scene}));
    ASSERT_EQ(p.expectLine(), "ready");
    if (std::string(scene) == "box") {
      ASSERT_NE(waitForWindow(x_, "ProbeBox"), 0u);
    }
    sleepMs(200);
    loseDisplay();
    const int status = p.waitEnd(2000);
    ASSERT_NE(status, -1) << "still running 2 s after the display went away\n" << p.errors();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_NE(p.errors().find("display connection was lost"), std::string::npos) << p.errors();
  }
}

// No display at all, or one gone before the game could open its window: the
// game says so and ends at once with status 1, as when the display goes
// later, rather than running on unseen in SDL's display-less driver.
TEST_F(SdlDisplay, WithoutADisplayTheGameEndsAtOnce) {
  for (int goneAfterMs : {-1, 0, 50, 100, 150, 200, 250}) {
    SCOPED_TRACE(goneAfterMs);
    if (!x_ && (!display_.start() || !(x_ = XOpenDisplay(display_.name().c_str()))))
      GTEST_SKIP() << "no further virtual display";
    // -1: a display number no server answers on.
    const std::string name = goneAfterMs < 0 ? unusedDisplayName() : display_.name();
    Probe p;
    // The driver chosen as the game chooses it, not asked for by name.
    ASSERT_TRUE(p.start(name, {"title"}, {{"SDL_VIDEODRIVER", ""}}));
    if (goneAfterMs >= 0) {
      sleepMs(goneAfterMs);
      loseDisplay();
    }
    const auto start = nowMs();
    // Without a display the game would run on unseen for ever; "at once" is
    // well inside this bound, which leaves room for a sanitizer-built
    // process starting on a machine busy with other tests.
    const int status = p.waitEnd(10000);
    if (status == -1) {
      ADD_FAILURE() << "still running 10 s later\n" << p.errors();
      continue;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << "\n" << p.errors();
    const std::string errors = p.errors();
    EXPECT_TRUE(errors.find("display cannot be opened") != std::string::npos ||
                errors.find("display connection was lost") != std::string::npos)
        << errors;
    RecordProperty("ended after ms " + std::to_string(goneAfterMs), msSince(start));
  }
}

// A box of any text fits the screen with its buttons, and answers.
TEST_F(SdlDisplay, ABoxOfAnyLengthFitsTheScreenWithItsButtons) {
  if (!haveXdotool()) GTEST_SKIP() << "xdotool presses the keys";
  for (const char* text : {"lines 80", "chars 200000"}) {
    SCOPED_TRACE(text);
    std::istringstream words(text);
    std::string what, count;
    words >> what >> count;
    Probe p;
    ASSERT_TRUE(p.start(display_.name(), {what, count}));
    ASSERT_EQ(p.expectLine(), "ready");
    const Window box = waitForWindow(x_, "ProbeLong");
    ASSERT_NE(box, 0u) << p.errors();
    const ScreenRect b = rectOf(x_, box);
    const Screen* s = DefaultScreenOfDisplay(x_);
    EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.w <= s->width && b.y + b.h <= s->height)
        << b.x << "," << b.y << " " << b.w << "x" << b.h;
    ASSERT_TRUE(waitForFocus(x_, box));
    ASSERT_TRUE(press("Return"));
    EXPECT_EQ(p.expectLine(), "answered");
    EXPECT_EQ(p.waitEnd(10000), 0);
  }
}

TEST_F(SdlDisplay, SigtermEndsTheProcessWhileABoxWaits) {
  Probe p;
  ASSERT_TRUE(p.start(display_.name(), {"box"}));
  ASSERT_EQ(p.expectLine(), "ready");
  ASSERT_NE(waitForWindow(x_, "ProbeBox"), 0u);
  p.signal(SIGTERM);
  const int status = p.waitEnd(2000);
  ASSERT_NE(status, -1) << "a SIGTERM left the box waiting\n" << p.errors();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

TEST_F(SdlDisplay, EditorWindowsClosedByTheirCloseBoxNeverEndTheGame) {
  Probe p;
  ASSERT_TRUE(p.start(display_.name(), {"tools", "60"}));
  ASSERT_EQ(p.expectLine(), "ready");
  EXPECT_EQ(p.expectLine(120000), "rounds 60") << p.errors();
  // The clicks given to the game window while an editor window was open.
  EXPECT_EQ(p.expectLine(), "stale 0");
  // Each window's colormap went with it.
  std::istringstream colormaps(p.expectLine());
  std::string word;
  colormaps >> word;
  EXPECT_EQ(word, "colormaps");
  int left = 0, seen = 0;
  for (unsigned long c = 0; colormaps >> c; ++seen) left += colormapExists(x_, c) ? 1 : 0;
  EXPECT_EQ(seen, 60);
  EXPECT_EQ(left, 0) << "colormaps left behind by 60 editor windows";
  const int status = p.waitEnd(10000);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << p.errors();
}

TEST_F(SdlDisplay, AMessageBoxSitsOverTheGameTakesTheKeysAndGivesTheFocusBack) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xdotool presses the keys";
  struct Case {
    const char* keys;
    const char* answer;
  };
  const Case cases[] = {
      {"Return", "answer no"},      {"space", "answer no"},      {"Escape", "answer no"},
      {"y", "answer yes"},          {"n", "answer no"},          {"Left Return", "answer yes"},
      {"Tab Return", "answer yes"}, {"Tab Tab Return", "answer no"}, {"Right Right Up Return", "answer yes"},
  };
  const int count = static_cast<int>(std::size(cases));
  Probe p;
  ASSERT_TRUE(p.start(display_.name(), {"ask", std::to_string(count)}));
  ASSERT_EQ(p.expectLine(), "ready");
  const Window game = waitForWindow(x_, "Hakoniwa");
  ASSERT_NE(game, 0u);
  std::vector<Colormap> colormaps;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ASSERT_EQ(p.expectLine(), "asking");
    const Window box = waitForWindow(x_, "ProbeAsk");
    ASSERT_NE(box, 0u);
    XWindowAttributes a{};
    if (XGetWindowAttributes(x_, box, &a)) colormaps.push_back(a.colormap);
    if (&c == &cases[0]) {
      // Centred over the game window and wholly on the screen.
      const ScreenRect g = rectOf(x_, game), b = rectOf(x_, box);
      EXPECT_NEAR(b.x + b.w / 2, g.x + g.w / 2, 1);
      EXPECT_NEAR(b.y + b.h / 2, g.y + g.h / 2, 1);
      const Screen* s = DefaultScreenOfDisplay(x_);
      EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.w <= s->width && b.y + b.h <= s->height);
    }
    // With no window manager, the box takes the focus itself.
    ASSERT_TRUE(waitForFocus(x_, box));
    ASSERT_TRUE(press(c.keys));
    // The box is hidden before its answer is reported.
    EXPECT_EQ(p.expectLine(), c.answer);
  }
  EXPECT_EQ(p.expectLine(), "focus game");
  ASSERT_EQ(colormaps.size(), std::size(cases));
  int left = 0;
  for (Colormap c : colormaps) left += colormapExists(x_, c) ? 1 : 0;
  EXPECT_EQ(left, 0) << "colormaps left behind by the boxes";
  EXPECT_EQ(p.waitEnd(10000), 0);
}

TEST_F(SdlDisplay, TheGameWindowsCloseBoxCanBeTakenBackWithNoEditorWindowOpen) {
  Probe p;
  ASSERT_TRUE(p.start(display_.name(), {"closebox"}));
  ASSERT_EQ(p.expectLine(), "ready");
  EXPECT_EQ(p.expectLine(), "withdrawn yes") << p.errors();
  EXPECT_EQ(p.waitEnd(10000), 0);
}

TEST_F(SdlDisplay, AnEditorWindowIsADialogOfTheGameWindow) {
  Probe p;
  ASSERT_TRUE(p.start(display_.name(), {"dialog"}));
  ASSERT_EQ(p.expectLine(), "ready");
  ASSERT_EQ(p.expectLine(), "shown") << p.errors();
  const Window game = waitForWindow(x_, "Hakoniwa");
  const Window tool = waitForWindow(x_, "ProbeTool");
  ASSERT_NE(game, 0u);
  ASSERT_NE(tool, 0u);
  Window owner = 0;
  ASSERT_TRUE(XGetTransientForHint(x_, tool, &owner)) << "no WM_TRANSIENT_FOR";
  // The owner is the game window, asked by name: the first window found by
  // that name need not be the one shown (SDL may make more than one).
  char* name = nullptr;
  ASSERT_TRUE(XFetchName(x_, owner, &name) && name) << "the owner has no name";
  const std::string ownerName = name;
  XFree(name);
  EXPECT_EQ(ownerName, "Hakoniwa");
}

// A held key is sent again as a new press whenever the focus moves: the key
// that asked must not answer the box, and the key that answered must not ask
// again once the game has the focus back.
TEST_F(SdlDisplay, AHeldKeyNeitherAnswersTheBoxItOpenedNorOpensItAgain) {
  if (!haveXdotool()) GTEST_SKIP() << "xdotool presses the keys";
  Probe p;
  ASSERT_TRUE(p.start(display_.name(), {"keys", "9000"}));
  ASSERT_EQ(p.expectLine(), "ready");
  ASSERT_NE(waitForWindow(x_, "Hakoniwa"), 0u);
  sleepMs(300);
  // Held past the keyboard's repeat delay, as a player holds a key.
  ASSERT_TRUE(xdotool("keydown Escape sleep 1 keyup Escape"));
  ASSERT_EQ(p.expectEvent(), "asking");
  // Still open after the held key went up: the key that asked answered nothing.
  std::string line;
  EXPECT_FALSE(p.event(line, 800)) << line;
  // Escape held on the open box answers it once and does not ask again.
  ASSERT_TRUE(xdotool("keydown Escape sleep 1 keyup Escape"));
  EXPECT_EQ(p.expectEvent(), "answer no");
  EXPECT_EQ(p.expectEvent(), "after -");
  EXPECT_FALSE(p.event(line, 800)) << line;
  // A new press asks and answers as usual.
  ASSERT_TRUE(press("Escape"));
  EXPECT_EQ(p.expectEvent(), "asking");
  sleepMs(300);
  ASSERT_TRUE(press("Escape"));
  EXPECT_EQ(p.expectEvent(), "answer no");
  EXPECT_EQ(p.expectEvent(), "after -");
  EXPECT_EQ(p.expectEvent(), "done");
  EXPECT_EQ(p.waitEnd(10000), 0);
}

// A key held in the game while a box is up (walking, say) keeps neither the
// box nor the game from taking the other keys; it reads up after the box,
// whether it was let go of during the box or after it, and reads as a press
// again once pressed anew.
TEST_F(SdlDisplay, AKeyHeldInTheGameWaitsOnlyForItself) {
  if (!haveXdotool()) GTEST_SKIP() << "xdotool presses the keys";
  Probe p;
  const Window game = startKeys(p);
  ASSERT_NE(game, 0u);
  ASSERT_TRUE(waitForFocus(x_, game));
  for (bool letGoDuringTheBox : {false, true}) {
    SCOPED_TRACE(letGoDuringTheBox ? "let go of during the box" : "let go of after the box");
    ASSERT_TRUE(xdotool("keydown Right"));
    EXPECT_EQ(p.expectLine(), "down 205");
    // Right, still down or not, does not keep the box from its answer.
    EXPECT_EQ(askAndAnswerNo(p, letGoDuringTheBox ? "keyup Right" : ""), "after -");
    ASSERT_TRUE(waitForFocus(x_, game));
    if (!letGoDuringTheBox) {
      // Still held: the game reads it up and takes other keys meanwhile.
      std::string line;
      EXPECT_FALSE(p.line(line, 600)) << line;
      EXPECT_EQ(askAndAnswerNo(p), "after -");
      ASSERT_TRUE(waitForFocus(x_, game));
      ASSERT_TRUE(xdotool("keyup Right"));
    }
    // Pressed anew, it is a press.
    ASSERT_TRUE(xdotool("keydown Right"));
    EXPECT_EQ(p.expectLine(), "down 205");
    ASSERT_TRUE(xdotool("keyup Right"));
    EXPECT_EQ(p.expectLine(), "down -");
  }
}

// A picture that scrolls is moved by the display server in the window and
// only what differs is sent; where another window hides the place pixels
// would come from, they are drawn anew. The window shows every frame whole.
TEST_F(SdlDisplay, AScrolledPictureIsShownWholeAlsoWhereAnotherWindowHidesItsSource) {
  Probe p;
  ASSERT_TRUE(p.start(display_.name(), {"scroll", "30"}));
  ASSERT_EQ(p.expectLine(), "ready");
  const Window game = waitForWindow(x_, "Hakoniwa");
  ASSERT_NE(game, 0u);
  ASSERT_EQ(p.expectLine(), "shown");
  // Another window over the right of the picture's 512 columns.
  const ScreenRect g = rectOf(x_, game);
  XSetWindowAttributes a{};
  a.override_redirect = True;
  const Window cover = XCreateWindow(x_, DefaultRootWindow(x_), g.x + 412, g.y, 100, 480, 0,
                                     CopyFromParent, InputOutput, CopyFromParent,
                                     CWOverrideRedirect, &a);
  XMapRaised(x_, cover);
  XSync(x_, False);
  sleepMs(200);
  ASSERT_TRUE(p.send("go"));
  EXPECT_EQ(p.expectLine(), "can move yes");
  ASSERT_EQ(p.expectLine(), "done");
  XImage* image = XGetImage(x_, game, 0, 0, 412, 480, AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  int wrong = 0, firstX = -1;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 412; ++x) {
      if ((XGetPixel(image, x, y) & 0xFFFFFF) == scrollPixel(x + 60, y)) continue;
      if (wrong++ == 0) firstX = x;
    }
  }
  XDestroyImage(image);
  EXPECT_EQ(wrong, 0) << "first at column " << firstX;
  XDestroyWindow(x_, cover);
}

// A frame reads the events a few times in a row; a read a moment after the
// last one still takes a key that came in between. The probe's "moment"
// lasts a minute, so every read is such a read, on a machine of any speed.
TEST_F(SdlDisplay, AKeyThatComesAMomentAfterAReadIsReadAtOnce) {
  Probe p;
  ASSERT_TRUE(p.start(display_.name(), {"quick", "40"}));
  ASSERT_EQ(p.expectLine(), "ready");
  ASSERT_NE(waitForWindow(x_, "Hakoniwa"), 0u);
  EXPECT_EQ(p.expectLine(), "seen 40 of 40");
  EXPECT_EQ(p.expectLine(), "quick 40");
}

// Keys held in another program (a push-to-talk key, a modifier) were never
// the game's: the quit box answers from the keyboard, and the game reads its
// keys after it.
TEST_F(SdlDisplay, AKeyHeldInAnotherProgramHoldsNothingUp) {
  if (!haveXdotool()) GTEST_SKIP() << "xdotool presses the keys";
  Probe p;
  const Window game = startKeys(p);
  ASSERT_NE(game, 0u);
  // Another program's window takes the keys while they go down.
  const Window other = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 100, 100, 0, 0, 0);
  XMapWindow(x_, other);
  XSync(x_, False);
  XSetInputFocus(x_, other, RevertToParent, CurrentTime);
  ASSERT_TRUE(waitForFocus(x_, other));
  ASSERT_TRUE(xdotool("keydown F5 keydown Control_L"));
  XSetInputFocus(x_, game, RevertToParent, CurrentTime);
  ASSERT_TRUE(waitForFocus(x_, game));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // (What the game reads after the box depends on what SDL makes of the
    // modifier held elsewhere.)
    const std::string after = askAndAnswerNo(p);
    EXPECT_EQ(after.rfind("after ", 0), 0u) << after;
    ASSERT_TRUE(waitForFocus(x_, game));
  }
  ASSERT_TRUE(xdotool("keyup F5 keyup Control_L"));
}

// A window manager (openbox) on the display, running until destroyed.
class WindowManager {
 public:
  static bool installed() { return std::system("command -v openbox >/dev/null 2>&1") == 0; }
  // Starts it and waits until it manages the screen.
  bool start(const std::string& display, Display* x) {
    pid_ = ::fork();
    if (pid_ == 0) {
      const int devNull = ::open("/dev/null", O_WRONLY);
      ::dup2(devNull, 1);
      ::dup2(devNull, 2);
      ::setenv("DISPLAY", display.c_str(), 1);
      ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    for (const auto start = nowMs(); msSince(start) < 10000; sleepMs(50)) {
      Atom type = None;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      XSync(x, False);
      if (XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, AnyPropertyType, &type,
                             &format, &count, &after, &data) == Success && data) {
        XFree(data);
        if (count == 1) return true;
      }
    }
    return false;
  }
  ~WindowManager() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

 private:
  pid_t pid_ = -1;
};

// Editor windows with no window manager (where nothing but the game moves
// the keyboard) and with one: each window takes the keyboard when it opens
// and gives it back to the window that opened it when it closes (the game's
// window after the last), so Escape always reaches one; clicks and keys
// reach a child window however often one came and went before; and keys
// given to the game window while an editor runs (before the editor took the
// keyboard, or after a person gave the game window the focus) are the
// editor's, never the game's.
TEST_F(SdlDisplay, EditorWindowsTakeTheKeyboardAndGiveItBack) {
  if (!haveXdotool()) GTEST_SKIP() << "xdotool presses the keys";
  for (bool withManager : {false, true}) {
    SCOPED_TRACE(withManager ? "with openbox" : "without a window manager");
    if (withManager && !WindowManager::installed()) {
      std::printf("openbox is not installed: the editor windows were tried without a window manager only\n");
      continue;
    }
    WindowManager manager;
    if (withManager) {
      ASSERT_TRUE(manager.start(display_.name(), x_));
    }
    editorWindowsTakeTheKeyboardAndGiveItBack();
  }
}

void SdlDisplay::editorWindowsTakeTheKeyboardAndGiveItBack() {
  Probe p;
  ASSERT_TRUE(p.start(display_.name(), {"editors"}));
  ASSERT_EQ(p.expectLine(), "ready");
  const Window game = waitForWindow(x_, "Hakoniwa");
  ASSERT_NE(game, 0u);
  ASSERT_EQ(p.expectLine(), "open ProbeOuter") << p.errors();
  const Window outer = waitForWindow(x_, "ProbeOuter");
  ASSERT_NE(outer, 0u);
  EXPECT_TRUE(waitForFocus(x_, outer)) << "the window that opened has no keyboard";
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(press("c"));
    ASSERT_EQ(p.expectLine(), "open ProbeChild");
    const Window child = waitForWindow(x_, "ProbeChild");
    ASSERT_NE(child, 0u);
    EXPECT_TRUE(waitForFocus(x_, child)) << "the child has no keyboard";
    ASSERT_TRUE(press("x"));
    EXPECT_EQ(p.expectLine(), "key ProbeChild 88");
    ASSERT_TRUE(click(child, 40, 25));
    EXPECT_EQ(p.expectLine(), "clicked ProbeChild");
    ASSERT_TRUE(press("Escape"));
    EXPECT_EQ(p.expectLine(), "closed ProbeChild");
    ASSERT_TRUE(waitForFocus(x_, outer)) << "no window has the keyboard after the child closed";
  }
  // The game window given the keyboard while the editor runs: the editor
  // takes it back, and a key sent to the game window meanwhile is its.
  XSetInputFocus(x_, game, RevertToParent, CurrentTime);
  XSync(x_, False);
  EXPECT_TRUE(waitForFocus(x_, outer)) << "the game window kept the keyboard";
  ASSERT_TRUE(xdotool("key --window " + std::to_string(game) + " x"));
  EXPECT_EQ(p.expectLine(), "key ProbeOuter 88");
  ASSERT_TRUE(click(outer, 40, 25));
  EXPECT_EQ(p.expectLine(), "clicked ProbeOuter");
  ASSERT_TRUE(xdotool("key --window " + std::to_string(game) + " Escape"));
  EXPECT_EQ(p.expectLine(), "closed ProbeOuter");
  EXPECT_TRUE(waitForFocus(x_, game)) << "the game window did not get the keyboard back";
  EXPECT_EQ(p.expectLine(), "game -") << "keys given while an editor ran reached the game";
  EXPECT_EQ(p.expectLine(), "done");
  EXPECT_EQ(p.waitEnd(10000), 0);
}

}  // namespace

#endif  // HAKONIWA_SDL_PROBE
