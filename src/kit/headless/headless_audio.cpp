/*
 * Turns the recorded sound events into text, one line per event. Each line holds the virtual time,
 * the operation's word and the handle, then the fields that only some operations carry.
 */
#include "kit/headless/headless_audio.h"

#include "kit/encoding.h"

namespace kit {
namespace {

// Each SoundOp enumerator returns its own word; the trailing "?" is reached only for a value
// outside the listed enumerators.
const char* opName(SoundOp op) {
  switch (op) {
    case SoundOp::Load:
      return "load";
    case SoundOp::Play:
      return "play";
    case SoundOp::Stop:
      return "stop";
    case SoundOp::SetLoopStart:
      return "loopstart";
    case SoundOp::Delete:
      return "delete";
  }
  return "?";
}

const char* modeName(PlayMode mode) {
  switch (mode) {
    case PlayMode::Wait:
      return "wait";
    case PlayMode::Background:
      return "background";
    case PlayMode::Loop:
      return "loop";
  }
  return "?";
}

}  // namespace

std::string SoundLog::text() const {
  std::string out;
  for (const SoundEvent& e : events_) {
    out += std::to_string(e.timeMs) + ' ' + opName(e.op) + ' ' + std::to_string(e.handle);
    switch (e.op) {
      case SoundOp::Load:
        // A load line adds its ms field and the path converted with toUtf8, so a non-ASCII path
        // stays readable in a failure message.
        out += ' ' + std::to_string(e.ms) + "ms " + toUtf8(e.path);
        break;
      case SoundOp::Play:
        // A play line adds the mode word and whether it started from the beginning or resumed;
        // stop, delete and any other op end at the handle.
        out += std::string(" ") + modeName(e.mode) +
               (e.from == PlayFrom::Start ? " start" : " resume");
        break;
      case SoundOp::SetLoopStart:
        out += ' ' + std::to_string(e.ms) + "ms";
        break;
      default:
        break;
    }
    out += '\n';
  }
  return out;
}

}  // namespace kit
