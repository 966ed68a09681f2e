/*
 * Holds sounds in a handle table under one mutex and plays each through a fixed set of voice slots
 * that play and stop change and that mix or advance move on. Each start stamps its voice with a
 * rising serial, so a VoiceRef to a voice since restarted or stopped no longer matches. mix
 * renders 256-frame chunks into 32-bit sums and then clamps them to 16 bits, while advance only
 * moves positions. A removed sound's buffers and streams go into a local Leftovers declared before
 * the lock, so they are destroyed after the lock is released.
 */
#include "kit/mixer.h"

#include <algorithm>

namespace kit {
namespace {

// Bounds the stack buffers in mix and mixStreamedVoice, and the frames a stream is asked for at
// once.
constexpr size_t kChunkFrames = 256;

int clampVoices(int voices) { return std::clamp(voices, 1, kMaxSoundVoices); }

}  // namespace

Mixer::Mixer(int rate) : rate_(rate > 0 ? rate : 1) {}

// Voice counts are clamped before locking; for example 0 becomes 1.
int Mixer::add(Sound&& sound, int voices) {
  sound.voiceCount = clampVoices(voices);
  std::lock_guard lock(mutex_);
  // The slot's previous sound gave up its samples and streams when it was removed.
  return sounds_.add(std::move(sound));
}

int Mixer::addSound(std::vector<int16_t> stereoFrames, int voices) {
  // Clearing the low bit drops a trailing lone sample: 5 samples become 4, that is 2 frames.
  stereoFrames.resize(stereoFrames.size() & ~size_t{1});
  Sound s;
  s.frames = stereoFrames.size() / 2;
  s.data = std::move(stereoFrames);
  return add(std::move(s), voices);
}

int Mixer::addSilentSound(uint64_t frameCount, int voices) {
  Sound s;
  s.frames = frameCount;
  return add(std::move(s), voices);
}

int Mixer::addStreamedSound(FrameStreamMaker make, uint64_t frameCount, int voices) {
  Sound s;
  s.frames = frameCount;
  if (make) s.make = std::make_shared<const FrameStreamMaker>(std::move(make));
  return add(std::move(s), voices);
}

// Only the serial tells a voice's current play from an earlier one in the same slot.
const Mixer::Voice* Mixer::findVoice(const VoiceRef& ref) const {
  const Sound* s = sounds_.find(ref.sound);
  if (!s || ref.voice < 0 || ref.voice >= s->voiceCount) return nullptr;
  const Voice& v = s->voices[ref.voice];
  return v.active && v.serial == ref.serial ? &v : nullptr;
}

void Mixer::giveUp(Sound& s, Leftovers& out) {
  // Swapping moves the samples out and leaves the sound's vector empty.
  out.data.emplace_back().swap(s.data);
  if (s.make) out.makers.push_back(std::move(s.make));
  for (Voice& v : s.voices) {
    v.active = false;
    if (v.stream) out.streams.push_back(std::move(v.stream));
  }
}

void Mixer::removeSound(int id) {
  Leftovers old;  // freed after the lock is released
  std::lock_guard lock(mutex_);
  Sound* s = sounds_.find(id);
  if (!s) return;
  giveUp(*s, old);
  sounds_.remove(id);
}

void Mixer::clear() {
  Leftovers old;
  std::lock_guard lock(mutex_);
  sounds_.forEach([&old](Sound& s) { giveUp(s, old); });
  sounds_.clear();
}

void Mixer::setLoopStart(int id, uint64_t frame) {
  std::lock_guard lock(mutex_);
  if (Sound* s = sounds_.find(id)) s->loopStart = frame;
}

// Resume with any voice still sounding only updates that newest voice's loop flag; otherwise a
// silent voice is taken, or failing that the lowest serial, for example serials 4, 7, 5 pick slot
// 0.
VoiceRef Mixer::play(int id, PlayMode mode, PlayFrom from) {
  // A stream made for the voice; when the voice turns out to have one, it is
  // freed after the lock is released.
  std::unique_ptr<FrameStream> made;
  std::unique_lock lock(mutex_);
  for (;;) {
    Sound* s = sounds_.find(id);
    if (!s || s->frames == 0) return {};
    const bool loop = mode == PlayMode::Loop;
    int newest = -1, pick = -1, oldest = 0;
    for (int i = 0; i < s->voiceCount; ++i) {
      const Voice& v = s->voices[i];
      if (!v.active) {
        if (pick < 0) pick = i;
        continue;
      }
      if (newest < 0 || v.serial > s->voices[newest].serial) newest = i;
      if (!s->voices[oldest].active || v.serial < s->voices[oldest].serial) oldest = i;
    }
    if (from == PlayFrom::Resume && newest >= 0) {
      s->voices[newest].loop = loop;
      return {id, newest, s->voices[newest].serial};
    }
    if (pick < 0) pick = oldest;
    Voice& v = s->voices[pick];
    if (s->make && !v.stream) {
      if (!made) {
        // Opening a stream reads the file's headers: not while the audio
        // thread waits. Meanwhile voices may end, so the pick is made again.
        std::shared_ptr<const FrameStreamMaker> make = s->make;
        lock.unlock();
        made = (*make)();
        lock.lock();
        // The stream is made with the lock released, so the voice list is searched again
        // afterwards; if the chosen voice meanwhile has a stream, the unused one is freed on
        // return, after the lock.
        if (!made) return {};
        continue;
      }
      v.stream = std::move(made);
    }
    v.active = true;
    v.loop = loop;
    // resumePos is used once: a value at or past the end restarts from 0, and it is reset on every
    // fresh start.
    v.pos = from == PlayFrom::Resume && s->resumePos < s->frames ? s->resumePos : 0;
    // A stream may have been read elsewhere before, so it must move to pos before its next read.
    v.seek = v.stream != nullptr;
    v.serial = ++serial_;
    s->resumePos = 0;
    return {id, pick, v.serial};
  }
}

void Mixer::stop(int id) {
  std::lock_guard lock(mutex_);
  Sound* s = sounds_.find(id);
  if (!s) return;
  const Voice* newest = nullptr;
  for (Voice& v : s->voices) {
    if (v.active && (!newest || v.serial > newest->serial)) newest = &v;
  }
  // Remembers where the newest voice was so a later Resume play continues from there.
  if (newest) s->resumePos = newest->pos;
  for (Voice& v : s->voices) v.active = false;
}

bool Mixer::isPlaying(int id) const {
  std::lock_guard lock(mutex_);
  const Sound* s = sounds_.find(id);
  if (!s) return false;
  for (const Voice& v : s->voices)
    if (v.active) return true;
  return false;
}

bool Mixer::isPlaying(const VoiceRef& voice) const {
  std::lock_guard lock(mutex_);
  return findVoice(voice) != nullptr;
}

uint64_t Mixer::framesLeft(const VoiceRef& voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = findVoice(voice);
  if (!v) return 0;
  if (v->loop) return kEndless;
  // pos never passes frames, so this does not wrap.
  return sounds_.find(voice.sound)->frames - v->pos;
}

uint64_t Mixer::frameCount(int id) const {
  std::lock_guard lock(mutex_);
  const Sound* s = sounds_.find(id);
  return s ? s->frames : 0;
}

int Mixer::soundCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(sounds_.size());
}

void Mixer::endPass(const Sound& s, Voice& v) {
  uint64_t start = loopStartOf(s);
  if (v.loop && start < s.frames) {
    v.pos = start;
    v.seek = v.stream != nullptr;
  } else {
    v.pos = s.frames;
    v.active = false;
  }
}

void Mixer::mixVoice(const Sound& s, Voice& v, int32_t* acc, size_t frames) {
  size_t done = 0;
  while (done < frames && v.active) {
    // take is bounded by the frames left in the sound and in the chunk: with 100 frames, pos 90
    // and 256 wanted, 10 are taken, then endPass loops and the rest are filled from the loop
    // start.
    uint64_t left = s.frames - v.pos;
    size_t take = left < frames - done ? static_cast<size_t>(left) : frames - done;
    if (!s.data.empty()) {
      const int16_t* src = s.data.data() + v.pos * 2;
      int32_t* dst = acc + done * 2;
      for (size_t i = 0; i < take * 2; ++i) dst[i] += src[i];
    }
    v.pos += take;
    done += take;
    if (v.pos >= s.frames) endPass(s, v);
  }
}

void Mixer::mixStreamedVoice(const Sound& s, Voice& v, int32_t* acc, size_t frames) {
  int16_t piece[kChunkFrames * 2];
  size_t done = 0;
  while (done < frames && v.active) {
    if (v.seek) {
      v.stream->seek(v.pos);
      v.seek = false;
    }
    uint64_t left = s.frames - v.pos;
    // pos moves by take even when the stream returns fewer frames, which leaves silence in the
    // sums.
    size_t take = std::min({static_cast<uint64_t>(frames - done), left, uint64_t{kChunkFrames}});
    // A stream that ends before the sound's length leaves silence to its end.
    size_t got = v.stream->read(piece, take);
    int32_t* dst = acc + done * 2;
    for (size_t i = 0; i < got * 2; ++i) dst[i] += piece[i];
    v.pos += take;
    done += take;
    if (v.pos >= s.frames) endPass(s, v);
  }
}

void Mixer::advanceVoice(const Sound& s, Voice& v, uint64_t frames) {
  // The stream's read position no longer matches pos once time jumps.
  v.seek = v.stream != nullptr;
  // Landing exactly on the end goes below, where past is 0 and a looping voice restarts at its
  // loop start.
  if (s.frames - v.pos > frames) {
    v.pos += frames;
    return;
  }
  uint64_t start = loopStartOf(s);
  if (!v.loop || start >= s.frames) {
    v.pos = s.frames;
    v.active = false;
    return;
  }
  // For example 1000 frames, loop start 200, pos 900 and 500 frames: past is 400, and pos becomes
  // 200 + 400 % 800 = 600.
  uint64_t past = frames - (s.frames - v.pos);  // frames played after the end
  v.pos = start + past % (s.frames - start);
}

void Mixer::mix(int16_t* out, size_t frames) {
  std::lock_guard lock(mutex_);
  // 32-bit sums keep several loud voices from wrapping before the clamp.
  int32_t acc[kChunkFrames * 2];
  for (size_t at = 0; at < frames; at += kChunkFrames) {
    size_t n = std::min(kChunkFrames, frames - at);
    std::fill(acc, acc + n * 2, 0);
    sounds_.forEach([&](Sound& s) {
      for (int i = 0; i < s.voiceCount; ++i) {
        Voice& v = s.voices[i];
        if (!v.active) continue;
        if (v.stream)
          mixStreamedVoice(s, v, acc, n);
        else
          mixVoice(s, v, acc, n);
      }
    });
    int16_t* dst = out + at * 2;
    for (size_t i = 0; i < n * 2; ++i)
      dst[i] = static_cast<int16_t>(std::clamp(acc[i], int32_t{INT16_MIN}, int32_t{INT16_MAX}));
  }
}

void Mixer::advance(uint64_t frames) {
  std::lock_guard lock(mutex_);
  sounds_.forEach([frames](Sound& s) {
    for (int i = 0; i < s.voiceCount; ++i)
      if (s.voices[i].active) advanceVoice(s, s.voices[i], frames);
  });
}

}  // namespace kit
