// A sound device as the kit sees it: it plays one Mixer, whose format is
// 16-bit stereo at the device's rate, and it converts sounds to that format,
// whole or as they play. The SDL backend provides one when a device could be
// opened (Backend::audio()); without one the kit runs its mixer silent on the
// clock.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/decoded_sound.h"
#include "kit/mixer.h"

namespace kit {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Frames per second of the device (and of mixer()).
  virtual int rate() const = 0;
  // Turns a decoded sound into stereo frames at rate() (left, right, ...);
  // false when the conversion fails. The sound's samples may be taken.
  virtual bool convert(DecodedSound sound, std::vector<int16_t>& stereoFrames) = 0;
  // The frames of reader (of format's rate and channels) as stereo frames at
  // rate(), converted as they are read; null when the conversion cannot be
  // set up. Made on the game thread, read on the audio thread.
  virtual std::unique_ptr<FrameStream> convertStream(std::unique_ptr<SoundReader> reader,
                                                     const SoundFormat& format) = 0;
  // The mixer the device plays from its own thread; lives as long as the output.
  virtual Mixer& mixer() = 0;
};

}  // namespace kit
