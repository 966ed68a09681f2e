// The process-wide screen-effect object: it ends every frame (flip and frame
// pacing), tells animations how many 16-ms steps the last frame stood for, and
// plays the full-screen transitions and flashes. Each effect captures the
// screen shown, then runs its own short blocking loop of presented frames.
#pragma once

#include <array>
#include <cstdint>

class ScreenEffect {
 public:
  // The one object, built on the first call (the kit must be initialised). A
  // missing GameData/EffectData/BlendGraph.bmp is fatal.
  static ScreenEffect& getInstance();
  // Forgets the object and its graphics, so the next getInstance builds anew
  // (for tests, which start each case with a fresh kit).
  static void resetInstance();
  // Quick effects present only the first and last frames of the wipe and the
  // warp and one shake, so that runs nobody watches (the fuzz drivers) spend
  // their time on the game; process-wide, off by default.
  static void setQuickEffects(bool on);

  ScreenEffect(const ScreenEffect&) = delete;
  ScreenEffect& operator=(const ScreenEffect&) = delete;
  ~ScreenEffect();

  // Ends a frame through the installed present handler.
  void present();
  // v = 0: frames are paced to 16-ms steps (waitFrame16). v > 0: the kit waits
  // for the vertical blank (flip) and the frame step is fixed at v. A negative
  // v counts as 0.
  void setVSync(int v);
  // The present handlers. waitFrame16 flips, then waits so that the frame
  // lasts a whole number (1 or more) of 16-ms steps from the end of the last
  // wait, and records that number as the frame step. flip only flips.
  void waitFrame16();
  void flip();

  int getFrameStep() const { return frameStep_; }
  // Milliseconds from the end of the last paced frame to the end of this
  // frame's flip, as the last 16-ms paced frame measured it (0 until one has;
  // frames paced by the vertical sync leave it as it was).
  int getFrameTime() const { return static_cast<int>(lastElapsed_); }

  // Copies the 512 x 480 game view of the screen shown (the front buffer) into
  // the capture; on failure an error box, and the old capture stays.
  void capture();
  // The same from the current drawing target (the back buffer).
  void captureBack();
  // The capture at (0, 0), without transparency.
  void drawCapture();

  // The effects; each blocks until done. Frames presented: blendWipe 16 (fewer
  // when the program must end), warpOut and warpIn 124, flash and damageFlash
  // 2, shake 11, doubleFlash 4.
  void blendWipe();
  void warpOut();
  void warpIn();
  void flash();
  void damageFlash();
  void shake();
  void doubleFlash();

 private:
  ScreenEffect();
  // Cuts the current drawing target into the eight 60-line strips.
  void captureStrips();
  // Steps i = 0..61 (or back) of the warp: the plain capture, then the strips
  // sheared in alternate directions by 8i pixels.
  void warpStep(int i);
  void fillView(uint32_t colour);
  // One frame of colour, then the captured screen again.
  void flashWith(uint32_t colour);

  uint32_t frameStart_ = 0;
  uint32_t lastElapsed_ = 0;
  int frameStep_ = 1;
  int capture_ = -1;
  int blendMask_ = -1;
  std::array<int, 8> strips_{};
  void (ScreenEffect::*presentHandler_)() = &ScreenEffect::waitFrame16;
};
