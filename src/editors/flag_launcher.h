// The page of event flags right of the game view while the map editor is on:
// 16 flags a page, each with its number, an on/off switch that flips the
// running game's flag, and a one-line comment that a click opens for
// editing. The comments live in GameData/System/FlagComment.csv, one line per
// flag, rewritten after a visit of the comment window that changed one.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "editors/editer_parts.h"

class FlagLauncher : public EditerParts {
 public:
  static constexpr char kCommentPath[] = "GameData/System/FlagComment.csv";
  static constexpr int kRowsPerPage = 16;
  static constexpr int kRowPitch = 20;
  static constexpr int kFirstRowY = 50;
  static constexpr int kWidth = 300;
  static constexpr int kHeight = 480;
  // Columns of a row: number, switch, comment; the page buttons' band.
  static constexpr int kNumberX = 40;
  static constexpr int kSwitchX = 70;
  static constexpr int kCommentX = 90;
  static constexpr int kButtonY = kHeight / 2 - 8;

  // flags (not owned) holds count bytes. Loads the images (a failure is
  // fatal). The comments are read when first needed (the page drawn, a
  // comment asked for or edited), not while the game starts: a missing file
  // then shows an error box and leaves every comment empty.
  FlagLauncher(uint8_t* flags, int count);
  ~FlagLauncher() override;

  void Draw(int x, int y) override;
  // The page arrows; a click in the comment column edits that flag's comment,
  // one in the switch column flips the flag. Rows outside the page are ignored.
  void onMouseUp(int x, int y, int button) override;
  void onMouseHold(int, int, int) override {}
  // Writes every comment, one line each, safely; false when it could not.
  virtual bool saveComment();

  int getPage() const { return page_; }
  int getPageCount() const { return pageCount_; }
  // "" outside the flags.
  std::string getComment(int flag);
  void setComment(int flag, std::string_view text);
  // The flag a row of the current page stands for; -1 for a row outside the
  // page or past the flags.
  int flagOfRow(int row) const;

 private:
  // The flag under a release at y (integer division toward zero), -1 for none.
  int flagAt(int y) const;
  void editComment(int flag);
  void loadComments();

  std::array<int, 2> onOff_;
  std::array<int, 4> buttons_;
  uint8_t* flags_;
  int count_;
  std::deque<std::string> comments_;
  bool commentsLoaded_ = false;
  int page_ = 0;
  int pageCount_;
};
