// Cost of putting a frame on the display with the real SDL backend, by
// present path (accelerated renderer or the window's own pixels) and window
// scale (1x, 2x): a frame whose whole game view changed, and a frame where
// nothing changed (the idle title screen). CPU time is the whole process's,
// so work in renderer threads counts. Needs a display: run it under a
// virtual one (Xvfb) when there is none; without one it reports an error.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_support.h"
#include "kit/graphics.h"
#include "kit/sdl/sdl_backend.h"
#include "kit/system.h"

namespace {

void BM_PresentSdl(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display (run under Xvfb)");
    return;
  }
  kit::SdlOptions options;
  options.path = state.range(0) == 0 ? kit::PresentPath::Accelerated : kit::PresentPath::Software;
  options.scale = static_cast<int>(state.range(1));
  const bool changing = state.range(2) != 0;
  kit::setBackend(kit::makeSdlBackend(options));
  if (kit::init() != 0) {
    state.SkipWithError("the SDL window did not open");
    kit::setBackend(nullptr);
    return;
  }
  kit::setDrawTarget(kit::kBackBuffer);
  for (int i = 0; i < 64; ++i)
    kit::drawBox(8 * i, 0, 8 * i + 8, 480, kit::rgb(4 * i, 255 - 4 * i, 128), true);
  kit::present();
  int frame = 0;
  for (auto _ : state) {
    if (changing) {
      // The whole game view changes: a full-height band moves across it.
      kit::drawBox(0, 0, 512, 480, kit::rgb(frame & 0xFF, 40, 90), true);
      kit::drawBox((frame * 8) % 512, 0, (frame * 8) % 512 + 8, 480, kit::rgb(250, 250, 250), true);
      ++frame;
    }
    kit::present();
    kit::processEvents();
  }
  state.SetLabel(std::string(kit::sdlPresentPathName(kit::backend())) + " " +
                 std::to_string(options.scale) + "x" + (changing ? " changed" : " unchanged"));
  kit::setBackend(nullptr);
}
BENCHMARK(BM_PresentSdl)
    ->ArgNames({"software", "scale", "changed"})
    ->ArgsProduct({{0, 1}, {1, 2}, {1, 0}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

}  // namespace
