// Fuzz target for the PNG reader (our wrapper around libpng: the gamma chunk
// filter, size limits, alpha handling). Any input decodes or is refused.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/image.h"
#include "support/image_builders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kit::Surface out;
  const bool ok = kit::decodePng(std::string_view(reinterpret_cast<const char*>(data), size), out);
  if (ok ? out.px.size() != static_cast<size_t>(out.w) * out.h || out.w <= 0 : !out.px.empty())
    std::abort();
  return 0;
}

extern "C" void fuzzSeeds(std::vector<std::string>* seeds) {
  kit::Surface s(6, 4);
  for (size_t i = 0; i < s.px.size(); ++i) s.px[i] = static_cast<uint32_t>(i * 0x0A0B0C0Du);
  std::string png;
  if (kit::encodePng(s, png)) seeds->push_back(png);
  s.hasAlpha = true;
  if (kit::encodePng(s, png)) seeds->push_back(png);
  const std::vector<uint8_t> idx = {0, 1, 2, 1, 0, 2};
  seeds->push_back(test::buildPalettePng(3, 2, idx, {0xFF000000, 0x80FF0000, 0x0000FF00}, true));
  seeds->push_back(test::buildGrayPng(3, 2, idx));
}
