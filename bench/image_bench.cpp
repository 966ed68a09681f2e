// Image decoding cost: a 256x256 PNG and a 256x256 24-bit BMP decoded from
// memory, as when a tile sheet or a face graphic is loaded.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "kit/image.h"
#include "support/image_builders.h"

namespace {

// A picture-like 256x256 pattern: gradients, hard edges and a little noise,
// so the PNG takes real work to inflate rather than compressing to nothing.
kit::Surface samplePicture() {
  kit::Surface s(256, 256);
  uint32_t noise = 12345;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      noise = noise * 1103515245u + 12345u;
      const int n = static_cast<int>((noise >> 16) & 7);
      s.at(x, y) = kit::rgb(x + n, ((x ^ y) & 0xF0) + n, (((x / 32 + y / 32) & 1) ? 255 - y : y) - n);
    }
  return s;
}

void BM_DecodePng256(benchmark::State& state) {
  std::string png;
  if (!kit::encodePng(samplePicture(), png)) {
    state.SkipWithError("could not build the PNG");
    return;
  }
  kit::Surface out;
  for (auto _ : state) {
    bool ok = kit::decodePng(png, out);
    benchmark::DoNotOptimize(ok);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 256 * 256 * 4);
  state.counters["file_bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_DecodePng256);

void BM_DecodeBmp256(benchmark::State& state) {
  const kit::Surface pic = samplePicture();
  test::BmpSpec spec;
  spec.w = 256;
  spec.h = 256;
  spec.bpp = 24;
  spec.pixels = pic.px;
  const std::string bmp = test::buildBmp(spec);
  kit::Surface out;
  for (auto _ : state) {
    bool ok = kit::decodeBmp(bmp, out);
    benchmark::DoNotOptimize(ok);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 256 * 256 * 4);
}
BENCHMARK(BM_DecodeBmp256);

}  // namespace
