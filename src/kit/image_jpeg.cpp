// TEMPORARY: replaced by the JPEG reader.
#include "kit/image.h"
namespace kit {
bool decodeJpeg(std::string_view, Surface& out, std::string*) { out = Surface(); return false; }
}
