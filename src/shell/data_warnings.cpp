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

// Kana and Japanese punctuation ("、", "。", "「").
bool isKanaCodePoint(uint32_t cp) { return cp >= 0x3000 && cp <= 0x30FF; }

// Whether a line that is good Shift-JIS was all the same written in UTF-8
// (whose Japanese often pairs up as Shift-JIS: "こんにちは" reads as
// "縺薙ｓ縺ｫ縺｡縺ｯ"). Good Shift-JIS can read as UTF-8 by chance: a
// second-level kanji before a kana or a common kanji (魏軍 is e9 b0 8c 52,
// the UTF-8 of one kanji and an "R"), or half-width katakana (ﾃｨ is c3 a8,
// "è"). So a line is taken as UTF-8 only when, read so, it is well-formed,
// every character past ASCII is Japanese, there are at least two of them,
// and one is kana or Japanese punctuation. Read as Shift-JIS such a line
// holds 縲, 縺, 繧 or 繝 (the pairs e3 80 to e3 83 that begin the UTF-8 of
// kana), rare kanji that Japanese text in Shift-JIS does not hold next to
// one another as UTF-8 would need. A line of UTF-8 with too little Japanese
// to tell (one kanji, say) is read as the Shift-JIS it also is; a file in
// UTF-8 almost always has another line that tells.
bool readsAsUtf8Japanese(std::string_view line) {
  int japanese = 0;
  bool kana = false;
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
    if (!isJapaneseCodePoint(cp)) return false;
    ++japanese;
    kana = kana || isKanaCodePoint(cp);
    i += n;
  }
  return japanese >= 2 && kana;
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
