// The SDL sound device: 16-bit stereo at 44.1 kHz (or the rate the device
// insists on), fed from the kit's mixer in SDL's audio callback. Sounds are
// brought to the device format with SDL's own audio stream: a short one once,
// when it is loaded, a long one as it plays, in the callback.
#pragma once

#include <memory>

#include "kit/audio_output.h"

namespace kit {

// Opens the default device; null (after one line on stderr) when there is none.
std::unique_ptr<AudioOutput> openSdlAudio();

}  // namespace kit
