// The keyboard state of the game and the quit prompt.
#include "data/player_party.h"
#include "kit/end_check.h"
#include "kit/input.h"
#include "kit/system.h"
#include "shell/message_boxes.h"

int PlayerParty::updateKeys() {
  keyPrev_ = keyNow_;
  if (!kit::getKeyStates(keyNow_.data())) fatalError("キー情報の取得に失敗しました！");
  if (keyNow_[kEscapeKey] == 1) {
    // Asked at every update while Escape is down; window events wait until
    // the next update. The person asked this question: it names no place of
    // a script that may be waiting for a key meanwhile.
    BoxNote noPlace(nullptr);
    askExit("終了しますか？");
    return 0;
  }
  if (!kit::processEvents()) kit::quitByChoice(0, "window closed");
  return 0;
}

int PlayerParty::getKeyState(int code) const {
  if (code < 0 || code >= static_cast<int>(keyNow_.size())) return 0;
  const bool now = keyNow_[static_cast<size_t>(code)] == 1;
  const bool prev = keyPrev_[static_cast<size_t>(code)] == 1;
  if (now) return prev ? 2 : 3;
  return prev ? -1 : 0;
}
