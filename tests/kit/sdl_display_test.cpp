// The SDL backend on a real X display (a virtual one, Xvfb, started per
// test; the tests skip when it cannot be started): the process ends at once
// when the display goes away or a SIGTERM comes, also with a message box
// open; editor windows closed by their close box many times never end the
// game, and a click on the game window meanwhile is not kept; a message box
// sits over the game window, takes the keyboard and gives the focus back; an
// editor window is a dialog of the game window (a window manager, started
// before or after the game, keeps it above); the game window's close box
// can be asked about (with unsaved map edits) and taken back.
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
  bool start(const std::string& display, std::vector<std::string> args) {
    int out[2];
    if (::pipe(out) != 0) return false;
    char path[] = "/tmp/hakoniwa_probe_XXXXXX";
    const int err = ::mkstemp(path);
    errPath_ = path;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::dup2(err, 2);
      ::close(out[0]);
      ::setenv("DISPLAY", display.c_str(), 1);
      ::setenv("SDL_VIDEODRIVER", "x11", 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the X and SDL libraries' own
      std::vector<char*> argv{const_cast<char*>(HAKONIWA_SDL_PROBE)};
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(err);
    out_ = out[0];
    reader_ = std::make_unique<LineReader>(out_);
    return pid_ > 0;
  }
  ~Probe() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
    if (!errPath_.empty()) ::unlink(errPath_.c_str());
  }
  bool line(std::string& s, int timeoutMs = 10000) { return reader_->next(s, timeoutMs); }
  std::string expectLine(int timeoutMs = 10000) {
    std::string s;
    return line(s, timeoutMs) ? s : "(nothing)";
  }
  // The exit status once the process ended within timeoutMs, -1 while it runs.
  int waitEnd(int timeoutMs) {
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
  std::string errors() const {
    std::ifstream f(errPath_);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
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
  bool press(const std::string& keys) {
    const std::string cmd = "DISPLAY=" + display_.name() + " xdotool key --delay 30 " + keys;
    return std::system(cmd.c_str()) == 0;
  }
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ASSERT_EQ(p.expectLine(), "asking");
    const Window box = waitForWindow(x_, "ProbeAsk");
    ASSERT_NE(box, 0u);
    if (&c == &cases[0]) {
      // Centred over the game window and wholly on the screen.
      const ScreenRect g = rectOf(x_, game), b = rectOf(x_, box);
      EXPECT_NEAR(b.x + b.w / 2, g.x + g.w / 2, 1);
      EXPECT_NEAR(b.y + b.h / 2, g.y + g.h / 2, 1);
      const Screen* s = DefaultScreenOfDisplay(x_);
      EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.w <= s->width && b.y + b.h <= s->height);
    }
    // With no window manager, the box takes the focus itself.
    Window focus = 0;
    int revert = 0;
    for (const auto start = nowMs(); msSince(start) < 5000; sleepMs(10)) {
      XGetInputFocus(x_, &focus, &revert);
      if (focus == box) break;
    }
    ASSERT_EQ(focus, box);
    ASSERT_TRUE(press(c.keys));
    // The box is hidden before its answer is reported.
    EXPECT_EQ(p.expectLine(), c.answer);
  }
  EXPECT_EQ(p.expectLine(), "focus game");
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
  EXPECT_EQ(owner, game);
}

}  // namespace

#endif  // HAKONIWA_SDL_PROBE

// A held key is sent again as a new press whenever the focus moves: the key
// that asked must not answer the box, and the key that answered must not ask
// again once the game has the focus back.
TEST_F(SdlDisplay, AHeldKeyNeitherAnswersTheBoxItOpenedNorOpensItAgain) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xdotool presses the keys";
  Probe p;
  ASSERT_TRUE(p.start(display_.name(), {"escape", "9000"}));
  ASSERT_EQ(p.expectLine(), "ready");
  ASSERT_NE(waitForWindow(x_, "Hakoniwa"), 0u);
  sleepMs(300);
  // Held past the keyboard's repeat delay, as a player holds a key.
  const std::string hold = "DISPLAY=" + display_.name() +
                           " xdotool keydown Escape sleep 1 keyup Escape";
  const std::string tap = "DISPLAY=" + display_.name() + " xdotool key Escape";
  ASSERT_EQ(std::system(hold.c_str()), 0);
  ASSERT_EQ(p.expectLine(), "asking");
  // Still open after the held key went up: the key that asked answered nothing.
  std::string line;
  EXPECT_FALSE(p.line(line, 800)) << line;
  // Escape held on the open box answers it once and does not ask again.
  ASSERT_EQ(std::system(hold.c_str()), 0);
  EXPECT_EQ(p.expectLine(), "answer no");
  EXPECT_FALSE(p.line(line, 800)) << line;
  // A new press asks and answers as usual.
  ASSERT_EQ(std::system(tap.c_str()), 0);
  EXPECT_EQ(p.expectLine(), "asking");
  sleepMs(300);
  ASSERT_EQ(std::system(tap.c_str()), 0);
  EXPECT_EQ(p.expectLine(), "answer no");
  EXPECT_EQ(p.expectLine(), "done");
  EXPECT_EQ(p.waitEnd(10000), 0);
}
