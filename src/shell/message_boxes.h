// The system's only error reporting: boxes titled "エラー" that report and let
// the program go on, and boxes titled "デバッグ" that end the process
// (fatalError) or ask whether to end it (askExit). Texts are CP932 and of any
// length.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shell/text_format.h"

// While a BoxNote lives, every box below ends with a line of its own that
// says where the program stands (the innermost note's; its text is made when
// a box is shown, and a note whose text is empty adds nothing).
class BoxNote {
 public:
  explicit BoxNote(std::function<std::string()> note);
  ~BoxNote();
  BoxNote(const BoxNote&) = delete;
  BoxNote& operator=(const BoxNote&) = delete;
  // The innermost live note, or null.
  static const BoxNote* innermost();
  std::string text() const { return note_ ? note_() : std::string(); }

 private:
  std::function<std::string()> note_;
  BoxNote* outer_;
};

// "エラー", OK; returns 1 (the OK answer) and the program goes on.
int errorBox(std::string_view text);
// The value's decimal text.
int errorBox(int value);
// formatStr of the format and the value.
int errorBox(std::string_view format, int value);
// formatStr of the format and the arguments.
template <class... Args>
int errorBoxF(std::string_view format, const Args&... args) {
  return errorBox(std::string_view(formatStr(format, args...)));
}

// The exit status of a process ended by a fatal box: not 0, so that whoever
// started the game can tell broken data from a quit (which ends with 0).
inline constexpr int kFatalExitCode = 1;

// "デバッグ", OK; then the kit is shut down and the process ends with exit
// code kFatalExitCode (under the headless backend: kit::FatalExit is thrown).
[[noreturn]] void fatalError(std::string_view text);
[[noreturn]] void fatalError(int value);
// The format with its one printf conversion filled by the text or the number.
[[noreturn]] void fatalError(std::string_view format, std::string_view text);
[[noreturn]] void fatalError(std::string_view format, int value);

// "デバッグ", Yes/No with No the default. Yes shuts the kit down and ends the
// process with exit code 0; No returns 0.
int askExit(std::string_view text);
int askExit(int value);
int askExit(std::string_view format, std::string_view text);
int askExit(std::string_view format, int value);

// The most bytes of a text that a box quotes (a name or number typed, a cell
// or a name read from a file): a pasted page must not make a box taller than
// the screen.
inline constexpr size_t kQuoteMax = 60;
// text as a box quotes it: its first line, at most maxBytes of it, cut
// between two characters (never inside a two-byte Shift-JIS character); a cut
// text ends with "…".
std::string quoteForBox(std::string_view text, size_t maxBytes = kQuoteMax);

// printf of a format with one argument, without its buffer limits: "%%" is a
// '%', the first conversion (flags, width, precision, length, then one of
// "sdiuxXoc") takes the argument (a text given to a number conversion is read
// with strToInt, a number given to %s is written in decimal); any later
// conversion stays as written, since there is no argument for it.
std::string sprintfOne(std::string_view format, std::string_view text);
std::string sprintfOne(std::string_view format, int value);
