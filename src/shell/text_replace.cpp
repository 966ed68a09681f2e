/*
 * Replaces text in CP932 strings without splitting two-byte characters. findText lets
 * std::string_view::find propose a match, then walks character boundaries forward from the
 * starting point and rejects any match that begins on a second byte. replaceAll, replaceFirst and
 * the macro call extractor all search through findText.
 */
#include "shell/text_replace.h"

#include "kit/encoding.h"

// Both the boundary and pos only move forward, so the boundary walk covers the text once in total.
size_t findText(std::string_view text, std::string_view pattern, size_t from) {
  if (from > text.size()) return std::string_view::npos;
  size_t boundary = from;
  size_t pos = text.find(pattern, from);
  while (pos != std::string_view::npos) {
    // Walk the character boundaries up to the candidate.
    while (boundary < pos) {
      // A lead byte in the last position is stepped over as one byte, so the boundary never passes
      // the end of the text.
      boundary += (kit::isLeadByte(static_cast<unsigned char>(text[boundary])) &&
                   boundary + 1 < text.size())
                      ? 2
                      : 1;
    }
    if (boundary == pos) return pos;
    // A match starting on a second byte is skipped, and the search resumes one byte later.
    pos = text.find(pattern, pos + 1);
  }
  return std::string_view::npos;
}

std::string& replaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  size_t pos = 0;
  while ((pos = findText(text, from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    // Searching resumes after the inserted text, so a to that contains from cannot make the loop
    // run forever.
    pos += to.size();
  }
  return text;
}

std::string& replaceFirst(std::string& text, std::string_view from, std::string_view to) {
  size_t pos = findText(text, from, 0);
  if (pos != std::string::npos) text.replace(pos, from.size(), to);
  return text;
}

std::string& replaceStr(std::string& text, std::string_view from, std::string_view to) {
  return replaceFirst(text, from, to);
}

namespace {

// Finds the call and cuts it out; the argument text goes to arg.
bool takeMacroCall(std::string& text, std::string_view name, std::string& arg) {
  std::string open(name);
  open += '[';
  size_t start = findText(text, open, 0);
  if (start == std::string::npos) return false;
  size_t argStart = start + open.size();
  size_t close = findText(text, "]", argStart);
  // A call without a closing ']' takes the rest of the text as its argument and is cut out to the
  // end.
  size_t end = close == std::string::npos ? text.size() : close + 1;
  arg = text.substr(argStart, (close == std::string::npos ? text.size() : close) - argStart);
  std::string token = "[";
  token += name;
  token += ']';
  // Example: "a foo[1:2] b" becomes "a [foo] b", with arg "1:2".
  text.replace(start, end - start, token);
  return true;
}

}  // namespace

int getMacroArgs(std::string& text, std::string_view name, std::vector<std::string>& args) {
  std::string arg;
  if (!takeMacroCall(text, name, arg)) return -1;
  // args is cleared only once a call has been found, so on -1 it keeps its old contents.
  args.clear();
  size_t from = 0;
  for (;;) {
    // Empty pieces are kept: "1::2" gives three pieces, the middle one empty.
    size_t colon = arg.find(':', from);
    if (colon == std::string::npos) {
      args.push_back(arg.substr(from));
      break;
    }
    args.push_back(arg.substr(from, colon - from));
    from = colon + 1;
  }
  return static_cast<int>(args.size());
}

int getMacroArg(std::string& text, std::string_view name, std::string& arg) {
  return takeMacroCall(text, name, arg) ? 0 : -1;
}
