/*
 * Shared helpers for the data editors: reading controls, checking cell text, numbers and names,
 * confirming discards, spotting changed controls, mapping flag bits to check boxes, and writing
 * edited files. Each check returns an empty string when the text is acceptable. firstProblem keeps
 * only the first non-empty message, together with its box, so a dialog can report and focus one
 * problem.
 */
#include "editors/editer_common.h"

#include <algorithm>
#include <climits>

#include "data/item_list.h"
#include "data/table_instance.h"
#include "editors/frame_wnd.h"
#include "kit/files.h"
#include "kit/ui/controls.h"
#include "kit/ui/message_box.h"
#include "kit/ui/window.h"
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
    // Control characters, DEL, comma, blank and double quote are refused because the tables split
    // cells on commas and blanks. For example, "a b" fails at the blank.
    if (b < 0x20 || b == 0x7F || c == ',' || c == ' ' || c == '"') return false;
  }
  return true;
}

std::string cellTextProblem(std::string_view field, std::string_view text) {
  if (isCellText(text)) return {};
  return std::string(field) + "「" + quoteForBox(text) +
         "」は書き込めません。\nカンマ、空白、\"、改行は使えません。";
}

namespace {

// What a box of this range takes, as the messages say it.
std::string rangeHint(Range range) {
  // kNoLimit marks an open end on either side. For example, {0, kNoLimit} selects the zero-or-more
  // hint.
  const bool openBelow = range.min <= -kNoLimit;
  const bool openAbove = range.max >= kNoLimit;
  if (openBelow && openAbove) return "数字（負の数は前に-）だけを入れてください。";
  if (openAbove && range.min == 0) return "0以上の数字だけを入れてください。";
  if (openAbove) return intToStr(range.min) + "以上の数を入れてください。";
  if (openBelow) return intToStr(range.max) + "以下の数を入れてください。";
  return intToStr(range.min) + "から" + intToStr(range.max) + "までの数を入れてください。";
}

}  // namespace

int numberValue(std::string_view text) { return strToInt(text); }

std::string numberProblem(std::string_view field, std::string_view text, Range range,
                          std::string_view note) {
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.remove_prefix(1);
  bool ok = !digits.empty();
  // The value, kept from growing past what tells an int from a wider number.
  long long value = 0;
  for (char c : digits) {
    ok = ok && c >= '0' && c <= '9';
    // The cap of INT_MAX + 2 stops long digit strings from overflowing. It also stays out of int
    // range after negation: "-2147483649" becomes INT_MIN - 1, which is reported as too small.
    if (ok) value = std::min(value * 10 + (c - '0'), static_cast<long long>(INT_MAX) + 2);
  }
  if (negative) value = -value;
  const std::string quoted = "「" + quoteForBox(text) + "」";
  std::string problem;
  if (!ok) {
    problem = std::string(field) + quoted + "は数ではありません。" + rangeHint(range);
  } else if (value > INT_MAX) {
    problem = std::string(field) + quoted + "は大きすぎます。" + rangeHint(range);
  } else if (value < INT_MIN) {
    problem = std::string(field) + quoted + "は小さすぎます。" + rangeHint(range);
  } else {
    if (value >= range.min && value <= range.max) return {};
    // A negative value in a range that starts at 0 gets the negative-number message. With {0, 10},
    // -3 gets that message, while 11 gets the out-of-range message.
    if (value < 0 && range.min == 0)
      problem = std::string(field) + "に負の数" + quoted + "は使えません。" + rangeHint(range);
    else
      problem = std::string(field) + quoted + "は範囲の外です。" + rangeHint(range);
  }
  return problem + std::string(note);
}

std::string numberOrEmptyProblem(std::string_view field, std::string_view text, Range range,
                                 std::string_view note) {
  return text.empty() ? std::string() : numberProblem(field, text, range, note);
}

std::string nameProblem(std::string_view field, std::string_view text, size_t maxBytes,
                        Required required) {
  if (text.empty() && required == Required::Yes)
    return std::string(field) + "が空です。";
  // maxBytes counts bytes, so a two-byte character uses 2, and the full-width limit shown is half
  // of it: 32 bytes allow 16.
  if (text.size() > maxBytes)
    return std::string(field) + "「" + quoteForBox(text) + "」は長すぎます（半角" +
           intToStr(static_cast<int>(maxBytes)) + "文字、全角" +
           intToStr(static_cast<int>(maxBytes / 2)) + "文字まで）。";
  return {};
}

bool askDiscard(ui::Handle owner, std::string_view problem) {
  return ui::messageBox(owner, std::string(problem) + "\n\n編集の結果を破棄して閉じますか？",
                        "確認", ui::box::OkCancel) == ui::answer::Ok;
}

bool askDiscard(ui::Handle owner, const Problem& problem) {
  // On cancel the focus returns to the box with the problem, so it can be corrected.
  if (askDiscard(owner, problem.text)) return true;
  focusProblemBox(problem);
  return false;
}

void firstProblem(Problem& p, ui::Handle box, std::string text) {
  if (p.empty() && !text.empty()) p = Problem{std::move(text), box};
}

void focusProblemBox(const Problem& p) {
  // A box of a window that has gone, or is hidden, is left alone.
  if (!ui::isWindowVisible(p.box)) return;
  ui::setFocus(p.box);
}

void showProblem(const Problem& p) {
  errorBox(p.text);
  focusProblemBox(p);
}

std::string ControlSnapshot::stateOf(ui::Handle control) {
  // Text, check state and combo selection are joined with \x01 into one string, so one comparison
  // catches a change in any of them.
  return ui::getWindowText(control) + '\x01' + (ui::isChecked(control) ? '1' : '0') + '\x01' +
         intToStr(ui::comboSelection(control));
}

void ControlSnapshot::take(std::span<const ui::Handle> controls) {
  states_.clear();
  for (ui::Handle c : controls) states_.push_back(stateOf(c));
}

bool ControlSnapshot::differs(std::span<const ui::Handle> controls) const {
  if (controls.size() != states_.size()) return true;
  for (size_t i = 0; i < controls.size(); ++i)
    if (stateOf(controls[i]) != states_[i]) return true;
  return false;
}

Range itemIdRange(int first, int hi) {
  // Without a loaded item list, only hi bounds the range. With one, hi is also capped at the last
  // item index: 10 items and hi 99 give 9.
  if (!TableInstance<ItemList>::exists()) return {first, hi};
  return {first, std::min(ItemList::getInstance()->getCount() - 1, hi)};
}

bool askDropEdits(ui::Handle owner) {
  return ui::messageBox(owner, "編集の結果を破棄しますか？", "確認", ui::box::OkCancel) ==
         ui::answer::Ok;
}

void showBitChecks(std::span<const ui::Handle> boxes, bool visible, int word) {
  for (size_t k = 0; k < boxes.size(); ++k) {
    ui::showWindow(boxes[k], visible ? ui::show::Show : ui::show::Hide);
    // Box k shows bit k of word, so a word of 5 ticks boxes 0 and 2. Hidden boxes keep their tick.
    if (visible) ui::setChecked(boxes[k], (word >> k) & 1);
  }
}

int tickedBits(std::span<const ui::Handle> boxes, int word) {
  for (size_t k = 0; k < boxes.size(); ++k) {
    const int bit = 1 << k;
    // Only the bits of the given boxes change; higher bits of word pass through unchanged.
    word = ui::isChecked(boxes[k]) ? word | bit : word & ~bit;
  }
  return word;
}

int tickedValue(int stored, bool ticked) {
  // A stored nonzero value that is still ticked is kept as it is, so 3 stays 3 rather than
  // becoming 1.
  if ((stored != 0) == ticked) return stored;
  return ticked ? 1 : 0;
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

bool writeEditedFileIfChanged(std::string_view path, std::string_view opened,
                              std::string_view text) {
  // Text equal to what was opened is not written, and that counts as success.
  return text == opened || writeEditedFile(path, text);
}

}  // namespace editer
