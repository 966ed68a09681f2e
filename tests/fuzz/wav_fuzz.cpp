// Random and mutated input for the WAV reader: it must refuse or decode, never
// crash, and a decoded sound must be well-formed.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/decoded_sound.h"
#include "kit/sound_wav_builder.h"
#include "kit/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  kit::DecodedSound out;
  std::string error;
  if (kit::decodeWav(bytes, out, &error)) {
    bool wellFormed = (out.channels == 1 || out.channels == 2) && out.rate >= kit::kMinSoundRate &&
                      out.rate <= kit::kMaxSoundRate && out.samples.size() % out.channels == 0 &&
                      out.samples.size() <= size && error.empty();
    if (!wellFormed) std::abort();
  } else if (!out.samples.empty() || error.empty()) {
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
