// TEMPORARY: replaced by the BMP reader.
#include "kit/image.h"
namespace kit {
bool decodeBmp(std::string_view, Surface& out, std::string*) { out = Surface(); return false; }
}
