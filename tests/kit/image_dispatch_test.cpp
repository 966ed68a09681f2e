// Choosing the decoder by signature, and images read and written through the
// file wrapper.
#include <gtest/gtest.h>

#include "kit/image.h"
#include "support/image_builders.h"
#include "support/kit_fixture.h"

namespace {

std::string tinyBmp() {
  test::BmpSpec s;
  s.w = 2;
  s.h = 1;
  s.pixels = {0x112233, 0x000000};
  return test::buildBmp(s);
}

TEST(ImageDispatch, SignatureChoosesTheDecoder) {
  kit::Surface out;
  std::string err;
  ASSERT_TRUE(kit::decodeImage(tinyBmp(), out, &err)) << err;
  EXPECT_EQ(out.px, (std::vector<uint32_t>{0x112233, 0x000000}));

  std::string png;
  ASSERT_TRUE(kit::encodePng(out, png));
  out = kit::Surface();
  ASSERT_TRUE(kit::decodeImage(png, out, &err)) << err;
  EXPECT_EQ(out.px, (std::vector<uint32_t>{0x112233, 0x000000}));

  // A JPEG start with nothing after it reaches the JPEG decoder and fails there.
  EXPECT_FALSE(kit::decodeImage(std::string("\xFF\xD8\xFF\xE0", 4), out, &err));
  // rfind with a start of 0 matches only at the front, so this checks that the error text begins
  // with "bad JPEG".
  EXPECT_EQ(err.rfind("bad JPEG", 0), 0u) << err;

  // An empty string, a lone "B", a GIF header and the first four bytes of the PNG signature must
  // all be refused before any decoder runs.
  for (const std::string& unknown : {std::string(), std::string("B"), std::string("GIF89a"),
                                     std::string("\x89PNG", 4)}) {
    // The surface starts at 1x1 so a refusal is seen to empty it.
    out = kit::Surface(1, 1);
    EXPECT_FALSE(kit::decodeImage(unknown, out, &err));
    EXPECT_EQ(err, "unknown image format");
    EXPECT_TRUE(out.px.empty());
  }
}

class ImageFiles : public test::KitTest {};

TEST_F(ImageFiles, SavedPngLoadsBackAndBadFilesFail) {
  dir().write("GameData/Pic/chara.bmp", tinyBmp());
  kit::Surface back;
  // Backslashes and different letter case still reach the file written as GameData/Pic/chara.bmp.
  ASSERT_TRUE(kit::loadImageFile("GameData\\pic\\CHARA.bmp", back));
  EXPECT_EQ(back.w, 2);

  kit::Surface s(3, 2);
  s.px = {0x010203, 0, 0xFFFFFF, 0x804020, 0x102030, 0x00FF00};
  ASSERT_TRUE(kit::savePngFile(s, "GameData/Pic/shot.png"));
  ASSERT_TRUE(kit::loadImageFile("GameData/Pic/shot.png", back));
  EXPECT_EQ(back.px, s.px);
  EXPECT_EQ(back.w, 3);

  const std::string bmp = tinyBmp();
  // The BMP minus its last four bytes must fail to load and leave back empty, though back still
  // holds the 3x2 pixels from the PNG.
  dir().write("GameData/Pic/cut.bmp", bmp.substr(0, bmp.size() - 4));
  EXPECT_FALSE(kit::loadImageFile("GameData/Pic/cut.bmp", back));
  EXPECT_TRUE(back.px.empty());
  EXPECT_FALSE(kit::loadImageFile("GameData/Pic/missing.png", back));
}

}  // namespace
