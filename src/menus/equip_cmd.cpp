/*
 * Lets the player pick the item worn on one equipment part of one party member, from that member's
 * bag, beside a box showing the member's attack and defence. The part chosen through setValuable
 * sets the title, the list kind and the cursor. select rebinds the list to the member's bag before
 * reading keys. Draw gathers every value the picture depends on into the kept picture's look, then
 * draws the cursor on top.
 */
#include "menus/equip_cmd.h"

#include "data/item_box.h"
#include "data/party_pointers.h"
#include "data/player_party.h"
#include "menus/window_draw.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

using window::drawText;
using window::kCell;

void EquipCmd::setValuable(std::string_view key, const WindowValue& value) {
  if (key == "EquipType") {
    setEquipType(windowInt(value));
    // The cursor place is reckoned for the member already set, so TargetMember must come before
    // EquipType for the cursor to follow a new member.
    const int slot = equippedSlot();
    // setCursor cuts 8 to the last listed place, "なにももたない".
    setCursor(slot >= 0 ? countEnable(slot) : kHoldNothing);
  } else if (key == "TargetMember") {
    setTargetMember(windowInt(value));
  } else {
    fatalError(kBadKey);
  }
}

void EquipCmd::setEquipType(int type) {
  static const struct {
    const char* title;
    int position;
    const char* kind;
  } kTypes[] = {
      {"BUき＃", 4, "Equip_W"}, {"よろい", 4, "Equip_A"},         {"たて＃", 4, "Equip_S"},
      {"かBUと", 4, "Equip_H"}, {"そうしょくひん", 1, "Equip_R"},
  };
  // A type outside 0 to 4 changes nothing: the title, kind and part stay as they were.
  if (type < 0 || type > 4) return;
  setTitle(kTypes[type].title, kTypes[type].position);
  setKind(kTypes[type].kind);
  part_ = type + 2;
}

PC* EquipCmd::target() const { return gWindowParty->getMember(member_); }

int EquipCmd::equippedSlot() const {
  const PC* pc = target();
  return pc ? pc->getItemBox().findEquipped(part_) : -1;
}

int EquipCmd::select(int member) {
  setTargetMember(member);
  PC* pc = target();
  // Rebinding on every call keeps the list on the bag of the member passed in, even when that
  // member changed since the last frame.
  setObject(pc ? &pc->getItemBox() : nullptr);
  if (window::keyPressed(window::cancelKey())) return kCancelled;
  if (window::keyPressed(window::decideKey()) || window::keyPressed(window::checkKey())) {
    window::playClick();
    resetBlink();
    // With paging on, the place one past the page's last item is the next-page mark: it turns the
    // page instead of choosing.
    if (getPageSize() > 0 && getCursor() == getPageSize()) {
      nextPage();
      return kNothing;
    }
    // For example, page size 8, page 1 and cursor 3 give listed place 11, which getCmdIndex maps
    // to the bag slot.
    return getCmdIndex(getCursor() + getPage() * getPageSize());
  }
  moveByArrowKeys();
  return kNothing;
}

namespace {

// A bag's items and which are worn.
void addBag(WindowLook& look, const ItemBox* bag) {
  // A null bag adds only the pointer, so a bag appearing or vanishing still changes the look.
  look.add(bag);
  if (!bag) return;
  look.add(bag->getCount());
  for (int i = 0; i < bag->getCount(); ++i) {
    look.add(bag->getItem(i));
    look.add(bag->isEquipped(i));
  }
}

}  // namespace

void EquipCmd::Draw(bool active) {
  WindowLook& look = keptPicture().look();
  addLook(look);
  look.add(member_);
  look.add(part_);
  const PC* pc = target();
  look.add(pc);
  if (pc) {
    look.add(pc->getEquipStatus().getAtk());
    look.add(pc->getEquipStatus().getDef());
    addBag(look, &pc->getItemBox());
  }
  // The list's labels and flags come from the bound bag.
  addBag(look, static_cast<const ItemBox*>(getObject()));
  keptPicture().draw([this] {
    DrawFrame();
    DrawContents();
  });
  DrawCursor(active);
}

void EquipCmd::addCoverAreas(std::vector<kit::Rect>& areas) const {
  areas.push_back({96, 64, 288, 160});
  areas.push_back({288, 32, 481, kCell * (getHeight() + 2)});
}

void EquipCmd::DrawFrame() {
  // The attack and defence box.
  window::fillBlack(96, 64, 288, 160);
  drawText(96, 64, "＆＃＃＃＃＃＃＃＃＃＃’");
  for (int r = 5; r <= 8; ++r) {
    drawText(96, kCell * r, "”");
    drawText(272, kCell * r, "＄");
  }
  drawText(96, 144, "）％％％％％％％％％％（");
  drawText(128, 96, "こうげきカ：");
  drawText(144, 128, "しゅびカ：");

  // The list box, one cell wider than twelve on the right.
  const int h = getHeight();
  window::fillBlack(288, 32, 481, kCell * (h + 2));
  drawText(288, 32, "＆＃＃＃＃　　　＃＃＃’");
  // The list box's sides run from row 3 to h, with its bottom edge at row h + 1.
  for (int r = 3; r <= h; ++r) {
    drawText(288, kCell * r, "”");
    drawText(464, kCell * r, "＄");
  }
  drawText(288, kCell * (h + 1), "）％％％％％％％％％％（");
  window::drawTitleText(kCell * (getTitlePos() + 19), 32, getTitle());

  const int slot = equippedSlot();
  if (slot >= 0) drawText(288, 64 + 32 * countEnable(slot), "＾");
}

void EquipCmd::DrawContents() {
  if (const PC* pc = target()) {
    drawText(224, 96, intToWide(pc->getEquipStatus().getAtk(), 3));
    drawText(224, 128, intToWide(pc->getEquipStatus().getDef(), 3));
  }
  MetaCmd::DrawContents();
}
