// Sounds and music: a file (WAV or Ogg Vorbis) is loaded into a handle and
// played waiting for its end, in the background or looped. A handle can sound
// up to its voice count at once (three by default: a repeated sound such as
// the typing click overlaps itself); one more play restarts its oldest voice.
// A looped play returns to the handle's loop start, not to the beginning.
// Every call on -1, on a deleted handle or on a handle from before the kit was
// last ended does nothing.
//
// With a sound device the sounds go through the mixer the device plays. Without
// one (the headless backend, or no device under SDL) the same mixer runs silent
// on the kit clock at kSilentRate frames a second: sounds keep their lengths,
// a waiting play still takes the sound's time, and nothing fails.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

enum class PlayMode {
  Wait = 0,        // returns when the sound has ended (or the program must end)
  Background = 1,  // returns at once; the sound plays once
  Loop = 2,        // returns at once; the sound repeats from its loop start
};

enum class PlayFrom {
  Start,   // a new voice from the beginning
  Resume,  // on from where stopSound left it (the beginning when it was not stopped
           // part-way); nothing new when the handle is already sounding
};

constexpr int kSoundVoices = 3;
constexpr int kMaxSoundVoices = 8;
// Frames a second of the silent mixer used when there is no device.
constexpr int kSilentRate = 44100;

// Loads a WAV (PCM) or Ogg Vorbis file; voices (1 to kMaxSoundVoices, clamped)
// is how many times the handle can sound at once. A short sound is decoded
// whole; a long one (music) keeps only the file's bytes and is decoded as it
// plays, so its length costs no memory. -1 when the file is missing or
// refused: a file that is there but not taken (over 64 MB, a format or a
// sample rate the readers do not take) also gets an error box that names it
// and the bound it broke.
int loadSound(std::string_view cp932Path, int voices = kSoundVoices);
// False (and nothing happens) for a handle that names no sound.
bool playSound(int handle, PlayMode mode, PlayFrom from = PlayFrom::Start);
// Silences every voice of the handle; a later PlayFrom::Resume goes on from
// where the newest voice was.
void stopSound(int handle);
// Stops the handle and frees it; the handle never names a sound again.
void deleteSound(int handle);
// Where a looped play goes back to, in milliseconds from the beginning (a
// negative value counts as 0; a position at or past the end loops to 0). Takes
// effect at the next wrap, also for a voice already playing.
void setSoundLoopStartMs(int handle, int ms);
bool isSoundPlaying(int handle);

// What the sound layer tells the backend of each operation that does
// something (the headless backend keeps them as a log for tests).
enum class SoundOp { Load, Play, Stop, SetLoopStart, Delete };

struct SoundEvent {
  SoundOp op = SoundOp::Load;
  uint32_t timeMs = 0;                   // the kit clock when it happened
  int handle = -1;                       // -1 for a load that failed
  PlayMode mode = PlayMode::Background;  // Play
  PlayFrom from = PlayFrom::Start;       // Play
  uint32_t ms = 0;                       // Load: the sound's length; SetLoopStart: the position
  std::string path;                      // Load: the path asked for (CP932)
};

namespace detail {
// Forgets every sound (the backends call it when the kit opens and ends, as the
// sound device comes and goes with them).
void resetSound();
}  // namespace detail

}  // namespace kit
