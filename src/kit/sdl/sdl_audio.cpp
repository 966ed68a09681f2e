#include "kit/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace kit {
namespace {

constexpr int kWantedRate = 44100;
constexpr Uint16 kBufferFrames = 1024;
// SDL 2.26's stream drops 512 source frames at a flush when the last piece
// put was longer than that: sounds go in by small pieces.
constexpr size_t kPieceFrames = 256;
// Silence appended so the resampler gives out the whole sound.
constexpr size_t kTailFrames = 1024;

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
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(sound.channels),
                                                 sound.rate, AUDIO_S16SYS, 2, rate());
    if (!stream) return false;
    const size_t frames = sound.frames();
    const size_t want =
        (frames * static_cast<size_t>(rate()) + static_cast<size_t>(sound.rate) / 2) /
        static_cast<size_t>(sound.rate);
    out.resize(want * 2);
    size_t got = 0;  // bytes taken out so far
    bool ok = true;
    // Takes what the stream has converted, up to the converted length.
    auto drain = [&] {
      while (ok && got < out.size() * 2 && SDL_AudioStreamAvailable(stream) > 0) {
        int n =
            SDL_AudioStreamGet(stream, reinterpret_cast<char*>(out.data()) + got,
                               static_cast<int>(std::min<size_t>(out.size() * 2 - got, 1 << 20)));
        if (n < 0) ok = false;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
      }
    };
    // Silence after the sound pushes its last frames through the resampler;
    // the result is cut to the converted length.
    sound.samples.resize(sound.samples.size() + kTailFrames * static_cast<size_t>(sound.channels));
    const size_t piece = kPieceFrames * static_cast<size_t>(sound.channels);
    for (size_t at = 0; ok && at < sound.samples.size(); at += piece) {
      size_t n = std::min(piece, sound.samples.size() - at);
      ok = SDL_AudioStreamPut(stream, sound.samples.data() + at, static_cast<int>(n * 2)) == 0;
      if (at % (piece * 64) == 0) drain();
    }
    ok = ok && SDL_AudioStreamFlush(stream) == 0;
    drain();
    SDL_FreeAudioStream(stream);
    out.resize(ok ? got / 4 * 2 : 0);
    return ok;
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
