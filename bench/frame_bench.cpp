// Cost of one frame's drawing on the software renderer: clearing and
// presenting the 812 x 480 screen, a 19 x 19 grid of 32 x 32 tiles with
// transparency, and a 512 x 480 blend-mask pass. Every benchmark also counts
// heap allocations per frame; a steady-state frame must make none.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "kit/graphics.h"
#include "kit/system.h"

namespace {

struct Scene {
  int tiles[16];
  int capture;
  int mask;
  Scene() {
    bench::bundledWorld();
    for (int i = 0; i < 16; ++i) {
      tiles[i] = kit::makeGraph(32, 32);
      kit::setDrawTarget(tiles[i]);
      // A tile with a transparent border and a coloured body.
      kit::drawBox(4, 4, 28, 28, kit::rgb(20 * i, 255 - 10 * i, 90), true);
      kit::drawBox(10, 10, 22, 22, kit::rgb(0, 0, 0), true);
    }
    capture = kit::makeGraph(512, 480);
    mask = kit::makeGraph(512, 480);
    kit::setDrawTarget(mask);
    for (int y = 0; y < 480; ++y)
      kit::drawBox(0, y, 512, y + 1, kit::rgb(y * 255 / 480, y * 255 / 480, y * 255 / 480), true);
    kit::setDrawTarget(kit::kBackBuffer);
  }
  // The grid shifted by (dx, dy).
  void drawTiles(int dx = 0, int dy = 0) {
    for (int j = -9; j <= 9; ++j)
      for (int i = -9; i <= 9; ++i)
        kit::drawGraph(240 + 32 * i + dx, 240 + 32 * j + dy, tiles[(i * 7 + j * 3 + 96) % 16], true);
  }
};

Scene& scene() {
  static Scene s;
  return s;
}

void finish(benchmark::State& state, long allocationsBefore) {
  bench::reportAllocations(state, allocationsBefore);
}

void BM_ClearAndPresent(benchmark::State& state) {
  scene();
  long before = bench::allocations();
  for (auto _ : state) {
    kit::clearDrawTarget();
    kit::present();
  }
  finish(state, before);
}
BENCHMARK(BM_ClearAndPresent);

void BM_TileGrid19x19(benchmark::State& state) {
  Scene& s = scene();
  long before = bench::allocations();
  for (auto _ : state) s.drawTiles();
  finish(state, before);
}
BENCHMARK(BM_TileGrid19x19);

void BM_BlendPass512x480(benchmark::State& state) {
  Scene& s = scene();
  int border = 0;
  long before = bench::allocations();
  for (auto _ : state) {
    kit::drawBlendGraph(0, 0, s.capture, false, s.mask, border, 255);
    border = (border + 16) % 256;
  }
  finish(state, before);
}
BENCHMARK(BM_BlendPass512x480);

// The frame budget figure: clear, tiles, one blend pass, present; the same
// frame again (only the first is drawn: the rest differ from the last in
// nothing), or every frame with the grid moved by a pixel (drawn in full).
void BM_FullFrame(benchmark::State& state) {
  Scene& s = scene();
  const bool moving = state.range(0) != 0;
  int frame = 0;
  long before = bench::allocations();
  for (auto _ : state) {
    kit::clearDrawTarget();
    s.drawTiles(moving ? frame % 32 : 0, 0);
    kit::drawBlendGraph(0, 0, s.capture, false, s.mask, 128, 255);
    kit::present();
    ++frame;
  }
  finish(state, before);
}
BENCHMARK(BM_FullFrame)->ArgName("moving")->Arg(0)->Arg(1);

}  // namespace
