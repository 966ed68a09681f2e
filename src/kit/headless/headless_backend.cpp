/*
 * Stands in for the window, keyboard, mouse and message boxes with queues filled beforehand and a
 * virtual clock. Each key read takes the next queued input frame; once the queue runs dry it
 * reports no keys, and past a limit of idle reads it marks that the program must end. Presents
 * count and move the clock on. When movesShown_ is set, changed rectangles and hinted moves are
 * copied into shown_, a copy of what the window shows. useHeadlessBackend installs the backend and
 * seeds the random generators with fixed values.
 */
#include "kit/headless/headless_backend.h"

#include <algorithm>
#include <cstring>

#include "kit/files.h"
#include "kit/random.h"
#include "kit/sound.h"
#include "kit/system.h"

namespace kit {

HeadlessBackend::HeadlessBackend() : tools_(std::make_unique<HeadlessToolWindows>()) {}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::queueInput(InputFrame frame) { input_.push_back(std::move(frame)); }

void HeadlessBackend::queueKeys(std::vector<int> keys) {
  InputFrame f;
  f.keys = std::move(keys);
  input_.push_back(std::move(f));
}

// Each idle frame is a frame with no keys, so n reads see nothing held while the idle counter
// stays at zero.
void HeadlessBackend::queueIdle(int n) {
  for (int i = 0; i < n; ++i) queueKeys({});
}

void HeadlessBackend::queueBoxAnswer(BoxAnswer answer) { answers_.push_back(answer); }

// Sound and notices are reset on both open and close, so no state crosses sessions; open never
// fails.
bool HeadlessBackend::open(int clientWidth) {
  open_ = true;
  // The kit blanks its screens once the backend is open.
  std::fill(shown_.px.begin(), shown_.px.end(), 0u);
  clientWidth_ = clientWidth;
  detail::resetSound();
  forgetNotices();
  return true;
}

void HeadlessBackend::close() {
  detail::resetSound();
  forgetNotices();
  open_ = false;
}

void HeadlessBackend::waitUntilActive() {
  // Nobody is there to bring the window back: time passes and it returns, as
  // if the player clicked on it again.
  now_ += 16;
  active_ = true;
}

void HeadlessBackend::present(const Surface&, int) {
  ++presents_;
  // The clock advances by vsyncCost_ with vsync on, otherwise by presentCost_.
  now_ += vsync_ ? vsyncCost_ : presentCost_;
}

void HeadlessBackend::send(const Surface& screen, std::span<const Rect> rects) {
  for (const Rect& r : rects) {
    const Rect part = clipTo(screen, r);
    // A screen whose size differs from shown_ is skipped, so row offsets computed from screen.w
    // stay valid for shown_.
    if (part.empty() || screen.w != shown_.w || screen.h != shown_.h) continue;
    for (int y = part.y1; y < part.y2; ++y)
      std::memcpy(&shown_.px[static_cast<size_t>(y) * shown_.w + part.x1],
                  &screen.px[static_cast<size_t>(y) * screen.w + part.x1],
                  static_cast<size_t>(part.x2 - part.x1) * sizeof(uint32_t));
  }
}

void HeadlessBackend::presentChanged(const Surface& screen, int clientWidth,
                                     std::span<const Rect> changed) {
  // Without movesShown_ nothing is copied and the present only counts and advances time.
  if (movesShown_) send(screen, changed);
  present(screen, clientWidth);
}

void HeadlessBackend::presentMoved(const Surface& screen, int clientWidth, const ScreenMove& move,
                                   std::span<const Rect> changed) {
  if (movesShown_) {
    ++movedPresents_;
    // The window's pixels of move.area - (dx, dy) go to move.area, in the
    // order that reads each before it is overwritten.
    const Rect to = clipTo(shown_, move.area);
    const int rows = to.y2 - to.y1;
    const size_t bytes = static_cast<size_t>(std::max(to.x2 - to.x1, 0)) * sizeof(uint32_t);
    for (int k = 0; k < rows && bytes > 0; ++k) {
      // With dy = 2, rows go bottom-up, so row y - 2 is read before it is overwritten; dy <= 0
      // goes top-down. memmove covers the overlap within a row for any dx.
      const int y = move.dy > 0 ? to.y2 - 1 - k : to.y1 + k;
      std::memmove(&shown_.px[static_cast<size_t>(y) * shown_.w + to.x1],
                   &shown_.px[static_cast<size_t>(y - move.dy) * shown_.w + to.x1 - move.dx], bytes);
    }
    // The changed rectangles, holding what differs from the moved picture, are copied over it.
    send(screen, changed);
  }
  present(screen, clientWidth);
}

bool HeadlessBackend::readKeys(uint8_t keys[256]) {
  ++keyReads_;
  if (input_.empty()) {
    std::memset(keys_, 0, sizeof keys_);
    // With a limit of 3, the fourth empty read in a row sets mustEnd_; the read itself still
    // succeeds.
    if (++idleReads_ > idleReadLimit_) mustEnd_ = true;
    std::memcpy(keys, keys_, sizeof keys_);
    return true;
  }
  idleReads_ = 0;
  InputFrame f = std::move(input_.front());
  input_.pop_front();
  // close and active apply even when the frame then fails its read.
  if (f.close) mustEnd_ = closeBox_ = true;
  if (f.active) active_ = *f.active;
  // A failed read zeroes only the caller's array; keys_, mouse state and text stay as they were.
  if (f.failRead) {
    std::memset(keys, 0, 256);
    return false;
  }
  std::memset(keys_, 0, sizeof keys_);
  for (int k : f.keys)
    if (k >= 0 && k < 256) keys_[k] = 1;
  const int held = f.mouseButtons.value_or(mouseButtons_);
  // Presses are buttons newly held plus explicit clicks, OR-ed in: held 0b01 before and 0b11 now
  // adds 0b10. Missing fields keep the previous buttons and position.
  mousePresses_ |= (held & ~mouseButtons_) | f.mouseClicks;
  mouseButtons_ = held;
  mouseX_ = f.mouseX.value_or(mouseX_);
  mouseY_ = f.mouseY.value_or(mouseY_);
  // Text is kept only while textInput_ is on; takeTextInput hands it over and leaves typed_ empty.
  if (textInput_) typed_ += f.text;
  std::memcpy(keys, keys_, sizeof keys_);
  return true;
}

std::string HeadlessBackend::takeTextInput() {
  std::string out;
  out.swap(typed_);
  return out;
}

BoxAnswer HeadlessBackend::showBox(std::string_view title, std::string_view text, BoxKind kind) {
  // With no queued answer, an OK box answers Ok, Yes/No answers No and any other kind Cancel. A
  // queued answer is consumed even by an OK box, which still answers Ok.
  BoxAnswer answer = kind == BoxKind::Ok       ? BoxAnswer::Ok
                     : kind == BoxKind::YesNo ? BoxAnswer::No
                                              : BoxAnswer::Cancel;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
    if (kind == BoxKind::Ok) answer = BoxAnswer::Ok;
    // An OK/Cancel box has no Yes or No: they stand for its two buttons.
    if (kind == BoxKind::OkCancel)
      answer = answer == BoxAnswer::Ok || answer == BoxAnswer::Yes ? BoxAnswer::Ok : BoxAnswer::Cancel;
  }
  // Every box shown is recorded with its title, text, kind and answer.
  boxes_.push_back({std::string(title), std::string(text), kind, answer});
  return answer;
}

void HeadlessBackend::exitProcess(int code, const std::string& reason) {
  // Throwing instead of exiting lets the caller catch the code and reason.
  throw FatalExit{code, reason};
}

HeadlessBackend& useHeadlessBackend() {
  auto owned = std::make_unique<HeadlessBackend>();
  HeadlessBackend& ref = *owned;
  setBackend(std::move(owned));
  init();
  // The fixed seeds make every run draw the same random numbers.
  crtSrand(1);
  seedKitRandom(1);
  seedCosmeticRandom(2);
  return ref;
}

// Null when the installed backend is not a HeadlessBackend.
HeadlessBackend* headlessBackend() { return dynamic_cast<HeadlessBackend*>(backend()); }

}  // namespace kit
