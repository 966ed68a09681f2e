// The PNG reader and writer on files made in memory: colour, alpha, palette
// with and without transparency, grey, an ignored gamma chunk, and a table of
// broken files.
#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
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

// Under AddressSanitizer every allocation can be watched: the largest one made
// while armed is kept, so a test can show that a small file never makes the
// reader ask for much memory. Elsewhere nothing is watched.
#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
#endif
std::atomic<bool> gWatching{false};
std::atomic<size_t> gLargest{0};

class AllocationWatch {
 public:
  AllocationWatch() {
#if defined(__SANITIZE_ADDRESS__)
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, size_t n) {
          if (gWatching && n > gLargest) gLargest = n;
        },
        [](const volatile void*) {});
    (void)installed;
#endif
    gLargest = 0;
    gWatching = true;
  }
  ~AllocationWatch() { gWatching = false; }
  size_t largest() const { return gLargest; }
};

// A PNG of 48 bytes: the signature, a 1x1 header and the start of a chunk of
// that type that claims 1.7 GB.
std::string claimingChunk(const char* type) {
  std::string ihdr(13, '\0');
  putBe32(ihdr, 0, 1);
  putBe32(ihdr, 4, 1);
  ihdr[8] = 8;  // depth
  ihdr[9] = 2;  // RGB
  std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr);
  std::string claim(4, '\0');
  putBe32(claim, 0, 0x66666666u);
  return png + claim + type + "Comment";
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
      {"signature only", [&] { return good.substr(0, 8); }, "PNG chunk"},
      {"cut inside the header", [&] { return good.substr(0, 20); }, "PNG chunk"},
      {"cut inside the pixel data", [&] { return good.substr(0, good.size() / 2); }, "PNG chunk"},
      {"cut before the end chunk", [&] { return good.substr(0, good.size() - 12); }, "PNG chunk"},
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

// A chunk length is believed only as far as the file reaches, and chunks the
// decoder has no use for are skipped unread: neither a huge claimed length nor
// a compressed text that inflates to 64 MB costs memory.
TEST(PngCodec, ChunksCannotMakeTheReaderAllocateMuch) {
  constexpr size_t kFewMegabytes = 4u << 20;
  for (const char* type : {"tEXt", "zTXt", "iTXt", "sPLT", "eXIf", "iCCP", "PLTE", "IDAT"}) {
    SCOPED_TRACE(type);
    const std::string png = claimingChunk(type);
    ASSERT_EQ(png.size(), 48u);
    kit::Surface out;
    std::string err;
    AllocationWatch watch;
    EXPECT_FALSE(kit::decodePng(png, out, &err));
    EXPECT_LT(watch.largest(), kFewMegabytes);
    EXPECT_NE(err.find("longer than the file"), std::string::npos) << err;
  }

  std::string good;
  ASSERT_TRUE(kit::encodePng(sample(false), good));
  const std::string zeros(64u << 20, '\0');
  uLongf packedSize = compressBound(zeros.size());
  std::string packed(packedSize, '\0');
  ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                      reinterpret_cast<const Bytef*>(zeros.data()), zeros.size(), 9),
            Z_OK);
  packed.resize(packedSize);
  for (const char* type : {"zTXt", "iTXt", "iCCP"}) {
    SCOPED_TRACE(type);
    // keyword, its end, the compression byte (iTXt: flag, method, two empty texts)
    std::string body = std::string("Comment\0\0", 9);
    if (std::string(type) == "iTXt") body = std::string("Comment\0\1\0\0\0", 12);
    const std::string bomb = good.substr(0, 33) + chunk(type, body + packed) + good.substr(33);
    kit::Surface out;
    std::string err;
    AllocationWatch watch;
    EXPECT_TRUE(kit::decodePng(bomb, out, &err)) << err;
    EXPECT_LT(watch.largest(), kFewMegabytes);
    EXPECT_EQ(out.w, 7);
  }
}

}  // namespace
