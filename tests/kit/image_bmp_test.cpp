// The BMP reader on files built in memory: every depth and header layout in
// both row orders, then a table of malformed files.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "kit/image.h"
#include "support/image_builders.h"

namespace {

using test::BmpSpec;
using test::buildBmp;
using test::pixelsOf;
using test::putU16;
using test::putU32;

// Eight colours; index 0 is pure black, which must come out as 0 (the
// transparent key), and the others differ in every channel.
const std::vector<uint32_t> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                        0x123456, 0xFEDCBA, 0x808080, 0xFFFFFF};

std::vector<uint32_t> paletteOfSize(int n) {
  std::vector<uint32_t> p;
  for (int i = 0; i < n; ++i) p.push_back(kPalette[i % kPalette.size()] ^ static_cast<uint32_t>(i / 8));
  return p;
}

struct DepthCase {
  const char* name;
  int bpp;
  uint32_t headerSize;
};

// Widths 1..9 and 13 cover every padding remainder for every depth; the
// pattern varies along both axes so a flipped or shifted row shows.
TEST(BmpDecode, PalettedDepthsBothOrdersAllPaddings) {
  const DepthCase cases[] = {{"1-bit", 1, 40},   {"2-bit", 2, 40},        {"4-bit", 4, 40},
                             {"8-bit", 8, 40},   {"8-bit OS/2 core", 8, 12}, {"4-bit V4", 4, 108},
                             {"8-bit V5", 8, 124}};
  for (const DepthCase& c : cases) {
    for (bool topDown : {false, true}) {
      if (c.headerSize == 12 && topDown) continue;  // the core header has no sign
      for (int w : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13}) {
        SCOPED_TRACE(std::string(c.name) + (topDown ? " top-down" : " bottom-up") + " w=" +
                     std::to_string(w));
        BmpSpec s;
        s.w = w;
        s.h = 3;
        s.bpp = c.bpp;
        s.topDown = topDown;
        s.headerSize = c.headerSize;
        s.palette = paletteOfSize(1 << c.bpp);
        const int n = 1 << c.bpp;
        s.pixels = pixelsOf(w, 3, [&](int x, int y) { return (x * 5 + y * 3 + (x == w - 1)) % n; });
        kit::Surface out;
        std::string err;
        ASSERT_TRUE(kit::decodeBmp(buildBmp(s), out, &err)) << err;
        ASSERT_EQ(out.w, w);
        ASSERT_EQ(out.h, 3);
        EXPECT_FALSE(out.hasAlpha);
        for (int y = 0; y < 3; ++y)
          for (int x = 0; x < w; ++x)
            ASSERT_EQ(out.at(x, y), s.palette[s.pixels[y * w + x]]) << "at " << x << "," << y;
      }
    }
  }
}

TEST(BmpDecode, DirectColourDepthsBothOrders) {
  for (int bpp : {24, 32}) {
    for (bool topDown : {false, true}) {
      for (int w : {1, 2, 3, 5}) {
        SCOPED_TRACE(std::to_string(bpp) + (topDown ? " top-down" : " bottom-up") + " w=" +
                     std::to_string(w));
        BmpSpec s;
        s.w = w;
        s.h = 4;
        s.bpp = bpp;
        s.topDown = topDown;
        s.pixels = pixelsOf(w, 4, [](int x, int y) {
          return x == 0 && y == 0 ? 0 : (x * 40 + 7) << 16 | (y * 60 + 1) << 8 | (x * y + 200);
        });
        kit::Surface out;
        std::string err;
        ASSERT_TRUE(kit::decodeBmp(buildBmp(s), out, &err)) << err;
        ASSERT_EQ(out.px, s.pixels);
        EXPECT_EQ(out.at(0, 0), 0u);  // pure black stays the transparent key
      }
    }
  }
}

// The layout is checked against bytes written out by hand, so a mistake made
// alike by the test writer and the reader cannot hide.
TEST(BmpDecode, HandWrittenBottomUpFile) {
  // 2x2, 24-bit, bottom-up: file rows are bottom then top, each padded to 8.
  const unsigned char file[] = {
      'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                 // file header
      40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,               // size, w, h, planes, bpp
      0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    // compression .. clrUsed
      0, 0, 0, 0,                                                     // clrImportant
      0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0, 0,                       // bottom row: BGR BGR pad
      0x0C, 0x0B, 0x0A, 0x0F, 0x0E, 0x0D, 0, 0};                      // top row
  kit::Surface out;
  ASSERT_TRUE(kit::decodeBmp(std::string(reinterpret_cast<const char*>(file), sizeof file), out));
  EXPECT_EQ(out.at(0, 0), 0x0A0B0Cu);
  EXPECT_EQ(out.at(1, 0), 0x0D0E0Fu);
  EXPECT_EQ(out.at(0, 1), 0x010203u);
  EXPECT_EQ(out.at(1, 1), 0x040506u);
}

// 16 and 32-bit words through the default layout and through masks; values
// of n-bit fields are stretched so that the field's maximum is 255.
TEST(BmpDecode, SixteenAndThirtyTwoBitMasks) {
  struct Case {
    const char* name;
    int bpp;
    uint32_t compression;
    std::vector<uint32_t> masks;
    uint32_t headerSize;
    std::vector<uint32_t> words;
    std::vector<uint32_t> expect;
  };
  const Case cases[] = {
      {"16-bit 5-5-5 default", 16, 0, {}, 40,
       {0x0000, 0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x4210, 0x8000},
       {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x848484, 0x000000}},
      {"16-bit 5-6-5 masks", 16, 3, {0xF800, 0x07E0, 0x001F}, 40,
       {0xF800, 0x07E0, 0x001F, 0x0400, 0x0821},
       {0xFF0000, 0x00FF00, 0x0000FF, 0x008200, 0x080408}},
      {"32-bit default ignores the top byte", 32, 0, {}, 40,
       {0xFF123456, 0x00000000, 0x7FFFFFFF},
       {0x123456, 0x000000, 0xFFFFFF}},
      {"32-bit masks in the V5 header", 32, 3, {0x000000FF, 0x0000FF00, 0x00FF0000}, 124,
       {0x00563412, 0xFF000000},
       {0x123456, 0x000000}},
      {"32-bit 10-10-10 masks", 32, 3, {0x3FF00000, 0x000FFC00, 0x000003FF}, 40,
       {0x3FFFFFFF, 0x20000000},
       {0xFFFFFF, 0x800000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BmpSpec s;
    s.w = static_cast<int>(c.words.size());
    s.h = 1;
    s.bpp = c.bpp;
    s.compression = c.compression;
    s.masks = c.masks;
    s.headerSize = c.headerSize;
    s.pixels = c.words;
    kit::Surface out;
    std::string err;
    ASSERT_TRUE(kit::decodeBmp(buildBmp(s), out, &err)) << err;
    EXPECT_EQ(out.px, c.expect);
    EXPECT_FALSE(out.hasAlpha);
  }
}

TEST(BmpDecode, ColourCountZeroMeansFullPalette) {
  BmpSpec s;
  s.w = 16;
  s.h = 1;
  s.bpp = 4;
  s.palette = paletteOfSize(16);
  s.clrUsed = 0;
  s.pixels = pixelsOf(16, 1, [](int x, int) { return 15 - x; });
  kit::Surface out;
  std::string err;
  ASSERT_TRUE(kit::decodeBmp(buildBmp(s), out, &err)) << err;
  EXPECT_EQ(out.at(0, 0), s.palette[15]);
  EXPECT_EQ(out.at(15, 0), s.palette[0]);
}

// Some writers leave out the padding of the last row; the pixels are all
// there, so the file loads. One byte fewer is a truncated file.
TEST(BmpDecode, LastRowPaddingMayBeMissing) {
  BmpSpec s;
  s.w = 3;  // 9 bytes a row, padded to 12
  s.h = 2;
  s.bpp = 24;
  s.pixels = pixelsOf(3, 2, [](int x, int y) { return 0x102030 * (x + 1) + y; });
  const std::string full = buildBmp(s);
  kit::Surface out;
  ASSERT_TRUE(kit::decodeBmp(full.substr(0, full.size() - 3), out));
  EXPECT_EQ(out.px, s.pixels);
  EXPECT_FALSE(kit::decodeBmp(full.substr(0, full.size() - 4), out));
}

// A 5x3 8-bit image with a 4-colour palette; each case breaks one thing.
std::string validEightBit() {
  BmpSpec s;
  s.w = 5;
  s.h = 3;
  s.bpp = 8;
  s.palette = {0x000000, 0x112233, 0x445566, 0x778899};
  s.pixels = pixelsOf(5, 3, [](int x, int y) { return (x + y) % 4; });
  return buildBmp(s);
}

std::string bitFieldSixteen(uint32_t r, uint32_t g, uint32_t b) {
  BmpSpec s;
  s.w = 2;
  s.h = 2;
  s.bpp = 16;
  s.compression = 3;
  s.masks = {r, g, b};
  s.pixels = {1, 2, 3, 4};
  return buildBmp(s);
}

TEST(BmpDecode, MalformedFilesAreRejected) {
  // Offsets in the 8-bit file: width 18, height 22, planes 26, bpp 28,
  // compression 30, clrUsed 46, palette 54..70, pixels from 70 (8-byte rows).
  struct Case {
    const char* name;
    std::function<std::string()> make;
    const char* why;  // part of the error text, so each case fails for its own reason
  };
  const std::string base = validEightBit();
  auto patched = [&](size_t at, uint32_t v) {
    return [=] { std::string b = base; putU32(b, at, v); return b; };
  };
  auto patched16 = [&](size_t at, uint32_t v) {
    return [=] { std::string b = base; putU16(b, at, v); return b; };
  };
  const Case cases[] = {
      {"empty", [] { return std::string(); }, "short"},
      {"signature only", [] { return std::string("BM"); }, "short"},
      {"wrong signature", [&] { std::string b = base; b[1] = 'X'; return b; }, "not a BMP"},
      {"header cut short", [&] { return base.substr(0, 30); }, "truncated BMP header"},
      {"pixel rows cut short", [&] { return base.substr(0, base.size() - 8); }, "truncated BMP pixel"},
      {"header size 66", patched(14, 66), "header size"},
      {"header size 0", patched(14, 0), "header size"},
      {"header size huge", patched(14, 0xFFFFFFFF), "header size"},
      {"width zero", patched(18, 0), "zero or negative"},
      {"width negative", patched(18, static_cast<uint32_t>(-5)), "zero or negative"},
      {"height zero", patched(22, 0), "zero or negative"},
      {"height most negative", patched(22, 0x80000000u), "too large"},
      {"width past the side limit", patched(18, kit::kMaxImageSide + 1), "too large"},
      {"width 3000000", patched(18, 3000000), "too large"},
      {"area past the pixel limit", [&] {
         std::string b = base;
         putU32(b, 18, kit::kMaxImageSide);
         putU32(b, 22, kit::kMaxImagePixels / kit::kMaxImageSide + 1);
         return b;
       }, "too large"},
      {"two planes", patched16(26, 2), "plane"},
      {"bit count 0", patched16(28, 0), "bit depth"},
      {"bit count 3", patched16(28, 3), "bit depth"},
      {"bit count 30000", patched16(28, 30000), "bit depth"},
      {"RLE8", patched(30, 1), "RLE"},
      {"RLE4", patched(30, 2), "RLE"},
      {"embedded JPEG", patched(30, 4), "JPEG"},
      {"embedded PNG", patched(30, 5), "PNG"},
      {"alpha bit fields", patched(30, 6), "compression"},
      {"bit fields on 8-bit", patched(30, 3), "bit fields"},
      {"bit-field mask empty", [] { return bitFieldSixteen(0xF800, 0, 0x1F); }, "masks"},
      {"bit-field masks overlap", [] { return bitFieldSixteen(0xF800, 0x0FE0, 0x1F); }, "masks"},
      {"bit-field mask not contiguous", [] { return bitFieldSixteen(0xD800, 0x07E0, 0x1F); }, "masks"},
      {"bit-field mask past 16 bits", [] { return bitFieldSixteen(0x1F0000, 0x07E0, 0x1F); }, "masks"},
      {"bit-field masks cut off", [] { return bitFieldSixteen(0xF800, 0x07E0, 0x1F).substr(0, 60); },
       "masks"},
      {"palette index past the palette", [&] {
         std::string b = base;
         b[70 + 2] = 4;  // the palette has 4 entries
         return b;
       }, "palette index"},
      {"index past a palette shorter than its colour count", [] {
         BmpSpec s;  // 4 colours declared, 2 stored: the pixel data follows them
         s.w = 4;
         s.h = 1;
         s.bpp = 8;
         s.palette = {0x000000, 0x112233};
         s.clrUsed = 4;
         s.pixels = {0, 1, 0, 3};
         return buildBmp(s);
       }, "palette index"},
      {"colour count past 256", patched(46, 257), "palette larger"},
      {"colour count huge", patched(46, 305402420), "palette larger"},
      {"pixel offset past the end", patched(10, 0xFFFFFFF0u), "past the end"},
      {"pixel offset just past the end", patched(10, static_cast<uint32_t>(base.size() + 1)),
       "past the end"},
      {"pixel offset inside the header", patched(10, 20), "inside the header"},
      // After a 40-byte header the three masks (bytes 54 to 65) come before
      // the pixels; an offset pointing at them would read masks as pixels.
      {"pixel offset at the bit-field masks", [] {
         std::string b = bitFieldSixteen(0xF800, 0x07E0, 0x1F);
         putU32(b, 10, 54);
         return b;
       }, "inside the header"},
      {"pixel offset inside the bit-field masks", [] {
         std::string b = bitFieldSixteen(0xF800, 0x07E0, 0x1F);
         putU32(b, 10, 62);
         return b;
       }, "inside the header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Surface out(2, 2);
    std::string err;
    EXPECT_FALSE(kit::decodeBmp(c.make(), out, &err));
    EXPECT_NE(err.find(c.why), std::string::npos) << err;
    EXPECT_EQ(out.w, 0);
    EXPECT_TRUE(out.px.empty());
  }
  kit::Surface ok;
  std::string err;
  EXPECT_TRUE(kit::decodeBmp(base, ok, &err)) << "the base file itself must load: " << err;
}

}  // namespace
