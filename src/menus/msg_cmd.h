// MsgCmd: the message window, the framed three-line window near the bottom of
// the screen in which event scripts, the field menus and the battle show their
// sentences. Text is appended to a pending buffer and typed out character by
// character (message speed + 1 characters per 16-ms step) with an optional
// typing sound; a fourth line scrolls the window up in two 16-pixel steps;
// while the game waits for the player a blinking cursor stands under the
// text. Typing and waiting block: they run frames of their own (key update,
// drawing, present) until the text is out or a key is pressed. Each step
// draws only its new characters, relying on the back buffer keeping its
// pixels across presents.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "menus/meta_cmd.h"

class MsgCmd : public MetaCmd {
 public:
  static constexpr int kLines = 3;
  static constexpr char kCursorGlyph[] = "｛";
  static constexpr char kName[] = "msg";
  // Milliseconds of one scroll step and of one typing step.
  static constexpr int kScrollWaitMs = 128;
  static constexpr int kTypeWaitMs = 16;

  // The field layout, nothing pending, no lines.
  MsgCmd();

  // "Field": (80, 288), 22 x 10 cells, 20 typing steps a line; "Battle":
  // (48, 288), 26 x 10, 24. Any other mode changes nothing.
  void setMode(std::string_view mode);
  void setFieldLayout();
  void setBattleLayout();

  // Appends text (lines separated by line feeds) to the pending text; draws
  // nothing.
  void addMsg(std::string_view text);
  // Draws the window and types out the pending text, starting the sound
  // (a kit sound handle; -1 silent) for every character. With nothing pending
  // only the frame and the three lines are drawn. An empty line ends the
  // typing: the text after it is dropped.
  void DrawMsg(int sound);
  // addMsg and DrawMsg(-1): typed silently, no wait for a key.
  void print(std::string_view text);
  // print, then waitKey. printWaitKey is the same operation.
  void printWait(std::string_view text);
  void printWaitKey(std::string_view text) { printWait(text); }
  // Frames with the blinking cursor until the decide or check key is pressed
  // or held; then the click. Returns 0. A key still held from the last wait
  // ends this one at once.
  int waitKey() override;
  // Key updates without drawing until the decide, check or cancel key (in
  // that order) has a state of at least state; returns that state. Callers
  // pass 1 (pressed or held) or 3 (pressed in this update).
  int waitKeyState(int state);

  // Empties the lines and shows the window; the image, the cursor and the
  // pending text stay.
  void open() override;
  // Empties the lines and hides the window.
  void close() override;
  // Empties the lines; the window stays as it is.
  void clearMsg();
  // Nothing: the message window is drawn by DrawMsg only.
  void Draw(bool active) override;
  // The cursor glyph centred in the slot of the next line (below the third
  // when full), or a black cell in the hidden half of the blink.
  void DrawCursor(bool active) override;

  void setLine(std::string_view text, int line);
  void setLineLength(int steps) { lineLength_ = steps; }
  int getLineLength() const { return lineLength_; }
  // "" for a line outside 0 to 2.
  const std::string& getLine(int line) const;
  int getLineCount() const { return lineCount_; }
  // Whether the window holds words: lines written since it was last emptied,
  // or text still to be typed.
  bool hasText() const { return lineCount_ > 0 || !pending_.empty(); }
  const std::string& getPending() const { return pending_; }

 private:
  void layout(int x, int y, int width, int lineLength);
  void emptyLines();
  int lineY(int line) const;
  void drawLine(int line);
  // Text of the lines, stopped at the window's right border.
  void drawLineText(int x, int y, std::string_view text);
  // Types one line into the window, scrolling first when it is full.
  void typeLine(const std::string& line, int perStep, int sound);

  std::string pending_;
  std::array<std::string, kLines> lines_;
  // Lines written since the window was last emptied; 3 = full.
  int lineCount_ = 0;
  // The most typing steps one line takes.
  int lineLength_ = 0;
};
