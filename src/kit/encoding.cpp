#include "kit/encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

namespace kit {
namespace {

// Bytes of the UTF-8 sequence that starts with c (1 for a stray byte).
size_t utf8Length(unsigned char c) {
  return c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 1;
}

// Converts with iconv; on an invalid or unconvertible character either stops
// (strict) or writes the replacement and skips that character of the input
// (one byte of CP932, one sequence of UTF-8).
bool convertWith(iconv_t cd, bool fromUtf8, std::string_view in, std::string& out, bool strict,
                 std::string_view replacement) {
  out.clear();
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buf[256];
  bool ok = true;
  while (srcLeft > 0) {
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf, dst - buf);
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      if (strict) {
        ok = false;
        break;
      }
      // EILSEQ or EINVAL (truncated pair at the end): replace one byte.
      out.append(replacement);
      size_t skip = fromUtf8 ? std::min(utf8Length(static_cast<unsigned char>(*src)), srcLeft) : 1;
      src += skip;
      srcLeft -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  if (ok) {
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf, dst - buf);
  }
  return ok;
}

bool convert(const char* to, const char* from, std::string_view in, std::string& out,
             bool strict, std::string_view replacement) {
  // ASCII reads the same in both encodings; opening a converter costs far
  // more than the copy (every file path goes through here).
  if (std::all_of(in.begin(), in.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    out.assign(in);
    return true;
  }
  out.clear();
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  const bool ok =
      convertWith(cd, std::string_view(from) == "UTF-8", in, out, strict, replacement);
  iconv_close(cd);
  return ok;
}

}  // namespace

std::string toUtf8(std::string_view cp932) {
  std::string out;
  convert("UTF-8", "CP932", cp932, out, false, "\xEF\xBF\xBD");
  return out;
}

void toUtf8(std::string_view cp932, std::string& out) {
  static std::mutex guard;
  static iconv_t kept = iconv_open("UTF-8", "CP932");
  std::lock_guard<std::mutex> lock(guard);
  if (kept == reinterpret_cast<iconv_t>(-1)) {
    out.clear();
    return;
  }
  iconv(kept, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state
  convertWith(kept, false, cp932, out, false, "\xEF\xBF\xBD");
}

std::string toCp932(std::string_view utf8) {
  std::string out;
  convert("CP932", "UTF-8", utf8, out, false, "?");
  return out;
}

bool toUtf8Strict(std::string_view cp932, std::string& out) {
  return convert("UTF-8", "CP932", cp932, out, true, "");
}

bool toCp932Strict(std::string_view utf8, std::string& out) {
  return convert("CP932", "UTF-8", utf8, out, true, "");
}

}  // namespace kit
