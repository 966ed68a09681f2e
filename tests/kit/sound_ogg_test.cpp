// Ogg Vorbis decoding of the committed fixture (a quarter second of a 440 Hz
// sine at half scale, 22050 Hz mono, made by tools/make_sound_fixtures), and
// damaged streams.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "kit/decoded_sound.h"
#include "kit/ogg_reader.h"

namespace {

std::string fixture() {
  std::ifstream in(HAKONIWA_SOURCE_DIR "/tests/fixtures/sound/tone.ogg", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

constexpr size_t kToneFrames = 5513;  // 0.25 s at 22050 Hz, rounded

TEST(OggReader, DecodesTheToneFixture) {
  const std::string bytes = fixture();
  ASSERT_FALSE(bytes.empty()) << "tests/fixtures/sound/tone.ogg missing";
  kit::DecodedSound out;
  std::string error;
  ASSERT_TRUE(kit::decodeOgg(bytes, out, &error)) << error;
  EXPECT_EQ(out.rate, 22050);
  EXPECT_EQ(out.channels, 1);
  EXPECT_EQ(out.frames(), kToneFrames);
  EXPECT_EQ(out.lengthMs(), 250u);

  // Energy: a sine at half scale has an RMS of 0.5 / sqrt(2) of full scale.
  double sum = 0;
  int crossings = 0;
  for (size_t i = 0; i < out.samples.size(); ++i) {
    sum += double(out.samples[i]) * out.samples[i];
    if (i > 0 && (out.samples[i - 1] < 0) != (out.samples[i] < 0)) ++crossings;
  }
  double rms = std::sqrt(sum / double(out.samples.size()));
  EXPECT_NEAR(rms, 0.5 / std::sqrt(2.0) * 32767, 0.03 * 11585);
  // Pitch: 440 Hz crosses zero 880 times a second.
  EXPECT_NEAR(crossings, 220, 4);

  kit::DecodedSound viaDispatch;
  ASSERT_TRUE(kit::decodeSound(bytes, viaDispatch));
  EXPECT_EQ(viaDispatch.samples, out.samples);
}

TEST(OggReader, RefusesBrokenStreams) {
  const std::string bytes = fixture();
  ASSERT_FALSE(bytes.empty());
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"capture pattern only", "OggS"},
      {"garbage after the capture pattern", "OggS" + std::string(200, '\x5A')},
      {"headers cut", bytes.substr(0, 120)},
  };
  for (const auto& [name, input] : cases) {
    SCOPED_TRACE(name);
    kit::DecodedSound out;
    out.channels = 2;
    out.samples = {1, 2};
    std::string error;
    EXPECT_FALSE(kit::decodeOgg(input, out, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(out.samples.empty());
  }
}

// Cut or damaged anywhere, the stream either fails cleanly or decodes to a
// well-formed sound no longer than the original.
TEST(OggReader, SurvivesDamageAnywhere) {
  const std::string bytes = fixture();
  ASSERT_FALSE(bytes.empty());
  int decoded = 0;
  for (size_t at = 0; at < bytes.size(); at += 37) {
    std::string cut = bytes.substr(0, at);
    std::string flipped = bytes;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
    for (const std::string* input : {&cut, &flipped}) {
      kit::DecodedSound out;
      if (!kit::decodeOgg(*input, out)) {
        EXPECT_TRUE(out.samples.empty());
        continue;
      }
      ++decoded;
      EXPECT_EQ(out.channels, 1);
      EXPECT_EQ(out.rate, 22050);
      EXPECT_LE(out.frames(), kToneFrames + 2048);
    }
  }
  EXPECT_GT(decoded, 0);  // damage in the audio pages still leaves a sound
}

}  // namespace
