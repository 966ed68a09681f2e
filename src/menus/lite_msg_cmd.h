// LiteMsgCmd: the light message window, a framed window of one text line
// without cursor that an event script places anywhere on the screen. Its text
// ("Msg") and its length in characters ("Len", which sets the width) are
// handed in through setValuable.
#pragma once

#include <string>
#include <string_view>

#include "menus/meta_cmd.h"

class LiteMsgCmd : public MetaCmd {
 public:
  static constexpr char kBadKey[] = "LiteMsgCmd::setValuableのKeyの値が不正です";

  LiteMsgCmd() = default;

  // "Msg": the text shown (a text value). "Len": the length in characters (a
  // number value); the cached image is dropped so the next draw rebuilds it at
  // the new width. Any other key: the error box, nothing changed.
  void setValuable(std::string_view key, const WindowValue& value) override;
  // The text at (x + 16, y + 32).
  void DrawContents() override;
  // No cursor.
  void DrawCursor(bool active) override;
  int getHeight() const override { return 4; }
  int getWidth() const override { return length_ + 2; }
  // Nothing: the caller shows the window with setVisible.
  void open() override;
  // Frames without drawing until the decide or check key is pressed or held;
  // then the click. Returns 0.
  int waitKey() override;

  const std::string& getText() const { return text_; }
  int getLength() const { return length_; }

 private:
  std::string text_;
  int length_ = 0;
};
