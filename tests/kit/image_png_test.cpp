// The PNG reader and writer on files made in memory: colour, alpha, palette
// with and without transparency, grey, an ignored gamma chunk, and a table of
// broken files.
#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/image.h"
#include "support/image_builders.h"

namespace {

// PNG byte 25 is the IHDR colour type: 2 RGB, 3 palette, 6 RGBA.
int colourType(const std::string& png) { return static_cast<unsigned char>(png[25]); }

void putBe32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// A chunk with its length and a correct checksum.
std::string chunk(const char* type, const std::string& data) {
  std::string c(4, '\0');
  putBe32(c, 0, static_cast<uint32_t>(data.size()));
  c += std::string(type, 4) + data;
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(c.data() + 4), static_cast<uInt>(c.size() - 4));
  c += std::string(4, '\0');
  putBe32(c, c.size() - 4, static_cast<uint32_t>(crc));
  return c;
}

// Sets IHDR's width and height (bytes 16-23) and fixes its checksum, so the
// file is refused for its size and not for a checksum.
std::string withSize(std::string png, uint32_t w, uint32_t h) {
  putBe32(png, 16, w);
  putBe32(png, 20, h);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
  putBe32(png, 29, static_cast<uint32_t>(crc));
  return png;
}

kit::Surface sample(bool alpha) {
  kit::Surface s(7, 5);
  s.hasAlpha = alpha;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      s.at(x, y) = static_cast<uint32_t>(((x * 37 + y * 11) & 0xFF) << 24 | (x * 36) << 16 |
                                         (y * 60) << 8 | (x * y * 9));
  s.at(0, 0) = alpha ? 0x00000000u : 0xAB000000u;  // black, with a stray top byte when opaque
  return s;
}

TEST(PngCodec, OpaqueRoundTripIsRgbAndDropsTheTopByte) {
  const kit::Surface s = sample(false);
  std::string png;
  ASSERT_TRUE(kit::encodePng(s, png));
  EXPECT_EQ(colourType(png), 2);
  kit::Surface out;
  std::string err;
  ASSERT_TRUE(kit::decodePng(png, out, &err)) << err;
  EXPECT_FALSE(out.hasAlpha);
  ASSERT_EQ(out.w, 7);
  ASSERT_EQ(out.h, 5);
  for (size_t i = 0; i < s.px.size(); ++i) ASSERT_EQ(out.px[i], s.px[i] & 0xFFFFFFu) << i;
  EXPECT_EQ(out.at(0, 0), 0u);
}

TEST(PngCodec, AlphaRoundTripKeepsStraightAlpha) {
  const kit::Surface s = sample(true);
  std::string png;
  ASSERT_TRUE(kit::encodePng(s, png));
  EXPECT_EQ(colourType(png), 6);
  kit::Surface out;
  ASSERT_TRUE(kit::decodePng(png, out));
  EXPECT_TRUE(out.hasAlpha);
  // Colour channels are not premultiplied, so even half-transparent pixels
  // come back exactly.
  for (size_t i = 0; i < s.px.size(); ++i) {
    if (s.px[i] >> 24) {
      ASSERT_EQ(out.px[i], s.px[i]) << i;
    }
  }
  EXPECT_EQ(out.at(0, 0) >> 24, 0u);
}

TEST(PngCodec, PaletteWithAndWithoutTransparency) {
  const std::vector<uint32_t> colours = {0xFF000000, 0x80FF0000, 0x0000FF00, 0xFF123456};
  const std::vector<uint8_t> idx = {0, 1, 2, 3, 3, 2, 1, 0};
  kit::Surface out;
  std::string err;

  const std::string opaque = test::buildPalettePng(4, 2, idx, colours, false);
  EXPECT_EQ(colourType(opaque), 3);
  ASSERT_TRUE(kit::decodePng(opaque, out, &err)) << err;
  EXPECT_FALSE(out.hasAlpha);
  EXPECT_EQ(out.px, (std::vector<uint32_t>{0x000000, 0xFF0000, 0x00FF00, 0x123456, 0x123456,
                                           0x00FF00, 0xFF0000, 0x000000}));

  const std::string keyed = test::buildPalettePng(4, 2, idx, colours, true);
  EXPECT_EQ(colourType(keyed), 3);
  ASSERT_TRUE(kit::decodePng(keyed, out, &err)) << err;
  EXPECT_TRUE(out.hasAlpha);
  EXPECT_EQ(out.at(0, 0), 0xFF000000u);
  EXPECT_EQ(out.at(1, 0), 0x80FF0000u);
  EXPECT_EQ(out.at(2, 0) >> 24, 0u);
  EXPECT_EQ(out.at(3, 0), 0xFF123456u);
}

TEST(PngCodec, GreyLevelsBecomeGreyColours) {
  kit::Surface out;
  ASSERT_TRUE(kit::decodePng(test::buildGrayPng(3, 1, {0, 0x7F, 0xFF}), out));
  EXPECT_FALSE(out.hasAlpha);
  EXPECT_EQ(out.px, (std::vector<uint32_t>{0x000000, 0x7F7F7F, 0xFFFFFF}));
}

// A gamma chunk of 1.0 asks a viewer to brighten every mid tone; game art is
// used as stored, like the same picture in a BMP.
TEST(PngCodec, GammaChunkIsIgnored) {
  const kit::Surface s = sample(false);
  std::string png;
  ASSERT_TRUE(kit::encodePng(s, png));
  std::string gama(4, '\0');
  putBe32(gama, 0, 100000);
  const std::string withGamma = png.substr(0, 33) + chunk("gAMA", gama) + png.substr(33);
  kit::Surface out;
  std::string err;
  ASSERT_TRUE(kit::decodePng(withGamma, out, &err)) << err;
  for (size_t i = 0; i < s.px.size(); ++i) ASSERT_EQ(out.px[i], s.px[i] & 0xFFFFFFu) << i;
}

TEST(PngCodec, EmptySurfaceIsNotWritten) {
  std::string png = "stale";
  EXPECT_FALSE(kit::encodePng(kit::Surface(), png));
  EXPECT_TRUE(png.empty());
}

TEST(PngCodec, BrokenFilesAreRejected) {
  std::string good;
  ASSERT_TRUE(kit::encodePng(sample(false), good));
  struct Case {
    const char* name;
    std::function<std::string()> make;
    const char* why;  // part of the error text
  };
  const Case cases[] = {
      {"empty", [] { return std::string(); }, "not a PNG"},
      {"wrong signature", [&] { std::string b = good; b[1] = 'Q'; return b; }, "not a PNG"},
      {"signature only", [&] { return good.substr(0, 8); }, "bad PNG"},
      {"cut inside the header", [&] { return good.substr(0, 20); }, "bad PNG"},
      {"cut inside the pixel data", [&] { return good.substr(0, good.size() / 2); }, "bad PNG"},
      {"cut before the end chunk", [&] { return good.substr(0, good.size() - 12); }, "bad PNG"},
      {"pixel data checksum wrong", [&] {
         std::string b = good;
         b[b.size() - 12 - 1] ^= 0x55;  // last byte of the IDAT checksum
         return b;
       }, "bad PNG"},
      {"zero width", [&] { return withSize(good, 0, 5); }, "bad PNG"},
      {"width past the side limit", [&] { return withSize(good, kit::kMaxImageSide + 1, 1); },
       "too large"},
      {"area past the pixel limit", [&] { return withSize(good, 5000, 5000); }, "too large"},
      {"more rows than the data holds", [&] { return withSize(good, 7, 500); }, "bad PNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Surface out(2, 2);
    std::string err;
    EXPECT_FALSE(kit::decodePng(c.make(), out, &err));
    EXPECT_NE(err.find(c.why), std::string::npos) << err;
    EXPECT_EQ(out.w, 0);
    EXPECT_TRUE(out.px.empty());
  }
}

}  // namespace
