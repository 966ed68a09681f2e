/*
 * Fills the two monster-book windows from the party's defeat counts and the loaded monster's data.
 * The index builds each label from the defeat count the party holds for that monster kind. A page
 * must get its "MonsID" through setValuable before it is drawn, because that call loads monster_,
 * cuts the five description lines and computes pictureOffset_, which getLabel, DrawFrame and
 * DrawContents then only read.
 */
#include "menus/mons_dic_cmd.h"

#include "data/item.h"
#include "data/item_list.h"
#include "data/party_pointers.h"
#include "data/player_party.h"
#include "menus/window_draw.h"
#include "menus/window_text.h"
#include "shell/draw_helpers.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

// --- the index ---------------------------------------------------------------------

std::string MonsDicContentsCmd::getLabel(int index) const {
  const int defeated = gWindowParty->getMonsDic(index);
  if (defeated == 0) return kUnknown;
  return window::padWide(MetaCmd::getLabel(index), 8) + intToWide(defeated, 4);
}

bool MonsDicContentsCmd::isEnable(int) const { return true; }

// --- a page ------------------------------------------------------------------------

void MonsDicPageCmd::setValuable(std::string_view key, const WindowValue& value) {
  if (key != "MonsID") return;
  const int kind = windowInt(value);
  if (kind < 0 || kind >= gWindowParty->getMonsNum()) {
    errorBox(kNoSuchMonster + intToStr(kind));
    return;
  }
  monster_.load(kind);
  // Pieces of at most 20 bytes, cut between characters.
  const std::string book = monster_.getBookText();
  std::string_view rest = book;
  // Each of the five lines takes the next piece, overwriting the previous monster's text; once the
  // book text runs out the remaining lines become empty, and text beyond the fifth piece is not
  // kept.
  for (std::string& line : lines_) {
    const size_t n = window::wholeCharBytes(rest, kLineBytes, kLineBytes);
    line = std::string(rest.substr(0, n));
    rest.remove_prefix(n);
  }
  // Centred in the 12-cell box; the halving truncates towards zero.
  pictureOffset_ = (12 - monster_.getSize()) / 2 * 16;
}

// The leaf keys are checked before the base step, so they win over anything the base would do;
// with both held, right is taken.
int MonsDicPageCmd::select(int mode) {
  if (window::keyPressed(gWindowParty->getRightKey())) return kNextMonster;
  if (window::keyPressed(gWindowParty->getLeftKey())) return kPreviousMonster;
  return MetaCmd::select(mode);
}

std::string MonsDicPageCmd::getLabel(int index) const {
  const Monster& m = monster_;
  const MetaStatus& eff = m.getEffStatus();
  switch (index) {
    case 0:
      lastLine_ = m.getName();
      break;
    case 1:
      lastLine_ = "ＬＶ：" + intToWide(m.getLv(), 2);
      break;
    case 2:
      lastLine_ = "ＨＰ　　：" + intToWide(m.getMaxHp(), 3);
      break;
    case 3:
      lastLine_ = "ＭＰ　　：" + intToWide(m.getMaxMp(), 3);
      break;
    case 4:
      lastLine_ = "こうげき：" + intToWide(eff.getAtk(), 3);
      break;
    case 5:
      lastLine_ = "しゅび　：" + intToWide(eff.getDef(), 3);
      break;
    case 6:
      lastLine_ = "すばやさ：" + intToWide(eff.getDex(), 3);
      break;
    case 7:
      lastLine_ = "ＥＸＰ　：" + intToWide(m.getExp(), 3);
      break;
    case 8:
      lastLine_ = "ＧＯＬＤ：" + intToWide(m.getGold(), 3);
      break;
    case 9:
      lastLine_ = "たから　：";
      break;
    case 10: {
      // A treasure that names no item shows no name.
      const Item* item = ItemList::getInstance()->getItem(m.getTreasure());
      lastLine_ = "　" + (item ? item->getName() : std::string());
      break;
    }
    default:
      break;
  }
  return lastLine_;
}

void MonsDicPageCmd::DrawFrame() {
  const int x = getX();
  const int y = getY();
  // Picture box top left, description box 192 pixels below it, value box 192 pixels to the right
  // spanning both.
  drawBox(x, y, 12, 12);
  drawBox(x, y + 192, 12, 12);
  drawBox(x + 192, y, 13, 24);
}

void MonsDicPageCmd::DrawContents() {
  MetaCmd::DrawContents();
  const int x = getX();
  const int y = getY();
  // Drawn after the base's value lines; the picture's bottom sits at y + 176, inside the first
  // box, and description lines start at y + 224, 32 pixels apart.
  drawGraph2xBottom(x + pictureOffset_, y + 176, monster_.getGraph(), true);
  for (int i = 0; i < kLines; ++i) {
    window::drawText(x + 16, y + 224 + 32 * i, lines_[static_cast<size_t>(i)]);
  }
}
