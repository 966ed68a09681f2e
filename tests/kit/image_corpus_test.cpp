// The image decoders over real-world files written by other encoders: BMP
// Suite (valid, questionable and invalid bitmaps, with PNG renderings of how
// the valid ones look) and PngSuite (every PNG variant, plus corrupt files).
// The corpora are read in place from the folder given at configure time
// (HAKONIWA_TESTDATA, by default ../shared/testdata beside the source tree);
// where it is absent the tests skip, saying which folder they looked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kit/image.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = HAKONIWA_TESTDATA;

// Why a corpus test skips: the folder it needs and where that comes from.
std::string absentCorpus(const char* corpus, const fs::path& folder) {
  return std::string(corpus) + " not found: no folder " + folder.string() +
         ". The image corpora come from ../shared/testdata beside the source tree; configure with"
         " -DHAKONIWA_TESTDATA=FOLDER to read them from elsewhere.";
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> filesIn(const fs::path& dir, const std::string& ext) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ext) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Pixel positions where two images differ in colour (alpha is not compared).
int colourDifferences(const kit::Surface& a, const kit::Surface& b) {
  int n = 0;
  for (size_t i = 0; i < a.px.size(); ++i) n += (a.px[i] & 0xFFFFFF) != (b.px[i] & 0xFFFFFF);
  return n;
}

class BmpSuite : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_directory(kRoot / "bmpsuite"))
      GTEST_SKIP() << absentCorpus("BMP Suite", kRoot / "bmpsuite");
  }
  fs::path dir(const char* sub) const { return kRoot / "bmpsuite" / sub; }
};

// Each valid file we read, with the rendering it must match pixel for pixel.
const std::map<std::string, std::string> kSupportedValid = {
    {"pal1.bmp", "pal1.png"},         {"pal1bg.bmp", "pal1bg.png"},
    {"pal1wb.bmp", "pal1.png"},       {"pal4.bmp", "pal4.png"},
    {"pal4gs.bmp", "pal4gs.png"},     {"pal8-0.bmp", "pal8.png"},
    {"pal8.bmp", "pal8.png"},         {"pal8gs.bmp", "pal8gs.png"},
    {"pal8nonsquare.bmp", "pal8nonsquare-e.png"},
    {"pal8os2.bmp", "pal8.png"},      {"pal8topdown.bmp", "pal8.png"},
    {"pal8v4.bmp", "pal8.png"},       {"pal8v5.bmp", "pal8.png"},
    {"pal8w124.bmp", "pal8w124.png"}, {"pal8w125.bmp", "pal8w125.png"},
    {"pal8w126.bmp", "pal8w126.png"}, {"rgb16-565.bmp", "rgb16-565.png"},
    {"rgb16-565pal.bmp", "rgb16-565.png"},
    {"rgb16.bmp", "rgb16.png"},       {"rgb16bfdef.bmp", "rgb16.png"},
    {"rgb24.bmp", "rgb24.png"},       {"rgb24pal.bmp", "rgb24.png"},
    {"rgb32.bmp", "rgb24.png"},       {"rgb32bf.bmp", "rgb24.png"},
    {"rgb32bfdef.bmp", "rgb24.png"},
};
// Valid files in a format the reader deliberately refuses (RLE compression).
const std::set<std::string> kRefusedValid = {"pal4rle.bmp", "pal8rle.bmp"};

TEST_F(BmpSuite, ValidFilesMatchTheirRenderingsOrAreRefusedAsListed) {
  for (const std::string& name : filesIn(dir("g"), ".bmp")) {
    SCOPED_TRACE(name);
    const std::string bytes = readFile(dir("g") / name);
    kit::Surface img;
    std::string err;
    if (kRefusedValid.count(name)) {
      EXPECT_FALSE(kit::decodeBmp(bytes, img, &err));
      EXPECT_FALSE(err.empty());
      continue;
    }
    auto ref = kSupportedValid.find(name);
    ASSERT_NE(ref, kSupportedValid.end()) << "a valid file this test does not know";
    ASSERT_TRUE(kit::decodeBmp(bytes, img, &err)) << err;
    kit::Surface want;
    ASSERT_TRUE(kit::decodePng(readFile(dir("reference") / ref->second), want, &err)) << err;
    ASSERT_EQ(img.w, want.w);
    ASSERT_EQ(img.h, want.h);
    EXPECT_FALSE(img.hasAlpha);
    EXPECT_EQ(colourDifferences(img, want), 0);
  }
}

// Questionable files may load or be refused. Those that load and have a
// rendering must match it; the ones listed must load.
TEST_F(BmpSuite, QuestionableFilesLoadOrAreRefusedCleanly) {
  const std::map<std::string, std::string> mustMatch = {
      {"pal1p1.bmp", "pal1p1.png"},       {"pal2.bmp", "pal2.png"},
      {"pal2color.bmp", "pal2color.png"}, {"rgb16-231.bmp", "rgb16-231.png"},
      {"rgb16-3103.bmp", "rgb16-3103.png"}, {"rgb32-7187.bmp", "rgb32-7187.png"},
      {"pal8offs.bmp", "pal8.png"},
      {"rgb24largepal.bmp", "rgb24.png"}, {"rgb32h52.bmp", "rgb24.png"},
  };
  int loaded = 0;
  for (const std::string& name : filesIn(dir("q"), ".bmp")) {
    SCOPED_TRACE(name);
    kit::Surface img;
    std::string err;
    const bool ok = kit::decodeBmp(readFile(dir("q") / name), img, &err);
    auto ref = mustMatch.find(name);
    if (ref != mustMatch.end()) {
      ASSERT_TRUE(ok) << err;
      kit::Surface want;
      ASSERT_TRUE(kit::decodePng(readFile(dir("reference") / ref->second), want, &err)) << err;
      ASSERT_EQ(img.w, want.w);
      ASSERT_EQ(img.h, want.h);
      EXPECT_EQ(colourDifferences(img, want), 0);
    }
    if (ok) {
      ++loaded;
      EXPECT_EQ(img.px.size(), static_cast<size_t>(img.w) * img.h);
    } else {
      EXPECT_FALSE(err.empty());
      EXPECT_TRUE(img.px.empty());
    }
  }
  EXPECT_GE(loaded, static_cast<int>(mustMatch.size()));
}

// Invalid files are refused, except those whose only fault lies in a field the
// reader does not use (file size, image byte count, pixel density): those load
// as the valid file they were made from.
TEST_F(BmpSuite, InvalidFilesAreRefused) {
  const std::set<std::string> faultInUnusedField = {"badbitssize.bmp", "baddens1.bmp",
                                                    "baddens2.bmp", "badfilesize.bmp"};
  kit::Surface original;
  ASSERT_TRUE(kit::decodeBmp(readFile(dir("g") / "pal1.bmp"), original));
  for (const std::string& name : filesIn(dir("b"), ".bmp")) {
    SCOPED_TRACE(name);
    kit::Surface img;
    std::string err;
    const bool ok = kit::decodeBmp(readFile(dir("b") / name), img, &err);
    if (faultInUnusedField.count(name)) {
      ASSERT_TRUE(ok) << err;
      EXPECT_EQ(img.px, original.px);
    } else {
      EXPECT_FALSE(ok);
      EXPECT_FALSE(err.empty());
      EXPECT_TRUE(img.px.empty());
    }
  }
}

class PngSuite : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_directory(dir())) GTEST_SKIP() << absentCorpus("PngSuite", dir());
  }
  static fs::path dir() { return kRoot / "pngsuite" / "png"; }
  static kit::Surface load(const std::string& name) {
    kit::Surface img;
    std::string err;
    EXPECT_TRUE(kit::decodePng(readFile(dir() / name), img, &err)) << name << ": " << err;
    return img;
  }
};

TEST_F(PngSuite, EveryValidFileDecodesAndEveryCorruptOneIsRejected) {
  int valid = 0, corrupt = 0;
  for (const std::string& name : filesIn(dir(), ".png")) {
    SCOPED_TRACE(name);
    kit::Surface img;
    std::string err;
    const bool ok = kit::decodePng(readFile(dir() / name), img, &err);
    if (name[0] == 'x') {
      ++corrupt;
      EXPECT_FALSE(ok);
      EXPECT_FALSE(err.empty());
      EXPECT_TRUE(img.px.empty());
    } else {
      ++valid;
      EXPECT_TRUE(ok) << err;
      EXPECT_GT(img.w, 0);
      EXPECT_EQ(img.px.size(), static_cast<size_t>(img.w) * img.h);
    }
  }
  EXPECT_GT(valid, 100);
  EXPECT_GT(corrupt, 10);
}

// Pixel values as stored in the files (their gamma chunks are ignored); a
// transparent pixel is checked by its alpha alone.
TEST_F(PngSuite, KnownPixels) {
  struct Case {
    const char* file;
    bool hasAlpha;
    int x, y;
    uint32_t want;
  };
  const Case cases[] = {
      {"basn2c08.png", false, 0, 0, 0xFFFFFF},    {"basn2c08.png", false, 31, 0, 0xFFFFE0},
      {"basn2c08.png", false, 0, 31, 0x1F1F1F},   {"basn2c08.png", false, 31, 31, 0x000000},
      {"basn2c08.png", false, 10, 20, 0x75FFFF},  {"basn3p08.png", false, 0, 0, 0x010000},
      {"basn3p08.png", false, 10, 20, 0xFFFF44},  {"basn3p08.png", false, 16, 16, 0x01FF01},
      // palette with a transparency chunk
      {"tbbn3p08.png", true, 0, 0, 0},            {"tbbn3p08.png", true, 31, 31, 0},
      {"tbbn3p08.png", true, 10, 20, 0xFF008B00}, {"tbbn3p08.png", true, 16, 16, 0xFF9E9E9E},
      {"basn6a08.png", true, 0, 0, 0x00FF0008},   {"basn6a08.png", true, 10, 20, 0x5203FF7F},
      {"tbrn2c08.png", true, 0, 0, 0},            // RGB with a transparent colour
      {"tbbn0g04.png", true, 0, 0, 0},            // grey with a transparent level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    const kit::Surface img = load(c.file);
    ASSERT_EQ(img.w, 32);
    ASSERT_EQ(img.h, 32);
    EXPECT_EQ(img.hasAlpha, c.hasAlpha);
    const uint32_t got = img.at(c.x, c.y);
    if (c.hasAlpha && (c.want >> 24) == 0)
      EXPECT_EQ(got >> 24, 0u) << std::hex << got;
    else
      EXPECT_EQ(got, c.want) << std::hex << got;
  }
}

// Interlaced files, split data chunks and every compression level hold the
// same picture as their plain counterparts.
TEST_F(PngSuite, VariantsMatchTheirPlainCounterparts) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const std::string& name : filesIn(dir(), ".png"))
    if (name.rfind("basi", 0) == 0) pairs.push_back({name, "basn" + name.substr(4)});
  for (const char* n : {"oi1n0g16.png", "oi2n0g16.png", "oi4n0g16.png", "oi9n0g16.png"})
    pairs.push_back({n, "basn0g16.png"});
  for (const char* n : {"oi1n2c16.png", "oi2n2c16.png", "oi4n2c16.png", "oi9n2c16.png"})
    pairs.push_back({n, "basn2c16.png"});
  for (const char* n : {"z03n2c08.png", "z06n2c08.png", "z09n2c08.png"})
    pairs.push_back({n, "z00n2c08.png"});
  ASSERT_GE(pairs.size(), 25u);
  for (const auto& [variant, plain] : pairs) {
    SCOPED_TRACE(variant + " vs " + plain);
    const kit::Surface a = load(variant), b = load(plain);
    ASSERT_EQ(a.w, b.w);
    ASSERT_EQ(a.h, b.h);
    EXPECT_EQ(a.hasAlpha, b.hasAlpha);
    EXPECT_EQ(a.px, b.px);
  }
}

}  // namespace
