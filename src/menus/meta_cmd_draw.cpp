// MetaCmd: the frame, the six item layouts, the next-page mark, the cursor and
// the cached off-screen image.
#include <algorithm>
#include <string>

#include "data/item_box.h"
#include "kit/graphics.h"
#include "menus/meta_cmd.h"
#include "menus/window_draw.h"
#include "shell/bitmap_font.h"
#include "shell/message_boxes.h"

using window::kCell;
using window::kRow;

namespace {

// Rows needed for n items in c columns.
int rowsFor(int n, int c) { return (n + c - 1) / c; }

}  // namespace

void MetaCmd::Draw(bool active) {
  // The frame colour changed since the image was drawn: night fell, the
  // party was hurt. The image shows the old colour, so it is drawn anew.
  if (imageColour_ != window::frameColor()) dirty_ = true;
  // Items gone or come while the window is on screen (an item sold from the
  // list beside the message window): the image shows the old rows.
  if (countEnable() != drawnItems_) dirty_ = true;
  if (rebuild_ || dirty_) {
    // Rows gone under the cursor (the bag's last item thrown away while the
    // message says so): the cursor goes to a row the new drawing shows.
    fitPageAndCursor();
    drawAll();
    // An image of the window's present size: a short last page after a full
    // one must not keep the full page's lower rows and sides in its image.
    if (rebuild_ || getWidth() != imageWidth_ || getHeight() != imageHeight_) {
      createBuffer();
      imageWidth_ = getWidth();
      imageHeight_ = getHeight();
    }
    captureScreen();
    rebuild_ = false;
    dirty_ = false;
  } else {
    kit::drawGraph(getX(), getY(), image_, false);
    const int dx = getX() - marksX_, dy = getY() - marksY_;
    for (const kit::Rect& m : marks_) noteVoicingMark({m.x1 + dx, m.y1 + dy, m.x2 + dx, m.y2 + dy});
  }
  // Never part of the image.
  DrawCursor(active);
}

void MetaCmd::addLook(WindowLook& look) const {
  look.add(getX());
  look.add(getY());
  look.add(getWidth());
  look.add(getHeight());
  look.add(title_);
  look.add(titlePos_);
  look.add(cmdNum_);
  look.add(columns_);
  look.add(static_cast<long long>(columnX_.size()));
  for (int x : columnX_) look.add(x);
  look.add(keepPlaces_);
  look.add(nextMark_);
  look.add(nextMarkFixed_);
  look.add(page_);
  look.add(pageSize_);
  look.add(kind_);
  look.add(static_cast<long long>(labels_.size()));
  for (const std::string& label : labels_) look.add(label);
  look.add(static_cast<long long>(enabled_.size()));
  for (uint8_t on : enabled_) look.add(on);
  look.add(object_);
  look.addRaw(labelFunction_);
  look.addRaw(enableFunction_);
  look.addRaw(contentsFunction_);
  look.add(static_cast<long long>(window::frameColor()));
}

void MetaCmd::addCoverAreas(std::vector<kit::Rect>& areas) const {
  const int x = getX(), y = getY();
  areas.push_back({x, y, x + kCell * getWidth(), y + kCell * getHeight()});
}

void MetaCmd::drawAll() {
  imageColour_ = window::frameColor();
  drawnItems_ = countEnable();
  marks_.clear();
  marksX_ = getX();
  marksY_ = getY();
  VoicingMarkRecord record(marks_);
  DrawFrame();
  {
    // The contents stay inside the frame.
    window::TextEdge edge(getX() + kCell * (getWidth() - 1));
    DrawContents();
  }
  DrawNextPage();
}

void MetaCmd::createBuffer() {
  kit::deleteGraph(image_);
  image_ = kit::makeGraph(kCell * getWidth(), kCell * getHeight());
}

void MetaCmd::captureScreen() {
  const int x = getX();
  const int y = getY();
  if (kit::captureDrawTarget(x, y, x + kCell * getWidth(), y + kCell * getHeight(), image_) == -1) {
    errorBox(kCaptureFailed);
  }
}

void MetaCmd::DrawFrame() {
  drawBox(getX(), getY(), getWidth(), getHeight());
  if (kind_ == "ItemBox") drawEquippedMarks();
}

void MetaCmd::drawBox(int x, int y, int w, int h) {
  // Black inside; every cell of the edge is covered by its piece (a glyph
  // over a box of the window colour), so filling it first would be lost.
  window::fillBlack(x + kCell, y + kCell, x + kCell * (w - 1), y + kCell * (h - 1));
  auto piece = [&](int cx, int cy, std::string_view glyph) {
    window::drawText(x + kCell * cx, y + kCell * cy, glyph);
  };
  piece(0, 0, "＆");
  for (int i = 1; i <= w - 2; ++i) piece(i, 0, "＃");
  piece(w - 1, 0, "’");
  for (int r = 1; r <= h - 2; ++r) {
    piece(0, r, "”");
    piece(w - 1, r, "＄");
  }
  piece(0, h - 1, "）");
  for (int i = 1; i <= w - 2; ++i) piece(i, h - 1, "％");
  piece(w - 1, h - 1, "（");

  const int p = titlePos_;
  if (p < 0) return;
  const std::string title = getTitle();
  // At position 1 the title's first glyph is the corner itself.
  const std::string text = (p == 1 ? "＆" : "＝") + title;
  window::fillBlack(x + kCell * (p - 1), y, x + kCell * (p + window::charLength(title)), y + kCell);
  window::drawTitleText(x + kCell * (p - 1), y, text);
}

void MetaCmd::drawEquippedMarks() {
  const auto* bag = static_cast<const ItemBox*>(object_);
  if (!bag) return;
  const int x = getX();
  const int y = getY();
  const int listed = countEnable();
  if (columns_ == 1) {
    for (int i = 0; i < listed; ++i) {
      if (bag->isEquipped(i)) window::drawText(x, y + kRow + kRow * i, "＾");
    }
  } else if (columns_ == 2) {
    for (int i = 0; i < listed; ++i) {
      if (!bag->isEquipped(i)) continue;
      const int row = i / 2;
      if (i % 2 == 0) {
        window::drawText(x, y + kRow + kRow * row, "＾");
      } else {
        window::drawText(x + kCell * (getColumnX(1) - 2), y + kRow + kRow * row, "￣");
      }
    }
  }
}

void MetaCmd::DrawContents() {
  words_.clear();
  wordMarks_.clear();
  wordsX_ = getX();
  wordsY_ = getY();
  VoicingMarkRecord record(wordMarks_);
  (this->*contentsFunction_)();
}

void MetaCmd::drawLabelCell(int row, int column, int k) {
  const int x = getX() + kCell * getColumnX(column);
  const int y = getY() + kRow + kRow * row;
  const std::string label = getLabel(k);
  const size_t marksBefore = wordMarks_.size();
  window::drawText(x, y, label);
  // The word as it stands, without the blanks that pad it.
  std::string_view word = label;
  while (word.size() >= 2 && word.substr(word.size() - 2) == "　") word.remove_suffix(2);
  if (!word.empty()) {
    words_.push_back({{x, y, x + kCell * window::charLength(word), y + kCell}, marksBefore,
                      wordMarks_.size()});
  }
}

bool MetaCmd::wouldCutWord(const kit::Rect& front) const {
  const int dx = getX() - wordsX_, dy = getY() - wordsY_;
  const auto moved = [dx, dy](const kit::Rect& r) {
    return kit::Rect{r.x1 + dx, r.y1 + dy, r.x2 + dx, r.y2 + dy};
  };
  const auto meets = [&front](const kit::Rect& r) {
    return front.x1 < r.x2 && r.x1 < front.x2 && front.y1 < r.y2 && r.y1 < front.y2;
  };
  for (const Word& w : words_) {
    bool met = meets(moved(w.text));
    bool whole = front.contains(moved(w.text));
    for (size_t m = w.marksBegin; m < w.marksEnd; ++m) {
      met = met || meets(moved(wordMarks_[m]));
      whole = whole && front.contains(moved(wordMarks_[m]));
    }
    if (met && !whole) return true;
  }
  return false;
}

void MetaCmd::drawGrid() {
  const int c = std::max(columns_, 1);
  const int n = countEnable();
  for (int k = 0; k < n; ++k) drawLabelCell(k / c, k % c, k);
}

void MetaCmd::drawPagedGrid() { drawPageCells(false); }

void MetaCmd::drawPageCells(bool blankDisabled) {
  const int c = std::max(columns_, 1);
  const int n = countEnable();
  const int rows = rowsFor(pageSize_, c);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < c; ++column) {
      const int k = page_ * pageSize_ + row * c + column;
      if (k >= n) return;
      if (!blankDisabled || isEnable(k)) drawLabelCell(row, column, k);
    }
  }
}

void MetaCmd::drawList() {
  for (int k = 0; k < cmdNum_; ++k) drawLabelCell(k, 0, k);
}

void MetaCmd::drawGridKeep() {
  const int c = std::max(columns_, 1);
  const int rows = rowsFor(countEnable(), c);
  int blanks = 0;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < c; ++column) {
      const int k = row * c + column;
      if (k >= cmdNum_) return;
      if (!isEnable(k)) {
        ++blanks;
        continue;
      }
      drawLabelCell(row, column, k - blanks);
    }
  }
}

void MetaCmd::drawPagedGridKeep() { drawPageCells(true); }

void MetaCmd::drawListKeep() {
  for (int k = 0; k < cmdNum_; ++k) {
    if (isEnable(k)) drawLabelCell(k, 0, k);
  }
}

void MetaCmd::DrawNextPage() {
  if (!hasNextPage()) return;
  const int x = getColumnPixelX(0);
  const int y = getY();
  window::fillBlack(x - kCell, y, x + kCell, y + kCell);
  window::drawText(x, y, kNextPageMark);
}

void MetaCmd::DrawCursor(bool active) {
  if (cursor_ < 0 || columns_ < 1 || !cursorVisible_) return;
  // Past the page's rows stands the next-page item in the top edge; a list
  // without one (a bag emptied) has no place for the cursor there.
  if (cursor_ >= getPageCmdNum() && !hasNextPage()) return;
  const int x = getCursorX();
  const int y = getCursorY();
  if (active && !blink()) {
    window::fillBlack(x, y, x + kCell, y + kCell);
  } else {
    window::drawText(x, y, cursorGlyph_);
  }
}
