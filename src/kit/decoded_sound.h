// A sound from a file (WAV or Ogg Vorbis), in the two forms the sound layer
// keeps: decoded whole into 16-bit signed samples, interleaved by channel, at
// the file's own rate (short sounds), or read from the file's bytes as it
// plays (long ones: a piece of music of a few MB on disk would take a hundred
// MB and more decoded). The headers alone tell which: probeSound gives the
// format and length without decoding anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Longest sound the readers decode whole (over 6 minutes at 44.1 kHz): a
// header claiming more is refused before anything is allocated. Longer sounds
// are read as they play.
constexpr uint64_t kMaxSoundFrames = uint64_t{1} << 24;
// Largest sound or music file the loaders read (a 6-minute WAV fits; an Ogg
// piece is a tenth of that): a longer one is refused from its size, unread.
constexpr long long kMaxSoundFileBytes = 64ll * 1024 * 1024;
// Longest sound the loaders take, whatever its form: a length past this comes
// only from a damaged header.
constexpr uint64_t kMaxSoundSeconds = 24 * 60 * 60;
// Sample rates and channel counts the readers accept.
constexpr int kMinSoundRate = 1000;
constexpr int kMaxSoundRate = 384000;
constexpr int kMaxSoundChannels = 2;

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

// What the headers of a sound file say.
struct SoundFormat {
  int rate = 0;
  int channels = 0;
  uint64_t frames = 0;

  uint32_t lengthMs() const {
    return rate > 0 ? static_cast<uint32_t>(frames * 1000 / static_cast<uint64_t>(rate)) : 0;
  }
};

// Why a sound file is not taken.
enum class SoundRefusal {
  None,
  Format,    // not a WAV of 8- or 16-bit PCM nor an Ogg Vorbis stream, or damaged headers
  Channels,  // more than kMaxSoundChannels
  Rate,      // outside kMinSoundRate..kMaxSoundRate
  Length,    // longer than kMaxSoundSeconds
};

// Picks the reader by the leading bytes ("RIFF" or "OggS"). On failure returns
// false, leaves out empty and, when error is given, says why (English).
bool decodeSound(std::string_view bytes, DecodedSound& out, std::string* error = nullptr);

// The format and length from the headers, nothing decoded; false (and why,
// when given) when the file is not taken.
bool probeSound(std::string_view bytes, SoundFormat& format, SoundRefusal* why = nullptr);

// A sound read from its file's bytes as it plays.
class SoundReader {
 public:
  virtual ~SoundReader() = default;
  // Writes up to frames frames (interleaved by channel, at the file's rate)
  // and returns how many: fewer only at the end of the sound, or where its
  // data is damaged.
  virtual size_t read(int16_t* out, size_t frames) = 0;
  // The next read starts at this frame; at or past the end, reads give nothing.
  virtual void seek(uint64_t frame) = 0;
};

// A reader of bytes that probeSound took (they are kept as long as the
// reader); null when they cannot be opened.
std::unique_ptr<SoundReader> openSoundReader(std::shared_ptr<const std::string> bytes);

}  // namespace kit
