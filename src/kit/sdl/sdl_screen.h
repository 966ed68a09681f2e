// How the SDL backend puts the screen into its window. Two paths give the
// same picture (the shown columns grown by the largest whole factor that
// fits, centred, black around) and the same vertical-sync behaviour:
// - accelerated: SDL's accelerated renderer and a streaming texture, for
//   real graphics hardware;
// - software: the window's own pixel buffer, filled by our integer scaler
//   and sent as the rectangles that changed, so no OpenGL stack is loaded
//   (a software OpenGL costs milliseconds a frame and tens of megabytes).
// With vertical sync on, the software path waits for the next refresh time
// of the display itself.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "kit/graphics.h"
#include "kit/surface.h"

struct SDL_Renderer;
struct SDL_Window;

namespace kit {

enum class PresentPath { Auto, Accelerated, Software };

class SdlScreen {
 public:
  virtual ~SdlScreen() = default;
  // path Auto is not accepted here: the caller has chosen. Null on failure.
  static std::unique_ptr<SdlScreen> open(SDL_Window* window, PresentPath path, int clientWidth);
  // The accelerated path on a renderer the caller made (it is taken, also on
  // failure; null gives null): open makes SDL's accelerated one, a test may
  // make SDL's software renderer, the only one a display-less driver has.
  static std::unique_ptr<SdlScreen> openOnRenderer(SDL_Renderer* renderer, int clientWidth);

  virtual PresentPath path() const = 0;
  // changed: the rectangles of the screen that changed since the last
  // present (none: nothing did). A present with nothing changed sends
  // nothing, unless the window must be shown again in full.
  virtual void present(const Surface& screen, int clientWidth, std::span<const Rect> changed) = 0;
  // Whether presentMoved moves the window's pixels rather than sending them.
  virtual bool canMove() const { return false; }
  // Moves what the window shows of move.area - (move.dx, move.dy) to
  // move.area, then presents the changed rectangles.
  virtual void presentMoved(const Surface& screen, int clientWidth, const ScreenMove& move,
                            std::span<const Rect> changed) {
    present(screen, clientWidth, {&move.area, 1});
    present(screen, clientWidth, changed);
  }
  virtual void setVSync(bool on) = 0;
  // The window was resized or the client width changed.
  virtual void resized(int clientWidth) = 0;
  // The window's pixels were lost (uncovered, resized): shown again in full
  // from the last screen presented.
  virtual void exposed() = 0;
  // Window coordinates to screen pixels (the accelerated renderer maps its
  // events itself).
  virtual void toScreen(int& x, int& y) const = 0;
};

// Whether OpenGL on this display runs on graphics hardware. Asked of a short
// child process, so a software OpenGL stack is never loaded into the game;
// Unknown when it gave no clean answer (no renderer named, a crash, no answer
// within 5 s on a busy machine).
enum class OpenGlAnswer { Hardware, Software, Unknown };
OpenGlAnswer probeOpenGl();

// The start-up choice between the accelerated and the software path, without
// paying for the probe at every start: a machine without a graphics device
// node (/dev/dri, /dev/nvidia*) has no hardware OpenGL, and otherwise the
// probe's answer is kept per display and device set in the user's cache
// folder ($XDG_CACHE_HOME/hakoniwa, else ~/.cache/hakoniwa).
struct PresentProbeInputs {
  std::string displayKey;     // the display and the graphics devices seen
  bool hasGraphicsDevice = false;
  std::string cacheFile;      // "" when there is no cache folder
};
PresentProbeInputs presentProbeInputs();
// Hardware (Accelerated) or Software; asks probe only when neither the
// devices nor the cache answer, and keeps what it said when it knew (an
// Unknown is Software for this start only).
PresentPath choosePresentPath(const PresentProbeInputs& in, OpenGlAnswer (*probe)());
// Whether an OpenGL renderer name is one of the software rasterisers.
bool isSoftwareRenderer(const char* rendererName);

}  // namespace kit
