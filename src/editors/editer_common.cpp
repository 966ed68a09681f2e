#include "editors/editer_common.h"

#include "editors/frame_wnd.h"
#include "kit/files.h"
#include "kit/ui/message_box.h"
#include "shell/data_file.h"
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

std::string cellTextProblem(std::string_view field, std::string_view text) {
  if (isCellText(text)) return {};
  return std::string(field) + "「" + std::string(text) +
         "」は書き込めません。\nカンマ、空白、\"、改行は使えません。";
}

bool checkCellText(std::string_view field, std::string_view text) {
  const std::string problem = cellTextProblem(field, text);
  if (problem.empty()) return true;
  errorBox(problem);
  return false;
}

std::string numberProblem(std::string_view field, std::string_view text, Sign sign) {
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.remove_prefix(1);
  bool ok = !digits.empty() && digits.size() <= 9;
  for (char c : digits) ok = ok && c >= '0' && c <= '9';
  if (ok && negative && sign == Sign::NonNegative)
    return std::string(field) + "に負の数「" + std::string(text) + "」は使えません。";
  if (ok) return {};
  return std::string(field) + "「" + std::string(text) + "」は数ではありません。" +
         (sign == Sign::NonNegative ? "0以上の数字だけを入れてください。"
                                    : "数字（負の数は前に-）だけを入れてください。");
}

std::string numberOrEmptyProblem(std::string_view field, std::string_view text, Sign sign) {
  return text.empty() ? std::string() : numberProblem(field, text, sign);
}

std::string nameProblem(std::string_view field, std::string_view text, size_t maxBytes,
                        Required required) {
  if (text.empty() && required == Required::Yes)
    return std::string(field) + "が空です。";
  if (text.size() > maxBytes)
    return std::string(field) + "「" + std::string(text) + "」は長すぎます（半角" +
           intToStr(static_cast<int>(maxBytes)) + "文字、全角" +
           intToStr(static_cast<int>(maxBytes / 2)) + "文字まで）。";
  return {};
}

bool askDiscard(ui::Handle owner, std::string_view problem) {
  return ui::messageBox(owner, std::string(problem) + "\n\n編集の結果を破棄して閉じますか？",
                        "確認", ui::box::OkCancel) == ui::answer::Ok;
}

void showBitChecks(std::span<const ui::Handle> boxes, bool visible, int word) {
  for (size_t k = 0; k < boxes.size(); ++k) {
    ui::showWindow(boxes[k], visible ? ui::show::Show : ui::show::Hide);
    if (visible) ui::setChecked(boxes[k], (word >> k) & 1);
  }
}

std::optional<std::string> readEditedFile(std::string_view path) {
  std::string text;
  if (!readDataFile(path, text)) return std::nullopt;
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
