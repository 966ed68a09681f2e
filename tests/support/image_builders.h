// Builds small image files in memory for the image decoder tests, the fuzz
// seeds and the benchmarks: a BMP writer covering the layouts the reader
// takes, palette and grey PNGs (libpng), and byte patching for making
// malformed variants. Header-only, so the fuzz and benchmark programs can use
// it without the test support library.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct BmpSpec {
  int w = 0;
  int h = 0;
  int bpp = 24;          // 1, 2, 4, 8, 16, 24 or 32
  bool topDown = false;  // rows stored top first (negative height)
  // 12 (OS/2 core: 16-bit sizes, 3-byte palette entries), 40, 52, 56, 108, 124.
  uint32_t headerSize = 40;
  uint32_t compression = 0;     // 0 plain, 3 bit fields (masks below)
  std::vector<uint32_t> masks;  // red, green, blue: after a 40-byte header, inside longer ones
  std::vector<uint32_t> palette;  // 0x00RRGGBB, for bpp <= 8
  int64_t clrUsed = -1;           // the header's colour count; -1 writes palette.size()
  // w * h values, top row first: palette indices for bpp <= 8, 0x00RRGGBB for
  // 24, the raw little-endian pixel word for 16 and 32.
  std::vector<uint32_t> pixels;
};

inline void putU16(std::string& b, size_t at, uint32_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
inline void putU32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::string buildBmp(const BmpSpec& s) {
  const bool core = s.headerSize == 12;
  const bool masksAfterHeader = s.compression == 3 && s.headerSize == 40;
  const size_t entry = core ? 3 : 4;
  const size_t paletteAt = 14 + s.headerSize + (masksAfterHeader ? 12 : 0);
  const size_t offBits = paletteAt + s.palette.size() * entry;
  const size_t stride = (static_cast<size_t>(s.w) * s.bpp + 31) / 32 * 4;
  std::string b(offBits + stride * s.h, '\0');

  b[0] = 'B';
  b[1] = 'M';
  putU32(b, 2, static_cast<uint32_t>(b.size()));
  putU32(b, 10, static_cast<uint32_t>(offBits));
  putU32(b, 14, s.headerSize);
  if (core) {
    putU16(b, 18, static_cast<uint32_t>(s.w));
    putU16(b, 20, static_cast<uint32_t>(s.h));
    putU16(b, 22, 1);
    putU16(b, 24, static_cast<uint32_t>(s.bpp));
  } else {
    putU32(b, 18, static_cast<uint32_t>(s.w));
    putU32(b, 22, static_cast<uint32_t>(s.topDown ? -s.h : s.h));
    putU16(b, 26, 1);
    putU16(b, 28, static_cast<uint32_t>(s.bpp));
    putU32(b, 30, s.compression);
    putU32(b, 34, static_cast<uint32_t>(stride * s.h));
    putU32(b, 38, 2835);  // 72 dpi
    putU32(b, 42, 2835);
    putU32(b, 46, static_cast<uint32_t>(s.clrUsed < 0 ? s.palette.size() : s.clrUsed));
    if (s.compression == 3)
      for (size_t i = 0; i < s.masks.size() && i < 3; ++i) putU32(b, 54 + 4 * i, s.masks[i]);
  }
  for (size_t i = 0; i < s.palette.size(); ++i) {
    const uint32_t c = s.palette[i];
    b[paletteAt + i * entry] = static_cast<char>(c & 0xFF);
    b[paletteAt + i * entry + 1] = static_cast<char>((c >> 8) & 0xFF);
    b[paletteAt + i * entry + 2] = static_cast<char>((c >> 16) & 0xFF);
  }
  for (int y = 0; y < s.h; ++y) {
    const size_t row = offBits + stride * static_cast<size_t>(s.topDown ? y : s.h - 1 - y);
    for (int x = 0; x < s.w; ++x) {
      const uint32_t v = s.pixels[static_cast<size_t>(y) * s.w + x];
      switch (s.bpp) {
        case 32:
          putU32(b, row + 4 * x, v);
          break;
        case 24:
          b[row + 3 * x] = static_cast<char>(v & 0xFF);
          b[row + 3 * x + 1] = static_cast<char>((v >> 8) & 0xFF);
          b[row + 3 * x + 2] = static_cast<char>((v >> 16) & 0xFF);
          break;
        case 16:
          putU16(b, row + 2 * x, v);
          break;
        default: {  // leftmost pixel in the high bits
          const int perByte = 8 / s.bpp;
          const int shift = 8 - s.bpp * (x % perByte + 1);
          b[row + x / perByte] = static_cast<char>(b[row + x / perByte] | (v << shift));
          break;
        }
      }
    }
  }
  return b;
}

// A w x h image whose pixel (x, y) is f(x, y).
template <class F>
std::vector<uint32_t> pixelsOf(int w, int h, F f) {
  std::vector<uint32_t> px;
  px.reserve(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px.push_back(static_cast<uint32_t>(f(x, y)));
  return px;
}

// Writes the described pixels as a PNG; empty on failure.
inline std::string writePng(png_image& image, const void* buffer, const void* colormap) {
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, buffer, 0, colormap)) return {};
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, buffer, 0, colormap)) return {};
  out.resize(size);
  return out;
}

// A palette PNG of w x h indices. Colours are 0xAARRGGBB; with withAlpha the
// file gets a transparency chunk for the entries whose alpha is below 255.
inline std::string buildPalettePng(int w, int h, const std::vector<uint8_t>& indices,
                                   const std::vector<uint32_t>& colours, bool withAlpha) {
  std::vector<uint8_t> map;
  for (uint32_t c : colours) {
    map.push_back(static_cast<uint8_t>(c >> 16));
    map.push_back(static_cast<uint8_t>(c >> 8));
    map.push_back(static_cast<uint8_t>(c));
    if (withAlpha) map.push_back(static_cast<uint8_t>(c >> 24));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = withAlpha ? PNG_FORMAT_RGBA_COLORMAP : PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(colours.size());
  return writePng(image, indices.data(), map.data());
}

// An 8-bit greyscale PNG of w x h levels.
inline std::string buildGrayPng(int w, int h, const std::vector<uint8_t>& levels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_GRAY;
  return writePng(image, levels.data(), nullptr);
}

}  // namespace test
