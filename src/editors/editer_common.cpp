#include "editors/editer_common.h"

#include "editors/frame_wnd.h"
#include "kit/files.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

namespace editer {

std::string controlText(ui::Handle control) { return FrameWnd::getWindowText(control, 64); }

int controlInt(ui::Handle control) { return strToInt(controlText(control)); }

bool isCellText(std::string_view text) {
  // Second bytes of two-byte characters are 0x40 or above, so a byte scan
  // never mistakes one of them for a separator.
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || c == ',' || c == ' ' || c == '"') return false;
  }
  return true;
}

bool checkCellText(std::string_view field, std::string_view text) {
  if (isCellText(text)) return true;
  errorBox(std::string(field) + "「" + std::string(text) +
           "」は書き込めません。\nカンマ、空白、\"、改行は使えません。");
  return false;
}

void showBitChecks(std::span<const ui::Handle> boxes, bool visible, int word) {
  for (size_t k = 0; k < boxes.size(); ++k) {
    ui::showWindow(boxes[k], visible ? ui::show::Show : ui::show::Hide);
    if (visible) ui::setChecked(boxes[k], (word >> k) & 1);
  }
}

std::optional<std::string> readEditedFile(std::string_view path) {
  std::string text;
  if (!kit::readTextFile(path, text)) return std::nullopt;
  return text;
}

bool writeEditedFile(std::string_view path, std::string_view text) {
  const size_t slash = path.rfind('/');
  if (slash != std::string_view::npos) {
    const std::string_view folder = path.substr(0, slash);
    if (!kit::directoryExists(folder)) kit::makeDirectory(folder);
  }
  if (writeTextFile(path, text)) return true;
  errorBox(std::string(path) + "に書き込めませんでした。");
  return false;
}

}  // namespace editer
