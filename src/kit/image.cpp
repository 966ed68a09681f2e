/*
 * Chooses a decoder from the first bytes of an image and connects file reading and writing to the
 * decoders and the PNG encoder. Loading reads at most kMaxImageFileBytes and decodes from memory;
 * saving writes a file only for an image that encoded.
 */
#include "kit/image.h"

#include <cstring>

#include "kit/files.h"

namespace kit {

bool decodeImage(std::string_view bytes, Surface& out, std::string* error) {
  // The length is checked before comparing, so input shorter than a signature matches nothing
  // instead of reading past its end.
  auto starts = [&](const char* sig, size_t n) {
    return bytes.size() >= n && std::memcmp(bytes.data(), sig, n) == 0;
  };
  if (starts("BM", 2)) return decodeBmp(bytes, out, error);
  if (starts("\x89PNG\r\n\x1a\n", 8)) return decodePng(bytes, out, error);
  if (starts("\xFF\xD8\xFF", 3)) return decodeJpeg(bytes, out, error);
  out = Surface();
  if (error) *error = "unknown image format";
  return false;
}

bool loadImageFile(std::string_view cp932Path, Surface& out) {
  std::string bytes;
  bool tooLarge = false;
  if (!readBinaryFile(cp932Path, bytes, kMaxImageFileBytes, &tooLarge)) {
    // Only a refusal for size is reported here; any read failure leaves out empty.
    if (tooLarge) reportFileTooLarge(cp932Path, kMaxImageFileBytes);
    out = Surface();
    return false;
  }
  return decodeImage(bytes, out);
}

bool savePngFile(const Surface& s, std::string_view cp932Path) {
  std::string bytes;
  // The write runs only when encoding succeeded.
  return encodePng(s, bytes) && writeFileAtomic(cp932Path, bytes);
}

}  // namespace kit
