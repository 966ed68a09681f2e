#include "kit/sdl/sdl_process_guards.h"

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef HAKONIWA_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace kit {

const char kDisplayLostLine[] = "hakoniwa: the display connection was lost; the game ends\n";
const char kNoDisplayLine[] = "hakoniwa: the display cannot be opened";

namespace {

std::atomic<int> gDisplayErrors{0};

void writeAll(const char* text, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(2, text, n);
    if (w <= 0) return;
    text += w;
    n -= static_cast<size_t>(w);
  }
}

// Async-signal-safe: only write, signal and raise.
void endBySignal(int sig) {
  char line[64] = "hakoniwa: ended by signal ";
  size_t n = std::strlen(line);
  char digits[8];
  int d = 0;
  for (int v = sig; v > 0 && d < 8; v /= 10) digits[d++] = static_cast<char>('0' + v % 10);
  while (d > 0) line[n++] = digits[--d];
  line[n++] = '\n';
  writeAll(line, n);
  // Ends as the signal's default action would, so the parent sees which.
  // The signal is blocked while its handler runs: unblocked, it acts at once.
  ::signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(sig);
  ::_exit(128 + sig);
}

#ifdef HAKONIWA_HAVE_X11
// Never returns and never calls into X or SDL again: exit handlers would.
int displayLost(Display*) {
  writeAll(kDisplayLostLine, sizeof kDisplayLostLine - 1);
  ::_exit(1);
}

int protocolError(Display*, XErrorEvent* e) {
  // A colormap freed after its window (kit/sdl/sdl_x11.h) that SDL had freed
  // already: nothing was left behind, nothing to tell.
  if (e->error_code == BadColor && e->request_code == X_FreeColormap) return 0;
  gDisplayErrors.fetch_add(1);
  std::fprintf(stderr, "hakoniwa: X error %d (request %d.%d) about resource 0x%lx; ignored\n",
               e->error_code, e->request_code, e->minor_code,
               static_cast<unsigned long>(e->resourceid));
  return 0;
}
#endif

}  // namespace

void installEndSignals() {
  // SDL installs its own handlers only where none is installed; the hint
  // keeps it from doing so at all.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = endBySignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
}

void installDisplayGuards() {
#ifdef HAKONIWA_HAVE_X11
  // Process-wide in the X library: they serve every connection, SDL's main
  // and request connections and any opened later.
  XSetIOErrorHandler(displayLost);
  XSetErrorHandler(protocolError);
#endif
}

bool refusesVideoDriver(const char* current, const char* requested) {
  if (!current) return false;
  bool displayless = false;
  for (const char* none : {"dummy", "offscreen", "evdev"})
    displayless = displayless || SDL_strcasecmp(current, none) == 0;
  if (!displayless) return false;
  const std::string asked = requested ? requested : "";
  for (size_t start = 0; start <= asked.size();) {
    size_t end = asked.find(',', start);
    if (end == std::string::npos) end = asked.size();
    if (SDL_strcasecmp(asked.substr(start, end - start).c_str(), current) == 0) return false;
    start = end + 1;
  }
  return true;
}

void endWithoutDisplay(const char* why) {
  std::string where;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(name);
    if (v && *v) where += std::string(where.empty() ? "" : ", ") + name + "=" + v;
  }
  if (where.empty()) where = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  std::fprintf(stderr, "%s (%s)%s%s; the game ends\n", kNoDisplayLine, where.c_str(),
               why && *why ? ": " : "", why ? why : "");
  std::fflush(nullptr);
  ::_exit(1);
}

int loggedDisplayErrors() { return gDisplayErrors.load(); }

}  // namespace kit
