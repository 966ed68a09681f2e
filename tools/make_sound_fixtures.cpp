// Writes test sounds as Ogg Vorbis (through libvorbisenc) or as 16-bit WAV:
//   make_sound_fixtures tone  SECONDS RATE CHANNELS OUT   a 440 Hz sine at half scale
//   make_sound_fixtures music SECONDS RATE CHANNELS OUT   a chord with a little noise,
//                                                          closer to real music's bit rate
// OUT ending in ".wav" writes a WAV, anything else an Ogg. The output is the
// same on every run. The committed fixture tests/fixtures/sound/tone.ogg is
//   make_sound_fixtures tone 0.25 22050 1 tests/fixtures/sound/tone.ogg
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Signal {
  int rate;
  int channels;
  std::vector<float> samples;  // interleaved, -1 to 1
};

Signal makeSignal(const std::string& kind, double seconds, int rate, int channels) {
  Signal s{rate, channels, {}};
  const long frames = std::lround(seconds * rate);
  s.samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  uint32_t noise = 12345;
  const double twoPi = 6.283185307179586;
  for (long i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / rate;
    for (int c = 0; c < channels; ++c) {
      double v;
      if (kind == "tone") {
        v = 0.5 * std::sin(twoPi * 440.0 * t);
      } else {
        noise = noise * 1103515245u + 12345u;
        double n = (static_cast<double>(noise >> 8) / 16777216.0 - 0.5) * 0.05;
        double beat = 0.6 + 0.4 * std::sin(twoPi * 2.0 * t);
        v = beat *
                (0.2 * std::sin(twoPi * (220.0 + 3 * c) * t) + 0.15 * std::sin(twoPi * 277.2 * t) +
                 0.12 * std::sin(twoPi * 329.6 * t) + 0.08 * std::sin(twoPi * 880.0 * t)) +
            n;
      }
      s.samples[static_cast<size_t>(i * channels + c)] = static_cast<float>(v);
    }
  }
  return s;
}

void put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

std::string encodeWav(const Signal& s) {
  std::string data;
  for (float f : s.samples)
    put16(data, static_cast<uint16_t>(static_cast<int16_t>(std::lround(f * 32767.0f))));
  std::string out = "RIFF";
  put32(out, static_cast<uint32_t>(36 + data.size()));
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);
  put16(out, static_cast<uint32_t>(s.channels));
  put32(out, static_cast<uint32_t>(s.rate));
  put32(out, static_cast<uint32_t>(s.rate * s.channels * 2));
  put16(out, static_cast<uint32_t>(s.channels * 2));
  put16(out, 16);
  out += "data";
  put32(out, static_cast<uint32_t>(data.size()));
  return out + data;
}

bool encodeOgg(const Signal& s, std::string& out) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, s.channels, s.rate, 0.4f) != 0) return false;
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
  vorbis_analysis_headerout(&vd, &vc, &op, &comm, &code);
  ogg_stream_packetin(&os, &op);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  while (ogg_stream_flush(&os, &og)) writePage(og);

  const long frames = static_cast<long>(s.samples.size()) / s.channels;
  const long chunk = 1024;
  for (long at = 0;; at += chunk) {
    long n = std::min(chunk, frames - at);  // 0 once all is in: the end of the stream
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (long i = 0; i < n; ++i)
        for (int c = 0; c < s.channels; ++c)
          buf[c][i] = s.samples[static_cast<size_t>((at + i) * s.channels + c)];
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s tone|music SECONDS RATE CHANNELS OUT(.ogg|.wav)\n", argv[0]);
    return 2;
  }
  std::string kind = argv[1];
  double seconds = std::atof(argv[2]);
  int rate = std::atoi(argv[3]);
  int channels = std::atoi(argv[4]);
  std::string path = argv[5];
  if ((kind != "tone" && kind != "music") || seconds <= 0 || seconds > 3600 || rate < 8000 ||
      rate > 192000 || channels < 1 || channels > 2) {
    std::fprintf(stderr, "bad arguments\n");
    return 2;
  }
  Signal s = makeSignal(kind, seconds, rate, channels);
  std::string bytes;
  bool wav = path.size() > 4 && path.compare(path.size() - 4, 4, ".wav") == 0;
  if (wav) {
    bytes = encodeWav(s);
  } else if (!encodeOgg(s, bytes)) {
    std::fprintf(stderr, "the encoder refused these settings\n");
    return 1;
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
