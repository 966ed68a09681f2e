/*
 * Makes repeatable sample sources and encodes them: encodeWav packs 16-bit little-endian PCM
 * behind a 44-byte RIFF header, and encodeOgg feeds the source through libvorbis analysis in
 * 1024-frame chunks and appends Ogg pages to a string. Both call the source frame by frame,
 * channel by channel, which fixes the order in which music's noise advances.
 */
#include "sound_encoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace soundgen {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Little-endian: low byte first, and put32 sends the low half first, so 0x12345678 becomes bytes
// 78 56 34 12.
void put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

}  // namespace

SampleSource tone(int rate) {
  return [rate](long frame, int) {
    double t = static_cast<double>(frame) / rate;
    return static_cast<float>(0.5 * std::sin(kTwoPi * 440.0 * t));
  };
}

SampleSource music(int rate) {
  // Copies of the returned function share one generator, stepped on every call, so the noise
  // depends on call order.
  auto noise = std::make_shared<uint32_t>(12345);
  return [rate, noise](long frame, int channel) {
    double t = static_cast<double>(frame) / rate;
    *noise = *noise * 1103515245u + 12345u;
    // The top 24 bits scaled to 0..1, centred, then shrunk to within ±0.025.
    double n = (static_cast<double>(*noise >> 8) / 16777216.0 - 0.5) * 0.05;
    // Swells between 0.2 and 1.0 twice a second; with the partials peaking at 0.55 plus noise, a
    // sample stays within ±0.575.
    double beat = 0.6 + 0.4 * std::sin(kTwoPi * 2.0 * t);
    return static_cast<float>(beat * (0.2 * std::sin(kTwoPi * (220.0 + 3 * channel) * t) +
                                      0.15 * std::sin(kTwoPi * 277.2 * t) +
                                      0.12 * std::sin(kTwoPi * 329.6 * t) +
                                      0.08 * std::sin(kTwoPi * 880.0 * t)) +
                              n);
  };
}

std::string encodeWav(int rate, int channels, long frames, const SampleSource& source) {
  std::string data;
  data.reserve(static_cast<size_t>(frames) * static_cast<size_t>(channels) * 2);
  for (long i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      put16(data,
            static_cast<uint16_t>(static_cast<int16_t>(std::lround(source(i, c) * 32767.0f))));
  std::string out = "RIFF";
  put32(out, static_cast<uint32_t>(36 + data.size()));
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);
  put16(out, static_cast<uint32_t>(channels));
  put32(out, static_cast<uint32_t>(rate));
  // Bytes per second, e.g. 22050 Hz mono gives 44100; the next field is bytes per frame.
  put32(out, static_cast<uint32_t>(rate * channels * 2));
  put16(out, static_cast<uint32_t>(channels * 2));
  put16(out, 16);
  out += "data";
  put32(out, static_cast<uint32_t>(data.size()));
  return out + data;
}

bool encodeOgg(int rate, int channels, long frames, const SampleSource& source, std::string& out) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.4f) != 0) return false;
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "make_sound_fixtures");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x4B4F);  // fixed serial: the same bytes on every run
  ogg_page og;
  ogg_packet op, comm, code;
  auto writePage = [&out](const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
  };
  // The three header packets are flushed onto their own pages before any audio page.
  vorbis_analysis_headerout(&vd, &vc, &op, &comm, &code);
  ogg_stream_packetin(&os, &op);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  while (ogg_stream_flush(&os, &og)) writePage(og);

  const long chunk = 1024;
  for (long at = 0;; at += chunk) {
    // For 2500 frames: passes of 1024, 1024 and 452, then a fourth with n negative, sent as 0.
    long n = std::min(chunk, frames - at);  // 0 once all is in: the end of the stream
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (long i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buf[c][i] = source(at + i, c);
    }
    vorbis_analysis_wrote(&vd, static_cast<int>(n > 0 ? n : 0));
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) writePage(og);
      }
    }
    // Stops only after the zero-length pass, when the end-of-stream blocks have drained.
    if (n <= 0) break;
  }
  while (ogg_stream_flush(&os, &og)) writePage(og);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return true;
}

}  // namespace soundgen
