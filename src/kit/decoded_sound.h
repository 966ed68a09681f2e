// A sound decoded from a file: 16-bit signed samples, interleaved by channel,
// at the file's own rate. The WAV and Ogg Vorbis readers produce it; the sound
// layer converts it to the device format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Longest sound the readers accept (over 6 minutes at 44.1 kHz, under 70 MB
// of stereo samples): a header claiming more is refused before anything is
// allocated.
constexpr uint64_t kMaxSoundFrames = uint64_t{1} << 24;
// Largest sound or music file the loaders read (a 6-minute WAV fits; an Ogg
// piece is a tenth of that): a longer one is refused from its size, unread.
constexpr long long kMaxSoundFileBytes = 64ll * 1024 * 1024;
// Sample rates the readers accept.
constexpr int kMinSoundRate = 1000;
constexpr int kMaxSoundRate = 384000;

struct DecodedSound {
  int rate = 0;
  int channels = 0;  // 1 or 2
  std::vector<int16_t> samples;

  size_t frames() const {
    return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
  }
  // Length in milliseconds, rounded down.
  uint32_t lengthMs() const {
    return rate > 0 ? static_cast<uint32_t>(uint64_t{frames()} * 1000 / static_cast<uint64_t>(rate))
                    : 0;
  }
};

// Picks the reader by the leading bytes ("RIFF" or "OggS"). On failure returns
// false, leaves out empty and, when error is given, says why (English).
bool decodeSound(std::string_view bytes, DecodedSound& out, std::string* error = nullptr);

}  // namespace kit
