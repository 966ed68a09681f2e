#include "shell/data_file.h"

#include "kit/file_batch.h"
#include "kit/files.h"
#include "shell/message_boxes.h"

bool readDataFile(std::string_view cp932Path, std::string& out) {
  return readDataFile(cp932Path, out, nullptr);
}

bool readDataFile(std::string_view cp932Path, std::string& out, bool* tooLarge) {
  out.clear();
  const bool refused = kit::fileSize(cp932Path) > kDataFileMax;
  if (tooLarge) *tooLarge = refused;
  if (refused) {
    errorBox(std::string(cp932Path) + "\nは大きすぎるので読み込みません（16MBまで）。");
    return false;
  }
  return kit::readTextFile(cp932Path, out);
}
