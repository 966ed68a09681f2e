// Our reader of RIFF/WAVE files holding PCM: 8-bit unsigned or 16-bit signed
// samples, one or two channels, any rate from 1 kHz to 384 kHz. Chunks may come
// in any order; odd-sized chunks are padded to an even length. Anything else
// (compressed or float formats, other sample sizes, more channels, truncated or
// inconsistent headers) is refused cleanly. A sound is decoded whole, or read
// from the file's bytes as it plays.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "kit/decoded_sound.h"

namespace kit {

// On failure returns false, leaves out empty and, when error is given, says why.
bool decodeWav(std::string_view bytes, DecodedSound& out, std::string* error = nullptr);
// The format and length from the headers; *why says what is wrong (None when
// nothing is).
bool probeWav(std::string_view bytes, SoundFormat& format, SoundRefusal* why);
// Null when the bytes are not a WAV that probeWav takes.
std::unique_ptr<SoundReader> openWavReader(std::shared_ptr<const std::string> bytes);

}  // namespace kit
