// The WAV reader: header variants that must decode to the right samples, and
// malformed files that must be refused cleanly.
#include <gtest/gtest.h>

#include "kit/decoded_sound.h"
#include "kit/sound_wav_builder.h"
#include "kit/wav_reader.h"

namespace {

using test::fmtBody;
using test::pcm16;
using test::riffWave;

struct GoodCase {
  const char* name;
  std::string bytes;
  int rate;
  int channels;
  std::vector<int16_t> samples;
};

// Every case must decode, and its rate, channel count and flat, frame-after-frame sample vector
// must match. The 8-bit case shows the unsigned-to-signed rule: each byte has 128 taken off and is
// then multiplied by 256. So 0x80 gives 0, 0xFF gives (255 - 128) * 256 = 32512, 0x00 gives -32768
// and 0x81 gives 256.
TEST(WavReader, DecodesHeaderVariants) {
  // These three bytes make an odd-sized data chunk. The case that uses them passes false and ends
  // the file right after them, with no pad byte.
  const std::string tail8("\x01\x02\x03", 3);
  // riffWave's optional second argument sets the RIFF size written in the header. With 36, the
  // declared size is smaller than the chunks that follow, yet the data chunk is still expected to
  // be read. The JUNK tail has a huge size but lies past the RIFF end, so it must be ignored.
  const GoodCase cases[] = {
      {"8-bit mono, unsigned to signed",
       test::pcmWav(8000, 1, 8, std::string("\x80\xFF\x00\x81", 4)),
       8000,
       1,
       {0, 32512, -32768, 256}},
      {"16-bit stereo",
       test::pcmWav(44100, 2, 16, pcm16({1, -1, 32767, -32768})),
       44100,
       2,
       {1, -1, 32767, -32768}},
      {"data before fmt, odd chunk padded",
       riffWave({{"LIST", "abc"}, {"data", pcm16({5, 6})}, {"fmt ", fmtBody(1, 1, 22050, 16)}}),
       22050,
       1,
       {5, 6}},
      {"odd data at the end without its pad byte",
       riffWave({{"fmt ", fmtBody(1, 1, 11025, 8)}, {"data", tail8, false}}),
       11025,
       1,
       {(1 - 128) * 256, (2 - 128) * 256, (3 - 128) * 256}},
      {"extensible PCM",
       riffWave({{"fmt ", test::extensibleFmtBody(2, 48000, 16, 1)}, {"data", pcm16({7, 8})}}),
       48000,
       2,
       {7, 8}},
      {"partial last frame dropped", test::pcmWav(8000, 2, 16, pcm16({1, 2, 3})), 8000, 2, {1, 2}},
      {"bytes after the RIFF end ignored",
       test::pcmWav(8000, 1, 16, pcm16({9})) + "JUNK" + test::le32(0xFFFFFF),
       8000,
       1,
       {9}},
      {"RIFF size too small, chunk still read",
       riffWave({{"fmt ", fmtBody(1, 1, 8000, 16)}, {"data", pcm16({4, 5})}}, 36),
       8000,
       1,
       {4, 5}},
      {"no samples", test::pcmWav(8000, 1, 16, ""), 8000, 1, {}},
  };
  // SCOPED_TRACE names the failing case in every message reported inside this iteration.
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit::DecodedSound out;
    std::string error;
    // A failed ASSERT returns from the whole test, so the cases after it are not run. The streamed
    // error text shows the reader's reason.
    ASSERT_TRUE(kit::decodeWav(c.bytes, out, &error)) << error;
    EXPECT_EQ(out.rate, c.rate);
    EXPECT_EQ(out.channels, c.channels);
    EXPECT_EQ(out.samples, c.samples);
  }
}

// Every malformed input must return false and give a non-empty error. It must also leave the
// output emptied, with no samples and zero channels.
TEST(WavReader, RefusesMalformedFiles) {
  const std::string data = pcm16({1, 2, 3, 4});
  const std::string fmt = fmtBody(1, 1, 8000, 16);
  std::string truncatedData = riffWave({{"fmt ", fmt}, {"data", data}});
  // Removing the last three bytes leaves the data chunk shorter than its header says.
  truncatedData.resize(truncatedData.size() - 3);
  // The data header is written by hand to declare 0xFFFFFFFF bytes, far more than follow it. The
  // reader must refuse this instead of trusting the size.
  std::string hugeData = riffWave({{"fmt ", fmt}}) + "data" + test::le32(0xFFFFFFFF) + data;
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"header cut", "RIFF" + test::le32(4)},
      {"not WAVE", "RIFF" + test::le32(4) + "AVI "},
      {"RIFF size below 4", riffWave({{"fmt ", fmt}, {"data", data}}, 2)},
      {"no fmt chunk", riffWave({{"data", data}})},
      {"no data chunk", riffWave({{"fmt ", fmt}})},
      {"fmt chunk too small", riffWave({{"fmt ", fmt.substr(0, 14)}, {"data", data}})},
      {"chunk size past the end", riffWave({{"fmt ", fmt}}) + "LIST" + test::le32(1000) + "x"},
      {"data truncated", truncatedData},
      {"data size 0xFFFFFFFF", hugeData},
      {"float samples", riffWave({{"fmt ", fmtBody(3, 1, 8000, 32)}, {"data", data}})},
      {"ADPCM", riffWave({{"fmt ", fmtBody(2, 1, 8000, 4, 256)}, {"data", data}})},
      {"24-bit", riffWave({{"fmt ", fmtBody(1, 1, 8000, 24)}, {"data", data}})},
      {"no channels", riffWave({{"fmt ", fmtBody(1, 0, 8000, 16, 2)}, {"data", data}})},
      {"three channels", riffWave({{"fmt ", fmtBody(1, 3, 8000, 16)}, {"data", data}})},
      {"rate 0", riffWave({{"fmt ", fmtBody(1, 1, 0, 16)}, {"data", data}})},
      {"rate absurd", riffWave({{"fmt ", fmtBody(1, 1, 10000000, 16)}, {"data", data}})},
      {"block size mismatch", riffWave({{"fmt ", fmtBody(1, 2, 8000, 16, 2)}, {"data", data}})},
      {"extensible float",
       riffWave({{"fmt ", test::extensibleFmtBody(1, 8000, 16, 3)}, {"data", data}})},
      {"extensible fmt cut",
       riffWave({{"fmt ", test::extensibleFmtBody(1, 8000, 16, 1).substr(0, 30)}, {"data", data}})},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    kit::DecodedSound out;
    // The output is filled with non-zero values first, so the checks below prove that a failed
    // decode clears it rather than leaving it untouched.
    out.rate = 1;
    out.channels = 1;
    out.samples = {1, 2};
    std::string error;
    EXPECT_FALSE(kit::decodeWav(bytes, out, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(out.samples.empty());
    EXPECT_EQ(out.channels, 0);
  }
}

// decodeSound chooses a decoder from the bytes themselves. WAV bytes decode without an error
// pointer, and bytes that are no known sound are refused with a message and emptied samples.
TEST(WavReader, DispatchByContent) {
  kit::DecodedSound out;
  EXPECT_TRUE(kit::decodeSound(test::pcmWav(8000, 1, 16, pcm16({3})), out));
  EXPECT_EQ(out.samples, std::vector<int16_t>{3});
  std::string error;
  EXPECT_FALSE(kit::decodeSound("ID3\x03 not a sound", out, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(out.samples.empty());
}

}  // namespace
