#include "kit/wav_reader.h"

#include <cstring>

namespace kit {
namespace {

uint16_t u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t u32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The sub-format of WAVE_FORMAT_EXTENSIBLE that means integer PCM.
const unsigned char kPcmGuid[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                    0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

struct Format {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  int blockAlign = 0;
};

bool fail(DecodedSound& out, std::string* error, const char* why) {
  out = DecodedSound{};
  if (error) *error = why;
  return false;
}

// Checks a fmt chunk; returns null when it is usable, else the reason.
const char* parseFormat(const unsigned char* p, uint32_t size, Format& f) {
  if (size < 16) return "fmt chunk too small";
  uint16_t tag = u16(p);
  if (tag == kFormatExtensible) {
    if (size < 40 || u16(p + 16) < 22) return "extensible fmt chunk too small";
    if (std::memcmp(p + 24, kPcmGuid, 16) != 0) return "unsupported sample format (not PCM)";
  } else if (tag != kFormatPcm) {
    return "unsupported sample format (not PCM)";
  }
  f.channels = u16(p + 2);
  uint32_t rate = u32(p + 4);
  f.blockAlign = u16(p + 12);
  f.bits = u16(p + 14);
  if (f.channels == 0) return "no channels";
  if (f.channels > 2) return "more than two channels";
  if (f.bits != 8 && f.bits != 16) return "unsupported sample size (8 or 16 bits only)";
  if (rate < static_cast<uint32_t>(kMinSoundRate) || rate > static_cast<uint32_t>(kMaxSoundRate))
    return "sample rate out of range";
  f.rate = static_cast<int>(rate);
  if (f.blockAlign != f.channels * f.bits / 8) return "block size does not match the format";
  return nullptr;
}

}  // namespace

bool decodeWav(std::string_view bytes, DecodedSound& out, std::string* error) {
  const auto* base = reinterpret_cast<const unsigned char*>(bytes.data());
  const uint64_t size = bytes.size();
  if (size < 12) return fail(out, error, "truncated header");
  if (std::memcmp(base, "RIFF", 4) != 0 || std::memcmp(base + 8, "WAVE", 4) != 0)
    return fail(out, error, "not a RIFF/WAVE file");
  const uint64_t riffSize = u32(base + 4);
  if (riffSize < 4) return fail(out, error, "bad RIFF size");
  // Chunks are walked up to the end the RIFF header names (bytes after it, such
  // as a tag, are not ours), or the end of the bytes when it claims more. A
  // chunk must lie within the bytes; one that runs past a RIFF size written too
  // small is still read.
  const uint64_t end = riffSize + 8 < size ? riffSize + 8 : size;

  Format fmt;
  bool haveFmt = false;
  const unsigned char* data = nullptr;
  uint64_t dataSize = 0;
  bool haveData = false;
  for (uint64_t pos = 12; pos + 8 <= end;) {
    const unsigned char* id = base + pos;
    const uint64_t chunkSize = u32(base + pos + 4);
    const uint64_t body = pos + 8;
    if (chunkSize > size - body)
      return fail(
          out, error,
          std::memcmp(id, "data", 4) == 0 ? "truncated sample data" : "chunk size past the end");
    if (!haveFmt && std::memcmp(id, "fmt ", 4) == 0) {
      if (const char* why = parseFormat(base + body, static_cast<uint32_t>(chunkSize), fmt))
        return fail(out, error, why);
      haveFmt = true;
    } else if (!haveData && std::memcmp(id, "data", 4) == 0) {
      data = base + body;
      dataSize = chunkSize;
      haveData = true;
    }
    pos = body + chunkSize + (chunkSize & 1);  // odd chunks carry a pad byte
  }
  if (!haveFmt) return fail(out, error, "no fmt chunk");
  if (!haveData) return fail(out, error, "no data chunk");

  // A partial frame at the end is dropped.
  const uint64_t frames = dataSize / static_cast<uint64_t>(fmt.blockAlign);
  if (frames > kMaxSoundFrames) return fail(out, error, "sound too long");
  const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(fmt.channels);
  DecodedSound result;
  result.rate = fmt.rate;
  result.channels = fmt.channels;
  result.samples.resize(count);
  if (fmt.bits == 8) {
    for (size_t i = 0; i < count; ++i)
      result.samples[i] = static_cast<int16_t>((static_cast<int>(data[i]) - 128) * 256);
  } else {
    for (size_t i = 0; i < count; ++i) result.samples[i] = static_cast<int16_t>(u16(data + 2 * i));
  }
  out = std::move(result);
  if (error) error->clear();
  return true;
}

}  // namespace kit
