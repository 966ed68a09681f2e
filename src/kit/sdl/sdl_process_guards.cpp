#include "kit/sdl/sdl_process_guards.h"

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

#ifdef HAKONIWA_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace kit {

const char kDisplayLostLine[] = "hakoniwa: the display connection was lost; the game ends\n";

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
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  // Process-wide in the X library: they serve every connection, SDL's main
  // and request connections and any opened later.
  XSetIOErrorHandler(displayLost);
  XSetErrorHandler(protocolError);
#endif
}

int loggedDisplayErrors() { return gDisplayErrors.load(); }

bool anyKeyDownNow(SDL_Window* window) {
#ifdef HAKONIWA_HAVE_X11
  if (!window) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  char keys[32];
  XQueryKeymap(info.info.x11.display, keys);
  for (char k : keys)
    if (k) return true;
#else
  (void)window;
#endif
  return false;
}

}  // namespace kit
