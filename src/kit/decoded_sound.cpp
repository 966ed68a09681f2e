#include "kit/decoded_sound.h"

#include "kit/ogg_reader.h"
#include "kit/wav_reader.h"

namespace kit {

bool decodeSound(std::string_view bytes, DecodedSound& out, std::string* error) {
  if (bytes.substr(0, 4) == "RIFF") return decodeWav(bytes, out, error);
  if (bytes.substr(0, 4) == "OggS") return decodeOgg(bytes, out, error);
  out = DecodedSound{};
  if (error) *error = "not a WAV or Ogg Vorbis file";
  return false;
}

}  // namespace kit
