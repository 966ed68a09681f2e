// ForState: one open "For" loop of a running event script — its counter,
// step and end value, and the line of its "For" line, to which "Next" jumps
// back while the loop goes on.
#pragma once

class ForState {
 public:
  // The counter starts at start; the line is the "For" line's own number.
  ForState(int start, int end, int step, int line)
      : value_(start), step_(step), line_(line), end_(end) {}

  // value += step (wrapping like the 32-bit counter it stands for).
  void step() {
    value_ = static_cast<int>(static_cast<unsigned>(value_) + static_cast<unsigned>(step_));
  }
  // False once the counter equals the end value or has passed above it (the
  // below-end test is off as created, so a counter below the end goes on).
  bool isContinue() const {
    if (stopOnEqual_ && value_ == end_) return false;
    if (stopAbove_ && value_ > end_) return false;
    if (stopBelow_ && value_ < end_) return false;
    return true;
  }
  int getValue() const { return value_; }
  int getLine() const { return line_; }
  int getEnd() const { return end_; }
  int getStep() const { return step_; }

 private:
  int value_;
  int step_;
  int line_;
  int end_;
  bool stopOnEqual_ = true;
  bool stopAbove_ = true;
  bool stopBelow_ = false;
};
