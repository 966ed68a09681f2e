// The entry function on the headless backend with a copy of the bundled
// GameData: it starts in order, presents paced frames, asks before quitting
// on Escape, ends when the window is closed, and stops at once on a missing
// file it cannot do without.
#include "shell/entry.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/data_tables.h"
#include "data/party_pointers.h"
#include "data/player_party.h"
#include "kit/sound.h"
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
    reset();
    std::filesystem::copy(test::sourceFile("GameData"), dir().path() / "GameData",
                          std::filesystem::copy_options::recursive);
  }
  void TearDown() override {
    reset();
    KitTest::TearDown();
  }
  static void reset() {
    resetDataTables();
    ScreenEffect::resetInstance();
    resetBitmapFonts();
    resetSharedValues();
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

TEST_F(Entry, RunsPacedFramesAndAsksBeforeQuittingOnEscape) {
  hb().queueIdle(10);
  hb().queueKeys({kit::key::Escape});  // answered No: the game goes on
  hb().queueIdle(4);
  hb().queueKeys({kit::key::Escape});
  hb().queueBoxAnswer(kit::BoxAnswer::No);
  hb().queueBoxAnswer(kit::BoxAnswer::Yes);
  uint32_t start = kit::nowMs();
  kit::FatalExit end = run();
  EXPECT_EQ(end.code, 0);
  ASSERT_EQ(hb().boxes().size(), 2u);
  for (const auto& box : hb().boxes()) {
    EXPECT_EQ(box.title, "デバッグ");
    EXPECT_EQ(box.text, "終了しますか？");
  }
  EXPECT_EQ(hb().presentCount(), 15);          // 10, the frame answered No, 4
  EXPECT_EQ(kit::nowMs() - start, 15u * 16u);  // 16-ms frames
  EXPECT_EQ(getDen(), 1000);                   // the bundled settings were read
  EXPECT_NE(gParty, nullptr);
}

TEST_F(Entry, AClosedWindowEndsTheRun) {
  hb().queueIdle(3);
  kit::HeadlessBackend::InputFrame close;
  close.close = true;
  hb().queueInput(close);
  EXPECT_EQ(run().code, 0);
  EXPECT_TRUE(hb().boxes().empty());
  EXPECT_EQ(hb().presentCount(), 3);
}

TEST_F(Entry, AMissingFileStopsTheStart) {
  struct Case {
    const char* file;
    const char* text;
  } cases[] = {
      {"GameData/System/InsideSettings.csv",
       "readInsideSettings \nGameData/System/InsideSettings.csvが開けませんでした"},
      {"GameData/Useable/ItemList.csv", "GameData/Useable/ItemList.csvが開けませんでした。"},
      {"GameData/Map/TeleportList.csv", "GameData/Map/TeleportList.csvが開けませんでした"},
  };
  kit::HeadlessBackend* backend = &hb();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    reset();
    std::filesystem::path victim = dir().path() / c.file;
    std::filesystem::path kept = victim.string() + ".kept";
    std::filesystem::rename(victim, kept);
    backend->queueIdle(5);
    kit::FatalExit end = run();
    std::filesystem::rename(kept, victim);
    EXPECT_EQ(end.code, 0);
    ASSERT_EQ(backend->boxes().size(), 1u);
    EXPECT_EQ(backend->boxes()[0].title, "デバッグ");
    EXPECT_EQ(test::utf8(backend->boxes()[0].text), test::utf8(c.text));
    EXPECT_EQ(backend->presentCount(), 0);
    backend = &kit::useHeadlessBackend();  // the next case starts a fresh kit
  }
}

TEST_F(Entry, FocusLossStopsTheMusicAndItsReturnRestartsIt) {
  PlayerParty party;
  party.setFieldBGM("field.ogg");
  party.playFieldBGM();
  hb().sounds().clear();
  hb().setActive(false);
  updateWindowFocus(party);
  EXPECT_FALSE(party.isActive());
  EXPECT_FALSE(kit::runWhenInactive());
  hb().setActive(true);
  updateWindowFocus(party);
  EXPECT_TRUE(party.isActive());
  EXPECT_TRUE(kit::runWhenInactive());
  const auto& events = hb().sounds().events();
  ASSERT_EQ(events.size(), 2u) << hb().sounds().text();
  EXPECT_EQ(events[0].op, kit::SoundOp::Stop);
  EXPECT_EQ(events[1].op, kit::SoundOp::Play);
  EXPECT_EQ(events[1].mode, kit::PlayMode::Loop);
}

}  // namespace
