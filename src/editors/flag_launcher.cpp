/*
 * Draws and handles the flag panel: page arrows and up to kRowsPerPage rows, each with a
 * right-aligned flag number, an on/off tile chosen by the flag's byte, and that flag's comment.
 * loadComments reads the comments once, on the first draw, query or edit, taking one token per
 * flag from the comment file. onMouseUp maps a release to a row through flagAt and flagOfRow, then
 * pages, flips the byte or edits the comment. editComment runs the comment window modally over one
 * comment string and calls saveComment only when the text changed.
 */
#include "editors/flag_launcher.h"

#include "editors/editer_common.h"
#include "editors/flag_comment.h"
#include "kit/font.h"
#include "kit/graphics.h"
#include "shell/data_file.h"
#include "shell/draw_helpers.h"
#include "shell/message_boxes.h"
#include "shell/text_string.h"

namespace {

constexpr kit::Color kWhite = kit::rgb(255, 255, 255);
constexpr kit::Color kBlack = kit::rgb(0, 0, 0);
// Tiles of the page-button image.
constexpr size_t kBackArrow = 1;
constexpr size_t kForwardArrow = 3;

// The number right-aligned in three places, as "%3d" writes it.
std::string threeWide(int n) {
  std::string text = std::to_string(n);
  if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
  return text;
}

}  // namespace

// pageCount_ rounds up, e.g. 40 flags give (40 + 15) / 16 = 3 pages and 0 flags give 0. It can
// read count_ because count_ is declared before pageCount_.
FlagLauncher::FlagLauncher(uint8_t* flags, int count)
    : flags_(flags),
      count_(count < 0 ? 0 : count),
      pageCount_((count_ + kRowsPerPage - 1) / kRowsPerPage) {
  setSize(kWidth, kHeight);
  // Splits the image into two 8x8 tiles; Draw uses tile 0 for a zero byte and tile 1 for any
  // other.
  if (kit::loadDivGraph("GameData/Editer/OnOffFlag.bmp", 2, 2, 1, 8, 8, onOff_.data()) == -1)
    fatalError("OnOffスイッチのグラフィックの読み込みに失敗しました");
  if (kit::loadDivGraph("GameData/Editer/FlagLauncherButtons.bmp", 4, 4, 1, 8, 8,
                        buttons_.data()) == -1)
    fatalError("ページ送りボタンのグラフィックの読み込みに失敗しました");
}

void FlagLauncher::loadComments() {
  // The flag is set before reading, so a missing file shows its error box only once.
  if (commentsLoaded_) return;
  commentsLoaded_ = true;
  std::string text;
  if (!readDataFile(kCommentPath, text)) {
    errorBox(
        "GameData/System/FlagComment.csvが開けませんでした。\n"
        "フラグのコメントファイルが見つかりません");
    // One empty comment per flag keeps comments_[f] in range for Draw and editComment.
    comments_.assign(static_cast<size_t>(count_), std::string());
    return;
  }
  String file(text);
  for (int f = 0; f < count_; ++f) comments_.push_back(file.getToken());
}

FlagLauncher::~FlagLauncher() {
  for (int h : onOff_) kit::deleteGraph(h);
  for (int h : buttons_) kit::deleteGraph(h);
}

void FlagLauncher::Draw(int x, int y) {
  loadComments();
  drawBox(x, y, x + 512, y + kHeight, kBlack, true);
  drawGraph2x(x + 10, y + kButtonY, buttons_[kBackArrow], false);
  for (int r = 0; r < kRowsPerPage; ++r) {
    const int f = flagOfRow(r);
    // The last page can be partly filled, e.g. 40 flags on page 2 show rows 0 to 7 (flags 32 to
    // 39) and then stop.
    if (f < 0) break;
    const int rowY = y + kFirstRowY + kRowPitch * r;
    kit::drawText(x + kNumberX, rowY, threeWide(f), kWhite, kBlack);
    drawGraph2x(x + kSwitchX, rowY, onOff_[flags_[f] ? 1 : 0], false);
    kit::drawText(x + kCommentX, rowY, comments_[static_cast<size_t>(f)], kWhite, kBlack);
  }
  drawGraph2x(x + kWidth - 26, y + kButtonY, buttons_[kForwardArrow], false);
}

void FlagLauncher::onMouseUp(int x, int y, int) {
  // With kHeight 480 the band runs from y 232 to 248.
  const bool buttonBand = y >= kButtonY && y <= kHeight / 2 + 8;
  // Tests run in order: arrows, then the comment column (x 90 and up), then the switch column (x
  // 70 to 89); a click left of 70 and outside the band does nothing.
  if (x >= kWidth - 26 && buttonBand) {
    // With zero pages pageCount_ - 1 is -1, so the page never advances.
    if (page_ < pageCount_ - 1) ++page_;
  } else if (x <= 26 && buttonBand) {
    if (page_ > 0) --page_;
  } else if (x > kCommentX - 1) {
    const int f = flagAt(y);
    if (f >= 0) editComment(f);
  } else if (x > kSwitchX - 1) {
    const int f = flagAt(y);
    // Any nonzero byte becomes 0 and a zero byte becomes 1.
    if (f >= 0) flags_[f] = flags_[f] ? 0 : 1;
  }
}

int FlagLauncher::flagOfRow(int row) const {
  if (row < 0 || row >= kRowsPerPage) return -1;
  // E.g. page 2, row 5 gives flag 2 * 16 + 5 = 37.
  const int f = page_ * kRowsPerPage + row;
  return f < count_ ? f : -1;
}

// E.g. y 75 gives row 1 and y 40 gives row 0 ((40 - 50) / 20 is 0), while y 29 gives row -1 and so
// -1.
int FlagLauncher::flagAt(int y) const { return flagOfRow((y - kFirstRowY) / kRowPitch); }

void FlagLauncher::editComment(int flag) {
  loadComments();
  std::string& comment = comments_[static_cast<size_t>(flag)];
  const std::string before = comment;
  {
    // The window lives in its own scope, so it is gone before the text is compared and saved.
    FlagComment window(nullptr, &comment);
    window.doModal();
  }
  // "can", or ok on the same text, leaves the file as it was (or absent).
  if (comment != before) saveComment();
}

bool FlagLauncher::saveComment() {
  loadComments();
  std::string text;
  // Each comment ends with a newline, so the file gets exactly one line per entry of comments_.
  for (const std::string& c : comments_) text += c + "\n";
  return editer::writeEditedFile(kCommentPath, text);
}

std::string FlagLauncher::getComment(int flag) {
  loadComments();
  // Checked against comments_.size(), which loadComments fills to count_ entries.
  if (flag < 0 || flag >= static_cast<int>(comments_.size())) return {};
  return comments_[static_cast<size_t>(flag)];
}

void FlagLauncher::setComment(int flag, std::string_view text) {
  loadComments();
  if (flag >= 0 && flag < static_cast<int>(comments_.size()))
    comments_[static_cast<size_t>(flag)] = std::string(text);
}
