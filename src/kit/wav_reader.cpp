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

// Why a file is refused: the words for a test or a log, and the kind.
struct Problem {
  const char* text = nullptr;
  SoundRefusal kind = SoundRefusal::Format;
};

// Checks a fmt chunk; returns an empty Problem when it is usable.
Problem parseFormat(const unsigned char* p, uint32_t size, Format& f) {
  if (size < 16) return {"fmt chunk too small"};
  uint16_t tag = u16(p);
  if (tag == kFormatExtensible) {
    if (size < 40 || u16(p + 16) < 22) return {"extensible fmt chunk too small"};
    if (std::memcmp(p + 24, kPcmGuid, 16) != 0) return {"unsupported sample format (not PCM)"};
  } else if (tag != kFormatPcm) {
    return {"unsupported sample format (not PCM)"};
  }
  f.channels = u16(p + 2);
  uint32_t rate = u32(p + 4);
  f.blockAlign = u16(p + 12);
  f.bits = u16(p + 14);
  if (f.channels == 0) return {"no channels"};
  if (f.channels > kMaxSoundChannels) return {"more than two channels", SoundRefusal::Channels};
  if (f.bits != 8 && f.bits != 16) return {"unsupported sample size (8 or 16 bits only)"};
  if (rate < static_cast<uint32_t>(kMinSoundRate) || rate > static_cast<uint32_t>(kMaxSoundRate))
    return {"sample rate out of range", SoundRefusal::Rate};
  f.rate = static_cast<int>(rate);
  if (f.blockAlign != f.channels * f.bits / 8) return {"block size does not match the format"};
  return {};
}

// Where a file's samples lie.
struct Layout {
  Format fmt;
  uint64_t dataAt = 0;  // offset of the first sample
  uint64_t frames = 0;  // whole frames (a partial one at the end is dropped)
};

// Walks the chunks; returns an empty Problem when the file is usable.
Problem parseWav(std::string_view bytes, Layout& layout) {
  const auto* base = reinterpret_cast<const unsigned char*>(bytes.data());
  const uint64_t size = bytes.size();
  if (size < 12) return {"truncated header"};
  if (std::memcmp(base, "RIFF", 4) != 0 || std::memcmp(base + 8, "WAVE", 4) != 0)
    return {"not a RIFF/WAVE file"};
  const uint64_t riffSize = u32(base + 4);
  if (riffSize < 4) return {"bad RIFF size"};
  // Chunks are walked up to the end the RIFF header names (bytes after it, such
  // as a tag, are not ours), or the end of the bytes when it claims more. A
  // chunk must lie within the bytes; one that runs past a RIFF size written too
  // small is still read.
  const uint64_t end = riffSize + 8 < size ? riffSize + 8 : size;

  bool haveFmt = false;
  bool haveData = false;
  uint64_t dataSize = 0;
  for (uint64_t pos = 12; pos + 8 <= end;) {
    const unsigned char* id = base + pos;
    const uint64_t chunkSize = u32(base + pos + 4);
    const uint64_t body = pos + 8;
    if (chunkSize > size - body)
      return {std::memcmp(id, "data", 4) == 0 ? "truncated sample data"
                                              : "chunk size past the end"};
    if (!haveFmt && std::memcmp(id, "fmt ", 4) == 0) {
      Problem p = parseFormat(base + body, static_cast<uint32_t>(chunkSize), layout.fmt);
      if (p.text) return p;
      haveFmt = true;
    } else if (!haveData && std::memcmp(id, "data", 4) == 0) {
      layout.dataAt = body;
      dataSize = chunkSize;
      haveData = true;
    }
    pos = body + chunkSize + (chunkSize & 1);  // odd chunks carry a pad byte
  }
  if (!haveFmt) return {"no fmt chunk"};
  if (!haveData) return {"no data chunk"};
  layout.frames = dataSize / static_cast<uint64_t>(layout.fmt.blockAlign);
  return {};
}

// Frames [first, first + count) of the layout as 16-bit samples.
void convertFrames(const unsigned char* base, const Layout& layout, uint64_t first, size_t count,
                   int16_t* out) {
  const size_t samples = count * static_cast<size_t>(layout.fmt.channels);
  const unsigned char* data =
      base + layout.dataAt + first * static_cast<uint64_t>(layout.fmt.blockAlign);
  if (layout.fmt.bits == 8) {
    for (size_t i = 0; i < samples; ++i)
      out[i] = static_cast<int16_t>((static_cast<int>(data[i]) - 128) * 256);
  } else {
    for (size_t i = 0; i < samples; ++i) out[i] = static_cast<int16_t>(u16(data + 2 * i));
  }
}

class WavReader : public SoundReader {
 public:
  WavReader(std::shared_ptr<const std::string> bytes, const Layout& layout)
      : bytes_(std::move(bytes)), layout_(layout) {}

  size_t read(int16_t* out, size_t frames) override {
    const uint64_t left = layout_.frames - pos_;
    const size_t n = left < frames ? static_cast<size_t>(left) : frames;
    convertFrames(reinterpret_cast<const unsigned char*>(bytes_->data()), layout_, pos_, n, out);
    pos_ += n;
    return n;
  }
  void seek(uint64_t frame) override { pos_ = frame < layout_.frames ? frame : layout_.frames; }

 private:
  std::shared_ptr<const std::string> bytes_;
  Layout layout_;
  uint64_t pos_ = 0;
};

}  // namespace

bool decodeWav(std::string_view bytes, DecodedSound& out, std::string* error) {
  Layout layout;
  if (Problem p = parseWav(bytes, layout); p.text) return fail(out, error, p.text);
  if (layout.frames > kMaxSoundFrames) return fail(out, error, "sound too long");
  DecodedSound result;
  result.rate = layout.fmt.rate;
  result.channels = layout.fmt.channels;
  result.samples.resize(static_cast<size_t>(layout.frames) *
                        static_cast<size_t>(layout.fmt.channels));
  convertFrames(reinterpret_cast<const unsigned char*>(bytes.data()), layout, 0,
                static_cast<size_t>(layout.frames), result.samples.data());
  out = std::move(result);
  if (error) error->clear();
  return true;
}

bool probeWav(std::string_view bytes, SoundFormat& format, SoundRefusal* why) {
  Layout layout;
  Problem p = parseWav(bytes, layout);
  format = SoundFormat{};
  if (!p.text) format = {layout.fmt.rate, layout.fmt.channels, layout.frames};
  if (why) *why = p.text ? p.kind : SoundRefusal::None;
  return !p.text;
}

std::unique_ptr<SoundReader> openWavReader(std::shared_ptr<const std::string> bytes) {
  if (!bytes) return nullptr;
  Layout layout;
  if (parseWav(*bytes, layout).text) return nullptr;
  return std::make_unique<WavReader>(std::move(bytes), layout);
}

}  // namespace kit
