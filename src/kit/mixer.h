// The mixer behind every sound: sounds in the device format (16-bit stereo
// frames, interleaved, at the mixer's rate), each with a few voices that play
// it once or looped back to its loop start, added together with saturation. A
// sound is held whole, or made as it plays by a stream of its own per voice
// (long music, read from its file). The game thread adds, plays and stops
// sounds; the audio thread renders with mix(), or time is moved on without
// output with advance() when there is no device. Every member function may be
// called from either thread: one mutex guards the state and is held only for
// the work itself (sample data and streams are made and freed outside it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "kit/handle_table.h"
#include "kit/sound.h"

namespace kit {

// One started play of a sound; stays valid (and reports "ended") after the
// voice was stopped, restarted by a later play or its sound removed.
struct VoiceRef {
  int sound = -1;
  int voice = -1;
  uint64_t serial = 0;
};

// A sound's frames in the mixer's format, made as they are played.
class FrameStream {
 public:
  virtual ~FrameStream() = default;
  // Writes up to frames stereo frames and returns how many: fewer only at the
  // end of the sound (or where its data is damaged).
  virtual size_t read(int16_t* stereo, size_t frames) = 0;
  // The next read starts at this frame (at the mixer's rate).
  virtual void seek(uint64_t frame) = 0;
};

// Makes a new stream of a sound at its beginning; null when it cannot.
using FrameStreamMaker = std::function<std::unique_ptr<FrameStream>()>;

class Mixer {
 public:
  static constexpr uint64_t kEndless = UINT64_MAX;

  explicit Mixer(int rate);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int rate() const { return rate_; }

  // Adds a sound of stereo frames at rate() (left, right, left, ...); voices is
  // clamped to 1..kMaxSoundVoices. Returns its id (>= 0), or -1 when no more
  // sounds fit. An id is never reused for another sound.
  int addSound(std::vector<int16_t> stereoFrames, int voices);
  // A sound that plays silence for frameCount frames: only its timing is kept.
  int addSilentSound(uint64_t frameCount, int voices);
  // A sound of frameCount frames made as it plays: each voice gets its own
  // stream from make (on the game thread, the first time it plays) and reads
  // it in the audio thread. Where a stream ends early the rest is silence.
  int addStreamedSound(FrameStreamMaker make, uint64_t frameCount, int voices);
  // Stops and forgets the sound; unknown ids are ignored.
  void removeSound(int id);
  void clear();

  void setLoopStart(int id, uint64_t frame);
  // Starts a voice (PlayMode::Loop repeats, the other modes play once). A new
  // play takes a silent voice, or restarts the one started longest ago. An
  // unknown id or an empty sound returns an empty VoiceRef.
  VoiceRef play(int id, PlayMode mode, PlayFrom from);
  void stop(int id);
  bool isPlaying(int id) const;
  bool isPlaying(const VoiceRef& voice) const;
  // Frames the voice still has to play: 0 when it has ended, kEndless when it loops.
  uint64_t framesLeft(const VoiceRef& voice) const;
  // 0 for an unknown id.
  uint64_t frameCount(int id) const;
  int soundCount() const;

  // Writes frames stereo frames (2 * frames samples) of every playing voice
  // mixed together, and moves the voices on.
  void mix(int16_t* out, size_t frames);
  // Moves every playing voice on by frames, as mix() would, without output.
  void advance(uint64_t frames);

 private:
  struct Voice {
    bool active = false;
    bool loop = false;
    uint64_t pos = 0;
    uint64_t serial = 0;
    std::unique_ptr<FrameStream> stream;  // a streamed sound's, once the voice has played
    bool seek = false;                    // the stream must move to pos before it is read
  };
  // What a removed sound held, freed once the lock is released.
  struct Leftovers {
    std::vector<std::vector<int16_t>> data;
    std::vector<std::unique_ptr<FrameStream>> streams;
    std::vector<std::shared_ptr<const FrameStreamMaker>> makers;
  };
  struct Sound {
    std::vector<int16_t> data;                     // empty for a silent or streamed sound
    std::shared_ptr<const FrameStreamMaker> make;  // a streamed sound's
    uint64_t frames = 0;
    uint64_t loopStart = 0;
    uint64_t resumePos = 0;
    int voiceCount = 0;
    Voice voices[kMaxSoundVoices];
  };

  int add(Sound&& sound, int voices);
  const Voice* findVoice(const VoiceRef& ref) const;
  static uint64_t loopStartOf(const Sound& s) { return s.loopStart < s.frames ? s.loopStart : 0; }
  // At the end of the sound: back to the loop start or silent.
  static void endPass(const Sound& s, Voice& v);
  static void mixVoice(const Sound& s, Voice& v, int32_t* acc, size_t frames);
  static void mixStreamedVoice(const Sound& s, Voice& v, int32_t* acc, size_t frames);
  static void advanceVoice(const Sound& s, Voice& v, uint64_t frames);
  static void giveUp(Sound& s, Leftovers& out);

  const int rate_;
  mutable std::mutex mutex_;
  HandleTable<Sound> sounds_;
  uint64_t serial_ = 0;
};

}  // namespace kit
