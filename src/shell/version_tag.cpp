/*
 * Builds the version tag, reads its four dot-separated numbers, and orders a text's version
 * against a reference.
 */
#include "shell/version_tag.h"

#include "shell/text_format.h"
#include "shell/text_replace.h"

std::string getVersionTag() { return formatStr("KZRVer.%d.%d.%d.%d", 8, 14, 3, 11); }

bool parseVersionTag(std::string_view text, std::array<int, 4>& v) {
  v.fill(0);
  size_t from = 0;
  for (int i = 0; i < 4; ++i) {
    size_t dot = text.find('.', from);
    if (dot == std::string_view::npos) return false;
    // Each part is read from just after its dot, so "KZRVer.8.14.3.11" gives 8, 14, 3, 11.
    v[i] = strToInt(text.substr(dot + 1));
    from = dot + 1;
  }
  return true;
}

bool isOlderVersion(std::string_view text, std::string_view reference) {
  if (findText(text, "KZRVer") == std::string_view::npos) return true;
  std::array<int, 4> a{};
  std::array<int, 4> b{};
  // Results are ignored: parts whose dot is missing keep the 0 from fill.
  parseVersionTag(text, a);
  parseVersionTag(reference, b);
  for (int i = 0; i < 4; ++i) {
    // The first differing place decides; equal versions fall through to false.
    if (a[i] != b[i]) return a[i] < b[i];
  }
  return false;
}
