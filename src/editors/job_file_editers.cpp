#include "editors/job_file_editers.h"

#include <algorithm>
#include <utility>

#include "data/item_list.h"
#include "data/job.h"
#include "data/job_list.h"
#include "data/table_reader.h"
#include "editors/editer_common.h"
#include "kit/files.h"
#include "shell/text_format.h"
#include "shell/text_string.h"

namespace ui = kit::ui;
using editer::kComboStyle;
using editer::kEditStyle;

namespace {

constexpr int kGap = 3;  // the framework's space after each placed control

// Where a column of boxes stands: its left x and width.
struct Column {
  int x = 0;
  int width = 0;
};

// A head label centred over a column, on the row at y (a label stands one
// pixel below its row, as the framework places them).
void labelOver(FrameWnd& window, Column column, int y, const std::string& text) {
  window.addLabel(column.x + (column.width - FrameWnd::getTextWidth(text)) / 2, y + 1, text);
}

// The lines of a table file ("" for every line of a missing file).
TableLines readLines(const std::string& path) {
  return TableLines(editer::readEditedFile(path).value_or(std::string()));
}

// A condition code cell as the job-change check reads it: a cell that holds
// no number (missing, or the closing marker of a short line) ends the line.
int conditionCode(const std::string& cell) {
  if (cell.empty()) return -1;
  const char c = cell[0];
  if (c != '-' && c != '+' && (c < '0' || c > '9')) return -1;
  return strToInt(cell);
}

// The combo entry of a stored number (entry = value + 1), or none when the
// box has no such entry; the stored value is kept for writing back.
void selectStored(ui::Handle combo, int value) { ui::comboSelect(combo, value + 1); }

int selectedOr(ui::Handle combo, int stored) {
  const int sel = ui::comboSelection(combo);
  return sel >= 0 ? sel - 1 : stored;
}

}  // namespace

bool writeJobFileOnClose(std::string_view path, std::string_view opened, std::string_view text,
                         MemberReads reads) {
  if (reads == MemberReads::Yes && !kit::fileExists(path))
    return editer::writeEditedFile(path, text);
  return editer::writeEditedFileIfChanged(path, opened, text);
}

std::string risenAtOnceText(std::span<const int> needs, int level) {
  const int need = needs[static_cast<size_t>(level - 1)];
  const std::string before =
      level > 1 ? formatStr("Lv%dの%d", level - 1, needs[static_cast<size_t>(level - 2)]) : "0";
  return formatStr("Lv%dの経験値%dが", level, need) + before +
         formatStr("より大きくないので、Lv%dに着いた仲間は、経験値をかせがずにすぐ次のレベルに"
                   "上がります。",
                   level);
}

// --- experience table ----------------------------------------------------------------

JobEditer_exp::JobEditer_exp(ui::Instance instance, const std::string& jobName, std::string path,
                             MemberReads reads)
    : FWKZR(instance, "経験値テーブル編集:" + jobName, 220, 120, 0),
      path(std::move(path)),
      jobName(jobName),
      reads(reads) {
  setMargin(25);
  addLabel("************ 経験値テーブル編集 ************");
  newLine();
  newLine();
  // The column heads 1 to 10 stand over the boxes' columns: placed once the
  // first row shows where those are.
  const int headY = getCursorY();
  newLine();
  // The values run across lines: one cell after another.
  String cells(editer::readEditedFile(this->path).value_or(std::string()));
  std::array<Column, 10> columns{};
  for (int i = 0; i < 10; ++i) {
    addLabel(formatStr("%d1:", i));
    for (int j = 0; j < 10; ++j) {
      const int x = getCursorX();
      Handle box = addEdit(10, 10 * i + j, cells.getToken(), kEditStyle);
      boxes[static_cast<size_t>(i)][static_cast<size_t>(j)] = box;
      columns[static_cast<size_t>(j)] = {x, getCursorX() - kGap - x};
    }
    newLine();
  }
  for (int k = 0; k < 10; ++k)
    labelOver(*this, columns[static_cast<size_t>(k)], headY, intToStr(k + 1));
  fitWindow();
  openedText = fileText();
}

std::string JobEditer_exp::fileText() const {
  std::string out;
  for (const auto& row : boxes)
    for (Handle box : row) out += editer::controlText(box) + ",";
  return out;
}

editer::Problem JobEditer_exp::problem() const {
  // -1 stops the levels there, and so does an empty box: the game reads it
  // as the end of the table, as a missing cell.
  constexpr editer::Range kExp{-1, editer::kNoLimit};
  std::vector<int> needs;  // up to the end
  bool ended = false;
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = 0; j < boxes[i].size(); ++j) {
      const std::string text = editer::controlText(boxes[i][j]);
      std::string p = editer::numberOrEmptyProblem(
          "Lv" + intToStr(static_cast<int>(10 * i + j + 1)) + "の経験値", text, kExp,
          "（-1と空の欄は、それ以上レベルが上がらない印です）");
      if (!p.empty()) return {p, boxes[i][j]};
      ended = ended || text.empty();
      if (!ended) needs.push_back(editer::numberValue(text));
      ended = ended || (!needs.empty() && needs.back() == -1);
    }
  const int level = firstLevelRisenAtOnce(needs);
  if (level == 0) return {};
  const size_t box = static_cast<size_t>(level - 1);
  return {risenAtOnceText(needs, level), boxes[box / 10][box % 10]};
}

int JobEditer_exp::onClose(WParam w, LParam l) {
  const editer::Problem p = problem();
  if (!p.empty()) return editer::askDiscard(getHwnd(), p) ? FWKZR::onClose(w, l) : 0;
  writeJobFileOnClose(path, openedText, fileText(), reads);
  return FWKZR::onClose(w, l);
}

// --- growth parameters ---------------------------------------------------------------

JobEditer_param::JobEditer_param(ui::Instance instance, const std::string& jobName,
                                 std::string path)
    : FWKZR(instance, "能力上昇値編集:" + jobName, 240, 140, 0),
      path(std::move(path)),
      jobName(jobName) {
  // Two rows of heads over the columns, placed once the first row of boxes
  // shows where those are: the five values over their pairs of boxes, and
  // "Lv", "固" (fixed) and "変" (variable) over each box.
  const int nameY = getCursorY();
  newLine();
  const int partY = getCursorY();
  newLine();
  TableLines lines = readLines(this->path);
  lines.next();  // the header
  std::array<Column, kColumns> columns{};
  std::array<int, 6> colons{};  // the x of the ":" after each column group
  for (int i = 0; i < kRows; ++i) {
    // The rest of the file's line past the 11 cells is not read.
    String cells(lines.next());
    auto& row = boxes[static_cast<size_t>(i)];
    int c = 0;
    auto box = [&] {
      const int x = getCursorX();
      // Three characters: a level of 100, a fixed part of -12.
      row[static_cast<size_t>(c)] = addEdit(3, kColumns * i + c, cells.getToken(), kEditStyle);
      columns[static_cast<size_t>(c)] = {x, getCursorX() - kGap - x};
      ++c;
    };
    auto colon = [&](int k) {
      colons[static_cast<size_t>(k)] = getCursorX();
      addLabel(":");
    };
    box();
    colon(0);
    for (int s = 0; s < 5; ++s) {
      box();
      box();
      colon(s + 1);
    }
    newLine();
  }
  static const char* const kValueNames[5] = {"力", "体力", "早さ", "賢さ", "運"};
  labelOver(*this, columns[0], partY, "Lv");
  for (int k = 0; k < 6; ++k) {
    addLabel(colons[static_cast<size_t>(k)], nameY + 1, ":");
    addLabel(colons[static_cast<size_t>(k)], partY + 1, ":");
  }
  for (int s = 0; s < 5; ++s) {
    const Column& fixed = columns[static_cast<size_t>(1 + 2 * s)];
    const Column& variable = columns[static_cast<size_t>(2 + 2 * s)];
    labelOver(*this, {fixed.x, variable.x + variable.width - fixed.x}, nameY, kValueNames[s]);
    labelOver(*this, fixed, partY, "固");
    labelOver(*this, variable, partY, "変");
  }
  fitWindow();
  openedText = fileText();
}

int JobEditer_param::onKeyDown(WParam w, LParam l) {
  // Shift+Tab walks back as in every window.
  if (static_cast<int>(w) != ui::key::Tab || (static_cast<int>(l) & ui::keymod::Shift))
    return FWKZR::onKeyDown(w, l);
  const Handle focus = ui::getFocus();
  constexpr int kCount = kRows * kColumns;
  int next = 0;  // from outside the boxes Tab enters the first one
  for (int k = 0; k < kCount; ++k)
    if (boxes[static_cast<size_t>(k / kColumns)][static_cast<size_t>(k % kColumns)] == focus)
      next = (k + 1) % kCount;
  ui::focusByTab(boxes[static_cast<size_t>(next / kColumns)][static_cast<size_t>(next % kColumns)]);
  return 0;
}

std::string JobEditer_param::fileText() const {
  std::string out = std::string("Lv,力,,体,,速,,賢,,運,,") + editer::kMarker;
  for (const auto& row : boxes) {
    for (Handle box : row) out += editer::controlText(box) + ",";
    out += editer::kMarker;
  }
  return out;
}

editer::Problem JobEditer_param::problem() const {
  // The level a row holds up to and the variable parts (a random draw from 0)
  // are 0 or more; a fixed part may lower a value. Empty boxes read as 0.
  static const char* const kNames[kColumns] = {"Lv",        "力(固)",   "力(変)",  "体力(固)",
                                               "体力(変)",  "早さ(固)", "早さ(変)", "賢さ(固)",
                                               "賢さ(変)",  "運(固)",   "運(変)"};
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t c = 0; c < boxes[i].size(); ++c) {
      const bool fixed = c % 2 == 1;
      std::string p = editer::numberOrEmptyProblem(
          intToStr(static_cast<int>(i) + 1) + "行目の" + kNames[c], editer::controlText(boxes[i][c]),
          fixed ? editer::kAnyNumber : editer::kNonNegative);
      if (!p.empty()) return {p, boxes[i][c]};
    }
  return {};
}

int JobEditer_param::onClose(WParam w, LParam l) {
  const editer::Problem p = problem();
  if (!p.empty()) return editer::askDiscard(getHwnd(), p) ? FWKZR::onClose(w, l) : 0;
  writeJobFileOnClose(path, openedText, fileText(), MemberReads::Yes);
  return FWKZR::onClose(w, l);
}

// --- traits --------------------------------------------------------------------------

JobEditer_Abi::JobEditer_Abi(ui::Instance instance, const std::string& jobName, std::string path)
    : FWKZR(instance, "職業特性:" + jobName, 240, 140, 0), path(std::move(path)), jobName(jobName) {
  TableLines lines = readLines(this->path);
  addLabel("********** " + jobName + ":職業特性編集 **********");
  newLine();
  addLabel("　　　　能力　　　　　");
  addLabel("　数値　");
  newLine();
  const int ch = getCharHeight();
  for (int i = 0; i < kRows; ++i) {
    Row& r = rows[static_cast<size_t>(i)];
    const std::string line = lines.next();
    TableRow cells(line, Separators::CommaAndBlank);
    // An empty line (or a missing file) is an empty trait: kind "none".
    r.storedKind = line.empty() ? -1 : strToInt(cells.text());
    r.kind = addComboBox(10 * ch, 10 * ch, 5 * i, kComboStyle);
    for (int kind = -1; kind <= kLastKind; ++kind)
      insertComboString(r.kind, intToStr(kind), kind + 1);
    selectStored(r.kind, r.storedKind);
    r.value = addEdit(10, 5 * i + 1, cells.text(), kEditStyle);
    newLine();
  }
  fitWindow();
  openedText = fileText();
}

std::string JobEditer_Abi::fileText() const {
  std::string out;
  for (const Row& r : rows)
    out += intToStr(selectedOr(r.kind, r.storedKind)) + "," + editer::controlText(r.value) + "," +
           editer::kMarker;
  return out;
}

editer::Problem JobEditer_Abi::problem() const {
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string p = editer::cellTextProblem("特性" + intToStr(static_cast<int>(i) + 1),
                                            editer::controlText(rows[i].value));
    if (!p.empty()) return {p, rows[i].value};
  }
  return {};
}

int JobEditer_Abi::onClose(WParam w, LParam l) {
  const editer::Problem p = problem();
  if (!p.empty()) return editer::askDiscard(getHwnd(), p) ? FWKZR::onClose(w, l) : 0;
  editer::writeEditedFileIfChanged(path, openedText, fileText());
  return FWKZR::onClose(w, l);
}

// --- job-change conditions ---------------------------------------------------------------

JobEditer_JCC::JobEditer_JCC(ui::Instance instance, int job, std::string path, JobList* jobList)
    : FWKZR(instance, "転職条件編集:" + jobList->getName(job), 240, 140, 0),
      path(std::move(path)),
      job(job),
      jobList(jobList) {
  for (const char* head : {"ID:", "職業指定", "道具消費", "LV下限", "Lv上限", "登録限定"})
    addLabel(head);
  newLine();
  TableLines lines = readLines(this->path);
  static const char* const kCodes[] = {"未設定", "職業限定", "道具消費",
                                       "Lv下限", "Lv上限",   "登録限定"};
  // Five characters wide, or wider where the longest code needs it.
  int codeWidth = 5 * getCharHeight();
  for (const char* code : kCodes)
    codeWidth = std::max(codeWidth, getTextWidth(code) + editer::kComboChrome);
  const int textLine = getTextHeight("0");
  // The job-change check stops at the first empty line; so does this window.
  bool ended = false;
  for (int i = 0; i < kLines; ++i) {
    addLabel(formatStr(" %d:", i));
    const std::string line = ended ? std::string() : lines.next();
    bool content = !line.empty();
    ended = !content;
    if (content) linesInFile = i + 1;
    TableRow cells(line, Separators::CommaAndBlank);
    for (int j = 0; j < kSlots; ++j) {
      Slot& s = slots[static_cast<size_t>(i)][static_cast<size_t>(j)];
      s.code = addComboBox(codeWidth, 10 * textLine, 25 * i + 10 * j, kComboStyle);
      int entry = 0;
      for (const char* name : kCodes) insertComboString(s.code, name, entry++);
      // A code of -1 ends the line: the cells after it are not read.
      s.storedCode = -1;
      if (content) {
        s.storedCode = conditionCode(cells.text());
        if (s.storedCode == -1) content = false;
      }
      selectStored(s.code, s.storedCode);
      const int value = content ? cells.number() : -1;
      s.value = addEdit(4, 25 * i + 10 * j + 1, intToStr(value), kEditStyle);
    }
    newLine();
  }
  fitWindow();
  openedText = fileText();
}

std::string JobEditer_JCC::fileText() const {
  // The check reads a line's pairs up to the first unset code, and a line
  // that starts unset holds for everybody. So the set slots of a line are
  // written first, and a line is written when the file had it or when it
  // has a condition: saving keeps the file's meaning, the conditions shown
  // are the conditions checked, and an unused line is not an open door.
  std::string out;
  for (int i = 0; i < kLines; ++i) {
    std::string set, unset;
    for (const Slot& s : slots[static_cast<size_t>(i)]) {
      const int code = selectedOr(s.code, s.storedCode);
      (code == -1 ? unset : set) += intToStr(code) + "," + editer::controlText(s.value) + ",";
    }
    if (i >= linesInFile && set.empty()) continue;
    out += set + unset + editer::kMarker;
  }
  return out;
}

editer::Problem JobEditer_JCC::problem() const {
  // A set condition's value names a job, an item or a level of the game; an
  // unset slot's value is not read (an empty box is taken there).
  static const char* const kCodeNames[] = {"職業限定", "道具消費", "Lv下限", "Lv上限", "登録限定"};
  const int jobs = std::max(jobList->getCount(), 1);
  const int items = std::max(ItemList::getInstance()->getCount(), 1);
  for (size_t i = 0; i < slots.size(); ++i)
    for (size_t j = 0; j < slots[i].size(); ++j) {
      const Slot& s = slots[i][j];
      const int code = selectedOr(s.code, s.storedCode);
      const std::string text = editer::controlText(s.value);
      const std::string field =
          formatStr("条件%d-%d", static_cast<int>(i), static_cast<int>(j) + 1) +
          (code >= 0 && code <= 4 ? std::string("（") + kCodeNames[code] + "）" : std::string());
      std::string p;
      switch (code) {
        case 0: p = editer::numberProblem(field, text, {0, jobs - 1}); break;
        case 1: p = editer::numberProblem(field, text, {0, items - 1}); break;
        case 2:
        case 3: p = editer::numberProblem(field, text, {1, 99}); break;
        default: p = editer::numberOrEmptyProblem(field, text, editer::kAnyNumber); break;
      }
      if (!p.empty()) return {p, s.value};
    }
  return {};
}

int JobEditer_JCC::onClose(WParam w, LParam l) {
  const editer::Problem p = problem();
  if (!p.empty()) return editer::askDiscard(getHwnd(), p) ? FWKZR::onClose(w, l) : 0;
  editer::writeEditedFileIfChanged(path, openedText, fileText());
  return FWKZR::onClose(w, l);
}
