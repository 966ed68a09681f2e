#include "shell/data_warnings.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "kit/encoding.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

namespace {

std::set<std::string>& shownWarnings() {
  static std::set<std::string> shown;
  return shown;
}

// The file texts already looked over for their encoding (some are read
// again and again: the monster table at every battle, a map at every visit).
std::set<std::string>& checkedTexts() {
  static std::set<std::string> checked;
  return checked;
}

std::string contentKey(std::string_view path, std::string_view kind, std::string_view content) {
  std::string key(path);
  key += '\0';
  key += kind;
  key += '\0';
  key += std::to_string(std::hash<std::string_view>{}(content));
  key += '/';
  key += std::to_string(content.size());
  return key;
}

bool isAscii(std::string_view line) {
  for (char c : line)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Every byte is a one-byte character or the lead of a two-byte character
// followed by a byte that can end one.
bool pairsUpAsShiftJis(std::string_view line) {
  for (size_t i = 0; i < line.size();) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c < 0x80 || (c >= 0xA1 && c <= 0xDF)) {
      ++i;
      continue;
    }
    if (!kit::isLeadByte(c) || i + 1 >= line.size()) return false;
    const auto d = static_cast<unsigned char>(line[i + 1]);
    if (d < 0x40 || d == 0x7F || d > 0xFC) return false;
    i += 2;
  }
  return true;
}

bool isJapaneseCodePoint(uint32_t cp) {
  return (cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x9FFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF);
}

// The line is well-formed UTF-8 and holds at least one kana, kanji or
// full-width character. Shift-JIS text almost never does: most of its
// characters start with a byte UTF-8 only allows inside a character.
bool readsAsUtf8Japanese(std::string_view line) {
  bool japanese = false;
  for (size_t i = 0; i < line.size();) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t n = 0;
    uint32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      n = 2;
      cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 3;
      cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 4;
      cp = c & 0x07u;
    } else {
      return false;
    }
    if (i + n > line.size()) return false;
    for (size_t k = 1; k < n; ++k) {
      const auto d = static_cast<unsigned char>(line[i + k]);
      if ((d & 0xC0u) != 0x80u) return false;
      cp = cp << 6 | (d & 0x3Fu);
    }
    if (isJapaneseCodePoint(cp)) japanese = true;
    i += n;
  }
  return japanese;
}

// Calls f(line, number) for each line of text until it returns true; the
// number of that line, or 0.
int findLine(std::string_view text, const std::function<bool(std::string_view)>& f) {
  int number = 0;
  size_t start = 0;
  while (start <= text.size()) {
    ++number;
    const size_t end = std::min(text.find('\n', start), text.size());
    if (f(text.substr(start, end - start))) return number;
    if (end == text.size()) break;
    start = end + 1;
  }
  return 0;
}

}  // namespace

void warnAboutFile(std::string_view path, std::string_view content, std::string_view kind,
                   std::string_view text) {
  if (!shownWarnings().insert(contentKey(path, kind, content)).second) return;
  errorBox(text);
}

void forgetFileWarnings() {
  shownWarnings().clear();
  checkedTexts().clear();
}

int firstLineNotShiftJis(std::string_view text) {
  if (isAscii(text)) return 0;
  const int misread = findLine(text, [](std::string_view line) {
    return !isAscii(line) && (!pairsUpAsShiftJis(line) || readsAsUtf8Japanese(line));
  });
  if (misread != 0) return misread;
  // Pairs that Shift-JIS has no character for.
  std::string unused;
  if (kit::toUtf8Strict(text, unused)) return 0;
  return findLine(text, [&unused](std::string_view line) {
    return !isAscii(line) && !kit::toUtf8Strict(line, unused);
  });
}

void warnIfNotShiftJis(std::string_view path, std::string_view text) {
  if (!checkedTexts().insert(contentKey(path, "encoding", text)).second) return;
  const int line = firstLineNotShiftJis(text);
  if (line == 0) return;
  warnAboutFile(path, text, "encoding",
                std::string(path) + "\nの" + intToStr(line) +
                    "行目の文字はShift-JISではありません（UTF-8で保存していませんか）。\n"
                    "このままでは正しく表示されません。Shift-JISで保存しなおしてください。");
}
