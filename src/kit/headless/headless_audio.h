// The headless backend's record of sound: every load, play, stop, loop-start
// change and delete, with the virtual time it happened at. There is no device:
// the kit's silent mixer keeps the timing (a waiting play moves the virtual
// clock on by the sound's length).
#pragma once

#include <string>
#include <vector>

#include "kit/sound.h"

namespace kit {

class SoundLog {
 public:
  void add(const SoundEvent& e) { events_.push_back(e); }
  const std::vector<SoundEvent>& events() const { return events_; }
  void clear() { events_.clear(); }
  // One line per event, e.g. "250 play 1048577 loop start" (path as UTF-8),
  // for failure messages and quick reading.
  std::string text() const;

 private:
  std::vector<SoundEvent> events_;
};

}  // namespace kit
