// Builds RIFF/WAVE files byte by byte for the sound tests and the WAV fuzz
// target: any chunks in any order, with headers as right or as wrong as a
// test needs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

inline std::string le16(uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

inline std::string le32(uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }

struct WavChunk {
  std::string id;
  std::string body;
  bool pad = true;  // an odd body gets its pad byte
};

// The body of a fmt chunk; blockAlign 0 means channels * bits / 8.
inline std::string fmtBody(uint32_t tag, uint32_t channels, uint32_t rate, uint32_t bits,
                           uint32_t blockAlign = 0) {
  if (blockAlign == 0) blockAlign = channels * bits / 8;
  return le16(tag) + le16(channels) + le32(rate) + le32(rate * blockAlign) + le16(blockAlign) +
         le16(bits);
}

// The GUID tail of a WAVE_FORMAT_EXTENSIBLE sub-format (after its first two bytes).
inline std::string guidTail() {
  return std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
}

// fmt body of WAVE_FORMAT_EXTENSIBLE with the given sub-format code (1 = PCM, 3 = float).
inline std::string extensibleFmtBody(uint32_t channels, uint32_t rate, uint32_t bits,
                                     uint32_t subFormat) {
  return fmtBody(0xFFFE, channels, rate, bits) + le16(22) + le16(bits) + le32(3) + le16(subFormat) +
         guidTail();
}

// A RIFF/WAVE file of the chunks; riffSize -1 writes the right size.
inline std::string riffWave(const std::vector<WavChunk>& chunks, int64_t riffSize = -1) {
  std::string body = "WAVE";
  for (const WavChunk& c : chunks) {
    body += c.id + le32(static_cast<uint32_t>(c.body.size())) + c.body;
    if (c.pad && (c.body.size() & 1)) body += '\0';
  }
  uint32_t size =
      riffSize < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(riffSize);
  return "RIFF" + le32(size) + body;
}

// 16-bit samples as little-endian bytes.
inline std::string pcm16(const std::vector<int>& samples) {
  std::string out;
  for (int s : samples) out += le16(static_cast<uint16_t>(static_cast<int16_t>(s)));
  return out;
}

// A plain PCM WAV: fmt then data.
inline std::string pcmWav(uint32_t rate, uint32_t channels, uint32_t bits,
                          const std::string& data) {
  return riffWave({{"fmt ", fmtBody(1, channels, rate, bits)}, {"data", data}});
}

}  // namespace test
