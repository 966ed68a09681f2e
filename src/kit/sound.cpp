#include "kit/sound.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/audio_output.h"
#include "kit/backend.h"
#include "kit/decoded_sound.h"
#include "kit/files.h"
#include "kit/handle_table.h"
#include "kit/lru_cache.h"
#include "kit/message_box.h"
#include "kit/mixer.h"
#include "kit/system.h"

namespace kit {
namespace {

// A waiting play sleeps at most this long between looks at events and voice.
constexpr uint64_t kWaitStepMs = 10;

struct Slot {
  bool onDevice = false;  // in the device's mixer, else in the silent one
  int mixerId = -1;
};

struct SoundState {
  HandleTable<Slot> slots;
  // Without a device: moved on by the kit clock, never rendered.
  Mixer silent{kSilentRate};
  bool clockKnown = false;
  uint32_t lastMs = 0;
  uint64_t msRemainder = 0;  // rate * ms not yet turned into whole frames
};

// Never destroyed: a backend closed during static destruction still resets it.
SoundState& state() {
  static SoundState* s = new SoundState;
  return *s;
}

AudioOutput* device() {
  Backend* b = backend();
  return b ? b->audio() : nullptr;
}

// Brings the silent mixer up to the kit clock.
void syncSilent() {
  SoundState& st = state();
  Backend* b = backend();
  if (!b) return;
  uint32_t now = b->ticks();
  if (!st.clockKnown) {
    st.clockKnown = true;
    st.lastMs = now;
    return;
  }
  uint64_t scaled = uint64_t{now - st.lastMs} * kSilentRate + st.msRemainder;
  st.lastMs = now;
  st.msRemainder = scaled % 1000;
  if (scaled >= 1000) st.silent.advance(scaled / 1000);
}

Slot* slotOf(int handle) { return state().slots.find(handle); }

// The mixer that holds the slot's sound, brought up to date; null when the
// device it was loaded into is gone.
Mixer* mixerOf(const Slot& s) {
  if (s.onDevice) {
    AudioOutput* out = device();
    return out ? &out->mixer() : nullptr;
  }
  syncSilent();
  return &state().silent;
}

void note(SoundEvent e) {
  Backend* b = backend();
  if (!b) return;
  e.timeMs = b->ticks();
  b->noteSound(e);
}

void noteLoad(std::string_view path, int handle, uint32_t lengthMs) {
  SoundEvent e;
  e.op = SoundOp::Load;
  e.handle = handle;
  e.ms = lengthMs;
  e.path = std::string(path);
  note(std::move(e));
}

void noteOp(SoundOp op, int handle) {
  SoundEvent e;
  e.op = op;
  e.handle = handle;
  note(std::move(e));
}

// Sounds decoded from files: a map change loads its music again, and
// decoding Ogg Vorbis costs milliseconds where reading the file costs
// microseconds. Up to 8 M samples (16 MB); a longer sound is not kept.
using DecodedSounds = LruFileCache<DecodedSound>;

DecodedSounds& decodedSounds() {
  static constexpr size_t kMaxSamples = size_t{8} << 20;
  // Never destroyed, as the state.
  static DecodedSounds* sounds = new DecodedSounds(
      &decodeSound, [](const DecodedSound& s) { return s.samples.size(); }, kMaxSamples,
      kMaxSamples, kMaxSoundFileBytes);
  return *sounds;
}

// A sound is decoded whole when its samples take at most this much both as
// decoded and in the mixer's format (1 min 35 s of 44.1 kHz stereo); a
// longer one keeps only its file's bytes and is decoded as it plays.
constexpr uint64_t kMaxWholeSoundBytes = uint64_t{16} << 20;

// The sound's length in frames at the mixer's rate, rounded up, so a sound
// of any length takes at least a frame.
uint64_t mixerFrames(uint64_t frames, int fileRate, int mixerRate) {
  return (frames * static_cast<uint64_t>(mixerRate) + static_cast<uint64_t>(fileRate) - 1) /
         static_cast<uint64_t>(fileRate);
}

// Loads decoded samples into the device's mixer, or its length into the silent one.
int addToMixer(const DecodedSound& sound, int voices, bool& onDevice) {
  AudioOutput* out = device();
  onDevice = out != nullptr;
  if (!out)
    return state().silent.addSilentSound(mixerFrames(sound.frames(), sound.rate, kSilentRate),
                                         voices);
  std::vector<int16_t> stereo;
  if (!out->convert(sound, stereo)) return -1;
  return out->mixer().addSound(std::move(stereo), voices);
}

// Adds a sound that is read from its file's bytes as it plays; without a
// device only its length counts.
int addStreamed(std::shared_ptr<const std::string> bytes, const SoundFormat& format, int voices,
                bool& onDevice) {
  AudioOutput* out = device();
  onDevice = out != nullptr;
  if (!out)
    return state().silent.addSilentSound(mixerFrames(format.frames, format.rate, kSilentRate),
                                         voices);
  FrameStreamMaker make = [out, bytes = std::move(bytes),
                           format]() -> std::unique_ptr<FrameStream> {
    std::unique_ptr<SoundReader> reader = openSoundReader(bytes);
    return reader ? out->convertStream(std::move(reader), format) : nullptr;
  };
  return out->mixer().addStreamedSound(
      std::move(make), mixerFrames(format.frames, format.rate, out->rate()), voices);
}

// The box that names a sound file the kit does not play, and what it plays
// (once per file and content).
void reportRefused(std::string_view path, std::string_view bytes, uint64_t size,
                   SoundRefusal why) {
  // A map's music is loaded at every entry and a book's pieces at every
  // load: a refused file is named once, and again once it has changed.
  if (!firstNotice(path, "sound " + std::to_string(size) + "/" +
                             std::to_string(std::hash<std::string_view>{}(bytes))))
    return;
  std::string text = std::string(path) + "\n";
  switch (why) {
    case SoundRefusal::Channels:
      text += "はチャンネルが多すぎるので読み込みません（" + std::to_string(kMaxSoundChannels) +
              "チャンネルまで）。";
      break;
    case SoundRefusal::Rate:
      text += "はサンプリング周波数が範囲外なので読み込みません（" + std::to_string(kMinSoundRate) +
              "Hzから" + std::to_string(kMaxSoundRate) + "Hzまで）。";
      break;
    case SoundRefusal::Length:
      text += "は長すぎるので読み込みません（" + std::to_string(kMaxSoundSeconds / 3600) +
              "時間まで）。";
      break;
    default:
      text += "は読めない形式なので読み込みません（WAVの8・16ビットPCMとOgg Vorbisまで）。";
      break;
  }
  showOkBox("エラー", text);
}

// Waits, handling window events, until the voice has ended or the program
// must end.
void waitForVoice(const Slot& slot, const VoiceRef& voice) {
  Backend* b = backend();
  for (;;) {
    b->pumpEvents();
    if (b->mustEnd()) return;
    Mixer* m = mixerOf(slot);
    uint64_t left = m ? m->framesLeft(voice) : 0;
    if (left == 0) return;
    uint64_t rate = static_cast<uint64_t>(m->rate());
    uint64_t ms = left == Mixer::kEndless ? kWaitStepMs : (left * 1000 + rate - 1) / rate;
    b->waitEvents(static_cast<uint32_t>(std::clamp<uint64_t>(ms, 1, kWaitStepMs)));
  }
}

}  // namespace

int loadSound(std::string_view cp932Path, int voices) {
  if (!backend()) return -1;
  auto refuse = [&] {
    noteLoad(cp932Path, -1, 0);
    return -1;
  };
  std::string bytes;
  bool tooLarge = false;
  if (!readBinaryFile(cp932Path, bytes, kMaxSoundFileBytes, &tooLarge)) {
    if (tooLarge) reportFileTooLarge(cp932Path, kMaxSoundFileBytes);
    return refuse();
  }
  SoundFormat format;
  SoundRefusal why = SoundRefusal::None;
  if (!probeSound(bytes, format, &why)) {
    reportRefused(cp932Path, bytes, bytes.size(), why);
    return refuse();
  }
  const AudioOutput* out = device();
  const uint64_t decodedBytes = format.frames * static_cast<uint64_t>(format.channels) * 2;
  const uint64_t mixedBytes =
      mixerFrames(format.frames, format.rate, out ? out->rate() : kSilentRate) * 4;
  bool onDevice = false;
  int id = -1;
  uint32_t lengthMs = format.lengthMs();
  if (decodedBytes <= kMaxWholeSoundBytes && mixedBytes <= kMaxWholeSoundBytes) {
    // A file the probe took but the decoder did not is rare: known by its size.
    const uint64_t size = bytes.size();
    const DecodedSound* sound = decodedSounds().load(cp932Path, std::move(bytes));
    if (!sound) {
      reportRefused(cp932Path, {}, size, SoundRefusal::Format);
      return refuse();
    }
    lengthMs = sound->lengthMs();
    id = addToMixer(*sound, voices, onDevice);
  } else {
    id = addStreamed(std::make_shared<const std::string>(std::move(bytes)), format, voices,
                     onDevice);
  }
  int handle = id < 0 ? -1 : state().slots.add(Slot{onDevice, id});
  if (handle < 0 && id >= 0) (onDevice ? device()->mixer() : state().silent).removeSound(id);
  noteLoad(cp932Path, handle, handle < 0 ? 0 : lengthMs);
  return handle;
}

bool playSound(int handle, PlayMode mode, PlayFrom from) {
  Slot* s = slotOf(handle);
  Mixer* m = s ? mixerOf(*s) : nullptr;
  if (!m) return false;
  VoiceRef voice = m->play(s->mixerId, mode, from);
  SoundEvent e;
  e.op = SoundOp::Play;
  e.handle = handle;
  e.mode = mode;
  e.from = from;
  note(std::move(e));
  if (mode == PlayMode::Wait) waitForVoice(*s, voice);
  return true;
}

void stopSound(int handle) {
  Slot* s = slotOf(handle);
  Mixer* m = s ? mixerOf(*s) : nullptr;
  if (!m) return;
  m->stop(s->mixerId);
  noteOp(SoundOp::Stop, handle);
}

void deleteSound(int handle) {
  Slot* s = slotOf(handle);
  if (!s) return;
  if (Mixer* m = mixerOf(*s)) m->removeSound(s->mixerId);
  state().slots.remove(handle);
  noteOp(SoundOp::Delete, handle);
}

void setSoundLoopStartMs(int handle, int ms) {
  Slot* s = slotOf(handle);
  Mixer* m = s ? mixerOf(*s) : nullptr;
  if (!m) return;
  uint64_t at = ms > 0 ? static_cast<uint64_t>(ms) : 0;
  m->setLoopStart(s->mixerId, at * static_cast<uint64_t>(m->rate()) / 1000);
  SoundEvent e;
  e.op = SoundOp::SetLoopStart;
  e.handle = handle;
  e.ms = static_cast<uint32_t>(at);
  note(std::move(e));
}

bool isSoundPlaying(int handle) {
  Slot* s = slotOf(handle);
  Mixer* m = s ? mixerOf(*s) : nullptr;
  return m && m->isPlaying(s->mixerId);
}

namespace detail {

void resetSound() {
  SoundState& st = state();
  st.slots.clear();  // handles from before stay dead
  st.silent.clear();
  st.clockKnown = false;
  st.msRemainder = 0;
}

}  // namespace detail

}  // namespace kit
