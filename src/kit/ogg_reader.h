// Ogg Vorbis through libvorbisfile, straight from bytes in memory: the format
// and length from the headers, the frames as they are wanted (with seeks to
// any frame), or the whole sound at once. Mono and stereo streams only; a
// chained stream must keep one format throughout.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "kit/decoded_sound.h"

namespace kit {

// On failure returns false, leaves out empty and, when error is given, says why.
bool decodeOgg(std::string_view bytes, DecodedSound& out, std::string* error = nullptr);
// The format and length from the headers; *why says what is wrong (None when
// nothing is).
bool probeOgg(std::string_view bytes, SoundFormat& format, SoundRefusal* why);
// Null when the bytes do not open as a stream probeOgg takes.
std::unique_ptr<SoundReader> openOggReader(std::shared_ptr<const std::string> bytes);

}  // namespace kit
