/*
 * Draws the party's status as framed strips, each row holding up to kMembersPerRow members, with
 * name, HP over max HP and MP over max MP stacked in five text lines per member. Draw builds a
 * look from the window's own state plus each member's shown values, and redraws frame and contents
 * through the kept picture only as that look requires.
 */
#include "menus/mid_status_cmd.h"

#include <algorithm>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "menus/window_draw.h"
#include "menus/window_text.h"
#include "shell/text_format.h"

using window::drawText;
using window::kCell;
using window::kRow;

namespace {

// Strip rows stand twelve cells apart.
constexpr int kRowPixels = 192;

}  // namespace

MidStatusCmd::MidStatusCmd() { setCmdNum(kLinesPerMember); }

// The cursor is never drawn, so active is unused. The look must list every party value the lines
// show, because addLook leaves data read outside the window to the caller.
void MidStatusCmd::Draw(bool) {
  WindowLook& look = keptPicture().look();
  addLook(look);
  const PlayerParty& party = *gWindowParty;
  look.add(party.getMemberCount());
  for (int m = 0; m < party.getMemberCount(); ++m) {
    const PC* pc = party.getMember(m);
    look.add(pc);
    if (!pc) continue;
    look.add(pc->getName());
    look.add(pc->getHp());
    look.add(pc->getMaxHp());
    look.add(pc->getMp());
    look.add(pc->getMaxMp());
  }
  keptPicture().draw([this] {
    DrawFrame();
    DrawContents();
  });
}

// Members left for this row, capped at a full row: with kMembersPerRow + 1 members, row 0 gets
// kMembersPerRow, row 1 gets 1 and row 2 gets 0.
int MidStatusCmd::membersInRow(int row) const {
  return std::clamp(gWindowParty->getMemberCount() - kMembersPerRow * row, 0, kMembersPerRow);
}

// Five cells per member plus the two frame sides; three members give 17 cells.
int MidStatusCmd::getRowWidth(int row) const { return 5 * membersInRow(row) + 2; }

void MidStatusCmd::addCoverAreas(std::vector<kit::Rect>& areas) const {
  const int x = getX();
  const int h = getHeight();
  // One rectangle per strip row, stacked h cells apart; an empty party adds none.
  for (int r = 0; kMembersPerRow * r < gWindowParty->getMemberCount(); ++r) {
    const int top = getY() + kCell * h * r;
    areas.push_back({x, top, x + kCell * getRowWidth(r), top + kCell * h});
  }
}

void MidStatusCmd::DrawFrame() {
  const int x = getX();
  const int h = getHeight();
  for (int r = 0; kMembersPerRow * r < gWindowParty->getMemberCount(); ++r) {
    const int n = membersInRow(r);
    const int w = getRowWidth(r);
    const int top = getY() + kCell * h * r;
    // The frame of a window of w x h cells (the strip has no title).
    drawBox(x, top, w, h);
    const std::string bars = repeatStr("　ーーー　", n);
    drawText(x + kCell, top + 80, bars);
    drawText(x + kCell, top + 144, bars);
  }
}

void MidStatusCmd::DrawContents() {
  const int x = getX() + kCell * getColumnX(0);
  for (int r = 0; kMembersPerRow * r < gWindowParty->getMemberCount(); ++r) {
    for (int j = 0; j < kLinesPerMember; ++j) {
      drawText(x, getY() + kRow + kRow * j + kRowPixels * r, makeLine(j, r));
    }
  }
}

std::string MidStatusCmd::makeLine(int line, int row) const {
  std::string text;
  const int first = kMembersPerRow * row;
  for (int m = first; m < first + membersInRow(row); ++m) {
    const PC* pc = gWindowParty->getMember(m);
    // A missing member adds no cell, so later members' cells move left by one place.
    if (!pc) continue;
    switch (line) {
      case 0:
        text += window::padWide(pc->getName(), 5);
        break;
      case 1:
        text += window::valueCell("Ｈ", pc->getHp());
        break;
      case 2:
        text += window::valueCell("　", pc->getMaxHp());
        break;
      case 3:
        text += window::valueCell("Ｍ", pc->getMp());
        break;
      case 4:
        text += window::valueCell("　", pc->getMaxMp());
        break;
      default:
        break;
    }
  }
  return text;
}
