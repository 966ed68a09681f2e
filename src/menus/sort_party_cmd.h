// SortPartyCmd: the window in which the player puts the party in a new order
// (field menu) or chooses whom to bring out of the carriage (battle menu):
// the list on the left holds the members, the panel on its right the new
// order chosen so far, place by place. The menus drive it: each chosen
// member goes into the next place and leaves the list; cancel takes the last
// place back.
#pragma once

#include <string_view>
#include <vector>

#include "menus/meta_cmd.h"

class SortPartyCmd : public MetaCmd {
 public:
  static constexpr char kBadKey[] = "SotrPartyCmd::setValuableの引数が意味不明です";
  static constexpr char kBackGraphFailed[] = "SortPartyCmd::DrawFrame()の\nDrawGraphWがエラーです";

  // A new order of one entry, change count 1, an empty back graphic.
  SortPartyCmd();
  ~SortPartyCmd() override;

  // The base's open; the list becomes every member and "おわり" when the
  // carriage follows the party, else the members outside the carriage; the
  // new order empties (one entry per member, change count 0).
  void open() override;
  // "ChangeCntDec", "ChangeCntInc": the change count one down or up.
  // "Changed" (a pair place, member): setChanged. Any other key: the error
  // box, nothing changed.
  void setValuable(std::string_view key, const WindowValue& value) override;
  // Frame, contents and cursor, every frame (the first two from the kept
  // picture while nothing of them changed).
  void Draw(bool active) override;
  // The list and the order panel beside it.
  void addCoverAreas(std::vector<kit::Rect>& areas) const override;
  // The back graphic, the list's frame, then the order panel to its right.
  void DrawFrame() override;
  // The member names, then the member of each chosen place in the panel.
  void DrawContents() override;

  void incChangeCnt() { ++changeCount_; }
  void decChangeCnt() { --changeCount_; }
  int getChangeCnt() const { return changeCount_; }
  // Place outside the order: nothing changes.
  void setChanged(int place, int member);
  // -1 for a place outside the order.
  int getChanged(int place) const;
  // Whether member stands among the first count places.
  bool isChanged(int member, int count) const;
  int getOrderSize() const { return static_cast<int>(order_.size()); }

 private:
  // Places in the panel: the members that can be placed.
  int panelPlaces() const;

  std::vector<int> order_;
  int changeCount_ = 1;
  int backGraph_ = -1;
};
