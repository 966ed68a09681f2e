// TEMPORARY: replaced by the Shinonome renderer.
#include "kit/font.h"
namespace kit {
void setFontSize(int) {}
int fontSize() { return 16; }
void drawText(int, int, std::string_view, Color, Color) {}
int getTextWidth(std::string_view) { return 0; }
bool fontHasGlyph(int) { return false; }
}
