/*
 * Loads and saves the per-book settings file, checking the book number before any file is read.
 * The message speed is only stored through storeMsgSpeed, which clamps it.
 */
#include "data/setting.h"

#include <optional>

#include "data/table_reader.h"
#include "kit/files.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

namespace {

bool isBook(int book) { return book >= 0 && book < Setting::kBookCount; }

}  // namespace

std::string Setting::pathOf(int book) { return formatStr("GameData/save/setting%d.csv", book); }

void Setting::load(int book) {
  if (!isBook(book)) return;
  const std::optional<std::string> text = readTableFile(pathOf(book), TextCheck::None);
  if (!text) return;
  TableLines lines(*text);
  TableRow memories(lines.next(), Separators::Comma);
  // The reads follow the order save writes: field memory, then battle memory on the first line,
  // then the speed on the second.
  fieldMemory_ = memories.number();
  battleMemory_ = memories.number();
  TableRow speed(lines.next(), Separators::Comma);
  storeMsgSpeed(speed.number());
}

bool Setting::save(int book) const {
  const std::string path = pathOf(book);
  if (!isBook(book)) {
    errorBox(path + "\nぼうけんのしょ" + intToStr(book) + "はありません。");
    return false;
  }
  // With the default values the file becomes 2,2, and 1, each followed by a backslash, an n and a
  // real line break.
  const std::string text =
      formatStr("%d,%d,\\n\n", fieldMemory_, battleMemory_) + formatStr("%d,\\n\n", msgSpeed_);
  kit::makeDirectory("GameData");  // a fresh game may have no save folder yet
  kit::makeDirectory(kFolder);
  if (!writeTextFile(path, text)) {
    errorBox(path + "に書き込めませんでした。");
    return false;
  }
  return true;
}

void Setting::storeMsgSpeed(int speed) {
  if (speed < 0) {
    msgSpeed_ = 0;
  } else if (speed > 8) {
    msgSpeed_ = 3;
  } else {
    msgSpeed_ = speed;
  }
}

// Choice 0 gives speed 8 and choice 8 gives 0. Choice -1 gives 9, stored as 3; choice 9 gives -1,
// stored as 0.
void Setting::setMsgSpeed(int choice) { storeMsgSpeed(8 - choice); }
