/*
 * Tests the sound-effect bank against the headless audio log. Each test resets the singleton and
 * copies the bundled effect sounds into the fixture directory. The bank is then built through
 * getInstance, and the tests read the kit's sound event log to see what was loaded and played.
 * Load events are indexed by file name so that each play method can be matched to its handle. Play
 * events are checked for their mode, their start position and the time that passes on the mock
 * clock.
 */
#include "shell/sound_effect.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "kit/headless/headless_audio.h"
#include "kit/sound.h"
#include "kit/system.h"
#include "support/bundled_assets.h"
#include "support/kit_fixture.h"

namespace {

class SoundEffectTest : public test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The reset comes before the sounds are copied, so that the first getInstance in the test
    // builds a new bank from this test's files instead of reusing one from an earlier test.
    SoundEffect::resetInstance();
    test::copyBundled(dir(), test::kEffectSounds);
  }
  void TearDown() override {
    SoundEffect::resetInstance();
    KitTest::TearDown();
  }
  // Handle and length of each loaded file, by file name, from the sound log.
  struct Loaded {
    int handle;
    uint32_t ms;
  };
  std::map<std::string, Loaded> loads() {
    std::map<std::string, Loaded> out;
    for (const kit::SoundEvent& e : hb().sounds().events()) {
      if (e.op != kit::SoundOp::Load) continue;
      // The key is the text after the last '/', so "GameData/EffectData/Sound/Hit.wav" becomes
      // "Hit.wav". A later load of the same name overwrites an earlier one.
      out[e.path.substr(e.path.rfind('/') + 1)] = {e.handle, e.ms};
    }
    return out;
  }
  // Plays are kept in log order, so back() is always the most recent one.
  std::vector<kit::SoundEvent> plays() {
    std::vector<kit::SoundEvent> out;
    for (const kit::SoundEvent& e : hb().sounds().events())
      if (e.op == kit::SoundOp::Play) out.push_back(e);
    return out;
  }
};

struct PlayCase {
  const char* file;
  void (SoundEffect::*play)();
};
// These eleven methods must return at once and play in the background. LevelUP is left out because
// it blocks. VoiceHi, VoiceMid and VoiceLow are left out because they are only loaded, which makes
// fifteen files in all.
const PlayCase kBackgroundPlays[] = {
    {"Click.wav", &SoundEffect::playClick},       {"Ready.wav", &SoundEffect::playReady},
    {"Hit.wav", &SoundEffect::playHit},           {"Critical.wav", &SoundEffect::playCritical},
    {"Spell.wav", &SoundEffect::playSpell},       {"Win.wav", &SoundEffect::playWin},
    {"Footfall.wav", &SoundEffect::playFootfall}, {"Falldown.wav", &SoundEffect::playFalldown},
    {"WarpIn.wav", &SoundEffect::playWarpIn},     {"WarpOut.wav", &SoundEffect::playWarpOut},
    {"Church.wav", &SoundEffect::playChurch},
};

// Building the bank alone must log only loads, one for each bundled file in kEffectSounds order,
// and none may fail with handle -1.
TEST_F(SoundEffectTest, LoadsTheFifteenInSlotOrder) {
  SoundEffect::getInstance();
  std::vector<std::string> paths;
  for (const kit::SoundEvent& e : hb().sounds().events()) {
    ASSERT_EQ(e.op, kit::SoundOp::Load);
    EXPECT_NE(e.handle, -1) << e.path;
    paths.push_back(e.path);
  }
  std::vector<std::string> want;
  for (std::string_view p : test::kEffectSounds) want.emplace_back(p);
  EXPECT_EQ(paths, want);
  EXPECT_EQ(SoundEffect::getInstance().getVoiceLow(), loads()["VoiceLow.wav"].handle);
}

TEST_F(SoundEffectTest, EachPlayFromTheStartAndOnlyLevelUpWaits) {
  SoundEffect& bank = SoundEffect::getInstance();
  auto loaded = loads();
  for (const PlayCase& c : kBackgroundPlays) {
    const uint32_t start = kit::nowMs();
    (bank.*c.play)();
    // An unchanged mock clock shows that the call did not wait for the sound.
    EXPECT_EQ(kit::nowMs(), start) << c.file << " did not return at once";
    ASSERT_FALSE(plays().empty()) << c.file;
    const kit::SoundEvent p = plays().back();
    EXPECT_EQ(p.handle, loaded[c.file].handle) << c.file;
    EXPECT_EQ(p.mode, kit::PlayMode::Background) << c.file;
    EXPECT_EQ(p.from, kit::PlayFrom::Start) << c.file;
  }
  // A second click while the first still sounds starts again from the start.
  bank.playClick();
  EXPECT_EQ(plays().back().from, kit::PlayFrom::Start);

  const uint32_t start = kit::nowMs();
  bank.playLevelUp();
  const Loaded levelUp = loaded["LevelUP.wav"];
  ASSERT_GT(levelUp.ms, 0u);
  // The clock must advance by exactly the loaded length, so a 1200 ms file moves it forward by
  // 1200.
  EXPECT_EQ(kit::nowMs() - start, levelUp.ms) << "the level-up sound must block to its end";
  EXPECT_EQ(plays().back().handle, levelUp.handle);
  EXPECT_EQ(plays().back().mode, kit::PlayMode::Wait);

  // The high and middle voices are held but never played.
  for (const kit::SoundEvent& p : plays()) {
    EXPECT_NE(p.handle, loaded["VoiceHi.wav"].handle);
    EXPECT_NE(p.handle, loaded["VoiceMid.wav"].handle);
  }
}

// Removing two files must show no message box. Their plays must log nothing and take no time,
// while the remaining sounds still play.
TEST_F(SoundEffectTest, MissingSoundIsSilent) {
  std::filesystem::remove(dir().path() / "GameData/EffectData/Sound/Click.wav");
  std::filesystem::remove(dir().path() / "GameData/EffectData/Sound/LevelUP.wav");
  SoundEffect& bank = SoundEffect::getInstance();
  EXPECT_TRUE(hb().boxes().empty());
  const uint32_t start = kit::nowMs();
  bank.playClick();
  bank.playLevelUp();
  EXPECT_TRUE(plays().empty()) << hb().sounds().text();
  EXPECT_EQ(kit::nowMs(), start);
  bank.playHit();  // the others still sound
  EXPECT_EQ(plays().size(), 1u);
}

}  // namespace
