// Random and mutated input for the WAV reader: it must refuse or decode, never
// crash, a decoded sound must be well-formed, and reading it as it plays must
// give the same format and samples.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kit/decoded_sound.h"
#include "kit/sound_wav_builder.h"
#include "kit/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  kit::DecodedSound out;
  std::string error;
  const bool decoded = kit::decodeWav(bytes, out, &error);
  if (decoded) {
    bool wellFormed = (out.channels == 1 || out.channels == 2) && out.rate >= kit::kMinSoundRate &&
                      out.rate <= kit::kMaxSoundRate && out.samples.size() % out.channels == 0 &&
                      out.samples.size() <= size && error.empty();
    if (!wellFormed) std::abort();
  } else if (!out.samples.empty() || error.empty()) {
    std::abort();
  }
  // Read as it plays, the same file gives the same format and samples.
  kit::SoundFormat format;
  kit::SoundRefusal why = kit::SoundRefusal::None;
  const bool probed = kit::probeWav(bytes, format, &why);
  if (probed != (why == kit::SoundRefusal::None)) std::abort();
  if (decoded != (probed && format.frames <= kit::kMaxSoundFrames)) std::abort();
  if (decoded) {
    if (format.rate != out.rate || format.channels != out.channels || format.frames != out.frames())
      std::abort();
    auto reader = kit::openWavReader(std::make_shared<const std::string>(bytes));
    if (!reader) std::abort();
    std::vector<int16_t> got(out.samples.size() + 2);
    reader->seek(out.frames() / 2);
    if (reader->read(got.data(), out.frames()) != out.frames() - out.frames() / 2) std::abort();
    reader->seek(0);
    if (reader->read(got.data(), out.frames() + 1) != out.frames() ||
        !std::equal(out.samples.begin(), out.samples.end(), got.begin()))
      std::abort();
  }
  return 0;
}

extern "C" void fuzzSeeds(std::vector<std::string>* seeds) {
  using namespace test;
  const std::string samples = pcm16({0, 1000, -1000, 32767, -32768, 5});
  seeds->push_back(pcmWav(22050, 1, 16, samples));
  seeds->push_back(pcmWav(8000, 2, 8, "\x00\x80\xFF\x10"));
  seeds->push_back(
      riffWave({{"LIST", "odd"}, {"data", samples}, {"fmt ", fmtBody(1, 2, 44100, 16)}}));
  seeds->push_back(riffWave(
      {{"fmt ", extensibleFmtBody(2, 48000, 16, 1)}, {"fact", le32(3)}, {"data", samples}}));
}
