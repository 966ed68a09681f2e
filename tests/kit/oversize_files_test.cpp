// Picture, sound and music files longer than the loaders' bounds are refused
// from their size, unread, with the box that names them; a file at the bound
// still loads. The long files are sparse, so they cost no disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>

#include "kit/decoded_sound.h"
#include "kit/files.h"
#include "kit/graphics.h"
#include "kit/image.h"
#include "kit/sound.h"
#include "kit/sound_wav_builder.h"
#include "support/image_builders.h"
#include "support/kit_fixture.h"

namespace {

class OversizeFiles : public test::KitTest {
 protected:
  // Writes the bytes, then lengthens the file to size with a hole.
  void writeLong(const std::string& path, const std::string& bytes, long long size) {
    dir().write(path, bytes);
    std::filesystem::resize_file(dir().path() / path, static_cast<uintmax_t>(size));
  }
};

TEST_F(OversizeFiles, ABoundedReadRefusesALongerFileUnread) {
  dir().write("GameData/a.bin", "12345");
  std::string out = "old";
  bool tooLarge = true;
  EXPECT_TRUE(kit::readBinaryFile("GameData/a.bin", out, 5, &tooLarge));
  EXPECT_EQ(out, "12345");
  EXPECT_FALSE(tooLarge);
  EXPECT_FALSE(kit::readBinaryFile("GameData/a.bin", out, 4, &tooLarge));
  EXPECT_TRUE(tooLarge);
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(kit::readBinaryFile("GameData/missing.bin", out, 4, &tooLarge));
  EXPECT_FALSE(tooLarge);
}

TEST_F(OversizeFiles, PicturesSoundsAndMusicPastTheirBoundGetABoxNamingThem) {
  test::BmpSpec spec;
  spec.w = 2;
  spec.h = 2;
  spec.pixels = {0x102030, 0x405060, 0x708090, 0xA0B0C0};
  const std::string bmp = test::buildBmp(spec);
  const std::string wav = test::pcmWav(8000, 1, 16, test::pcm16({1, 2, 3, 4}));
  int handles[4];
  struct Case {
    const char* what;
    std::string path;
    const std::string& header;
    long long bound;
    const char* boundText;  // as the box says it
    std::function<bool(const std::string&)> loads;
  };
  const Case cases[] = {
      {"picture", "GameData/Pic/hero.bmp", bmp, kit::kMaxImageFileBytes, "32MB",
       [](const std::string& p) { return kit::loadGraph(p) >= 0; }},
      {"divided picture", "GameData/Pic/walk.bmp", bmp, kit::kMaxImageFileBytes, "32MB",
       [&](const std::string& p) { return kit::loadDivGraph(p, 4, 2, 2, 1, 1, handles) == 0; }},
      {"blend mask", "GameData/EffectData/BlendGraph.bmp", bmp, kit::kMaxImageFileBytes, "32MB",
       [](const std::string& p) { return kit::loadBlendGraph(p) >= 0; }},
      {"image file", "GameData/Pic/shot.bmp", bmp, kit::kMaxImageFileBytes, "32MB",
       [](const std::string& p) {
         kit::Surface s;
         return kit::loadImageFile(p, s);
       }},
      {"sound", "GameData/EffectData/Sound/Footfall.wav", wav, kit::kMaxSoundFileBytes, "64MB",
       [](const std::string& p) { return kit::loadSound(p) >= 0; }},
      {"music", "GameData/EffectData/BGM/field.ogg", wav, kit::kMaxSoundFileBytes, "64MB",
       [](const std::string& p) { return kit::loadSound(p) >= 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // At the bound: read and decoded (the tail after the picture or the
    // sound's chunks is not theirs).
    writeLong(c.path, c.header, c.bound);
    hb().clearBoxes();
    EXPECT_TRUE(c.loads(c.path));
    EXPECT_TRUE(hb().boxes().empty());
    // One byte more: refused with a box that names the file and says why.
    writeLong(c.path, c.header, c.bound + 1);
    EXPECT_FALSE(c.loads(c.path));
    ASSERT_EQ(hb().boxes().size(), 1u);
    EXPECT_EQ(hb().boxes()[0].title, "エラー");
    const std::string& text = hb().boxes()[0].text;
    EXPECT_EQ(text, c.path + "\nは大きすぎるので読み込みません（" + c.boundText + "まで）。")
        << test::utf8(text);
    // A map loads its pictures and music at every entry: loaded again, or
    // by another spelling of its path, the file is not named again.
    std::string spelt = c.path;
    std::replace(spelt.begin(), spelt.end(), '/', '\\');
    std::transform(spelt.begin(), spelt.end(), spelt.begin(),
                   [](char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); });
    EXPECT_FALSE(c.loads(c.path));
    EXPECT_FALSE(c.loads(spelt));
    EXPECT_EQ(hb().boxes().size(), 1u);
    // A file lengthened further is named again.
    writeLong(c.path, c.header, c.bound + 2);
    EXPECT_FALSE(c.loads(c.path));
    EXPECT_EQ(hb().boxes().size(), 2u);
  }
}

}  // namespace
