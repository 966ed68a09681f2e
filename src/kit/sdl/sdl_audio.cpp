#include "kit/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace kit {
namespace {

constexpr int kWantedRate = 44100;
constexpr Uint16 kBufferFrames = 1024;
// SDL 2.26's stream drops 512 source frames at a flush when the last piece
// put was longer than that: sounds go in by small pieces.
constexpr size_t kPieceFrames = 256;
// Silence appended so the resampler gives out the whole sound.
constexpr size_t kTailFrames = 1024;

// The samples of a decoded sound, read as a stream.
class SampleReader : public SoundReader {
 public:
  explicit SampleReader(DecodedSound sound) : sound_(std::move(sound)) {}
  size_t read(int16_t* out, size_t frames) override {
    const size_t n = std::min(frames, sound_.frames() - pos_);
    const size_t channels = static_cast<size_t>(sound_.channels);
    std::copy_n(sound_.samples.data() + pos_ * channels, n * channels, out);
    pos_ += n;
    return n;
  }
  void seek(uint64_t frame) override {
    pos_ = frame < sound_.frames() ? static_cast<size_t>(frame) : sound_.frames();
  }

 private:
  DecodedSound sound_;
  size_t pos_ = 0;
};

// A sound's frames brought to the device format by SDL's audio stream as
// they are read; stereo at the device rate passes through unchanged.
class ConvertedStream : public FrameStream {
 public:
  ConvertedStream(std::unique_ptr<SoundReader> reader, const SoundFormat& format, int deviceRate)
      : reader_(std::move(reader)), format_(format), deviceRate_(deviceRate) {
    if (format.channels == 2 && format.rate == deviceRate) return;
    stream_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(format.channels), format.rate,
                                 AUDIO_S16SYS, 2, deviceRate);
    piece_.resize(kPieceFrames * static_cast<size_t>(format.channels));
    failed_ = stream_ == nullptr;
  }
  ~ConvertedStream() override {
    if (stream_) SDL_FreeAudioStream(stream_);
  }
  ConvertedStream(const ConvertedStream&) = delete;
  ConvertedStream& operator=(const ConvertedStream&) = delete;

  // Whether SDL failed to set up or run the conversion.
  bool failed() const { return failed_; }

  size_t read(int16_t* stereo, size_t frames) override {
    if (failed_) return 0;
    if (!stream_) return reader_->read(stereo, frames);
    size_t got = 0;
    while (got < frames) {
      if (SDL_AudioStreamAvailable(stream_) >= 4) {
        int n = SDL_AudioStreamGet(stream_, stereo + got * 2, static_cast<int>((frames - got) * 4));
        if (n <= 0) {
          failed_ = n < 0;
          break;
        }
        got += static_cast<size_t>(n) / 4;
      } else if (flushed_ || !feed()) {
        break;
      }
    }
    return got;
  }

  void seek(uint64_t frame) override {
    reader_->seek(frame * static_cast<uint64_t>(format_.rate) / static_cast<uint64_t>(deviceRate_));
    if (stream_) SDL_AudioStreamClear(stream_);
    flushed_ = false;
  }

 private:
  // Puts the next piece of the sound into SDL's stream; at its end, silence
  // that pushes the last frames through the resampler, and a flush.
  bool feed() {
    size_t n = reader_->read(piece_.data(), kPieceFrames);
    if (n > 0) return put(n);
    std::fill(piece_.begin(), piece_.end(), int16_t{0});
    for (size_t tail = 0; tail < kTailFrames; tail += kPieceFrames)
      if (!put(kPieceFrames)) return false;
    flushed_ = true;
    failed_ = SDL_AudioStreamFlush(stream_) != 0;
    return !failed_;
  }
  bool put(size_t frames) {
    const size_t bytes = frames * static_cast<size_t>(format_.channels) * 2;
    failed_ = SDL_AudioStreamPut(stream_, piece_.data(), static_cast<int>(bytes)) != 0;
    return !failed_;
  }

  std::unique_ptr<SoundReader> reader_;
  SoundFormat format_;
  int deviceRate_;
  SDL_AudioStream* stream_ = nullptr;  // null: no conversion needed
  std::vector<int16_t> piece_;
  bool flushed_ = false;
  bool failed_ = false;
};

class SdlAudio : public AudioOutput {
 public:
  ~SdlAudio() override {
    if (device_) SDL_CloseAudioDevice(device_);  // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Opens the device (SDL_INIT_AUDIO is up); false when there is none.
  bool open() {
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts another format or channel count itself; only the rate may
    // differ from what was asked, and the mixer takes it.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0 || have.freq <= 0) return false;
    // A new device is paused: the callback does not run before this is set.
    mixer_ = std::make_unique<Mixer>(have.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  int rate() const override { return mixer_->rate(); }
  Mixer& mixer() override { return *mixer_; }

  bool convert(DecodedSound sound, std::vector<int16_t>& out) override {
    out.clear();
    if (sound.channels == 2 && sound.rate == rate()) {
      out = std::move(sound.samples);
      return true;
    }
    const SoundFormat format{sound.rate, sound.channels, sound.frames()};
    const size_t want = static_cast<size_t>(
        (format.frames * static_cast<uint64_t>(rate()) + static_cast<uint64_t>(sound.rate) / 2) /
        static_cast<uint64_t>(sound.rate));
    ConvertedStream stream(std::make_unique<SampleReader>(std::move(sound)), format, rate());
    out.resize(want * 2);
    const size_t got = stream.read(out.data(), want);
    out.resize(stream.failed() ? 0 : got * 2);
    return !stream.failed();
  }

  std::unique_ptr<FrameStream> convertStream(std::unique_ptr<SoundReader> reader,
                                             const SoundFormat& format) override {
    if (!reader) return nullptr;
    auto stream = std::make_unique<ConvertedStream>(std::move(reader), format, rate());
    if (stream->failed()) return nullptr;
    return stream;
  }

 private:
  static void callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudio*>(self)->mixer_->mix(reinterpret_cast<int16_t*>(stream),
                                              static_cast<size_t>(bytes) / 4);
  }

  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<Mixer> mixer_;
};

}  // namespace

std::unique_ptr<AudioOutput> openSdlAudio() {
  std::unique_ptr<SdlAudio> audio;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    audio = std::make_unique<SdlAudio>();  // quits the subsystem when dropped
    if (audio->open()) return audio;
  }
  std::fprintf(stderr, "Sound: no audio device (%s); the game runs without sound.\n",
               SDL_GetError());
  return nullptr;
}

}  // namespace kit
