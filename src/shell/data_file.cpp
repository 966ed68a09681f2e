#include "shell/data_file.h"

#include "kit/file_batch.h"
#include "kit/files.h"
#include "shell/data_warnings.h"
#include "shell/message_boxes.h"

bool readDataFile(std::string_view cp932Path, std::string& out) {
  return readDataFile(cp932Path, out, nullptr);
}

bool readDataFile(std::string_view cp932Path, std::string& out, bool* tooLarge, TextCheck check) {
  out.clear();
  const bool refused = kit::fileSize(cp932Path) > kDataFileMax;
  if (tooLarge) *tooLarge = refused;
  if (refused) {
    errorBox(std::string(cp932Path) + "\nは大きすぎるので読み込みません（16MBまで）。");
    return false;
  }
  if (!kit::readTextFile(cp932Path, out)) return false;
  if (check == TextCheck::ShiftJis) warnIfNotShiftJis(cp932Path, out);
  return true;
}
