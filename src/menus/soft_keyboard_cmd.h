// SoftKeyboardCmd: the on-screen kana keyboard for names (the hero's name of
// a new book, a word an event script asks for). Its keys come from the
// "SoftKeyboard" kind (the keyboard layout file, 6 rows of 10); above them a
// white name box shows the characters typed so far. Key 56 deletes the last
// character, key 58 ends typing; typing also ends by itself at the maximum
// length.
#pragma once

#include <string>
#include <string_view>

#include "menus/meta_cmd.h"

class SoftKeyboardCmd : public MetaCmd {
 public:
  static constexpr char kBadSetKey[] = "SoftKeyboardCmd::setValuable\nで渡された引数が意味不明です";
  static constexpr char kBadGetKey[] = "SoftKeyboardCmd::getValuable\nで渡された引数が意味不明です";
  static constexpr int kDeleteKey = 56;
  static constexpr int kEndKey = 58;
  // The typed text holds at most five two-byte characters.
  static constexpr int kMaxChars = 5;

  SoftKeyboardCmd() = default;

  // "StrLen" (a number): the maximum length, kept to 1 to 5. "Current" (a
  // number): the typed count, kept to 0 to 5. "reset": empty text, count 0.
  // "Str" (a text): the typed text becomes it, cut to five characters (the
  // count stays). Any other key is fatal.
  void setValuable(std::string_view key, const WindowValue& value) override;
  // "Str": the typed text; "Current": the typed count. Any other key is fatal.
  WindowValue getValuable(std::string_view key) override;
  // Decide or check on a key: the end key returns the typed count; the
  // delete key (and cancel) removes the last character (-1), or returns -2
  // with nothing typed; any other key types its character and returns the
  // count when that reaches the maximum length, else -1. Arrows move.
  int select(int mode) override;
  // Moves inside the rows and columns of the keys, wrapping; up or down onto
  // the right half of the delete or end key lands on its left half, and
  // blank keys are stepped over in the direction of the move.
  void moveCursor(int direction) override;
  // Name box and keys, the next-page mark and the cursor, every frame (the
  // first three from the kept picture while nothing of them changed).
  void Draw(bool active) override;
  // The keyboard and the name box above it.
  void addCoverAreas(std::vector<kit::Rect>& areas) const override;
  // The white name box, then the keyboard's frame.
  void DrawFrame() override;
  // "＊＊＊＊", the typed text over it and "＃" under the next place, in
  // white; then the keys.
  void DrawContents() override;

  const std::string& getText() const { return text_; }
  int getCount() const { return count_; }
  int getMaxLength() const { return maxLength_; }

 private:
  // The delete key: -2 with nothing typed, else the last character goes (-1).
  int deleteLast();
  // Types key k's character; the count when typing ends, else -1.
  int typeKey(int k);

  std::string text_;
  int maxLength_ = kMaxChars;
  int count_ = 0;
};
