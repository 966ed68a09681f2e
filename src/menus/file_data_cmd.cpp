#include "menus/file_data_cmd.h"

#include "shell/text_format.h"

FileDataCmd::FileDataCmd() { setCmdNum(5); }

void FileDataCmd::setValuable(std::string_view key, const WindowValue& value) {
  if (key == "playtime") {
    playTime_ = windowText(value);
    return;
  }
  setCmd("FileData", 5, {"", "", "のぼうけんのしょを", "　　けします。", "　いいですか？"});
  // Joined, not formatted: a name is shown as it stands, whatever it holds.
  setLabel(0, "ぼうけんのしょ：" + intToWide(windowInt(value) + 1, 0));
  setLabel(1, std::string(key) + "　" + playTime_);
  setColumnX(2, 0);
  setPos(128, 224);
  setWidth(14);
  setHeight(12);
}

void FileDataCmd::DrawCursor(bool) {}
