// The SDL sound path end to end: a device opened with SDL's dummy drivers
// (unless the environment names others), sounds converted by SDL's audio
// stream and played by the mixer from SDL's audio thread; and the silent run
// when no device can be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "kit/audio_output.h"
#include "kit/decoded_sound.h"
#include "kit/files.h"
#include "kit/ogg_reader.h"
#include "kit/sdl/sdl_backend.h"
#include "kit/sound.h"
#include "kit/system.h"
#include "support/kit_fixture.h"

namespace {

std::string fixture() {
  std::ifstream in(HAKONIWA_SOURCE_DIR "/tests/fixtures/sound/tone.ogg", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SdlSound : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    dir_.write("GameData/EffectData/BGM/tone.ogg", fixture());
    kit::setFileRoot(dir_.path().string());
  }
  void TearDown() override {
    kit::setBackend(nullptr);
    kit::setFileRoot(".");
  }
  void start() {
    kit::setBackend(kit::makeSdlBackend());
    ASSERT_EQ(kit::init(), 0);
  }

 private:
  test::TempDir dir_;
};

TEST_F(SdlSound, PlaysALoopedFixtureThroughTheDevice) {
  start();
  kit::AudioOutput* out = kit::backend()->audio();
  ASSERT_NE(out, nullptr) << "no audio device under SDL_AUDIODRIVER="
                          << std::getenv("SDL_AUDIODRIVER");
  ASSERT_GT(out->rate(), 0);

  // 22050 Hz mono becomes stereo at the device rate, the same on both sides.
  kit::DecodedSound tone;
  ASSERT_TRUE(kit::decodeOgg(fixture(), tone));
  std::vector<int16_t> stereo;
  ASSERT_TRUE(out->convert(tone, stereo));
  double expected = 5513.0 * out->rate() / 22050.0;
  EXPECT_NEAR(double(stereo.size()) / 2, expected, 1);
  for (size_t i = 0; i + 1 < stereo.size(); i += 2) ASSERT_EQ(stereo[i], stereo[i + 1]) << i;

  int h = kit::loadSound("GameData/EffectData/BGM/tone.ogg");
  ASSERT_GE(h, 0);
  kit::setSoundLoopStartMs(h, 50);
  EXPECT_TRUE(kit::playSound(h, kit::PlayMode::Loop));
  kit::waitMs(400);  // longer than the sound: it has wrapped
  EXPECT_TRUE(kit::isSoundPlaying(h));
  kit::stopSound(h);
  EXPECT_FALSE(kit::isSoundPlaying(h));

  // A waiting play lasts about as long as the sound (the device buffer may
  // let it end a little early).
  uint32_t before = kit::nowMs();
  EXPECT_TRUE(kit::playSound(h, kit::PlayMode::Wait));
  EXPECT_GE(kit::nowMs() - before, 180u);
  EXPECT_FALSE(kit::isSoundPlaying(h));

  kit::end();
  EXPECT_EQ(kit::backend()->audio(), nullptr);
  EXPECT_FALSE(kit::playSound(h, kit::PlayMode::Background));
}

// A long sound is converted by SDL's stream as it plays: the frames come
// out as the whole sound's conversion gives them, and again after a seek
// back to the start.
TEST_F(SdlSound, AStreamConvertsAsTheWholeSoundDoes) {
  start();
  kit::AudioOutput* out = kit::backend()->audio();
  ASSERT_NE(out, nullptr);
  kit::DecodedSound tone;
  ASSERT_TRUE(kit::decodeOgg(fixture(), tone));
  std::vector<int16_t> whole;
  ASSERT_TRUE(out->convert(tone, whole));

  kit::SoundFormat format;
  ASSERT_TRUE(kit::probeSound(fixture(), format));
  auto stream = out->convertStream(
      kit::openSoundReader(std::make_shared<const std::string>(fixture())), format);
  ASSERT_NE(stream, nullptr);
  auto readAll = [&] {
    std::vector<int16_t> got, piece(2 * 300);
    for (size_t n; (n = stream->read(piece.data(), 300)) > 0;)
      got.insert(got.end(), piece.begin(), piece.begin() + static_cast<long>(2 * n));
    return got;
  };
  const std::vector<int16_t> first = readAll();
  // Past the sound, what pushed its last frames through the resampler.
  ASSERT_GE(first.size(), whole.size());
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), first.begin()));
  stream->seek(0);
  EXPECT_EQ(readAll(), first);
}

TEST_F(SdlSound, RunsSilentWithoutADevice) {
  const char* was = std::getenv("SDL_AUDIODRIVER");
  std::string saved = was ? was : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing::internal::CaptureStderr();
  start();
  std::string err = testing::internal::GetCapturedStderr();
  if (was)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");

  EXPECT_EQ(kit::backend()->audio(), nullptr);
  EXPECT_NE(err.find("no audio device"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  int h = kit::loadSound("GameData/EffectData/BGM/tone.ogg");
  ASSERT_GE(h, 0);
  uint32_t before = kit::nowMs();
  EXPECT_TRUE(kit::playSound(h, kit::PlayMode::Wait));  // silent, but it takes its time
  EXPECT_GE(kit::nowMs() - before, 245u);
  EXPECT_TRUE(kit::playSound(h, kit::PlayMode::Loop));
  EXPECT_TRUE(kit::isSoundPlaying(h));
}

}  // namespace
