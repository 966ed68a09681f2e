// Music longer than any sound decoded whole (a piece of several minutes, a
// few hundred kB on disk): it loads without a word, keeps its length on the
// virtual clock, plays to its end and back to its loop start on a device,
// and costs the memory of its file, not of its length. The pieces are made
// when the tests run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/decoded_sound.h"
#include "kit/sound.h"
#include "kit/sound_stepped_device.h"
#include "kit/sound_wav_builder.h"
#include "kit/system.h"
#include "sound_encoder.h"
#include "support/kit_fixture.h"

namespace {

constexpr int kRate = 44100;
// 6 min 40 s: past the 2^24 frames a sound decoded whole may have.
constexpr long kOggFrames = 400L * kRate;
// An 8-bit WAV a second past 2^24 frames (its samples are a hole in the file).
constexpr long kWavFrames = (1L << 24) + kRate;

const std::string& longOgg() {
  static const std::string bytes = [] {
    std::string out;
    soundgen::encodeOgg(kRate, 1, kOggFrames, soundgen::tone(kRate), out);
    return out;
  }();
  return bytes;
}

long statusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string word;
  while (in >> word)
    if (word == key) {
      long kb = 0;
      in >> kb;
      return kb;
    }
  return 0;
}

// How far the resident memory rose above where it stood while fn ran, in kB.
long peakGrowthKb(const std::function<void()>& fn) {
  {
    std::ofstream reset("/proc/self/clear_refs");
    reset << "5";  // the peak starts again from now
  }
  const long base = statusKb("VmRSS:");
  fn();
  return statusKb("VmHWM:") - base;
}

class LongMusic : public test::KitTest {
 protected:
  struct Piece {
    const char* name;
    std::string path;
    long frames;
  };
  // Both pieces on disk, as an author would put them.
  std::vector<Piece> writePieces() {
    dir().write("GameData/EffectData/BGM/long.ogg", longOgg());
    const std::string wav = "GameData/EffectData/BGM/long.wav";
    const std::string header = "RIFF" + test::le32(4 + 8 + 16 + 8 + kWavFrames) + "WAVE" + "fmt " +
                               test::le32(16) + test::fmtBody(1, 1, kRate, 8) + "data" +
                               test::le32(kWavFrames);
    dir().write(wav, header);
    std::filesystem::resize_file(dir().path() / wav, header.size() + kWavFrames);
    return {{"Ogg Vorbis", "GameData/EffectData/BGM/long.ogg", kOggFrames},
            {"WAV", wav, kWavFrames}};
  }
};

TEST_F(LongMusic, LoadsWithoutABoxAndKeepsItsLengthOnTheClock) {
  ASSERT_FALSE(longOgg().empty()) << "the encoder made nothing";
  for (const Piece& piece : writePieces()) {
    SCOPED_TRACE(piece.name);
    const uint32_t lengthMs = static_cast<uint32_t>(uint64_t(piece.frames) * 1000 / kRate);
    const long fileKb =
        static_cast<long>(std::filesystem::file_size(dir().path() / piece.path) / 1024);
    hb().clearBoxes();
    hb().sounds().clear();
    int h = -1;
    const long grewKb = peakGrowthKb([&] { h = kit::loadSound(piece.path); });
    ASSERT_GE(h, 0);
    EXPECT_TRUE(hb().boxes().empty()) << test::utf8(hb().boxes().front().text);
    EXPECT_EQ(hb().sounds().events().back().ms, lengthMs);
    // Its file's bytes, and little more: decoded whole it would take two
    // bytes a frame, and four more in the mixer.
    EXPECT_LT(grewKb, fileKb + 16 * 1024);

    // Looped, it goes back to a loop start near its end and on for ever; a
    // waiting play takes the piece's time.
    kit::setSoundLoopStartMs(h, static_cast<int>(lengthMs) - 1000);
    EXPECT_TRUE(kit::playSound(h, kit::PlayMode::Loop));
    hb().advance(lengthMs + 5000);
    EXPECT_TRUE(kit::isSoundPlaying(h));
    kit::stopSound(h);
    const uint32_t before = kit::nowMs();
    EXPECT_TRUE(kit::playSound(h, kit::PlayMode::Wait));
    EXPECT_GE(kit::nowMs() - before, lengthMs);
    EXPECT_LE(kit::nowMs() - before, lengthMs + 1);
    EXPECT_FALSE(kit::isSoundPlaying(h));
    kit::deleteSound(h);
  }
}

// On a device the piece is decoded as it plays: its last frames, then the
// frames from its loop start, exactly as the file holds them, with the
// memory of the file and one decoder.
TEST_F(LongMusic, PlaysToItsEndAndBackToItsLoopStartOnADevice) {
  auto owned = std::make_unique<test::SteppedDeviceBackend>(kRate);
  test::SteppedDeviceBackend& device = *owned;
  kit::setBackend(std::move(owned));
  ASSERT_EQ(kit::init(), 0);
  ASSERT_FALSE(longOgg().empty()) << "the encoder made nothing";
  const Piece ogg = writePieces().front();
  constexpr int kLoopMs = 398765;
  constexpr long kLoopFrame = long(kLoopMs) * kRate / 1000;
  constexpr long kKept = 2000;  // frames kept either side of the wrap
  std::vector<int16_t> around;
  int h = -1;
  const long grewKb = peakGrowthKb([&] {
    h = kit::loadSound(ogg.path);
    ASSERT_GE(h, 0);
    kit::setSoundLoopStartMs(h, kLoopMs);
    ASSERT_TRUE(kit::playSound(h, kit::PlayMode::Loop));
    std::vector<int16_t> block(2 * 1024);
    for (long at = 0; at < kOggFrames + kKept;) {
      const long n = std::min<long>(1024, kOggFrames + kKept - at);
      device.output.mixer().mix(block.data(), static_cast<size_t>(n));
      for (long i = 0; i < n; ++i)
        if (at + i >= kOggFrames - kKept) around.push_back(block[2 * static_cast<size_t>(i)]);
      at += n;
    }
  });
  ASSERT_GE(h, 0);
  EXPECT_TRUE(device.boxes().empty());
  EXPECT_LT(grewKb, 16 * 1024);
  EXPECT_TRUE(kit::isSoundPlaying(h));

  // What the file holds there, read on its own.
  auto reader = kit::openSoundReader(std::make_shared<const std::string>(longOgg()));
  ASSERT_NE(reader, nullptr);
  std::vector<int16_t> want(2 * kKept);
  reader->seek(kOggFrames - kKept);
  ASSERT_EQ(reader->read(want.data(), kKept), size_t(kKept));
  reader->seek(kLoopFrame);
  ASSERT_EQ(reader->read(want.data() + kKept, kKept), size_t(kKept));
  ASSERT_EQ(around.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i)
    ASSERT_EQ(around[i], want[i]) << (i < kKept ? "before" : "after") << " the wrap, frame " << i;
}

// A long piece at a low rate in mono is small decoded (two bytes a frame at
// 11025 Hz) and sixteen times that in a 44.1 kHz stereo mixer: it is decoded
// as it plays too, or three minutes of it take 32 MB, and its frames come out
// as the file holds them.
TEST_F(LongMusic, ALowRateMonoPieceLongInTheMixerIsDecodedAsItPlays) {
  auto owned = std::make_unique<test::SteppedDeviceBackend>(kRate);
  test::SteppedDeviceBackend& device = *owned;
  kit::setBackend(std::move(owned));
  ASSERT_EQ(kit::init(), 0);
  constexpr int kLowRate = kRate / 4;
  constexpr long kFrames = 180L * kLowRate;  // 3 min: 4 MB decoded, 32 MB in the mixer
  std::string samples(static_cast<size_t>(kFrames), '\0');
  for (long i = 0; i < kFrames; ++i) samples[static_cast<size_t>(i)] = static_cast<char>(i * 7);
  const std::string path = "GameData/EffectData/BGM/low.wav";
  dir().write(path, test::pcmWav(kLowRate, 1, 8, samples));

  constexpr size_t kOut = 4096;  // frames rendered at the device's rate
  std::vector<int16_t> block(2 * kOut);
  int h = -1;
  const long grewKb = peakGrowthKb([&] {
    h = kit::loadSound(path);
    ASSERT_GE(h, 0);
    ASSERT_TRUE(kit::playSound(h, kit::PlayMode::Loop));
    device.output.mixer().mix(block.data(), kOut);
  });
  ASSERT_GE(h, 0);
  EXPECT_TRUE(device.boxes().empty());
  EXPECT_EQ(device.sounds().events().front().ms, 180000u);
  EXPECT_LT(grewKb, 16 * 1024);
  // Each 8-bit sample s reads as (s - 128) * 256, four times over, both sides.
  for (size_t i = 0; i < kOut; ++i) {
    const auto s = static_cast<unsigned char>(samples[i / 4]);
    ASSERT_EQ(block[2 * i], (s - 128) * 256) << "frame " << i;
    ASSERT_EQ(block[2 * i + 1], block[2 * i]) << "frame " << i;
  }
}

}  // namespace
