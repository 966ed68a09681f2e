#include "kit/ogg_reader.h"

#include <vorbis/vorbisfile.h>

#include <bit>
#include <cstdio>
#include <cstring>

namespace kit {
namespace {

// The bytes vorbisfile reads from, with its own read position.
struct MemorySource {
  const unsigned char* data;
  size_t size;
  size_t pos;
};

size_t readMemory(void* ptr, size_t size, size_t count, void* source) {
  auto* src = static_cast<MemorySource*>(source);
  if (size == 0 || count == 0) return 0;
  size_t wanted = count > (src->size - src->pos) / size ? (src->size - src->pos) / size : count;
  std::memcpy(ptr, src->data + src->pos, wanted * size);
  src->pos += wanted * size;
  return wanted;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* src = static_cast<MemorySource*>(source);
  ogg_int64_t origin = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(src->pos)
                       : whence == SEEK_END ? static_cast<ogg_int64_t>(src->size)
                                            : -1;
  if (origin < 0) return -1;
  ogg_int64_t target = origin + offset;
  if (target < 0 || target > static_cast<ogg_int64_t>(src->size)) return -1;
  src->pos = static_cast<size_t>(target);
  return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<MemorySource*>(source)->pos); }

bool fail(DecodedSound& out, std::string* error, const char* why) {
  out = DecodedSound{};
  if (error) *error = why;
  return false;
}

// Owns an open OggVorbis_File.
struct VorbisFile {
  OggVorbis_File vf{};
  bool open = false;
  ~VorbisFile() {
    if (open) ov_clear(&vf);
  }
};

}  // namespace

bool decodeOgg(std::string_view bytes, DecodedSound& out, std::string* error) {
  MemorySource src{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
  ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
  VorbisFile file;
  if (ov_open_callbacks(&src, &file.vf, nullptr, 0, callbacks) < 0)
    return fail(out, error, "not an Ogg Vorbis stream");
  file.open = true;

  const vorbis_info* info = ov_info(&file.vf, -1);
  if (!info) return fail(out, error, "no stream information");
  const int channels = info->channels;
  const long rate = info->rate;
  if (channels < 1 || channels > 2) return fail(out, error, "only mono and stereo are supported");
  if (rate < kMinSoundRate || rate > kMaxSoundRate)
    return fail(out, error, "sample rate out of range");

  DecodedSound result;
  result.rate = static_cast<int>(rate);
  result.channels = channels;
  const ogg_int64_t total = ov_pcm_total(&file.vf, -1);
  if (total > static_cast<ogg_int64_t>(kMaxSoundFrames)) return fail(out, error, "sound too long");
  if (total > 0) result.samples.reserve(static_cast<size_t>(total) * static_cast<size_t>(channels));

  const size_t maxSamples = static_cast<size_t>(kMaxSoundFrames) * static_cast<size_t>(channels);
  const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
  char buffer[1 << 16];
  for (;;) {
    int section = 0;
    long got = ov_read(&file.vf, buffer, sizeof buffer, bigEndian, 2, 1, &section);
    if (got == 0) break;
    if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
    if (got < 0) return fail(out, error, "corrupt Ogg Vorbis data");
    const vorbis_info* now = ov_info(&file.vf, section);
    if (!now || now->channels != channels || now->rate != rate)
      return fail(out, error, "chained stream changes format");
    size_t samples = static_cast<size_t>(got) / 2;
    if (result.samples.size() + samples > maxSamples) return fail(out, error, "sound too long");
    size_t at = result.samples.size();
    result.samples.resize(at + samples);
    std::memcpy(result.samples.data() + at, buffer, samples * 2);
  }
  // ov_read hands out whole frames; keep that true whatever the stream says.
  result.samples.resize(result.frames() * static_cast<size_t>(channels));
  out = std::move(result);
  if (error) error->clear();
  return true;
}

}  // namespace kit
