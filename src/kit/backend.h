// What a platform backend provides to the kit: a window to show the screen in,
// events, time, input, native message boxes and the way the process ends. The
// SDL backend drives a real window; the headless backend runs tests without
// one on a virtual clock with scripted input.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "kit/graphics.h"
#include "kit/surface.h"

namespace kit {

enum class BoxKind { Ok, YesNo, OkCancel };
enum class BoxAnswer { Ok, Yes, No, Cancel };

class AudioOutput;
struct SoundEvent;
namespace ui {
class ToolWindows;
}

class Backend {
 public:
  virtual ~Backend() = default;

  // Opens the window (client width 512 or 812, height 480); false on failure.
  virtual bool open(int clientWidth) = 0;
  virtual void close() = 0;
  virtual void setClientWidth(int width) = 0;

  // Handles pending window events. Afterwards mustEnd() and isActive() are current.
  virtual void pumpEvents() = 0;
  // Sticky: once the window was closed this stays true.
  virtual bool mustEnd() const = 0;
  // Takes back an end that a person asked for with the game window's close
  // box, so the game goes on (the editors ask first); false, nothing
  // changed, for any other end (a quit signal) or none.
  virtual bool withdrawEnd() { return false; }
  virtual bool isActive() const = 0;
  // Blocks while the window is inactive (events keep being handled); returns
  // when it is active again or must end.
  virtual void waitUntilActive() = 0;

  // Shows the left clientWidth columns of the screen.
  virtual void present(const Surface& screen, int clientWidth) = 0;
  // The same, told which rectangles of the screen changed since the last
  // present (none: nothing did; they do not overlap), so a backend can send
  // only those.
  virtual void presentChanged(const Surface& screen, int clientWidth,
                              std::span<const Rect> changed) {
    (void)changed;
    present(screen, clientWidth);
  }
  // Whether the window's pixels can be moved within it (presentMoved).
  virtual bool canMoveShown() const { return false; }
  // Moves what the window shows of move.area - (move.dx, move.dy) to
  // move.area, then shows the changed rectangles as presentChanged does.
  virtual void presentMoved(const Surface& screen, int clientWidth, const ScreenMove& move,
                            std::span<const Rect> changed) {
    (void)move;
    (void)changed;
    present(screen, clientWidth);
  }
  virtual void setVSync(bool on) = 0;

  // Milliseconds, wrapping at 2^32.
  virtual uint32_t ticks() = 0;
  // Sleeps without handling events.
  virtual void sleepMs(uint32_t ms) = 0;
  // Sleeps until a window event arrives or ms have passed, whichever comes
  // first; the caller handles events afterwards (pumpEvents). A backend that
  // cannot wait for events just sleeps.
  virtual void waitEvents(uint32_t ms) { sleepMs(ms); }

  // Key states by DirectInput scan code (1 down, 0 up); false when the read fails.
  virtual bool readKeys(uint8_t keys[256]) = 0;
  // Bit 0 left, 1 right, 2 middle: the buttons held down now.
  virtual int mouseButtons() = 0;
  // The buttons that went down since the last call (even when they are up
  // again), so a click shorter than a frame is not lost.
  virtual int takeMousePresses() { return 0; }
  // In screen pixels.
  virtual void mousePosition(int& x, int& y) = 0;
  virtual void setTextInput(bool on) = 0;
  // CP932 text typed since the last call.
  virtual std::string takeTextInput() = 0;

  // Texts are CP932. Blocks until answered; the answer is one of the box's
  // own buttons (Ok for an OK box; Yes or No; Ok or Cancel).
  virtual BoxAnswer showBox(std::string_view title, std::string_view text, BoxKind kind) = 0;
  // One line of the debug console, UTF-8.
  virtual void consoleLine(std::string_view utf8) = 0;
  virtual void consoleClear() {}

  // The sound device, or null when there is none (the game then runs silent).
  virtual AudioOutput* audio() { return nullptr; }
  // Told of every sound operation that does something (kit/sound.h); the
  // headless backend keeps them for tests.
  virtual void noteSound(const SoundEvent&) {}

  // The native side of the editor window toolkit (kit/ui): extra windows and
  // their input. Null when the backend has none (the toolkit then makes no
  // windows).
  virtual ui::ToolWindows* toolWindows() { return nullptr; }

  // Ends the process at once (no clean-up). The headless backend throws
  // kit::FatalExit instead, so tests can see it.
  [[noreturn]] virtual void exitProcess(int code, const std::string& reason) = 0;
};

}  // namespace kit
