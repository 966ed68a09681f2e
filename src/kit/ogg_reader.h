// Ogg Vorbis decoding through libvorbisfile, straight from bytes in memory.
// Mono and stereo streams only; a chained stream must keep one format.
#pragma once

#include <string>
#include <string_view>

#include "kit/decoded_sound.h"

namespace kit {

// On failure returns false, leaves out empty and, when error is given, says why.
bool decodeOgg(std::string_view bytes, DecodedSound& out, std::string* error = nullptr);

}  // namespace kit
