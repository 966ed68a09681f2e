// What the job and item editor windows share: the styles of their controls,
// the record marker of the table files, the check that a typed text can
// stand as one cell of such a file, and the reading and safe writing of the
// files the job editors edit.
#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/ui/ui_types.h"

namespace editer {

namespace ui = kit::ui;

inline constexpr uint32_t kEditStyle = ui::style::Child | ui::style::Visible | ui::style::Border;
inline constexpr uint32_t kButtonStyle = ui::style::Child | ui::style::Visible;
inline constexpr uint32_t kCheckStyle =
    ui::style::Child | ui::style::Visible | ui::style::AutoCheckBox;
inline constexpr uint32_t kRadioStyle =
    ui::style::Child | ui::style::Visible | ui::style::AutoRadioButton;
// Entries are inserted at explicit indexes, so they keep their order.
inline constexpr uint32_t kComboStyle = ui::style::Child | ui::style::Visible | ui::style::VScroll |
                                        ui::style::Sort | ui::style::DropDownList;

// What a drop-down box's closed field takes besides the chosen entry's text:
// the arrow button, the frame and the text's margins. A box as wide as the
// widest entry plus this shows every entry whole.
inline constexpr int kComboChrome = 24;

// The closing marker of a record (a backslash and "n") and the line end after it.
inline constexpr char kMarker[] = "\\n\n";

// A control's text as the editors read it back: at most 63 bytes, cut on a
// character boundary.
std::string controlText(ui::Handle control);
// The decimal value of a control's text (atoi: 0 for no number).
int controlInt(ui::Handle control);

// True when the text can be written as one cell of a table file: the readers
// split cells at commas and blanks, end lines at line ends and drop double
// quotes, so none of these (nor any other control byte) may stand in it.
bool isCellText(std::string_view text);

// Why a text cannot be written as one cell, naming the field; "" when it can.
std::string cellTextProblem(std::string_view field, std::string_view text);

// What a number box takes: whole numbers from min to max. kNoLimit as max
// (or -kNoLimit or below as min) leaves that side open: there the box takes
// whatever an int holds, as the game's readers do.
inline constexpr int kNoLimit = INT_MAX;
struct Range {
  int min = 0;
  int max = kNoLimit;
};
inline constexpr Range kNonNegative{0, kNoLimit};
// Every int: a bit word such as a hit mask uses the sign bit too.
inline constexpr Range kAnyNumber{INT_MIN, kNoLimit};
// A sell price: -1 marks an item that cannot be sold.
inline constexpr Range kSellPrice{-1, kNoLimit};
inline constexpr char kSellPriceNote[] = "（-1は売れない品の印です）";
// Why a typed number cannot be taken, naming the field; "" when it can: an
// optional '-' and digits, nothing else, within the range. A number that an
// int cannot hold is called too large (or too small), not "not a number".
// The message says what the box takes; note (if any) follows it, to say what
// a special value such as -1 stands for.
std::string numberProblem(std::string_view field, std::string_view text, Range range,
                          std::string_view note = {});
// The same where an empty box is also taken (it stands for no value).
std::string numberOrEmptyProblem(std::string_view field, std::string_view text, Range range,
                                 std::string_view note = {});
// The value of a text numberProblem took.
int numberValue(std::string_view text);
// Why a name cannot be taken: empty (when required) or longer than the field
// holds in bytes; "" when it can.
enum class Required { No, Yes };
std::string nameProblem(std::string_view field, std::string_view text, size_t maxBytes,
                        Required required);

// What a window cannot take: the text of the error box, naming the field,
// and the box that holds it ("" and no box: nothing).
struct Problem {
  std::string text;
  ui::Handle box;
  bool empty() const { return text.empty(); }
};
// Keeps the first problem found: sets p to (box, text) while p holds none.
void firstProblem(Problem& p, ui::Handle box, std::string text);
// The error box of a problem; then the box it names has the focus again, for
// the person to mend it there.
void showProblem(const Problem& p);
// Gives the focus to the box a problem names (when it still stands).
void focusProblemBox(const Problem& p);

// Asks, in a box owned by the window, whether to leave it without storing
// what cannot be stored: the problem, then "編集の結果を破棄して閉じますか？"
// ("確認", OK/Cancel). True for OK: the window closes and its edits are
// dropped (files and tables stay as they were). False for Cancel: the window
// stays, the text as typed, for the author to mend.
bool askDiscard(ui::Handle owner, std::string_view problem);
// The same for a problem; Cancel gives its box the focus again.
bool askDiscard(ui::Handle owner, const Problem& problem);

// What a window's controls show (texts, check marks, chosen entries), taken
// once the window is filled, so that a close can tell whether the person
// changed anything since.
class ControlSnapshot {
 public:
  void take(std::span<const ui::Handle> controls);
  bool differs(std::span<const ui::Handle> controls) const;

 private:
  static std::string stateOf(ui::Handle control);
  std::vector<std::string> states_;
};

// The item ids a box may name: 0 to the loaded item table's last, or (with
// no table loaded) any up to hi. first is -1 where -1 stands for "none".
Range itemIdRange(int first, int hi = kNoLimit);

// The question a window asks before it drops what was typed in it:
// "編集の結果を破棄しますか？" ("確認", OK/Cancel, owned by the window).
// True for OK.
bool askDropEdits(ui::Handle owner);

// Shows or hides a row of check boxes that stand for the bits of a word;
// shown boxes are ticked from the word's low bits, box k from bit k.
void showBitChecks(std::span<const ui::Handle> boxes, bool visible, int word);
// The word with its low bits as such a row of boxes shows them (bit k from
// box k); the bits past the boxes kept as they were.
int tickedBits(std::span<const ui::Handle> boxes, int word);
// A value a check box shows as ticked when it is not 0: kept as read while
// the box shows it so, else 1 for a tick and 0 for none.
int tickedValue(int stored, bool ticked);

// A whole file (text mode); nothing when it cannot be opened.
std::optional<std::string> readEditedFile(std::string_view path);
// Writes a whole file safely (temporary file, flushed, renamed), making its
// folder first when that is missing. On failure the error box names the file
// and the old file stays as it was; returns whether it was written.
bool writeEditedFile(std::string_view path, std::string_view text);
// A window's file on its close: written (as writeEditedFile) only when text
// differs from `opened`, the text the window would have written as it
// opened. A window closed without a change leaves its file as it was (or
// absent) byte for byte, however the file was written before. True when
// nothing needed writing or the write worked.
bool writeEditedFileIfChanged(std::string_view path, std::string_view opened,
                              std::string_view text);

}  // namespace editer
