// The mixer behind every sound: sounds held in the device format (16-bit
// stereo frames, interleaved, at the mixer's rate), each with a few voices
// that play it once or looped back to its loop start, added together with
// saturation. The game thread adds, plays and stops sounds; the audio thread
// renders with mix(), or time is moved on without output with advance() when
// there is no device. Every member function may be called from either thread:
// one mutex guards the state and is held only for the work itself (sample data
// is freed after it is released).
#pragma once

#include <cstddef>
#include <cstdint>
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
  };
  struct Sound {
    std::vector<int16_t> data;  // empty for a silent sound
    uint64_t frames = 0;
    uint64_t loopStart = 0;
    uint64_t resumePos = 0;
    int voiceCount = 0;
    Voice voices[kMaxSoundVoices];
  };

  int add(std::vector<int16_t>&& data, uint64_t frames, int voices);
  const Voice* findVoice(const VoiceRef& ref) const;
  static uint64_t loopStartOf(const Sound& s) { return s.loopStart < s.frames ? s.loopStart : 0; }
  static void mixVoice(const Sound& s, Voice& v, int32_t* acc, size_t frames);
  static void advanceVoice(const Sound& s, Voice& v, uint64_t frames);

  const int rate_;
  mutable std::mutex mutex_;
  HandleTable<Sound> sounds_;
  uint64_t serial_ = 0;
};

}  // namespace kit
