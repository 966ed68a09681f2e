// Modal message boxes: OK, and Yes/No with No the default. Texts are CP932.
// The SDL backend shows a native box and also writes it to stderr; the
// headless backend records it and answers from a scripted queue.
#pragma once

#include <string_view>

#include "kit/backend.h"

namespace kit {

void showOkBox(std::string_view title, std::string_view text);
// True when the answer is Yes.
bool askYesNo(std::string_view title, std::string_view text);
// Shows an OK box, then ends the process with the exit code.
[[noreturn]] void fatalBox(std::string_view title, std::string_view text, int exitCode);

}  // namespace kit
