/*
 * Checks names read from data before they become part of a path, cuts texts to a byte width, and
 * finds the first file a map folder lacks. The first two walk the bytes the same way: a byte
 * kit::isLeadByte marks steps two, so a second byte is never judged on its own.
 */
#include "data/data_names.h"

#include "kit/encoding.h"
#include "kit/files.h"

bool isSafeFileName(std::string_view name, size_t maxBytes) {
  if (name.empty() || name.size() > maxBytes) return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (kit::isLeadByte(c)) {
      if (i + 1 >= name.size()) return false;  // a first byte without its second
      const unsigned char trail = static_cast<unsigned char>(name[i + 1]);
      // A second byte must lie in 0x40..0xFC and not be 0x7F; it is then skipped, so a second byte
      // of 0x5C is not taken for a backslash.
      if (trail < 0x40 || trail == 0x7F || trail > 0xFC) return false;
      ++i;
      continue;
    }
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
  }
  return true;
}

std::string cutText(std::string_view text, size_t maxBytes) {
  size_t end = 0;
  while (end < text.size()) {
    const size_t step = kit::isLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
    // Example: "aあ" (1 + 2 bytes) with maxBytes 2 stops at 1, dropping the whole two-byte
    // character rather than half of it.
    if (end + step > maxBytes) break;
    end += step;
  }
  return std::string(text.substr(0, end));
}

std::string missingMapFile(std::string_view mapName) {
  const std::string folder = "GameData/MAP/" + std::string(mapName) + "/";
  for (const char* file : {"MapParam.csv", "MetaData.csv", "MapData.txt"}) {
    if (!kit::fileExists(folder + file)) return folder + file;
  }
  return std::string();
}
