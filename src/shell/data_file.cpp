#include "shell/data_file.h"

#include "kit/file_batch.h"
#include "kit/files.h"
#include "shell/message_boxes.h"

bool readDataFile(std::string_view cp932Path, std::string& out) {
  out.clear();
  if (kit::fileSize(cp932Path) > kDataFileMax) {
    errorBox(std::string(cp932Path) + "\nは大きすぎるので読み込みません（16MBまで）。");
    return false;
  }
  return kit::readTextFile(cp932Path, out);
}
