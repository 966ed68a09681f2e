// The two windows of the monster book. MonsDicContentsCmd is its index: one
// line per monster kind with its name and how many the party has defeated,
// "？？？？？？？" for one never defeated. MonsDicPageCmd is one page: the
// monster's picture, its book text and its values; left and right leaf to
// the previous and next monster.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/monster.h"
#include "menus/meta_cmd.h"

class MonsDicContentsCmd : public MetaCmd {
 public:
  static constexpr char kUnknown[] = "？？？？？？？";

  MonsDicContentsCmd() = default;

  // "？？？？？？？" for a monster the party has not defeated; else its name
  // (padded to 8 characters) and the defeat count in four places.
  std::string getLabel(int index) const override;
  // Every entry, seen or not.
  bool isEnable(int index) const override;
};

class MonsDicPageCmd : public MetaCmd {
 public:
  static constexpr int kLines = 5;
  static constexpr size_t kLineBytes = 20;
  static constexpr int kValueLines = 11;
  static constexpr char kNoSuchMonster[] = "ずかんに　ないモンスターです：";
  // The select answers for the right and left keys.
  static constexpr int kNextMonster = -19;
  static constexpr int kPreviousMonster = -18;

  MonsDicPageCmd() = default;

  // "MonsID" (a number): that monster kind is loaded, its book text cut into
  // lines and its picture placed. A kind outside the monster book is refused
  // with an error box. Other keys change nothing.
  void setValuable(std::string_view key, const WindowValue& value) override;
  // Right: -19, left: -18; otherwise the base's step.
  int select(int mode) override;
  // The value lines 0 to 10; any other index gives the line built last.
  std::string getLabel(int index) const override;
  // The picture, description and value boxes.
  void DrawFrame() override;
  // The value lines, the picture standing on the bottom of its box, the
  // description lines.
  void DrawContents() override;

  const Monster& getMonster() const { return monster_; }
  int getPictureOffset() const { return pictureOffset_; }
  const std::string& getLine(int i) const { return lines_[static_cast<size_t>(i)]; }

 private:
  Monster monster_;
  int pictureOffset_ = 0;
  std::array<std::string, kLines> lines_;
  mutable std::string lastLine_;
};
