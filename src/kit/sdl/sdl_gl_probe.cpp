// The OpenGL probe: a child process opens a hidden OpenGL window, reads the
// renderer's name and reports it through a pipe, so the game itself never
// maps a software OpenGL stack when there is no graphics hardware.
#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "kit/sdl/sdl_screen.h"

namespace kit {
namespace {

// The deadline bounds the whole wait for the child's answer; a child still running when it passes
// is killed, and the answer is Unknown.
constexpr int kProbeTimeoutMs = 5000;
constexpr unsigned kGlRenderer = 0x1F01;

// In the child: the renderer name of an OpenGL context on this display, "" when none.
std::string glRendererName() {
  // Each failure here returns "", which the child turns into exit status 3, so the parent answers
  // Unknown.
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return {};
  SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!w) return {};
  SDL_GLContext context = SDL_GL_CreateContext(w);
  if (!context) return {};
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  // A null function address or a null string both leave the name "".
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

// Lowercases a copy and looks for each known software renderer name as a substring; a null name
// becomes "" and matches none. Example: "Mesa LLVMpipe" becomes "mesa llvmpipe", which contains
// "llvmpipe", so true.
bool isSoftwareRenderer(const char* rendererName) {
  std::string name = rendererName ? rendererName : "";
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* soft : {"llvmpipe", "softpipe", "software", "swrast", "swr", "lavapipe",
                           "swiftshader", "basic render", "gdi generic"}) {
    if (name.find(soft) != std::string::npos) return true;
  }
  return false;
}

OpenGlAnswer probeOpenGl() {
  // Under the dummy or offscreen video drivers no child is started: the answer is Software at
  // once.
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
    return OpenGlAnswer::Software;
  int fds[2];
  if (pipe(fds) != 0) return OpenGlAnswer::Unknown;
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return OpenGlAnswer::Unknown;
  }
  if (child == 0) {
    close(fds[0]);
    const std::string name = glRendererName();
    // Exit statuses: 3 when no renderer was named, 1 when the write failed, 0 when the name was
    // sent; the parent accepts only 0.
    if (name.empty()) _exit(3);
    if (write(fds[1], name.data(), name.size()) < 0) _exit(1);
    _exit(0);
  }
  // With the parent's write end closed, read returns 0 once the child has closed its end, which is
  // what marks the answer finished.
  close(fds[1]);
  std::string name;
  bool finished = false;
  const Uint64 deadline = SDL_GetTicks64() + kProbeTimeoutMs;
  for (;;) {
    const Uint64 now = SDL_GetTicks64();
    if (now >= deadline) break;
    pollfd p{fds[0], POLLIN, 0};
    // A timeout or a poll error ends the wait with finished still false.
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
  // Only a child that has not closed its pipe is killed, so waitpid below does not wait past the
  // deadline.
  if (!finished) kill(child, SIGKILL);
  int status = 0;
  if (waitpid(child, &status, 0) != child) status = -1;
  // Only a child that named a renderer and ended by itself answered.
  if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || name.empty())
    return OpenGlAnswer::Unknown;
  return isSoftwareRenderer(name.c_str()) ? OpenGlAnswer::Software : OpenGlAnswer::Hardware;
}

namespace {

constexpr const char* kHardware = "accelerated";
constexpr const char* kSoftware = "software";
constexpr size_t kMaxCachedDisplays = 16;

// The cache's lines: "<key>\t<accelerated|software>".
std::vector<std::pair<std::string, std::string>> readCache(const std::string& file) {
  std::vector<std::pair<std::string, std::string>> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // The split is at the last tab, so a key may itself hold tabs; lines with no tab are skipped.
    const size_t tab = line.rfind('\t');
    if (tab == std::string::npos) continue;
    lines.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  return lines;
}

// Written beside the old file and renamed over it, so a reader never sees
// half a file; a failure only means the probe runs again next time.
void writeCache(const std::string& file,
                const std::vector<std::pair<std::string, std::string>>& lines) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(fs::path(file).parent_path(), ec);
  // The process id in the name keeps two processes writing at once from sharing one temporary
  // file.
  const std::string temp = file + ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::trunc);
    for (const auto& [key, answer] : lines) out << key << '\t' << answer << '\n';
    if (!out) {
      fs::remove(temp, ec);
      return;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) fs::remove(temp, ec);
}

}  // namespace

PresentProbeInputs presentProbeInputs() {
  namespace fs = std::filesystem;
  PresentProbeInputs in;
  std::string devices;
  std::error_code ec;
  for (const char* folder : {"/dev/dri", "/dev"}) {
    std::vector<std::string> names;
    // A folder that cannot be opened, such as a missing /dev/dri, ends only that folder's scan;
    // clearing ec lets /dev still be scanned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      const bool dri = std::strcmp(folder, "/dev/dri") == 0;
      if ((dri && (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0)) ||
          (!dri && name.rfind("nvidia", 0) == 0))
        names.push_back(name);
    }
    ec.clear();
    // Sorting makes the key independent of directory order. Example: DISPLAY ":0" with card0 and
    // renderD128 gives "display=:0 wayland= driver= devices= card0 renderD128".
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) devices += " " + n;
  }
  // With no such device node, choosePresentPath answers Software without probing or touching the
  // cache.
  in.hasGraphicsDevice = !devices.empty();
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  in.displayKey = std::string("display=") + (x ? x : "") + " wayland=" + (wayland ? wayland : "") +
                  " driver=" + (driver ? driver : "") + " devices=" + devices;
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  // Only absolute paths are used; with neither, cacheFile stays empty and the cache is neither
  // read nor written.
  if (cache && cache[0] == '/')
    in.cacheFile = std::string(cache) + "/hakoniwa/opengl-probe";
  else if (home && home[0] == '/')
    in.cacheFile = std::string(home) + "/.cache/hakoniwa/opengl-probe";
  return in;
}

PresentPath choosePresentPath(const PresentProbeInputs& in, OpenGlAnswer (*probe)()) {
  if (!in.hasGraphicsDevice) return PresentPath::Software;
  auto lines = in.cacheFile.empty() ? decltype(readCache("")){} : readCache(in.cacheFile);
  for (const auto& [key, answer] : lines) {
    // The first line for this key whose answer is a known word decides; lines with other answers
    // are passed over.
    if (key != in.displayKey) continue;
    if (answer == kHardware) return PresentPath::Accelerated;
    if (answer == kSoftware) return PresentPath::Software;
  }
  const OpenGlAnswer answer = probe();
  const bool hardware = answer == OpenGlAnswer::Hardware;
  // An Unknown answer is not stored, so the next start probes again.
  if (answer != OpenGlAnswer::Unknown && !in.cacheFile.empty()) {
    // The key's old line is removed and its new one appended, so lines stay in order of writing.
    // With 16 lines for other keys, the first is dropped, which leaves 16 after the append.
    std::erase_if(lines, [&](const auto& l) { return l.first == in.displayKey; });
    if (lines.size() >= kMaxCachedDisplays) lines.erase(lines.begin());
    lines.emplace_back(in.displayKey, hardware ? kHardware : kSoftware);
    writeCache(in.cacheFile, lines);
  }
  // Unknown falls through to Software.
  return hardware ? PresentPath::Accelerated : PresentPath::Software;
}

}  // namespace kit
