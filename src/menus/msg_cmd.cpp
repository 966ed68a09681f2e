/*
 * Lays out and types the message window. Text goes through print or addMsg into pending_, and
 * DrawMsg splits it into lines that typeLine types step by step into lines_, scrolling once three
 * lines are written. lines_ and lineCount_ are shared by typing and the cursor: waitKey and
 * DrawCursor place the cursor by lineCount_, and open, close and clearMsg empty both while leaving
 * pending_ untouched.
 */
#include "menus/msg_cmd.h"

#include <algorithm>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "kit/sound.h"
#include "kit/system.h"
#include "menus/window_draw.h"
#include "shell/text_string.h"

using window::kCell;
using window::kRow;

MsgCmd::MsgCmd() { setMode("Field"); }

void MsgCmd::setMode(std::string_view mode) {
  if (mode == "Field") {
    setFieldLayout();
  } else if (mode == "Battle") {
    setBattleLayout();
  }
}

void MsgCmd::setFieldLayout() { layout(80, 288, 22, 20); }

void MsgCmd::setBattleLayout() { layout(48, 288, 26, 24); }

// lineLength is a count of typing steps, not characters, so how many characters fit depends on the
// message speed.
void MsgCmd::layout(int x, int y, int width, int lineLength) {
  setPos(x, y);
  setCursorGlyph(kCursorGlyph);
  setCmd(kName, 0);
  lineLength_ = lineLength;
  setHeight(10);
  setWidth(width);
  setColumn(0);
  setCursor(0);
}

void MsgCmd::addMsg(std::string_view text) { pending_ += text; }

int MsgCmd::lineY(int line) const { return getY() + kRow + kRow * line; }

void MsgCmd::drawLineText(int x, int y, std::string_view text) {
  // A line longer than the window holds stops at its right border.
  window::TextEdge edge(getX() + kCell * (getWidth() - 1));
  window::drawText(x, y, text);
}

void MsgCmd::drawLine(int line) {
  drawLineText(getX() + kCell, lineY(line), lines_[static_cast<size_t>(line)]);
}

void MsgCmd::DrawMsg(int sound) {
  // Message speed 0 to 8: 1 to 9 characters per typing step.
  const int perStep = std::max(gWindowParty->getMsgSpeed(), 0) + 1;
  DrawFrame();
  // The frame wipes the window, so the three kept lines are drawn again.
  if (pending_.empty()) {
    for (int i = 0; i < kLines; ++i) drawLine(i);
    return;
  }
  String reader(std::string_view{pending_});
  for (;;) {
    // An empty line, or the end: whatever follows an empty line is dropped.
    const std::string line = reader.getLine();
    if (line.empty()) break;
    typeLine(line, perStep, sound);
  }
  // Cleared even when an empty line stopped the typing early.
  pending_.clear();
}

void MsgCmd::typeLine(const std::string& line, int perStep, int sound) {
  const int x = getX();
  const int y = getY();
  const bool scrolls = lineCount_ >= kLines;
  // Never past the last line, whatever the count says.
  int target = std::min(lineCount_, kLines - 1);
  if (scrolls) {
    for (int s = 0; s < 2; ++s) {
      DrawFrame();
      drawLineText(x + kCell, y + 48 - 16 * s, lines_[1]);
      drawLineText(x + kCell, y + 80 - 16 * s, lines_[2]);
      window::present();
      kit::waitMs(kScrollWaitMs);
    }
    lines_[0] = lines_[1];
    lines_[1] = lines_[2];
    lines_[2].clear();
    target = kLines - 1;
  } else {
    // The earlier lines are drawn again over the fresh frame before the new one is typed.
    drawLine(0);
    drawLine(1);
  }
  size_t next = 0;
  for (int j = 0; j < lineLength_; ++j) {
    std::string step;
    for (int i = 0; i < perStep; ++i) {
      kit::playSound(sound, kit::PlayMode::Background);
      if (next < line.size()) {
        // Characters are taken as two bytes each, one cell wide on screen.
        step.append(line, next, 2);
        next += 2;
      }
    }
    // Typing stops at the end of the line or after lineLength_ steps: in the field layout at speed
    // 0 at most 20 characters, at speed 2 at most 60.
    if (step.empty()) break;
    lines_[static_cast<size_t>(target)] += step;
    drawLineText(x + kCell + kCell * perStep * j, lineY(target), step);
    kit::waitMs(kTypeWaitMs);
    if (!scrolls) kit::playSound(sound, kit::PlayMode::Background);
    window::present();
  }
  // After scrolling the count stays at 3, so a full window keeps scrolling for each further line.
  if (!scrolls) ++lineCount_;
}

void MsgCmd::print(std::string_view text) {
  addMsg(text);
  DrawMsg(-1);
}

void MsgCmd::printWait(std::string_view text) {
  print(text);
  waitKey();
}

int MsgCmd::waitKey() {
  resetBlink();
  setCursor(lineCount_);
  for (;;) {
    window::updateKeys();
    DrawCursor(true);
    window::present();
    if (window::decideDown()) {
      window::playClick();
      return 0;
    }
  }
}

int MsgCmd::waitKeyState(int state) {
  for (;;) {
    window::updateKeys();
    // The keys are checked in this order, so the decide key's state is returned when several
    // qualify.
    for (int key : {window::decideKey(), window::checkKey(), window::cancelKey()}) {
      const int s = window::keyState(key);
      if (s >= state) return s;
    }
    // Nothing is drawn while waiting: asleep until the player does something
    // (keys change only with window events), looking again at least every
    // frame's time.
    kit::waitForEvents(16);
  }
}

void MsgCmd::emptyLines() {
  for (std::string& line : lines_) line.clear();
  lineCount_ = 0;
}

void MsgCmd::open() {
  emptyLines();
  setVisible(true);
}

void MsgCmd::close() {
  emptyLines();
  setVisible(false);
}

void MsgCmd::clearMsg() { emptyLines(); }

void MsgCmd::Draw(bool) {}

void MsgCmd::DrawCursor(bool active) {
  const int x = getX() + getWidth() * 8;
  // With three lines written the cursor stands one row below the third.
  const int y = getY() + kRow * (lineCount_ + 1);
  if (active && !blink()) {
    window::fillBlack(x, y, x + kCell, y + kCell);
  } else {
    window::drawText(x, y, getCursorGlyph());
  }
}

void MsgCmd::setLine(std::string_view text, int line) {
  if (line >= 0 && line < kLines) lines_[static_cast<size_t>(line)] = text;
}

const std::string& MsgCmd::getLine(int line) const {
  // A static empty string lets an out-of-range line still be returned by reference.
  static const std::string kNone;
  return line >= 0 && line < kLines ? lines_[static_cast<size_t>(line)] : kNone;
}
