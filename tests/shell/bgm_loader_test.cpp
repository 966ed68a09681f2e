/*
 * Tests loadBgm, which opens a music file and takes its loop start from a text file beside it with
 * ".txt" added to the name. The headless audio backend records each sound call, and loopStarts
 * filters that record for SetLoopStart on one handle, so each check reads what the loader did.
 * SetUp copies the bundled piece and keeps its bytes, so a test can write the same music under new
 * names next to whatever loop file its case needs.
 */
#include "shell/bgm_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "kit/headless/headless_audio.h"
#include "kit/sound.h"
#include "support/bundled_assets.h"
#include "support/kit_fixture.h"

namespace {

class BgmLoader : public test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    test::copyBundled(
        dir(), {"GameData/EffectData/BGM/field.ogg", "GameData/EffectData/BGM/field.ogg.txt"});
    std::ifstream in(test::sourceFile("GameData/EffectData/BGM/field.ogg"), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Keeps the raw bytes so each case can rewrite a fresh piece.ogg beside its own loop file.
    music_ = bytes.str();
  }
  // The loop starts the log shows for a handle.
  std::vector<uint32_t> loopStarts(int handle) {
    // Entries keep their log order, so a loop start set twice would show up as two entries.
    std::vector<uint32_t> out;
    for (const kit::SoundEvent& e : hb().sounds().events())
      if (e.op == kit::SoundOp::SetLoopStart && e.handle == handle) out.push_back(e.ms);
    return out;
  }
  std::string music_;
};

TEST_F(BgmLoader, LoopStartFromTheFirstFieldOfTheTextFile) {
  // The bundled piece and its loop file.
  const int field = loadBgm("GameData/EffectData/BGM/field.ogg");
  ASSERT_NE(field, -1);
  std::ifstream loop(test::sourceFile("GameData/EffectData/BGM/field.ogg.txt"));
  uint32_t bundled = 0;
  ASSERT_TRUE(loop >> bundled);
  EXPECT_EQ(loopStarts(field), std::vector<uint32_t>{bundled}) << hb().sounds().text();

  struct Case {
    const char* loopFile;
    uint32_t ms;
  };
  // The first field ends at a comma, a blank or a line end and is read as a number. A leading
  // blank leaves that field empty, which gives 0, as does an empty file. Both still log one
  // SetLoopStart.
  const Case cases[] = {
      {"12345", 12345},  {"12345\n", 12345}, {"250,ループの始め\n", 250},
      {"700 ms\n", 700}, {" 40\n", 0},  // the first field is the empty one before the blank
      {"", 0},
  };
  for (const Case& c : cases) {
    dir().write("GameData/EffectData/BGM/piece.ogg", music_);
    dir().write("GameData/EffectData/BGM/piece.ogg.txt", c.loopFile);
    // Backslash separators name the same file as the forward slashes used to write it.
    const int h = loadBgm("GameData\\EffectData\\BGM\\piece.ogg");
    ASSERT_NE(h, -1);
    EXPECT_EQ(loopStarts(h), std::vector<uint32_t>{c.ms}) << test::utf8(c.loopFile);
  }
}

TEST_F(BgmLoader, WithoutLoopFileOrMusic) {
  dir().write("GameData/EffectData/BGM/plain.ogg", music_);
  const int plain = loadBgm("GameData/EffectData/BGM/plain.ogg");
  ASSERT_NE(plain, -1);
  EXPECT_TRUE(loopStarts(plain).empty());

  // A loop file with no music beside it makes the load fail with -1, and no loop start is logged.
  dir().write("GameData/EffectData/BGM/gone.ogg.txt", "500");
  EXPECT_EQ(loadBgm("GameData/EffectData/BGM/gone.ogg"), -1);
  for (const kit::SoundEvent& e : hb().sounds().events())
    EXPECT_NE(e.op, kit::SoundOp::SetLoopStart) << hb().sounds().text();
}

}  // namespace
