#include "kit/headless/headless_backend.h"

#include <cstring>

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

void HeadlessBackend::queueIdle(int n) {
  for (int i = 0; i < n; ++i) queueKeys({});
}

void HeadlessBackend::queueBoxAnswer(BoxAnswer answer) { answers_.push_back(answer); }

bool HeadlessBackend::open(int clientWidth) {
  open_ = true;
  clientWidth_ = clientWidth;
  detail::resetSound();
  return true;
}

void HeadlessBackend::close() {
  detail::resetSound();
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
  now_ += vsync_ ? vsyncCost_ : presentCost_;
}

bool HeadlessBackend::readKeys(uint8_t keys[256]) {
  ++keyReads_;
  if (input_.empty()) {
    std::memset(keys_, 0, sizeof keys_);
    if (++idleReads_ > idleReadLimit_) mustEnd_ = true;
    std::memcpy(keys, keys_, sizeof keys_);
    return true;
  }
  idleReads_ = 0;
  InputFrame f = std::move(input_.front());
  input_.pop_front();
  if (f.close) mustEnd_ = closeBox_ = true;
  if (f.active) active_ = *f.active;
  if (f.failRead) {
    std::memset(keys, 0, 256);
    return false;
  }
  std::memset(keys_, 0, sizeof keys_);
  for (int k : f.keys)
    if (k >= 0 && k < 256) keys_[k] = 1;
  const int held = f.mouseButtons.value_or(mouseButtons_);
  mousePresses_ |= (held & ~mouseButtons_) | f.mouseClicks;
  mouseButtons_ = held;
  mouseX_ = f.mouseX.value_or(mouseX_);
  mouseY_ = f.mouseY.value_or(mouseY_);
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
  boxes_.push_back({std::string(title), std::string(text), kind, answer});
  return answer;
}

void HeadlessBackend::exitProcess(int code, const std::string& reason) {
  throw FatalExit{code, reason};
}

HeadlessBackend& useHeadlessBackend() {
  auto owned = std::make_unique<HeadlessBackend>();
  HeadlessBackend& ref = *owned;
  setBackend(std::move(owned));
  init();
  crtSrand(1);
  seedKitRandom(1);
  seedCosmeticRandom(2);
  return ref;
}

HeadlessBackend* headlessBackend() { return dynamic_cast<HeadlessBackend*>(backend()); }

}  // namespace kit
