// FileDataCmd: the confirmation window of the title screen before a save
// book is deleted: the book's number, the hero's name and play time, and the
// question whether to delete it. It has no cursor; the title's yes/no window
// takes the answer.
#pragma once

#include <string>
#include <string_view>

#include "menus/meta_cmd.h"

class FileDataCmd : public MetaCmd {
 public:
  // Five items.
  FileDataCmd();

  // "playtime" (a text): the play time shown. Any other key is the hero's
  // name and its value (a number) the book's index 0 to 2: the window is set
  // up for that book at (128, 224), 14 x 12 cells; so "playtime" comes first.
  void setValuable(std::string_view key, const WindowValue& value) override;
  // No cursor.
  void DrawCursor(bool active) override;

  const std::string& getPlayTime() const { return playTime_; }

 private:
  std::string playTime_;
};
