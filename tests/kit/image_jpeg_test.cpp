// The JPEG reader on files made here with libjpeg's compressor: colour and
// grey within a tolerance, CMYK refused, and broken files rejected through
// the error path (which the sanitizer build watches).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "kit/image.h"

namespace {

// Compresses w x h pixels of `components` bytes each. The fixtures are valid,
// so libjpeg's default error handling (which exits) never triggers.
std::string compress(int w, int h, int components, J_COLOR_SPACE space,
                     const std::vector<unsigned char>& pixels, bool progressive = false) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &mem, &size);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = components;
  c.in_color_space = space;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  // Full-resolution colour, so flat blocks do not bleed into their neighbours.
  for (int i = 0; i < c.num_components; ++i) {
    c.comp_info[i].h_samp_factor = 1;
    c.comp_info[i].v_samp_factor = 1;
  }
  if (progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<unsigned char*>(&pixels[static_cast<size_t>(c.next_scanline) * w * components]);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::string out(reinterpret_cast<char*>(mem), size);
  std::free(mem);
  return out;
}

// 48x32 in six flat 16x16 blocks (whole compression blocks, so colours
// survive almost exactly), the first pure black.
const uint32_t kBlocks[6] = {0x000000, 0xE02010, 0x20C040, 0x3040D0, 0xF0F0F0, 0x808000};

std::string colourJpeg(bool progressive = false) {
  std::vector<unsigned char> px;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 48; ++x) {
      const uint32_t c = kBlocks[(y / 16) * 3 + x / 16];
      px.push_back(static_cast<unsigned char>(c >> 16));
      px.push_back(static_cast<unsigned char>(c >> 8));
      px.push_back(static_cast<unsigned char>(c));
    }
  return compress(48, 32, 3, JCS_RGB, px, progressive);
}

bool near(uint32_t got, uint32_t want, int tolerance) {
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF);
    if (d > tolerance || d < -tolerance) return false;
  }
  return (got >> 24) == 0;
}

TEST(JpegDecode, ColourBlocksWithinTolerance) {
  for (bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "baseline");
    kit::Surface out;
    std::string err;
    ASSERT_TRUE(kit::decodeJpeg(colourJpeg(progressive), out, &err)) << err;
    ASSERT_EQ(out.w, 48);
    ASSERT_EQ(out.h, 32);
    EXPECT_FALSE(out.hasAlpha);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 48; ++x) {
        const uint32_t want = kBlocks[(y / 16) * 3 + x / 16];
        ASSERT_TRUE(near(out.at(x, y), want, 6))
            << "at " << x << "," << y << ": " << std::hex << out.at(x, y) << " want " << want;
      }
  }
}

TEST(JpegDecode, GreyscaleGivesEqualChannels) {
  std::vector<unsigned char> levels;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) levels.push_back(x < 8 ? 0x30 : 0xC0);
  kit::Surface out;
  std::string err;
  ASSERT_TRUE(kit::decodeJpeg(compress(16, 16, 1, JCS_GRAYSCALE, levels), out, &err)) << err;
  ASSERT_EQ(out.w, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const uint32_t p = out.at(x, y);
      ASSERT_EQ(p & 0xFF, (p >> 8) & 0xFF);
      ASSERT_EQ(p & 0xFF, (p >> 16) & 0xFF);
      ASSERT_TRUE(near(p, x < 8 ? 0x303030 : 0xC0C0C0, 6)) << x << "," << y;
    }
}

TEST(JpegDecode, BrokenAndUnsupportedFilesAreRejected) {
  const std::string good = colourJpeg();
  // The frame header (FF C0) holds the height and width at +5 and +7.
  const size_t sof = good.find("\xFF\xC0");
  const size_t sos = good.find("\xFF\xDA");  // start of the scan
  ASSERT_NE(sof, std::string::npos);
  ASSERT_NE(sos, std::string::npos);
  auto withSize = [&](int w, int h) {
    std::string b = good;
    b[sof + 5] = static_cast<char>(h >> 8);
    b[sof + 6] = static_cast<char>(h);
    b[sof + 7] = static_cast<char>(w >> 8);
    b[sof + 8] = static_cast<char>(w);
    return b;
  };
  struct Case {
    const char* name;
    std::function<std::string()> make;
    const char* why;
  };
  const Case cases[] = {
      {"empty", [] { return std::string(); }, "bad JPEG"},
      {"start marker only", [] { return std::string("\xFF\xD8"); }, "bad JPEG"},
      {"not a JPEG", [] { return std::string("GIF89a......"); }, "bad JPEG"},
      {"cut inside the headers", [&] { return good.substr(0, sof + 4); }, "bad JPEG"},
      // libjpeg itself would pad the missing data and report success.
      {"cut inside the scan", [&] { return good.substr(0, sos + (good.size() - sos) / 2); },
       "bad JPEG"},
      {"frame header garbled", [&] {
         std::string b = good;
         b[sof + 9] = 7;  // component count
         return b;
       }, "bad JPEG"},
      {"width past the side limit", [&] { return withSize(kit::kMaxImageSide + 1, 16); }, "too large"},
      {"area past the pixel limit", [&] { return withSize(8000, 8000); }, "too large"},
      {"CMYK", [] {
         std::vector<unsigned char> px(16 * 16 * 4, 0x40);
         return compress(16, 16, 4, JCS_CMYK, px);
       }, "CMYK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Surface out(2, 2);
    std::string err;
    EXPECT_FALSE(kit::decodeJpeg(c.make(), out, &err));
    EXPECT_NE(err.find(c.why), std::string::npos) << err;
    EXPECT_EQ(out.w, 0);
    EXPECT_TRUE(out.px.empty());
  }
}

}  // namespace
