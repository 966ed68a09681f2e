// The OpenGL probe: a child process opens a hidden OpenGL window, reads the
// renderer's name and reports it through a pipe, so the game itself never
// maps a software OpenGL stack when there is no graphics hardware.
#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <string>

#include "kit/sdl/sdl_screen.h"

namespace kit {
namespace {

constexpr int kProbeTimeoutMs = 5000;
constexpr unsigned kGlRenderer = 0x1F01;

// In the child: the renderer name of an OpenGL context on this display, "" when none.
std::string glRendererName() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return {};
  SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!w) return {};
  SDL_GLContext context = SDL_GL_CreateContext(w);
  if (!context) return {};
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

bool isSoftwareRenderer(const char* rendererName) {
  std::string name = rendererName ? rendererName : "";
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* soft : {"llvmpipe", "softpipe", "software", "swrast", "swr", "lavapipe",
                           "swiftshader", "basic render", "gdi generic"}) {
    if (name.find(soft) != std::string::npos) return true;
  }
  return false;
}

bool openGlIsHardware() {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
    return false;
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (child == 0) {
    close(fds[0]);
    const std::string name = glRendererName();
    if (!name.empty() && write(fds[1], name.data(), name.size()) < 0) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  std::string name;
  bool finished = false;
  const Uint64 deadline = SDL_GetTicks64() + kProbeTimeoutMs;
  for (;;) {
    const Uint64 now = SDL_GetTicks64();
    if (now >= deadline) break;
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(deadline - now)) <= 0) break;
    char buffer[256];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) {
      finished = n == 0;
      break;
    }
    name.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  if (!finished) kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return finished && !name.empty() && !isSoftwareRenderer(name.c_str());
}

}  // namespace kit
