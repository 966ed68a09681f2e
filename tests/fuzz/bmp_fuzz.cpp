// Fuzz target for the BMP reader: any input either decodes to a consistent
// image or is refused; none may crash or read out of bounds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/image.h"
#include "support/image_builders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kit::Surface out;
  std::string err;
  const bool ok = kit::decodeBmp(std::string_view(reinterpret_cast<const char*>(data), size), out, &err);
  if (ok ? out.px.size() != static_cast<size_t>(out.w) * out.h || out.w <= 0 : !out.px.empty())
    std::abort();
  return 0;
}

// Valid files of each layout, so mutations reach the palette and pixel code.
extern "C" void fuzzSeeds(std::vector<std::string>* seeds) {
  auto pattern = [](int w, int h, int mod) {
    return test::pixelsOf(w, h, [=](int x, int y) { return (x * 7 + y * 3) % mod; });
  };
  std::vector<uint32_t> palette;
  for (uint32_t i = 0; i < 256; ++i) palette.push_back(i * 0x010203u);
  struct Layout {
    int bpp;
    uint32_t header;
    bool topDown;
    uint32_t compression;
  };
  for (const Layout& l : {Layout{1, 40, false, 0}, Layout{2, 40, true, 0}, Layout{4, 40, true, 0},
                          Layout{8, 40, false, 0}, Layout{8, 12, false, 0}, Layout{8, 124, true, 0},
                          Layout{16, 40, false, 0}, Layout{16, 40, true, 3}, Layout{24, 40, false, 0},
                          Layout{24, 108, true, 0}, Layout{32, 40, false, 0}, Layout{32, 124, false, 3}}) {
    test::BmpSpec s;
    s.w = 5;
    s.h = 3;
    s.bpp = l.bpp;
    s.headerSize = l.header;
    s.topDown = l.topDown;
    s.compression = l.compression;
    if (l.compression == 3)
      s.masks = l.bpp == 16 ? std::vector<uint32_t>{0xF800, 0x07E0, 0x001F}
                            : std::vector<uint32_t>{0xFF, 0xFF00, 0xFF0000};
    if (l.bpp <= 8) s.palette.assign(palette.begin(), palette.begin() + (1 << l.bpp));
    s.pixels = pattern(5, 3, l.bpp <= 8 ? 1 << l.bpp : 0xFFFFFF);
    seeds->push_back(test::buildBmp(s));
  }
}
