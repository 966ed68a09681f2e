/*
 * Turns decide, cancel and arrow input into edits of the typed name and its count, and draws the
 * name box above the keys. select finds the key under the cursor across pages and passes it to
 * typeKey or deleteLast, whose results (the count, -1 or -2) go back to the caller. Draw puts the
 * text and count into the look, so the kept picture is drawn anew when either changes.
 */
#include "menus/soft_keyboard_cmd.h"

#include <algorithm>

#include "menus/window_draw.h"
#include "menus/window_text.h"
#include "shell/bitmap_font.h"
#include "shell/message_boxes.h"

using window::kCell;

namespace {

constexpr kit::Color kWhite = kit::rgb(255, 255, 255);
// The right halves of the delete and end keys.
constexpr int kDeleteRight = 57;
constexpr int kEndRight = 59;
// The byte cap on the typed text: two bytes for each of the five characters.
constexpr size_t kMaxBytes = 2 * SoftKeyboardCmd::kMaxChars;

void drawWhite(int x, int y, std::string_view text) { drawBitmapText(x, y, text, kWhite); }

}  // namespace

void SoftKeyboardCmd::setValuable(std::string_view key, const WindowValue& value) {
  if (key == "StrLen") {
    maxLength_ = std::clamp(windowInt(value), 1, kMaxChars);
  } else if (key == "Current") {
    count_ = std::clamp(windowInt(value), 0, kMaxChars);
  } else if (key == "reset") {
    text_.clear();
    count_ = 0;
  } else if (key == "Str") {
    const std::string text = windowText(value);
    text_ = text.substr(0, window::wholeCharBytes(text, kMaxChars, kMaxBytes));
  } else {
    fatalError(kBadSetKey);
  }
}

WindowValue SoftKeyboardCmd::getValuable(std::string_view key) {
  if (key == "Str") return text_;
  if (key == "Current") return count_;
  fatalError(kBadGetKey);
}

int SoftKeyboardCmd::select(int) {
  if (window::keyPressed(window::decideKey()) || window::keyPressed(window::checkKey())) {
    // The key's index over all pages: with a page size of 60, cursor 5 on page 1 is key 65.
    const int k = getCursor() + getPage() * getPageSize();
    window::playClick();
    resetBlink();
    // The count is returned as it is, 0 when nothing was typed.
    if (k == kEndKey) return count_;
    if (k == kDeleteKey) return deleteLast();
    return typeKey(k);
  }
  // Cancel works as the delete key, so it gives -2 only once nothing is typed.
  if (window::keyPressed(window::cancelKey())) return deleteLast();
  return MetaCmd::select(-1);
}

int SoftKeyboardCmd::deleteLast() {
  if (count_ < 1) return kCancelled;
  --count_;
  // The count drops first, then the text is cut to that many whole characters: from 3 two-byte
  // characters (6 bytes), count 2 keeps 4 bytes.
  text_.resize(window::wholeCharBytes(text_, static_cast<size_t>(count_), text_.size()));
  return kNothing;
}

int SoftKeyboardCmd::typeKey(int k) {
  // A blank key (or one the layout file left empty) types nothing.
  if (!isEnable(k)) return kNothing;
  // With keep places, the label of list place n is that of the n-th enabled key.
  const std::string label = getLabel(countEnable(k));
  // Only the label's first character, of at most two bytes, is typed.
  const std::string ch = label.substr(0, window::wholeCharBytes(label, 1, 2));
  if (ch.empty()) return kNothing;
  // The first character replaces the text, so text set through "Str" while the count is 0 is
  // dropped.
  if (count_ == 0) {
    text_ = ch;
  } else if (text_.size() + ch.size() <= kMaxBytes) {
    text_ += ch;
  }
  ++count_;
  // With a maximum of 4, the fourth character returns 4; before that -1.
  return count_ >= maxLength_ ? count_ : kNothing;
}

void SoftKeyboardCmd::moveCursor(int direction) {
  resetBlink();
  const int k = getColumn();
  const bool next = hasNextPage();
  // The next-page mark counts as one more place after the keys, at index n - 1.
  const int n = getPageCmdNum() + (next ? 1 : 0);
  if (n <= 0 || k < 1) return;
  const int c = getCursor();
  int to = c;
  switch (direction) {
    case kUp:
      // From the top row, up goes to the next-page place when there is one; otherwise it wraps: 10
      // columns, 60 places, cursor 3 goes to 53.
      to = next && c - k < 0 ? n - 1 : (c - k + n) % n;
      break;
    case kDown:
      if (next) {
        to = c == n - 1 ? 0 : c + k;
      } else {
        // Wraps to the top: with 10 columns and 60 places, cursor 55 goes to 5.
        to = (c + k) % n;
      }
      break;
    case kLeft:
      // Left and right wrap within the row: cursor 20 goes left to 29, cursor 29 goes right to 20.
      to = (c + k - 1) % k + (c / k) * k;
      break;
    case kRight:
      to = (c + 1) % k + (c / k) * k;
      break;
    default:
      return;
  }
  setCursor(to);
  const bool vertical = direction == kUp || direction == kDown;
  if (vertical && getCursor() == kDeleteRight) {
    setCursor(kDeleteKey);
  } else if (vertical && getCursor() == kEndRight) {
    setCursor(kEndKey);
  } else if (!isEnable(getCursor())) {
    moveSkipDisabled(direction);
  }
}

void SoftKeyboardCmd::Draw(bool active) {
  WindowLook& look = keptPicture().look();
  addLook(look);
  look.add(text_);
  look.add(count_);
  // The cursor is drawn outside the kept picture, so its blinking never changes the look.
  keptPicture().draw([this] {
    DrawFrame();
    DrawContents();
    DrawNextPage();
  });
  DrawCursor(active);
}

void SoftKeyboardCmd::addCoverAreas(std::vector<kit::Rect>& areas) const {
  MetaCmd::addCoverAreas(areas);
  areas.push_back({160, 64, 352, 128});
}

void SoftKeyboardCmd::DrawFrame() {
  // The name box; the keyboard's top edge closes it.
  window::fillBlack(176, 80, 336, 128);
  drawWhite(160, 64, "＆＃＃＃＃＃＃＃＃＃＃’");
  for (int r = 1; r <= 3; ++r) {
    drawWhite(160, 64 + kCell * r, "”");
    drawWhite(336, 64 + kCell * r, "＄");
  }
  MetaCmd::DrawFrame();
}

void SoftKeyboardCmd::DrawContents() {
  drawWhite(224, 96, "＊＊＊＊");
  drawWhite(224, 96, text_);
  // The mark sits under the next place: with 2 characters typed it is at x 224 plus 2 cells.
  drawWhite(224 + kCell * count_, 112, "＃");
  MetaCmd::DrawContents();
}
