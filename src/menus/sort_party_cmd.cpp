/*
 * Keeps the new order as member numbers, one per place, plus a change count of the places filled
 * so far; the menus set both through setValuable or the direct setters. open rebuilds the list's
 * labels from the party and clears the order. Draw and DrawContents then show, for each filled
 * place up to the change count, that member's name in the panel beside the list, whose height
 * follows how many members can be placed.
 */
#include "menus/sort_party_cmd.h"

#include <algorithm>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "kit/graphics.h"
#include "menus/window_draw.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

using window::drawText;
using window::kCell;
using window::kRow;

SortPartyCmd::SortPartyCmd() : order_(1, 0), backGraph_(kit::makeGraph(0, 0)) {}

SortPartyCmd::~SortPartyCmd() { kit::deleteGraph(backGraph_); }

void SortPartyCmd::open() {
  MetaCmd::open();
  if (gWindowParty->isCarriageFollowing()) {
    setMemberLabels();
  } else {
    setWalkingMemberLabels();
  }
  // One place per member, all 0, and no place filled yet.
  order_.assign(static_cast<size_t>(gWindowParty->getMemberCount()), 0);
  changeCount_ = 0;
}

void SortPartyCmd::setValuable(std::string_view key, const WindowValue& value) {
  if (key == "ChangeCntDec") {
    decChangeCnt();
  } else if (key == "ChangeCntInc") {
    incChangeCnt();
  } else if (key == "Changed") {
    const auto [place, member] = windowPair(value);
    setChanged(place, member);
  } else {
    // A bad key shows the error box but is not fatal; nothing changes.
    errorBox(kBadKey);
  }
}

void SortPartyCmd::setChanged(int place, int member) {
  if (place >= 0 && place < getOrderSize()) order_[static_cast<size_t>(place)] = member;
}

int SortPartyCmd::getChanged(int place) const {
  if (place < 0 || place >= getOrderSize()) return -1;
  return order_[static_cast<size_t>(place)];
}

bool SortPartyCmd::isChanged(int member, int count) const {
  // The count is kept to the order's size: with order {2, 0, 1} and count 2, member 0 is among
  // them and member 1 is not.
  const int n = std::clamp(count, 0, getOrderSize());
  return std::find(order_.begin(), order_.begin() + n, member) != order_.begin() + n;
}

void SortPartyCmd::Draw(bool active) {
  // Without its back graphic the frame shows an error box on every draw.
  if (!kit::isGraph(backGraph_)) {
    DrawFrame();
    DrawContents();
    DrawCursor(active);
    return;
  }
  // Everything the frame and contents read goes into the look, each member's number, PC pointer
  // and name among it, so a renamed or replaced member is drawn anew.
  WindowLook& look = keptPicture().look();
  addLook(look);
  const PlayerParty& party = *gWindowParty;
  look.add(party.isCarriageFollowing());
  look.add(party.getMemberCount());
  look.add(party.getMemberCountOutside());
  look.add(changeCount_);
  look.add(static_cast<long long>(order_.size()));
  for (int member : order_) {
    look.add(member);
    const PC* pc = party.getMember(member);
    look.add(pc);
    if (pc) look.add(pc->getName());
  }
  keptPicture().draw([this] {
    DrawFrame();
    DrawContents();
  });
  DrawCursor(active);
}

int SortPartyCmd::panelPlaces() const {
  const PlayerParty& party = *gWindowParty;
  // With the carriage following, the panel holds at most four places; otherwise only the members
  // outside the carriage.
  if (party.isCarriageFollowing()) return std::min(party.getMemberCount(), 4);
  return party.getMemberCountOutside();
}

void SortPartyCmd::addCoverAreas(std::vector<kit::Rect>& areas) const {
  MetaCmd::addCoverAreas(areas);
  const int left = getX() + kCell * getWidth();
  // Ten cells wide; two rows per place plus the top and bottom edges.
  areas.push_back({left, getY(), left + kCell * 10, getY() + kCell * (2 * panelPlaces() + 2)});
}

void SortPartyCmd::DrawFrame() {
  const int x = getX();
  const int y = getY();
  // An empty graphic: it draws nothing, but it must still be there.
  if (!kit::isGraph(backGraph_)) errorBox(kBackGraphFailed);
  kit::drawGraph(x, y, backGraph_, false);
  MetaCmd::DrawFrame();

  const int m = panelPlaces();
  const int left = x + kCell * getWidth();
  const int right = left + kCell * 9;
  window::fillBlack(left, y, left + kCell * 10, y + kCell * (2 * m + 2));
  drawText(left, y, "＆＃＃＃＃＃＃＃＃’");
  // With 3 places the panel is 8 cells high: the top edge, side rows 1 to 6, and the bottom edge
  // at row 7.
  for (int r = 1; r <= 2 * m; ++r) {
    drawText(left, y + kCell * r, "”");
    drawText(right, y + kCell * r, "＄");
  }
  drawText(left, y + kCell * (2 * m + 1), "）％％％％％％％％（");
  for (int i = 0; i < m; ++i) drawText(left + kCell * 2, y + kRow + kRow * i, intToWide(i + 1, 1));
}

void SortPartyCmd::DrawContents() {
  MetaCmd::DrawContents();
  const int x = getX() + kCell * (getWidth() + 4);
  // Only filled places are drawn, never more than the order holds, whatever the change count says.
  const int places = std::min(changeCount_, getOrderSize());
  for (int i = 0; i < places; ++i) {
    const PC* pc = gWindowParty->getMember(getChanged(i));
    // A place whose member number finds no PC is left blank.
    if (pc) drawText(x, getY() + kRow + kRow * i, pc->getName());
  }
}
