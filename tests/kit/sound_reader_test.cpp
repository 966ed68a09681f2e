// Sounds read from their files' bytes as they play: the headers give the
// format and length without decoding, and reading in pieces, from any frame
// a seek names, gives the samples of the whole decode.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "kit/decoded_sound.h"
#include "kit/sound_wav_builder.h"

namespace {

// If the fixture cannot be opened, the iterator range is empty and so is the string, which makes
// the decode assertion below fail.
std::string toneOgg() {
  std::ifstream in(HAKONIWA_SOURCE_DIR "/tests/fixtures/sound/tone.ogg", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sample i of a test WAV: a pattern no two neighbouring frames share.
int patternSample(int i) { return (i * 7919) % 65536 - 32768; }

// 2 × 3001 bytes give 3001 stereo frames of 8 bits, each byte being the low byte of its pattern
// sample.
std::string wav8Stereo() {
  std::string data;
  for (int i = 0; i < 2 * 3001; ++i) data += static_cast<char>(patternSample(i) & 0xFF);
  return test::pcmWav(11025, 2, 8, data);
}

std::string wav16Mono() {
  std::vector<int> s;
  for (int i = 0; i < 4099; ++i) s.push_back(patternSample(i));
  // A tag chunk after the data is not sound.
  return test::riffWave(
      {{"fmt ", test::fmtBody(1, 1, 48000, 16)}, {"data", test::pcm16(s)}, {"LIST", "INFOtag"}});
}

// For each file, the header probe must agree with the whole decode, and one reader must give the
// decode's samples from any seek point in any piece size.
TEST(SoundReader, ReadsAsItPlaysWhatTheWholeDecodeGives) {
  const std::pair<const char*, std::string> files[] = {{"Ogg Vorbis", toneOgg()},
                                                       {"8-bit stereo WAV", wav8Stereo()},
                                                       {"16-bit mono WAV", wav16Mono()}};
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    kit::DecodedSound whole;
    ASSERT_TRUE(kit::decodeSound(bytes, whole));
    kit::SoundFormat format;
    // This starts at a refusal, so the check below shows that probeSound itself wrote None.
    kit::SoundRefusal why = kit::SoundRefusal::Format;
    ASSERT_TRUE(kit::probeSound(bytes, format, &why));
    EXPECT_EQ(why, kit::SoundRefusal::None);
    EXPECT_EQ(format.rate, whole.rate);
    EXPECT_EQ(format.channels, whole.channels);
    EXPECT_EQ(format.frames, whole.frames());
    EXPECT_EQ(format.lengthMs(), whole.lengthMs());

    // A single reader serves every read below, so each seek follows reads that have already run to
    // the end.
    auto reader = kit::openSoundReader(std::make_shared<const std::string>(bytes));
    ASSERT_NE(reader, nullptr);
    // Reads count frames and buffers hold frames × ch samples; this converts between the two.
    const size_t ch = static_cast<size_t>(whole.channels);
    // Frames from `from` on, read in pieces of `piece`.
    auto readFrom = [&](uint64_t from, size_t piece) {
      reader->seek(from);
      std::vector<int16_t> got;
      std::vector<int16_t> buf(piece * ch);
      for (;;) {
        size_t n = reader->read(buf.data(), piece);
        got.insert(got.end(), buf.begin(), buf.begin() + static_cast<long>(n * ch));
        if (n < piece) break;
      }
      return got;
    };
    const uint64_t frames = whole.frames();
    // The cases cover single frames, a piece longer than either WAV, a seek to the middle and to
    // the last frame, and a seek back to 0 after the reader has reached its end.
    const struct {
      uint64_t from;
      size_t piece;
    } reads[] = {{0, 1},          {0, 37},   {0, 4096}, {frames / 2, 300},
                 {frames - 1, 7}, {1, 1000}, {0, 999}};
    for (const auto& r : reads) {
      SCOPED_TRACE(testing::Message() << "from " << r.from << " in pieces of " << r.piece);
      // These are the whole decode's samples from frame r.from on; from frames − 1, that is just
      // the last frame's ch samples.
      const std::vector<int16_t> want(whole.samples.begin() + static_cast<long>(r.from * ch),
                                      whole.samples.end());
      ASSERT_EQ(readFrom(r.from, r.piece), want);
    }
    EXPECT_TRUE(readFrom(frames, 10).empty());  // at the end, and past it
    EXPECT_TRUE(readFrom(frames + 1000, 10).empty());
  }
}

// Each file must fail the probe with the named refusal, leave the format zeroed, and get no
// reader.
TEST(SoundReader, TheHeadersSayWhyAFileIsNotTaken) {
  const std::string silence = test::pcm16({0, 0, 0, 0, 0, 0});
  const struct {
    const char* name;
    std::string bytes;
    kit::SoundRefusal why;
  } cases[] = {
      {"three channels", test::pcmWav(8000, 3, 16, silence), kit::SoundRefusal::Channels},
      {"rate too low", test::pcmWav(999, 1, 16, silence), kit::SoundRefusal::Rate},
      {"rate too high", test::pcmWav(384001, 1, 16, silence), kit::SoundRefusal::Rate},
      {"24-bit samples", test::pcmWav(8000, 1, 24, silence), kit::SoundRefusal::Format},
      {"float samples",
       test::riffWave({{"fmt ", test::fmtBody(3, 1, 8000, 32)}, {"data", silence}}),
       kit::SoundRefusal::Format},
      {"no data chunk", test::riffWave({{"fmt ", test::fmtBody(1, 1, 8000, 16)}}),
       kit::SoundRefusal::Format},
      {"neither WAV nor Ogg", "ID3\x03 an mp3 file", kit::SoundRefusal::Format},
      {"Ogg headers cut", toneOgg().substr(0, 120), kit::SoundRefusal::Format},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kit::SoundFormat format;
    // A nonzero rate placed here shows that a refusal resets the format to 0.
    format.rate = 5;
    kit::SoundRefusal why = kit::SoundRefusal::None;
    EXPECT_FALSE(kit::probeSound(c.bytes, format, &why));
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(format.frames, 0u);
    EXPECT_EQ(format.rate, 0);
    EXPECT_EQ(kit::openSoundReader(std::make_shared<const std::string>(c.bytes)), nullptr);
  }
}

}  // namespace
