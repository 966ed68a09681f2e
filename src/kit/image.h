// Image decoders: BMP (our own reader), PNG (libpng) and JPEG (libjpeg), chosen
// by the file's signature. Each turns file bytes into a Surface or reports
// failure; malformed, truncated, unsupported or oversized input is a failure,
// never a crash.
#pragma once

#include <string>
#include <string_view>

#include "kit/surface.h"

namespace kit {

// Largest image the decoders accept.
constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 16ll * 1024 * 1024;

// Each sets out (0x00RRGGBB, or 0xAARRGGBB with hasAlpha for PNGs that carry
// transparency) and returns true, or returns false and leaves out empty.
// The error text, when given, says why (for tests and tools; English).
bool decodeBmp(std::string_view bytes, Surface& out, std::string* error = nullptr);
bool decodePng(std::string_view bytes, Surface& out, std::string* error = nullptr);
bool decodeJpeg(std::string_view bytes, Surface& out, std::string* error = nullptr);
// Picks the decoder by the leading bytes.
bool decodeImage(std::string_view bytes, Surface& out, std::string* error = nullptr);

// Reads and decodes an image file through the file wrapper.
bool loadImageFile(std::string_view cp932Path, Surface& out);

// Writes a surface as a PNG (for tools and for a person looking at a test's
// picture); alpha is written when the surface has it, otherwise opaque RGB.
bool encodePng(const Surface& s, std::string& out);
bool savePngFile(const Surface& s, std::string_view cp932Path);

}  // namespace kit
