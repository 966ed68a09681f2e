/*
 * Hands the boxes to the installed backend; with none, boxes are skipped and askYesNo answers No,
 * while fatalBox still passes its text and exit code to quit.
 */
#include "kit/message_box.h"

#include <string>

#include "kit/system.h"

namespace kit {

void showOkBox(std::string_view title, std::string_view text) {
  if (Backend* b = backend()) b->showBox(title, text, BoxKind::Ok);
}

bool askYesNo(std::string_view title, std::string_view text) {
  Backend* b = backend();
  return b && b->showBox(title, text, BoxKind::YesNo) == BoxAnswer::Yes;
}

void fatalBox(std::string_view title, std::string_view text, int exitCode) {
  showOkBox(title, text);
  quit(exitCode, std::string(text));
}

}  // namespace kit
