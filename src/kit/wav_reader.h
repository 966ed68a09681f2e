// Our reader of RIFF/WAVE files holding PCM: 8-bit unsigned or 16-bit signed
// samples, one or two channels, any rate from 1 kHz to 384 kHz. Chunks may come
// in any order; odd-sized chunks are padded to an even length. Anything else
// (compressed or float formats, other sample sizes, more channels, truncated or
// inconsistent headers) is refused cleanly.
#pragma once

#include <string>
#include <string_view>

#include "kit/decoded_sound.h"

namespace kit {

// On failure returns false, leaves out empty and, when error is given, says why.
bool decodeWav(std::string_view bytes, DecodedSound& out, std::string* error = nullptr);

}  // namespace kit
