// The BMP reader: Windows bitmaps with the 40-byte info header and its longer
// versions (52, 56, 108, 124 bytes) and the 12-byte OS/2 core header;
// 1, 2, 4 and 8-bit palettes, 16 and 32-bit pixels (plain or with bit-field
// masks), 24-bit pixels; bottom-up and top-down rows. Compressed bitmaps (RLE,
// embedded JPEG or PNG) are refused. Every offset, size and palette index is
// checked against the file before it is used.
#include <cstdint>
#include <cstring>
#include <utility>

#include "kit/image.h"

namespace kit {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kBiJpeg = 4;
constexpr uint32_t kBiPng = 5;

uint32_t u16At(std::string_view b, size_t at) {
  auto p = reinterpret_cast<const unsigned char*>(b.data()) + at;
  return p[0] | (p[1] << 8);
}
uint32_t u32At(std::string_view b, size_t at) {
  auto p = reinterpret_cast<const unsigned char*>(b.data()) + at;
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// One colour channel of a 16 or 32-bit pixel: where its bits are and how to
// stretch them to 0-255.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;  // mask >> shift

  // A usable mask is non-empty and one run of bits.
  bool set(uint32_t m) {
    if (m == 0) return false;
    mask = m;
    shift = 0;
    while (!((m >> shift) & 1)) ++shift;
    max = m >> shift;
    return (max & (max + 1)) == 0;
  }
  uint32_t scale(uint32_t v) const {
    uint32_t c = (v & mask) >> shift;
    if (max == 255) return c;
    return static_cast<uint32_t>((static_cast<uint64_t>(c) * 255 + max / 2) / max);
  }
};

struct BmpLayout {
  int w = 0, h = 0;
  bool topDown = false;
  int bpp = 0;
  uint32_t compression = kBiRgb;
  Channel r, g, b;
  uint32_t palette[256] = {};
  uint32_t paletteSize = 0;  // entries actually present in the file
  size_t pixelOffset = 0;
  size_t stride = 0;
};

bool fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

// Reads the headers, masks and palette and checks that the pixel rows lie
// inside the file.
bool parseLayout(std::string_view bytes, BmpLayout& L, std::string* error) {
  if (bytes.size() < kFileHeaderSize + 4) return fail(error, "file too short for a BMP header");
  if (bytes[0] != 'B' || bytes[1] != 'M') return fail(error, "not a BMP file");
  const size_t size = bytes.size();
  const uint32_t offBits = u32At(bytes, 10);
  const uint32_t headerSize = u32At(bytes, kFileHeaderSize);
  const bool core = headerSize == 12;
  if (!core && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
      headerSize != 124)
    return fail(error, "unsupported BMP header size");
  const size_t headerEnd = kFileHeaderSize + headerSize;
  if (headerEnd > size) return fail(error, "truncated BMP header");

  const size_t h0 = kFileHeaderSize;
  int64_t width, height;
  uint32_t planes, clrUsed = 0;
  if (core) {
    width = u16At(bytes, h0 + 4);
    height = u16At(bytes, h0 + 6);
    planes = u16At(bytes, h0 + 8);
    L.bpp = static_cast<int>(u16At(bytes, h0 + 10));
  } else {
    width = static_cast<int32_t>(u32At(bytes, h0 + 4));
    height = static_cast<int32_t>(u32At(bytes, h0 + 8));
    planes = u16At(bytes, h0 + 12);
    L.bpp = static_cast<int>(u16At(bytes, h0 + 14));
    L.compression = u32At(bytes, h0 + 16);
    clrUsed = u32At(bytes, h0 + 32);
  }
  if (planes != 1) return fail(error, "BMP plane count is not 1");
  if (width <= 0 || height == 0) return fail(error, "BMP width or height is zero or negative");
  L.topDown = height < 0;
  if (height < 0) height = -height;  // int64_t: no overflow for INT32_MIN
  if (width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels)
    return fail(error, "BMP dimensions too large");
  L.w = static_cast<int>(width);
  L.h = static_cast<int>(height);

  switch (L.compression) {
    case kBiRgb:
      break;
    case kBiBitfields:
      if (L.bpp != 16 && L.bpp != 32) return fail(error, "BMP bit fields need 16 or 32 bits per pixel");
      break;
    case kBiRle8:
    case kBiRle4:
      return fail(error, "RLE-compressed BMP is not supported");
    case kBiJpeg:
    case kBiPng:
      return fail(error, "BMP with embedded JPEG or PNG is not supported");
    default:
      return fail(error, "unsupported BMP compression");
  }
  switch (L.bpp) {
    case 1: case 2: case 4: case 8: case 16: case 24: case 32:
      break;
    default:
      return fail(error, "unsupported BMP bit depth");
  }

  // Bit-field masks sit right after the 40-byte header; the longer headers
  // hold them at that same place.
  size_t paletteStart = headerEnd;
  if (L.compression == kBiBitfields) {
    const size_t masksAt = h0 + 40;
    if (headerSize == 40) paletteStart += 12;
    if (masksAt + 12 > size) return fail(error, "truncated BMP bit-field masks");
    const uint32_t limit = L.bpp == 16 ? 0xFFFFu : 0xFFFFFFFFu;
    uint32_t rm = u32At(bytes, masksAt), gm = u32At(bytes, masksAt + 4), bm = u32At(bytes, masksAt + 8);
    if (!L.r.set(rm) || !L.g.set(gm) || !L.b.set(bm) || (rm & gm) || (rm & bm) || (gm & bm) ||
        ((rm | gm | bm) & ~limit))
      return fail(error, "bad BMP bit-field masks");
  } else if (L.bpp == 16) {
    L.r.set(0x7C00);
    L.g.set(0x03E0);
    L.b.set(0x001F);
  } else if (L.bpp == 32) {
    L.r.set(0xFF0000);
    L.g.set(0x00FF00);
    L.b.set(0x0000FF);
  }

  if (offBits > size) return fail(error, "BMP pixel data offset past the end of the file");
  if (offBits < paletteStart) return fail(error, "BMP pixel data offset inside the header");
  L.pixelOffset = offBits;

  if (L.bpp <= 8) {
    const uint32_t full = 1u << L.bpp;
    if (clrUsed > full) return fail(error, "BMP palette larger than its bit depth allows");
    const uint32_t declared = clrUsed ? clrUsed : full;
    const size_t entry = core ? 3 : 4;
    // Entries that overlap the pixel data are not palette entries.
    const size_t room = (offBits - paletteStart) / entry;
    L.paletteSize = static_cast<uint32_t>(room < declared ? room : declared);
    for (uint32_t i = 0; i < L.paletteSize; ++i) {
      const size_t at = paletteStart + i * entry;
      auto p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
      L.palette[i] = (static_cast<uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
    }
  }

  // Rows are padded to 4 bytes; the last row may lack its padding.
  const uint64_t rowBits = static_cast<uint64_t>(L.w) * static_cast<uint64_t>(L.bpp);
  L.stride = static_cast<size_t>((rowBits + 31) / 32 * 4);
  const uint64_t lastRow = (rowBits + 7) / 8;
  const uint64_t needed = static_cast<uint64_t>(L.stride) * (L.h - 1) + lastRow;
  if (needed > size - offBits) return fail(error, "truncated BMP pixel data");
  return true;
}

bool decodeRows(std::string_view bytes, const BmpLayout& L, Surface& img, std::string* error) {
  const auto* base = reinterpret_cast<const unsigned char*>(bytes.data()) + L.pixelOffset;
  for (int y = 0; y < L.h; ++y) {
    const unsigned char* row = base + static_cast<size_t>(L.topDown ? y : L.h - 1 - y) * L.stride;
    uint32_t* dst = &img.px[static_cast<size_t>(y) * L.w];
    switch (L.bpp) {
      case 24:
        for (int x = 0; x < L.w; ++x, row += 3)
          dst[x] = (static_cast<uint32_t>(row[2]) << 16) | (row[1] << 8) | row[0];
        break;
      case 32:
      case 16:
        for (int x = 0; x < L.w; ++x) {
          uint32_t v;
          if (L.bpp == 32) {
            v = row[0] | (row[1] << 8) | (row[2] << 16) | (static_cast<uint32_t>(row[3]) << 24);
            row += 4;
          } else {
            v = row[0] | (row[1] << 8);
            row += 2;
          }
          dst[x] = (L.r.scale(v) << 16) | (L.g.scale(v) << 8) | L.b.scale(v);
        }
        break;
      default: {  // 1, 2, 4 or 8-bit indices, leftmost pixel in the high bits
        const int perByte = 8 / L.bpp;
        const unsigned indexMask = (1u << L.bpp) - 1;
        for (int x = 0; x < L.w; ++x) {
          const int slot = x % perByte;
          const unsigned index = (row[x / perByte] >> (8 - L.bpp * (slot + 1))) & indexMask;
          if (index >= L.paletteSize) return fail(error, "BMP palette index past the palette");
          dst[x] = L.palette[index];
        }
        break;
      }
    }
  }
  return true;
}

}  // namespace

bool decodeBmp(std::string_view bytes, Surface& out, std::string* error) {
  out = Surface();
  BmpLayout layout;
  if (!parseLayout(bytes, layout, error)) return false;
  Surface img(layout.w, layout.h);
  if (!decodeRows(bytes, layout, img, error)) return false;
  out = std::move(img);
  return true;
}

}  // namespace kit
