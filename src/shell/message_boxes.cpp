/*
 * Shows the program's boxes and builds their texts. sprintfArg rebuilds a printf directive for one
 * argument and formats it through snprintf, and quoteForBox cuts quoted text at character
 * boundaries. BoxNote objects form a stack through one global pointer, and noted appends the
 * innermost note's line to every box. Notes must end in reverse order of creation, because each
 * destructor restores the pointer its constructor saved.
 */
#include "shell/message_boxes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kit/encoding.h"
#include "kit/end_check.h"
#include "kit/message_box.h"
#include "kit/system.h"

namespace {

const char kErrorTitle[] = "エラー";
const char kDebugTitle[] = "デバッグ";

// Widths and precisions beyond this are clamped: no message needs more.
constexpr int kMaxField = 1024;

// Reads a decimal field of a conversion; -1 when there is none.
int readField(std::string_view f, size_t& j) {
  // Digits past the clamp are still consumed, so the cursor reaches the conversion letter. For
  // example, "99999" leaves j after all five digits and returns 1024.
  if (j >= f.size() || f[j] < '0' || f[j] > '9') return -1;
  long v = 0;
  while (j < f.size() && f[j] >= '0' && f[j] <= '9') {
    if (v <= kMaxField) v = v * 10 + (f[j] - '0');
    ++j;
  }
  return static_cast<int>(v > kMaxField ? kMaxField : v);
}

template <class T>
std::string printOne(const std::string& directive, T value) {
  // snprintf with a null buffer returns the length it needs; the second call writes into n + 1
  // bytes for the terminator, which resize then drops. A length of zero or below yields an empty
  // string.
  int n = std::snprintf(nullptr, 0, directive.c_str(), value);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(out.data(), out.size(), directive.c_str(), value);
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string sprintfArg(std::string_view format, const format_detail::Arg& arg) {
  std::string out;
  bool used = false;
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] != '%') {
      out += format[i++];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    size_t j = i + 1;
    std::string directive = "%";
    while (j < format.size() && format[j] != '\0' && std::strchr("-+ #0", format[j]))
      directive += format[j++];
    int width = readField(format, j);
    if (width >= 0) directive += std::to_string(width);
    if (j < format.size() && format[j] == '.') {
      ++j;
      int precision = readField(format, j);
      directive += '.';
      directive += std::to_string(precision < 0 ? 0 : precision);
    }
    while (j < format.size() && format[j] != '\0' && std::strchr("hlLzjt", format[j])) ++j;
    // Length modifiers were skipped, so "%ld" prints exactly as "%d" would; this matches the int,
    // unsigned or C string that is actually passed.
    const char conv = j < format.size() ? format[j] : '\0';
    // Once the first conversion is used, every later '%' stays literal. For example, "%d/%d" with
    // 5 gives "5/%d".
    if (used || conv == '\0' || !std::strchr("sdiuxXoc", conv)) {
      out += '%';  // not a conversion that has an argument: kept as written
      ++i;
      continue;
    }
    used = true;
    directive += conv;
    if (conv == 's') {
      out += printOne(directive, (arg.isText ? std::string(arg.text) : intToStr(arg.number)).c_str());
    } else {
      // For u, x, X and o the int is cast to unsigned, so -1 with %x prints the number with all
      // bits set.
      int number = arg.isText ? strToInt(arg.text) : arg.number;
      if (conv == 'u' || conv == 'x' || conv == 'X' || conv == 'o')
        out += printOne(directive, static_cast<unsigned>(number));
      else
        out += printOne(directive, number);
    }
    i = j + 1;
  }
  return out;
}

}  // namespace

std::string quoteForBox(std::string_view text, size_t maxBytes) {
  const size_t lineEnd = text.find_first_of("\r\n");
  const bool oneLine = lineEnd == std::string_view::npos;
  const std::string_view line = text.substr(0, lineEnd);
  // A single line that fits is returned whole. Anything else, including a short first line
  // followed by more lines, ends with the ellipsis.
  if (oneLine && line.size() <= maxBytes) return std::string(line);
  size_t end = 0;
  while (end < line.size()) {
    // A lead byte counts as two, so a two-byte character that would cross maxBytes is dropped
    // whole. The min below keeps a lead byte at the very end of the line from reaching past it.
    const size_t step = kit::isLeadByte(static_cast<unsigned char>(line[end])) ? 2 : 1;
    if (end + step > maxBytes) break;
    end += step;
  }
  return std::string(line.substr(0, std::min(end, line.size()))) + "…";
}

std::string sprintfOne(std::string_view format, std::string_view text) {
  return sprintfArg(format, format_detail::Arg{true, 0, text});
}

std::string sprintfOne(std::string_view format, int value) {
  return sprintfArg(format, format_detail::Arg{false, value, {}});
}

namespace {

BoxNote* gInnermostNote = nullptr;

}  // namespace

BoxNote::BoxNote(std::function<std::string()> note)
    : note_(std::move(note)), outer_(gInnermostNote) {
  gInnermostNote = this;
}

BoxNote::~BoxNote() { gInnermostNote = outer_; }

const BoxNote* BoxNote::innermost() { return gInnermostNote; }

namespace {

// The text of a box with the innermost note's line after it.
std::string noted(std::string_view text) {
  std::string out(text);
  if (const BoxNote* note = BoxNote::innermost()) {
    const std::string line = note->text();
    if (!line.empty()) out += "\n" + line;
  }
  return out;
}

}  // namespace

int errorBox(std::string_view text) {
  kit::showOkBox(kErrorTitle, noted(text));
  return 1;
}

int errorBox(int value) { return errorBox(std::string_view(intToStr(value))); }

int errorBox(std::string_view format, int value) {
  return errorBox(std::string_view(formatStr(format, value)));
}

void fatalError(std::string_view text) { kit::fatalBox(kDebugTitle, noted(text), kFatalExitCode); }

void fatalError(int value) { fatalError(std::string_view(intToStr(value))); }

void fatalError(std::string_view format, std::string_view text) {
  fatalError(std::string_view(sprintfOne(format, text)));
}

void fatalError(std::string_view format, int value) {
  fatalError(std::string_view(sprintfOne(format, value)));
}

int askExit(std::string_view text) {
  // quitByChoice receives the text without the note's line.
  if (kit::askYesNo(kDebugTitle, noted(text))) kit::quitByChoice(0, std::string(text));
  return 0;
}

int askExit(int value) { return askExit(std::string_view(intToStr(value))); }

int askExit(std::string_view format, std::string_view text) {
  return askExit(std::string_view(sprintfOne(format, text)));
}

int askExit(std::string_view format, int value) {
  return askExit(std::string_view(sprintfOne(format, value)));
}
