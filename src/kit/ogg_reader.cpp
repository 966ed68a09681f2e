/*
 * Decodes Ogg Vorbis held in memory by giving vorbisfile read, seek and tell callbacks over a
 * MemorySource that keeps its own position. OggStream opens the stream, refuses it unless every
 * chained link has the same channel count and rate, and records channels, rate and the header
 * frame count. It then hands out interleaved 16-bit frames and seeks by frame. decodeOgg drains
 * one stream into a DecodedSound, probeOgg only opens one to report its format, and openOggReader
 * wraps one in an OggReader that keeps the shared bytes alive while frames are read on demand.
 */
#include "kit/ogg_reader.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace kit {
namespace {

// The bytes vorbisfile reads from, with its own read position.
struct MemorySource {
  const unsigned char* data;
  size_t size;
  size_t pos;
};

// Copies only whole items of size bytes, never a partial one. With 10 bytes left and size 4, a
// count of 3 gives 2 items (8 bytes) and pos moves by 8. At the end it returns 0, which an
// fread-style reader takes as end of data.
size_t readMemory(void* ptr, size_t size, size_t count, void* source) {
  auto* src = static_cast<MemorySource*>(source);
  if (size == 0 || count == 0) return 0;
  size_t wanted = count > (src->size - src->pos) / size ? (src->size - src->pos) / size : count;
  std::memcpy(ptr, src->data + src->pos, wanted * size);
  src->pos += wanted * size;
  return wanted;
}

// Moves pos to origin plus offset. An unknown whence, or a target before the start or past the
// end, returns -1 and leaves pos as it was. A target exactly at size is allowed.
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

// An open stream over bytes that outlive it; it never moves (vorbisfile keeps
// the source's address).
class OggStream {
 public:
  OggStream() = default;
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;
  ~OggStream() {
    if (open_) ov_clear(&vf_);
  }

  // Opens the stream and checks every link's format; on failure *why (and
  // error, when given) says what is wrong.
  bool open(std::string_view bytes, SoundRefusal* why, std::string* error) {
    src_ = {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    // No close callback is given, because the bytes belong to the caller and not to the stream.
    ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    auto refuse = [&](SoundRefusal r, const char* text) {
      if (why) *why = r;
      if (error) *error = text;
      return false;
    };
    if (ov_open_callbacks(&src_, &vf_, nullptr, 0, callbacks) < 0)
      return refuse(SoundRefusal::Format, "not an Ogg Vorbis stream");
    // Set as soon as the open succeeds, so the destructor still calls ov_clear when a later check
    // refuses the stream.
    open_ = true;
    const vorbis_info* info = ov_info(&vf_, -1);
    if (!info) return refuse(SoundRefusal::Format, "no stream information");
    format_.channels = info->channels;
    if (info->channels < 1 || info->channels > kMaxSoundChannels)
      return refuse(SoundRefusal::Channels, "only mono and stereo are supported");
    if (info->rate < kMinSoundRate || info->rate > kMaxSoundRate)
      return refuse(SoundRefusal::Rate, "sample rate out of range");
    format_.rate = static_cast<int>(info->rate);
    // Every link of a chained stream: the format may not change on the way.
    for (long link = 0; link < ov_streams(&vf_); ++link) {
      const vorbis_info* each = ov_info(&vf_, static_cast<int>(link));
      if (!each || each->channels != format_.channels || each->rate != info->rate)
        return refuse(SoundRefusal::Format, "chained stream changes format");
    }
    // This is the total over all links. A negative value is an error code, and the stream is
    // refused.
    const ogg_int64_t total = ov_pcm_total(&vf_, -1);
    if (total < 0) return refuse(SoundRefusal::Format, "stream length unknown");
    format_.frames = static_cast<uint64_t>(total);
    if (why) *why = SoundRefusal::None;
    return true;
  }

  const SoundFormat& format() const { return format_; }

  // Up to frames frames; fewer at the end or at damaged data (then failed()).
  size_t read(int16_t* out, size_t frames) {
    const size_t frameBytes = static_cast<size_t>(format_.channels) * 2;
    size_t done = 0;
    while (done < frames && !ended_) {
      // Asks for at most 1 MiB per call so the byte count fits an int. For stereo, 2 frames still
      // wanted asks for 8 bytes.
      const int want = static_cast<int>(std::min<size_t>((frames - done) * frameBytes, 1 << 20));
      int section = 0;
      // Signed 16-bit samples in native byte order, written just after the frames already done.
      long got =
          ov_read(&vf_, reinterpret_cast<char*>(out + done * static_cast<size_t>(format_.channels)),
                  want, kBigEndian, 2, 1, &section);
      if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
      // A result of 0 is the end of the data, and any other negative code marks the stream failed.
      // Either one stops further reads until seek.
      if (got <= 0) {
        ended_ = true;
        failed_ = got < 0;
        break;
      }
      // ov_read hands out whole frames; links were checked at open.
      done += static_cast<size_t>(got) / frameBytes;
    }
    return done;
  }

  // Clears the failure, and marks the stream ended when the frame is at or past the header length
  // or vorbisfile cannot seek there. The next read then returns 0.
  void seek(uint64_t frame) {
    failed_ = false;
    ended_ = frame >= format_.frames || ov_pcm_seek(&vf_, static_cast<ogg_int64_t>(frame)) != 0;
  }

  bool failed() const { return failed_; }

 private:
  static constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;

  OggVorbis_File vf_{};
  MemorySource src_{};
  SoundFormat format_;
  bool open_ = false;
  bool ended_ = false;
  bool failed_ = false;
};

class OggReader : public SoundReader {
 public:
  explicit OggReader(std::shared_ptr<const std::string> bytes) : bytes_(std::move(bytes)) {}
  bool open() { return stream_.open(*bytes_, nullptr, nullptr); }
  size_t read(int16_t* out, size_t frames) override { return stream_.read(out, frames); }
  void seek(uint64_t frame) override { stream_.seek(frame); }

 private:
  std::shared_ptr<const std::string> bytes_;  // declared first: the stream reads them
  OggStream stream_;
};

// Empties out and stores the message. It always returns false, so callers can return its result
// directly.
bool fail(DecodedSound& out, std::string* error, const char* why) {
  out = DecodedSound{};
  if (error) *error = why;
  return false;
}

}  // namespace

bool decodeOgg(std::string_view bytes, DecodedSound& out, std::string* error) {
  OggStream stream;
  std::string why;
  if (!stream.open(bytes, nullptr, &why)) {
    out = DecodedSound{};
    if (error) *error = why;
    return false;
  }
  const SoundFormat& format = stream.format();
  // Refused on the header length before reserving, so a huge claimed length allocates nothing.
  if (format.frames > kMaxSoundFrames) return fail(out, error, "sound too long");
  const size_t channels = static_cast<size_t>(format.channels);
  DecodedSound result;
  result.rate = format.rate;
  result.channels = format.channels;
  result.samples.reserve(static_cast<size_t>(format.frames) * channels);
  // The headers' length is a claim: the data itself may run longer.
  int16_t piece[1 << 15];
  // The piece holds 32768 samples, which is 16384 stereo frames or 32768 mono frames.
  const size_t pieceFrames = std::size(piece) / channels;
  for (;;) {
    const size_t got = stream.read(piece, pieceFrames);
    if (got == 0) break;
    // Checked per piece because the decoded data can run past the header length.
    if (result.frames() + got > kMaxSoundFrames) return fail(out, error, "sound too long");
    result.samples.insert(result.samples.end(), piece, piece + got * channels);
  }
  // Damaged data also ends the loop with got 0, and failed() tells that case apart from a clean
  // end.
  if (stream.failed()) return fail(out, error, "corrupt Ogg Vorbis data");
  out = std::move(result);
  if (error) error->clear();
  return true;
}

bool probeOgg(std::string_view bytes, SoundFormat& format, SoundRefusal* why) {
  OggStream stream;
  SoundRefusal refusal = SoundRefusal::Format;
  const bool ok = stream.open(bytes, &refusal, nullptr);
  // On refusal the format is reset, not left partly filled, since open stores channels before
  // checking them.
  format = ok ? stream.format() : SoundFormat{};
  if (why) *why = refusal;
  return ok;
}

std::unique_ptr<SoundReader> openOggReader(std::shared_ptr<const std::string> bytes) {
  if (!bytes) return nullptr;
  auto reader = std::make_unique<OggReader>(std::move(bytes));
  // A reader whose stream fails to open is dropped here, so any reader returned has opened.
  if (!reader->open()) return nullptr;
  return reader;
}

}  // namespace kit
