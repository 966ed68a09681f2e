// PNG reading and writing through libpng. Reading uses libpng's classic
// interface, which lets the pixels come out exactly as stored: no gamma
// conversion, 16-bit channels rounded to 8 bits, interlaced files assembled
// (the simplified reader of libpng 1.6.39 garbles interlaced 16-bit files and
// converts gamma whenever a file asks). Chunk lengths are checked against the
// file before libpng sees it, and ancillary chunks other than transparency are
// skipped unread, so a small file cannot make the reader allocate much.
// Writing uses the simplified writer.
// Pixels are exchanged as BGRA bytes, which on a little-endian machine is
// exactly a 0xAARRGGBB uint32_t.
#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "kit/image.h"

namespace kit {
namespace {

static_assert(std::endian::native == std::endian::little,
              "BGRA bytes are read as 0xAARRGGBB words");

struct PngReadState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  const unsigned char* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
  Surface* img = nullptr;
  std::vector<png_bytep>* rows = nullptr;
  const char* failure = nullptr;  // set for refusals of our own
  char message[160] = {};         // libpng's error text
};

// libpng reports a fatal error by calling this, which must not return: it
// jumps back to the setjmp in runPngDecoder. That is sound only because every
// frame it crosses is libpng's C code or runPngDecoder, whose locals are all
// trivially destructible; everything that owns memory lives in decodePng.
[[noreturn]] void onPngError(png_structp png, png_const_charp msg) {
  auto* st = static_cast<PngReadState*>(png_get_error_ptr(png));
  std::snprintf(st->message, sizeof st->message, "%s", msg ? msg : "unknown error");
  png_longjmp(png, 1);
}

// Warnings (a bad ancillary chunk, which libpng skips) are not printed.
void onPngWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep out, size_t n) {
  auto* st = static_cast<PngReadState*>(png_get_io_ptr(png));
  if (n > st->size - st->pos) png_error(png, "file ends early");
  std::memcpy(out, st->data + st->pos, n);
  st->pos += n;
}

// The largest chunk the reader takes into memory (the palette and the
// transparency chunk are at most 768 bytes; image data is streamed).
constexpr png_alloc_size_t kMaxChunkBytes = 1 << 20;
// The ancillary chunks nothing here uses: libpng skips them unread instead of
// taking them into memory (text, compressed text, profiles, palettes of
// suggestions, Exif and the colour-space hints a decoder that keeps pixels as
// stored ignores anyway). Only the transparency chunk is kept.
constexpr png_byte kSkippedChunks[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0"
    "sTER\0tEXt\0tIME\0zTXt";
constexpr int kSkippedChunkCount = sizeof kSkippedChunks / 5;

uint32_t be32(const unsigned char* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// Walks the chunk list up to the end chunk: every chunk must lie inside the
// file, so no length read from the file can make anything allocate more than
// the file holds.
const char* checkChunks(const unsigned char* data, size_t size) {
  size_t at = 8;
  for (;;) {
    if (size - at < 12) return "PNG chunk list ends early";
    const uint32_t length = be32(data + at);
    if (length > 0x7FFFFFFFu || length > size - at - 12) return "PNG chunk longer than the file";
    const bool end = std::memcmp(data + at + 4, "IEND", 4) == 0;
    at += 12 + static_cast<size_t>(length);
    if (end) return nullptr;
  }
}

// Returns false with either failure or message set.
bool runPngDecoder(PngReadState& st) {
  png_structp png = st.png;
  png_infop info = st.info;
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &st, readBytes);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_set_chunk_cache_max(png, 64);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, kSkippedChunkCount);
  png_read_info(png, info);
  const long long w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImagePixels) {
    st.failure = "PNG dimensions too large";
    return false;
  }
  const int colourType = png_get_color_type(png, info);
  const bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  png_set_expand(png);  // palette to RGB, low-depth grey to 8 bits, tRNS to alpha
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) {
    st.failure = "unexpected PNG row layout";
    return false;
  }
  *st.img = Surface(static_cast<int>(w), static_cast<int>(h));
  st.img->hasAlpha = alpha;
  st.rows->resize(static_cast<size_t>(h));
  for (long long y = 0; y < h; ++y)
    (*st.rows)[y] = reinterpret_cast<png_bytep>(&st.img->px[static_cast<size_t>(y) * w]);
  png_read_image(png, st.rows->data());
  png_read_end(png, nullptr);
  return true;
}

// Frees libpng's state however decoding ends.
struct ReadGuard {
  PngReadState& st;
  ~ReadGuard() { png_destroy_read_struct(&st.png, &st.info, nullptr); }
};

// Frees the simplified writer's state on every way out.
struct ImageGuard {
  png_image& image;
  ~ImageGuard() { png_image_free(&image); }
};

}  // namespace

bool decodePng(std::string_view bytes, Surface& out, std::string* error) {
  out = Surface();
  Surface img;
  std::vector<png_bytep> rows;
  PngReadState st;
  st.data = reinterpret_cast<const unsigned char*>(bytes.data());
  st.size = bytes.size();
  st.img = &img;
  st.rows = &rows;
  if (bytes.size() < 8 || png_sig_cmp(st.data, 0, 8) != 0) {
    if (error) *error = "not a PNG file";
    return false;
  }
  if (const char* bad = checkChunks(st.data, st.size)) {
    if (error) *error = bad;
    return false;
  }
  st.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &st, onPngError, onPngWarning);
  if (!st.png) {
    if (error) *error = "out of memory";
    return false;
  }
  ReadGuard guard{st};
  st.info = png_create_info_struct(st.png);
  if (!st.info || !runPngDecoder(st)) {
    if (error) *error = st.failure ? st.failure : std::string("bad PNG: ") + st.message;
    return false;
  }
  out = std::move(img);
  return true;
}

bool encodePng(const Surface& s, std::string& out) {
  out.clear();
  if (s.w <= 0 || s.h <= 0 || s.px.size() != static_cast<size_t>(s.w) * s.h) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(s.w);
  image.height = static_cast<png_uint_32>(s.h);
  ImageGuard guard{image};

  // Opaque surfaces are written as RGB; their top byte is not part of the image.
  std::string rgb;
  const void* buffer = s.px.data();
  if (s.hasAlpha) {
    image.format = PNG_FORMAT_BGRA;
  } else {
    image.format = PNG_FORMAT_BGR;
    rgb.resize(s.px.size() * 3);
    char* d = rgb.data();
    for (uint32_t p : s.px) {
      *d++ = static_cast<char>(p & 0xFF);
      *d++ = static_cast<char>((p >> 8) & 0xFF);
      *d++ = static_cast<char>((p >> 16) & 0xFF);
    }
    buffer = rgb.data();
  }
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, buffer, 0, nullptr)) return false;
  out.resize(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, buffer, 0, nullptr)) {
    out.clear();
    return false;
  }
  out.resize(size);
  return true;
}

}  // namespace kit
