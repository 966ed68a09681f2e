// JPEG reading through libjpeg. Greyscale and colour (YCbCr or RGB) files are
// read; CMYK files are refused. A file that ends early is an error, not a
// partly grey image.
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <jerror.h>

#include "kit/image.h"

namespace kit {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return.
// It jumps back to the setjmp in runDecoder. That is sound only because every
// frame it crosses is either libjpeg's C code or runDecoder, whose locals are
// all trivially destructible: no C++ destructor is skipped. Everything that
// owns memory lives in the caller (decodeJpeg), outside the jump.
struct ErrorTrap {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onError(j_common_ptr info) {
  auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
  info->err->format_message(info, trap->message);
  std::longjmp(trap->jump, 1);
}

// Warnings are not printed. Running out of data is fatal: a truncated file
// must not load as an image with a grey tail.
void onMessage(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) onError(info);
}

struct DecodeState {
  jpeg_decompress_struct cinfo;
  ErrorTrap trap;
  Surface* img = nullptr;
  std::vector<unsigned char>* row = nullptr;
  const char* failure = nullptr;  // set for refusals of our own
};

// Returns false with either failure or trap.message set. Between setjmp and
// any longjmp only plain values and pointers live in this frame.
bool runDecoder(DecodeState& st, const unsigned char* data, size_t size) {
  jpeg_decompress_struct& cinfo = st.cinfo;
  if (setjmp(st.trap.jump)) return false;
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  const long long w = cinfo.image_width, h = cinfo.image_height;
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImagePixels) {
    st.failure = "JPEG dimensions too large";
    return false;
  }
  const bool gray = cinfo.jpeg_color_space == JCS_GRAYSCALE;
  if (!gray && cinfo.jpeg_color_space != JCS_YCbCr && cinfo.jpeg_color_space != JCS_RGB) {
    st.failure = "JPEG colour space not supported (CMYK?)";
    return false;
  }
  cinfo.out_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const int comps = cinfo.output_components;
  if (static_cast<long long>(cinfo.output_width) != w ||
      static_cast<long long>(cinfo.output_height) != h || comps != (gray ? 1 : 3)) {
    st.failure = "unexpected JPEG output format";
    return false;
  }
  *st.img = Surface(static_cast<int>(w), static_cast<int>(h));
  st.row->resize(static_cast<size_t>(w) * comps);
  while (cinfo.output_scanline < cinfo.output_height) {
    const int y = static_cast<int>(cinfo.output_scanline);
    JSAMPROW rows[1] = {st.row->data()};
    if (jpeg_read_scanlines(&cinfo, rows, 1) != 1) {
      st.failure = "JPEG data ended early";
      return false;
    }
    const unsigned char* s = st.row->data();
    uint32_t* d = &st.img->px[static_cast<size_t>(y) * st.img->w];
    if (gray) {
      for (int x = 0; x < st.img->w; ++x) d[x] = s[x] * 0x010101u;
    } else {
      for (int x = 0; x < st.img->w; ++x, s += 3)
        d[x] = (static_cast<uint32_t>(s[0]) << 16) | (s[1] << 8) | s[2];
    }
  }
  jpeg_finish_decompress(&cinfo);
  return true;
}

// Destroys the decompressor however decoding ends; harmless when it was never
// created (the state starts zeroed). Destroying never reports an error, so
// the trap, which points into a finished frame by then, is not used again.
struct DecompressGuard {
  jpeg_decompress_struct& cinfo;
  ~DecompressGuard() { jpeg_destroy_decompress(&cinfo); }
};

}  // namespace

bool decodeJpeg(std::string_view bytes, Surface& out, std::string* error) {
  out = Surface();
  Surface img;
  std::vector<unsigned char> row;
  DecodeState st{};
  st.img = &img;
  st.row = &row;
  st.cinfo.err = jpeg_std_error(&st.trap.mgr);
  st.trap.mgr.error_exit = onError;
  st.trap.mgr.emit_message = onMessage;
  st.trap.message[0] = '\0';
  DecompressGuard guard{st.cinfo};
  if (!runDecoder(st, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())) {
    if (error) *error = st.failure ? st.failure : std::string("bad JPEG: ") + st.trap.message;
    return false;
  }
  out = std::move(img);
  return true;
}

}  // namespace kit
