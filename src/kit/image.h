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
// Largest picture file the loaders read (a game's largest is well under a
// megabyte): a longer one is refused from its size, unread, so a wrong file
// copied in costs neither time nor memory.
constexpr long long kMaxImageFileBytes = 32ll * 1024 * 1024;

// Each sets out (0x00RRGGBB, or 0xAARRGGBB with hasAlpha for PNGs that carry
// transparency) and returns true, or returns false and leaves out empty.
// The error text, when given, says why (for tests and tools; English).
// Colours are kept as stored: pure black stays 0, the kit's transparent key.

// Uncompressed Windows and OS/2 bitmaps: 1, 2, 4 and 8-bit palettes, 16 and
// 32-bit pixels (default layout or bit-field masks; any alpha is dropped),
// 24-bit pixels, rows bottom-up or top-down. RLE and embedded JPEG/PNG are
// refused, as is a palette index past the palette.
bool decodeBmp(std::string_view bytes, Surface& out, std::string* error = nullptr);
// Every PNG colour type, depth and interlace (16-bit channels reduced to 8;
// a gamma chunk is ignored, so pixels come out as stored). hasAlpha is set
// when the file has an alpha channel or a transparency chunk; alpha is not
// premultiplied.
bool decodePng(std::string_view bytes, Surface& out, std::string* error = nullptr);
// Greyscale and colour JPEGs, baseline or progressive; CMYK is refused, and so
// is a file that ends before its last scanline.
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
