/*
 * Runs an event object's script line by line: start and reload take the object's text, keep the
 * written copy, expand macros and hand the result to the line reader, and nextLine reads and
 * substitutes one line while counting it. gotoLine and the for stack move the reader back to a
 * recorded line, and describeLine turns a counter value into a line of the written text for
 * messages.
 */
#include "field/event_script.h"

#include <algorithm>

#include "data/data_names.h"
#include "data/item_list.h"
#include "data/skill_list.h"
#include "field/map_object.h"
#include "shell/text_format.h"

EventScript::EventScript(PlayerParty* party) : party_(party) {
  // Both tables are process-wide and built on first use; the placeholders
  // read them on any line.
  SkillList::getInstance();
  ItemList::getInstance();
}

EventScript::~EventScript() = default;

void EventScript::start(MapObject* object, int beginType, int firstLine) {
  eventObject_ = object;
  reload();
  // reload sets the counter to 0, so the clamped first line is set after it: with a three-line
  // text, a firstLine of 10 becomes 3.
  beginType_ = beginType;
  // The counter numbers lines of this text: a first line past its last line
  // is its last line, so counting on can never overflow.
  const long long lines = std::count(text_.begin(), text_.end(), '\n') + 1;
  lineCounter_ = static_cast<int>(std::clamp<long long>(firstLine, 0, lines));
}

void EventScript::reload() {
  messageShown_ = false;
  skipStepEvent_ = true;
  lineCounter_ = 0;
  // With no object the text is empty, and nextLine returns empty lines.
  text_ = eventObject_ ? eventObject_->getEvent() : std::string();
  // written_ is taken before expandMacros so that describeLine can compare the text as written
  // with the expanded one.
  written_ = text_;
  prevLine_.clear();
  expandMacros();
  reader_.setText(text_);
}

std::string EventScript::nextLine() {
  if (!eventObject_) return std::string();
  // The counter is raised before the read, so after the first nextLine it is 1, the number of the
  // line just read.
  ++lineCounter_;
  line_ = reader_.getLine();
  substituteLine(line_);
  return line_;
}

namespace {

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t at = 0;;) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) return lines;
    at = end + 1;
  }
}

}  // namespace

std::string EventScript::describeLine(int n) const {
  if (n <= 0) return "マクロの展開中";
  // Macros change one stretch of the text: the lines before it and after it
  // are the lines as written.
  const std::vector<std::string_view> written = linesOf(written_);
  const std::vector<std::string_view> expanded = linesOf(text_);
  const size_t a = written.size(), b = expanded.size();
  size_t same = 0;
  while (same < a && same < b && written[same] == expanded[same]) ++same;
  size_t tail = 0;
  while (tail < a - same && tail < b - same && written[a - 1 - tail] == expanded[b - 1 - tail])
    ++tail;
  const long long line = n;
  if (line <= static_cast<long long>(same) || line > static_cast<long long>(b - tail))
    return intToStr(static_cast<int>(line <= static_cast<long long>(same) ? line : line - b + a)) +
           "行目";
  const size_t first = same + 1;
  const size_t last = std::max(first, a - tail);
  std::string where = intToStr(static_cast<int>(first));
  if (last != first) where += "～" + intToStr(static_cast<int>(last));
  return where + "行目のマクロが展開した行";
}

void EventScript::gotoLine(int n) {
  lineCounter_ = n;
  reader_.rewind();
  // Past the end every line reads empty: stop reading there.
  for (int i = 0; i < n && !reader_.isEnd(); ++i) reader_.getLine();
}

void EventScript::pushFor(int start, int end, int step) {
  // next() takes the reader back to the counter recorded here, so the next line read is the one
  // after the line that pushed the loop.
  forStack_.push_back(std::make_unique<ForState>(start, end, step, lineCounter_));
}

void EventScript::next() {
  if (forStack_.empty()) return;
  ForState& loop = *forStack_.back();
  loop.step();
  if (loop.isContinue()) {
    gotoLine(loop.getLine());
  } else {
    // A finished loop is popped, and reading goes on from the current line.
    forStack_.pop_back();
  }
}

void EventScript::stop() {
  // Clearing eventObject_ makes nextLine return empty strings until start is called again.
  eventObject_ = nullptr;
  targetItemSlot_ = -1;
  divStack_.clear();
  forStack_.clear();
}

const ForState* EventScript::getFor(int depth) const {
  if (depth < 0 || depth >= getForDepth()) return nullptr;
  return forStack_[static_cast<size_t>(depth)].get();
}

void EventScript::setX(int index, int value) {
  if (index >= 0 && index < kVariableCount) x_[static_cast<size_t>(index)] = value;
}

int EventScript::getX(int index) const {
  return index >= 0 && index < kVariableCount ? x_[static_cast<size_t>(index)] : 0;
}

void EventScript::setInputWord(std::string_view word) { inputWord_ = cutText(word, kInputWordMax); }

std::string EventScript::getTriggerArg(int index) const {
  if (index < 0 || index >= kTriggerArgCount) return std::string();
  return triggerArgs_[static_cast<size_t>(index)];
}
