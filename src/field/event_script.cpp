#include "field/event_script.h"

#include <algorithm>

#include "data/data_names.h"
#include "data/item_list.h"
#include "data/skill_list.h"
#include "field/map_object.h"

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
  text_ = eventObject_ ? eventObject_->getEvent() : std::string();
  prevLine_.clear();
  expandMacros();
  reader_.setText(text_);
}

std::string EventScript::nextLine() {
  if (!eventObject_) return std::string();
  ++lineCounter_;
  line_ = reader_.getLine();
  substituteLine(line_);
  return line_;
}

void EventScript::gotoLine(int n) {
  lineCounter_ = n;
  reader_.rewind();
  // Past the end every line reads empty: stop reading there.
  for (int i = 0; i < n && !reader_.isEnd(); ++i) reader_.getLine();
}

void EventScript::pushFor(int start, int end, int step) {
  forStack_.push_back(std::make_unique<ForState>(start, end, step, lineCounter_));
}

void EventScript::next() {
  if (forStack_.empty()) return;
  ForState& loop = *forStack_.back();
  loop.step();
  if (loop.isContinue()) {
    gotoLine(loop.getLine());
  } else {
    forStack_.pop_back();
  }
}

void EventScript::stop() {
  eventObject_ = nullptr;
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
