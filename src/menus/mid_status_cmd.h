// MidStatusCmd: the party strip of the field menus. One five-cell column per
// party member (carriage included) with its name and its current and
// maximum HP and MP as fractions, four members to a strip row and a second
// row, twelve cells lower, for the fifth to eighth. Drawn every frame (from
// its kept picture while nothing it shows changed), without a cursor.
#pragma once

#include <string>

#include "menus/meta_cmd.h"

class MidStatusCmd : public MetaCmd {
 public:
  static constexpr int kMembersPerRow = 4;
  static constexpr int kLinesPerMember = 5;

  // Item count 5.
  MidStatusCmd();

  // The frame and the lines, every frame (from the kept picture while
  // nothing of them changed).
  void Draw(bool active) override;
  // One frame for each strip row.
  void addCoverAreas(std::vector<kit::Rect>& areas) const override;
  // One framed box per strip row with the two fraction bars.
  void DrawFrame() override;
  // The five lines of every strip row.
  void DrawContents() override;

  // The width in cells of strip row row: 5 x (its members) + 2.
  int getRowWidth(int row) const;
  // Line 0 to 4 of strip row row: per member the name (padded to 5), "Ｈ" and
  // HP, the maximum HP, "Ｍ" and MP, the maximum MP.
  std::string makeLine(int line, int row) const;

 private:
  // Members in strip row row: 0 to 4.
  int membersInRow(int row) const;
};
