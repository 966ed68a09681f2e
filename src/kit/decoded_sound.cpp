/*
 * Picks the WAV or Ogg reader by the file's first four bytes for decoding, probing and streaming
 * alike; bytes with neither signature are refused.
 */
#include "kit/decoded_sound.h"

#include "kit/ogg_reader.h"
#include "kit/wav_reader.h"

namespace kit {
namespace {

bool isWav(std::string_view bytes) { return bytes.substr(0, 4) == "RIFF"; }
bool isOgg(std::string_view bytes) { return bytes.substr(0, 4) == "OggS"; }

}  // namespace

bool decodeSound(std::string_view bytes, DecodedSound& out, std::string* error) {
  if (isWav(bytes)) return decodeWav(bytes, out, error);
  if (isOgg(bytes)) return decodeOgg(bytes, out, error);
  out = DecodedSound{};
  if (error) *error = "not a WAV or Ogg Vorbis file";
  return false;
}

bool probeSound(std::string_view bytes, SoundFormat& format, SoundRefusal* why) {
  // Starting at Format means bytes with neither signature are refused; a probe that accepts the
  // file sets None.
  SoundRefusal refusal = SoundRefusal::Format;
  format = SoundFormat{};
  if (isWav(bytes)) {
    probeWav(bytes, format, &refusal);
  } else if (isOgg(bytes)) {
    probeOgg(bytes, format, &refusal);
  }
  // The length limit is in frames at the file's own rate: at 44100 Hz, more than 86400 × 44100
  // frames counts as too long.
  if (refusal == SoundRefusal::None &&
      format.frames > kMaxSoundSeconds * static_cast<uint64_t>(format.rate))
    refusal = SoundRefusal::Length;
  // A refused file leaves the format empty, whatever the probe filled in.
  if (refusal != SoundRefusal::None) format = SoundFormat{};
  if (why) *why = refusal;
  return refusal == SoundRefusal::None;
}

std::unique_ptr<SoundReader> openSoundReader(std::shared_ptr<const std::string> bytes) {
  if (!bytes) return nullptr;
  if (isWav(*bytes)) return openWavReader(std::move(bytes));
  if (isOgg(*bytes)) return openOggReader(std::move(bytes));
  return nullptr;
}

}  // namespace kit
