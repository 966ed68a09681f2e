// The entry function on the headless backend with the bundled assets: it
// starts, presents paced frames and ends on Escape or a closed window; a
// missing settings file is fatal.
#include "shell/entry.h"

#include <gtest/gtest.h>

#include "data/data_tables.h"
#include "kit/input.h"
#include "kit/system.h"
#include "shell/bitmap_font.h"
#include "shell/screen_effect.h"
#include "shell/shared_values.h"
#include "support/bundled_assets.h"

namespace {

class Entry : public test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ScreenEffect::resetInstance();
    resetBitmapFonts();
    resetSharedValues();
    resetDataTables();
    test::copyBundled(dir(), test::kGlyphSheets);
    test::copyBundled(dir(), {"GameData/EffectData/BlendGraph.bmp", "GameData/System/Elements.csv",
                              "GameData/System/Trans.csv", "GameData/System/Curse.csv",
                              "GameData/System/Barrior.csv", "GameData/System/stun.csv",
                              "GameData/Useable/SkillList.csv",
                              "GameData/Useable/ItemTypeList.csv", "GameData/Useable/ItemList.csv",
                              "GameData/PlayerCharacter/JobList.csv"});
  }
  void TearDown() override {
    resetDataTables();
    ScreenEffect::resetInstance();
    resetBitmapFonts();
    KitTest::TearDown();
  }
  // Runs the entry function until the process would end; returns the exit.
  kit::FatalExit run() {
    try {
      gameMain();
    } catch (const kit::FatalExit& e) {
      return e;
    }
    ADD_FAILURE() << "gameMain returned";
    return {-1, ""};
  }
};

TEST_F(Entry, RunsPacedFramesUntilEscape) {
  test::copyBundled(dir(), {"GameData/System/InsideSettings.csv"});
  hb().queueIdle(10);
  hb().queueKeys({kit::key::Escape});
  uint32_t start = kit::nowMs();
  kit::FatalExit end = run();
  EXPECT_EQ(end.code, 0);
  EXPECT_TRUE(hb().boxes().empty());
  EXPECT_EQ(hb().presentCount(), 10);
  EXPECT_EQ(kit::nowMs() - start, 160u);  // ten 16-ms frames
  EXPECT_EQ(getDen(), 1000);              // the bundled settings were read
}

TEST_F(Entry, AMissingTableStopsTheStart) {
  test::copyBundled(dir(), {"GameData/System/InsideSettings.csv"});
  std::filesystem::remove(dir().path() / "GameData/Useable/ItemList.csv");
  hb().queueIdle(10);
  kit::FatalExit end = run();
  EXPECT_EQ(end.code, 0);
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(hb().boxes()[0].text, "GameData/Useable/ItemList.csvが開けませんでした。");
  EXPECT_EQ(hb().presentCount(), 0);
}

TEST_F(Entry, AClosedWindowEndsTheRun) {
  test::copyBundled(dir(), {"GameData/System/InsideSettings.csv"});
  hb().queueIdle(3);
  kit::HeadlessBackend::InputFrame close;
  close.close = true;
  hb().queueInput(close);
  EXPECT_EQ(run().code, 0);
  EXPECT_EQ(hb().presentCount(), 4);
}

TEST_F(Entry, MissingSettingsFileIsFatal) {
  kit::FatalExit end = run();
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(hb().boxes()[0].title, "デバッグ");
  EXPECT_NE(hb().boxes()[0].text.find("GameData/System/InsideSettings.csv"), std::string::npos);
  EXPECT_EQ(end.code, 0);
}

}  // namespace
