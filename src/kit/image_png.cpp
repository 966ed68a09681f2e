// TEMPORARY: replaced by the PNG reader.
#include "kit/image.h"
namespace kit {
bool decodePng(std::string_view, Surface& out, std::string*) { out = Surface(); return false; }
bool encodePng(const Surface&, std::string&) { return false; }
}
