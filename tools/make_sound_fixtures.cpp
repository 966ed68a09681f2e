// Writes test sounds as Ogg Vorbis or as 16-bit WAV (tools/sound_encoder):
//   make_sound_fixtures tone  SECONDS RATE CHANNELS OUT   a 440 Hz sine at half scale
//   make_sound_fixtures music SECONDS RATE CHANNELS OUT   a chord with a little noise,
//                                                          closer to real music's bit rate
// OUT ending in ".wav" writes a WAV, anything else an Ogg. The output is the
// same on every run. The committed fixture tests/fixtures/sound/tone.ogg is
//   make_sound_fixtures tone 0.25 22050 1 tests/fixtures/sound/tone.ogg
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sound_encoder.h"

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
  const long frames = std::lround(seconds * rate);
  const soundgen::SampleSource source =
      kind == "tone" ? soundgen::tone(rate) : soundgen::music(rate);
  std::string bytes;
  bool wav = path.size() > 4 && path.compare(path.size() - 4, 4, ".wav") == 0;
  if (wav) {
    bytes = soundgen::encodeWav(rate, channels, frames, source);
  } else if (!soundgen::encodeOgg(rate, channels, frames, source, bytes)) {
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
