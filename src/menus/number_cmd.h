// NumberCmd: entry of a number digit by digit (amounts of gold, counts, the
// number an event script asks for). The player moves a "＊" cursor over the
// digits and turns the digit under it up or down, without carrying into the
// next digit and never above the maximum.
#pragma once

#include <string_view>

#include "menus/meta_cmd.h"

class NumberCmd : public MetaCmd {
 public:
  static constexpr int kDefaultMax = 99999;
  static constexpr int kDefaultTop = 5;
  static constexpr int kTopMin = 1;
  static constexpr int kTopMax = 6;

  // 8 x 4 cells.
  NumberCmd();

  // The "Number" kind's set-up: cursor on the ones, maximum 99999, six items
  // (the digit places), top digit 5.
  void initKind() override;
  // Numbers: "Figure" the top digit (kept to 1 to 6), "MinFigure" the lowest
  // digit the cursor reaches (below 1: 0), "Max" the maximum, "Val" the
  // value. Other keys change nothing.
  void setValuable(std::string_view key, const WindowValue& value) override;
  // "Value": the value; "MinFigure": the lowest digit; other keys 0.
  WindowValue getValuable(std::string_view key) override;
  // 1 confirmed, -2 cancelled, otherwise -1 (a digit turned or the cursor
  // moved, or nothing).
  int select(int mode) override;
  // The value with top digit + 1 digits, zero-filled; the ones at x + 96.
  void DrawContents() override;
  // "＊" over the digit under the cursor while active and in the shown half
  // of the blink.
  void DrawCursor(bool active) override;
  // The six digit places are the window's items, all enabled.
  bool isEnable(int index) const override;

  void setFigure(int top);
  void setMinFigure(int lowest);
  // The number of cursor places: top digit - lowest digit + 1.
  void updateRange();
  int getValue() const { return value_; }
  int getMax() const { return max_; }
  int getFigure() const { return top_; }
  int getMinFigure() const { return lowest_; }

 private:
  // The digit under the cursor turned by step (1 up, 9 down).
  void turnDigit(int step);

  int value_ = 0;
  int max_ = kDefaultMax;
  int top_ = kDefaultTop;
  int lowest_ = 0;
  int count_ = kDefaultTop + 1;
};
