// String: the reader through which every data file, save book, settings file
// and script is parsed. It holds a private copy of a whole text and a read
// cursor, and hands out the next byte, two-byte character, field or line.
// Results live in a work string the object owns; each getter overwrites it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/data_file.h"

class String {
 public:
  // Kinds for setDelimiter.
  static constexpr int kCommaDelimiter = 0;
  static constexpr int kSpaceDelimiter = 1;

  // No text: every getter yields 0 or "".
  String();
  // Copies the text (a null pointer means no text). Cursor 0, both delimiters on.
  String(const char* text);
  String(std::string_view text);
  // Reads a whole file (CP932 path, through the kit; a CR before an LF is
  // dropped, as Windows text mode does). Empty when it cannot be read.
  static std::optional<String> fromFile(std::string_view cp932Path,
                                        TextCheck check = TextCheck::ShiftJis);

  // Replaces the text; the cursor goes back to 0, the delimiters keep their values.
  void setText(const char* text);
  void setText(std::string_view text);
  // The same from a file; false (and the text unchanged) when it cannot be read.
  bool setTextFromFile(std::string_view cp932Path, TextCheck check = TextCheck::ShiftJis);

  // kind 0: ',' ends a field; kind 1: ' ' ends a field.
  void setDelimiter(int kind, bool on);
  String& rewind();
  // Cursor to 0, then n lines read and dropped; returns 0.
  int skipLines(int n);
  bool isEnd() const { return cursor_ >= length(); }

  // The byte at the cursor, then one step on. At the end the terminator 0 is
  // returned once (the cursor passes the end); after that always 0.
  unsigned char getChar();
  // getChar as a one-byte text.
  const std::string& getCharStr();
  // Two getChar results: one Shift-JIS two-byte character.
  const std::string& getMbChar();
  // The next field: up to a NUL, an active ',' or ' ' delimiter, or a line
  // end; the stop byte is consumed, double quotes are dropped. "" past the end.
  const std::string& getToken();
  // atoi of getToken (saturating instead of overflowing).
  int getInt();
  // "TRUE", "true", "t" are true; "FALSE", "false", "f" false; any other
  // field: its atoi is not 0.
  bool getBool();
  // The rest of the current line without its line end (consumed); "" at the end.
  const std::string& getLine();

  bool hasText() const { return hasText_; }
  const std::string& text() const { return text_; }
  uint32_t cursor() const { return cursor_; }
  uint32_t length() const { return static_cast<uint32_t>(text_.size()); }

 private:
  std::string text_;
  std::string work_;
  uint32_t cursor_ = 0;
  bool hasText_ = false;
  bool comma_ = true;
  bool space_ = true;
};
