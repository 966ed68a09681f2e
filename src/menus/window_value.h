// The values that owners hand to special windows, and that special windows
// hand back, through the text keys of MetaCmd::setValuable and
// MetaCmd::getValuable. One small variant serves every key: a number (a
// length, a member index, a PC id, a digit count), a text (a message, a typed
// word, a play time), a pair of numbers (a place and a member), or a pointer
// to an object the window reads (the map shown, the bound data object).
// Windows read a value with the helpers below, which give a neutral value
// when the variant holds another kind.
#pragma once

#include <string>
#include <utility>
#include <variant>

using WindowValue = std::variant<std::monostate, int, std::string, std::pair<int, int>, void*>;

// The number held; 0 for any other kind of value.
inline int windowInt(const WindowValue& v) {
  const int* n = std::get_if<int>(&v);
  return n ? *n : 0;
}

// The text held; "" for any other kind of value.
inline std::string windowText(const WindowValue& v) {
  const std::string* s = std::get_if<std::string>(&v);
  return s ? *s : std::string();
}

// The pair held; (0, 0) for any other kind of value.
inline std::pair<int, int> windowPair(const WindowValue& v) {
  const auto* p = std::get_if<std::pair<int, int>>(&v);
  return p ? *p : std::pair<int, int>(0, 0);
}

// The pointer held; null for any other kind of value.
inline void* windowPointer(const WindowValue& v) {
  void* const* p = std::get_if<void*>(&v);
  return p ? *p : nullptr;
}
