/*
 * Reads a data file whole, but first checks its size, so an oversized file is refused before any
 * byte is read. Text that was read goes to the Shift-JIS check unless the caller passes
 * TextCheck::None.
 */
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
  const long long size = kit::fileSize(cp932Path);
  // A file of exactly kDataFileMax bytes is still read; one byte more is refused.
  const bool refused = size > kDataFileMax;
  if (tooLarge) *tooLarge = refused;
  if (refused) {
    // A map's files are read at every visit: named once per file and size.
    warnAboutFile(cp932Path, std::to_string(size), "too large",
                  std::string(cp932Path) + "\nは大きすぎるので読み込みません（16MBまで）。");
    return false;
  }
  if (!kit::readTextFile(cp932Path, out)) return false;
  if (check == TextCheck::ShiftJis) warnIfNotShiftJis(cp932Path, out);
  return true;
}
