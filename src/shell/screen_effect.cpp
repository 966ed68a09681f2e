/*
 * Runs the full-screen transitions and ends each frame for the game through one object that is
 * created on first use. Each transition captures the 512 x 480 view into the capture graph. It
 * then redraws from that graph in a short loop and ends every frame with present(). present()
 * calls whichever handler setVSync installed last, so pacing or vertical sync applies inside the
 * effects too. The blend mask and the eight strip graphs are made once in the constructor and
 * released in the destructor.
 */
#include "shell/screen_effect.h"

#include <memory>

#include "kit/graphics.h"
#include "kit/random.h"
#include "kit/system.h"
#include "shell/message_boxes.h"

namespace {

// The game view is 512 x 480. Eight strips of 60 lines cover its height exactly.
constexpr int kViewW = 512;
constexpr int kViewH = 480;
constexpr int kStripH = 60;
// The warp runs 62 steps, so its largest shear is 8 x 61 = 488 pixels, just under the view width.
constexpr int kWarpSteps = 62;

// Effects in brief: only the first and last frames of the wipe and the warp,
// and one shake (setQuickEffects).
bool quickEffects = false;

// The owning pointer lives in a function-local static, so resetInstance can destroy the object and
// getInstance can build a new one.
std::unique_ptr<ScreenEffect>& instanceSlot() {
  static std::unique_ptr<ScreenEffect> instance;
  return instance;
}

}  // namespace

ScreenEffect& ScreenEffect::getInstance() {
  std::unique_ptr<ScreenEffect>& slot = instanceSlot();
  if (!slot) slot.reset(new ScreenEffect());
  return *slot;
}

void ScreenEffect::resetInstance() { instanceSlot().reset(); }

void ScreenEffect::setQuickEffects(bool on) { quickEffects = on; }

// Each graph is made before the mask is loaded, so a failed load must delete them before the fatal
// error.
ScreenEffect::ScreenEffect() {
  capture_ = kit::makeGraph(kViewW, kViewH);
  for (int& strip : strips_) strip = kit::makeGraph(kViewW, kStripH);
  blendMask_ = kit::loadBlendGraph("GameData/EffectData/BlendGraph.bmp");
  if (blendMask_ == -1) {
    kit::deleteGraph(capture_);
    for (int strip : strips_) kit::deleteGraph(strip);
    fatalError("BlendGraph.bmpが読み込めませんでした");
  }
}

// Releases the capture, the mask and all eight strips; resetInstance runs this through the owning
// pointer.
ScreenEffect::~ScreenEffect() {
  // Handles from a kit that has since been reset name nothing; deleting them
  // is harmless.
  kit::deleteGraph(capture_);
  kit::deleteGraph(blendMask_);
  for (int strip : strips_) kit::deleteGraph(strip);
}

void ScreenEffect::present() { (this->*presentHandler_)(); }

// A negative or zero v installs waitFrame16, which computes the step itself. Only a positive v
// fixes frameStep_.
void ScreenEffect::setVSync(int v) {
  if (v < 0) v = 0;  // a negative step would run animations backwards
  kit::setVSync(v != 0);
  if (v == 0) {
    presentHandler_ = &ScreenEffect::waitFrame16;
  } else {
    presentHandler_ = &ScreenEffect::flip;
    frameStep_ = v;
  }
}

// Example: 20 ms since the last wait gives step 20 / 16 + 1 = 2 and a wait of 32 - 20 = 12 ms.
// Exactly 16 ms gives step 2 and a 16 ms wait. The wait therefore always lies between 1 and 16 ms.
void ScreenEffect::waitFrame16() {
  kit::present();
  lastElapsed_ = kit::nowMs() - frameStart_;
  frameStep_ = static_cast<int>(lastElapsed_ / 16 + 1);
  kit::waitMs(static_cast<int>(static_cast<uint32_t>(frameStep_) * 16u - lastElapsed_));
  // The clock restarts after the wait, so the next measurement covers drawing plus flip but not
  // this wait.
  frameStart_ = kit::nowMs();
}

void ScreenEffect::flip() { kit::present(); }

// Drawing is switched back to the back buffer whether or not the capture worked, so later frames
// are not drawn onto the shown screen.
void ScreenEffect::capture() {
  kit::setDrawTarget(kit::kFrontBuffer);
  const int result = kit::captureDrawTarget(0, 0, kViewW, kViewH, capture_);
  kit::setDrawTarget(kit::kBackBuffer);
  if (result == -1) errorBox("画面のキャプチャに失敗しました");
}

void ScreenEffect::captureBack() {
  if (kit::captureDrawTarget(0, 0, kViewW, kViewH, capture_) == -1)
    errorBox("画面のキャプチャに失敗しました");
}

void ScreenEffect::drawCapture() { kit::drawGraph(0, 0, capture_, false); }

void ScreenEffect::fillView(uint32_t colour) { kit::drawBox(0, 0, kViewW, kViewH, colour, true); }

void ScreenEffect::blendWipe() {
  capture();
  // Borders 0, 16, ..., 240 give 16 frames. Quick mode steps by 240 and gives only borders 0 and
  // 240.
  for (int border = 0; border <= 240; border += quickEffects ? 240 : 16) {
    // Stops the wipe as soon as the kit reports that the program must end.
    if (!kit::processEvents()) return;
    fillView(kit::rgb(0, 0, 0));
    kit::drawBlendGraph(0, 0, capture_, false, blendMask_, border, 255);
    present();
  }
}

void ScreenEffect::captureStrips() {
  for (int k = 0; k < 8; ++k) {
    kit::captureDrawTarget(0, kStripH * k, kViewW, kStripH * (k + 1),
                           strips_[static_cast<size_t>(k)]);
  }
}

// Each step presents two frames, the plain capture and then the shear, so 62 steps make 124
// frames. Even strips shift their top edge right by s and their bottom edge left; odd strips do
// the reverse. Neighbouring strips therefore meet at a shared edge, giving a zigzag. For example,
// i = 10 gives s = 80.
void ScreenEffect::warpStep(int i) {
  kit::clearDrawTarget();
  drawCapture();
  present();
  kit::clearDrawTarget();
  const int s = 8 * i;
  for (int j = 0; j < 4; ++j) {
    const int top = 120 * j;
    kit::drawModiGraph(s, top, kViewW + s, top, kViewW - s, top + 60, -s, top + 60,
                       strips_[static_cast<size_t>(2 * j)], false);
    kit::drawModiGraph(-s, top + 60, kViewW - s, top + 60, kViewW + s, top + 120, s, top + 120,
                       strips_[static_cast<size_t>(2 * j + 1)], false);
  }
  present();
}

void ScreenEffect::warpOut() {
  capture();
  captureStrips();
  // In quick mode the step is 61, so only i = 0 and i = 61 run.
  const int step = quickEffects ? kWarpSteps - 1 : 1;
  for (int i = 0; i < kWarpSteps; i += step) warpStep(i);
}

void ScreenEffect::warpIn() {
  captureBack();
  captureStrips();
  const int step = quickEffects ? kWarpSteps - 1 : 1;
  // Runs the shear backwards from 61 to 0, so the new scene drawn in the back buffer settles into
  // place.
  for (int i = kWarpSteps - 1; i >= 0; i -= step) warpStep(i);
}

// Two frames: one of flat colour, then the captured screen restored.
void ScreenEffect::flashWith(uint32_t colour) {
  capture();
  fillView(colour);
  present();
  drawCapture();
  present();
}

void ScreenEffect::flash() { flashWith(kit::rgb(255, 255, 255)); }

void ScreenEffect::damageFlash() { flashWith(kit::rgb(128, 0, 0)); }

void ScreenEffect::shake() {
  capture();
  // Each shake frame waits 10 ms before presenting. The clear and plain redraw afterwards leave
  // the screen at rest, which makes 11 frames in all.
  for (int n = 0; n < (quickEffects ? 1 : 10); ++n) {
    // Offsets come from the cosmetic stream, so a shake never shifts the
    // game's own random numbers.
    const int dy = kit::cosmeticRandom(32) - 16;
    const int dx = kit::cosmeticRandom(32) - 16;
    kit::drawGraph(dx, dy, capture_, false);
    kit::waitMs(10);
    present();
  }
  kit::clearDrawTarget();
  drawCapture();
  present();
}

// Four frames, with waits of 50, 100 and 50 ms between them on top of any pacing that present
// adds.
void ScreenEffect::doubleFlash() {
  capture();
  fillView(kit::rgb(255, 255, 255));
  present();
  kit::waitMs(50);
  drawCapture();
  present();
  kit::waitMs(100);
  fillView(kit::rgb(255, 255, 255));
  present();
  kit::waitMs(50);
  drawCapture();
  present();
}
