// Test sounds made from scratch: a sine tone or a music-like chord, written as
// 16-bit WAV or Ogg Vorbis (through libvorbisenc). Used by
// tools/make_sound_fixtures and by the tests that need a long piece, which is
// made when they run rather than kept in the repository. The output is the
// same on every run.
#pragma once

#include <functional>
#include <string>

namespace soundgen {

// The sample of a frame and channel, -1 to 1; called frame by frame in order
// (channel by channel within a frame).
using SampleSource = std::function<float(long frame, int channel)>;

// A 440 Hz sine at half scale.
SampleSource tone(int rate);
// A chord with a little noise, closer to real music's bit rate.
SampleSource music(int rate);

std::string encodeWav(int rate, int channels, long frames, const SampleSource& source);
// False when the encoder refuses the settings.
bool encodeOgg(int rate, int channels, long frames, const SampleSource& source, std::string& out);

}  // namespace soundgen
