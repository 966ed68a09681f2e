#include "shell/text_string.h"

#include "shell/data_file.h"
#include "shell/text_format.h"

namespace {
const std::string kEmpty;
}

String::String() = default;

String::String(const char* text) { setText(text); }

String::String(std::string_view text) { setText(text); }

std::optional<String> String::fromFile(std::string_view cp932Path, TextCheck check) {
  String s;
  if (!s.setTextFromFile(cp932Path, check)) return std::nullopt;
  return s;
}

void String::setText(const char* text) {
  if (!text) {
    text_.clear();
    work_.clear();
    hasText_ = false;
    cursor_ = 0;
    return;
  }
  setText(std::string_view(text));
}

void String::setText(std::string_view text) {
  text_.assign(text.data(), text.size());
  work_.clear();
  work_.reserve(text_.size() + 1);
  hasText_ = true;
  cursor_ = 0;
}

bool String::setTextFromFile(std::string_view cp932Path, TextCheck check) {
  std::string bytes;
  if (!readDataFile(cp932Path, bytes, nullptr, check)) return false;
  text_ = std::move(bytes);
  work_.clear();
  work_.reserve(text_.size() + 1);
  hasText_ = true;
  cursor_ = 0;
  return true;
}

void String::setDelimiter(int kind, bool on) {
  if (kind == kCommaDelimiter) comma_ = on;
  if (kind == kSpaceDelimiter) space_ = on;
}

String& String::rewind() {
  cursor_ = 0;
  return *this;
}

int String::skipLines(int n) {
  cursor_ = 0;
  for (int i = 0; i < n; ++i) getLine();
  return 0;
}

unsigned char String::getChar() {
  uint32_t len = length();
  if (cursor_ > len) return 0;
  unsigned char c = cursor_ < len ? static_cast<unsigned char>(text_[cursor_]) : 0;
  ++cursor_;
  return c;
}

const std::string& String::getCharStr() {
  unsigned char c = getChar();
  work_.assign(1, static_cast<char>(c));
  if (c == 0) work_.clear();  // a terminator read is an empty text
  return work_;
}

const std::string& String::getMbChar() {
  unsigned char a = getChar();
  unsigned char b = getChar();
  work_.clear();
  // The result is a zero-terminated text: it ends at the first 0 byte.
  if (a != 0) {
    work_.push_back(static_cast<char>(a));
    if (b != 0) work_.push_back(static_cast<char>(b));
  }
  return work_;
}

const std::string& String::getToken() {
  work_.clear();
  // Only a truly empty text gives "" without moving: a text that merely starts
  // with a NUL byte steps over it like any other, so loops until isEnd end.
  if (text_.empty()) return work_;
  const uint32_t len = length();
  const char* p = text_.data();
  uint32_t i = cursor_;
  // Copy runs of plain bytes at once; the loop stops on the bytes that matter.
  while (i < len) {
    uint32_t start = i;
    unsigned char c = 0;
    while (i < len) {
      c = static_cast<unsigned char>(p[i]);
      if (c == ',' || c == ' ' || c == '\n' || c == '"' || c == '\0') break;
      ++i;
    }
    work_.append(p + start, i - start);
    if (i >= len) break;
    ++i;  // the stop byte is consumed
    if (c == '"') continue;
    if ((c == ',' && !comma_) || (c == ' ' && !space_)) {
      work_.push_back(static_cast<char>(c));
      continue;
    }
    cursor_ = i;
    return work_;
  }
  // The end of the text: the terminator is consumed once, as getChar does.
  cursor_ = (cursor_ > len) ? cursor_ : len + 1;
  return work_;
}

int String::getInt() { return strToInt(getToken()); }

bool String::getBool() {
  const std::string& t = getToken();
  if (t == "TRUE" || t == "true" || t == "t") return true;
  if (t == "FALSE" || t == "false" || t == "f") return false;
  return strToInt(t) != 0;
}

const std::string& String::getLine() {
  const uint32_t len = length();
  if (!hasText_ || cursor_ > len) return kEmpty;
  work_.clear();
  const char* p = text_.data();
  uint32_t i = cursor_;
  while (i < len && p[i] != '\n' && p[i] != '\0') ++i;
  work_.assign(p + cursor_, i - cursor_);
  cursor_ = i + 1;  // past the line end, or past the terminator at the end
  return work_;
}
