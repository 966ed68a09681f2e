// FieldCommands: the "どうぐ" and "そうび" menus. Choosing whose bag, which
// item and what to do with it (use, equip or put away, give, drop), the
// target member or destination of an item, and the equipment window that
// walks through the five equipment parts of one member. A used item ends the
// menu with 6 (a key) or 8 (any other item) after its field script is
// written into the shared effect-script text and the event script holds the
// user, the item, the target and the destination.
#include "data/item.h"
#include "data/party_pointers.h"
#include "data/player_party.h"
#include "field/event_script.h"
#include "menus/equip_cmd.h"
#include "menus/field_commands.h"
#include "menus/msg_cmd.h"
#include "shell/message_boxes.h"

namespace {

// The equipment steps: step 0 to 4 stand for the parts 2 to 6.
constexpr int kFirstEquipPart = 2;
constexpr int kLastEquipStep = 4;

std::string nameOf(const PC* pc) { return pc ? pc->getName() : std::string(); }

bool isDead(const PC& pc) { return pc.getHp() <= 0; }

}  // namespace

EquipCmd& FieldCommands::equipWindow() { return static_cast<EquipCmd&>(*getCmd(kEquip)); }

// --- whose bag, which item -------------------------------------------------------------

int FieldCommands::cmdItemWho() {
  MetaCmd& who = *getCmd(kWhoUseItem);
  member_ = who.select(-1);
  if (member_ == MetaCmd::kNothing) {
    // The bag beside follows the member cursor.
    if (who.getCursor() != preview_) {
      preview_ = who.getCursor();
      PC* pc = memberAt(preview_);
      getCmd(kItemBox)->setObject(pc ? &pc->getItemBox() : nullptr);
      getCmd(kItemBox)->setDirty();
    }
    return kStay;
  }
  if (member_ == MetaCmd::kCancelled) return kMenuCancelled;
  PC* user = getUser();
  if (!user) return kStay;
  if (user->getItemCount() == 0) {
    getMsgCmd().addMsg(user->getName() + "は\nまだ　どうぐを　もっていない。");
    setActCmd(kMsgAct);
    return kStay;
  }
  getCmd(kItemBox)->setObject(&user->getItemBox());
  setActCmd(kItemBox);
  return kStay;
}

int FieldCommands::cmdItemWhat() {
  entry_ = selectIn(kItemBox);
  if (entry_ == MetaCmd::kCancelled) return kMenuCancelled;
  if (entry_ < 0) return kStay;
  PC* user = getUser();
  chosenItem_ = user ? user->getItem(entry_) : nullptr;
  if (!chosenItem_) return kStay;
  setActCmd(kHowItem);
  return kStay;
}

// --- what to do with it --------------------------------------------------------------------

int FieldCommands::cmdItemHow() {
  secondChoice_ = selectIn(kHowItem);
  switch (secondChoice_) {
    case MetaCmd::kCancelled:
      return kMenuCancelled;
    case MetaCmd::kNothing:
      return kStay;
    case 0:  // "つかう"
      return useItem();
    case 1:  // "そうび"
      return equipItem();
    case 2:  // "わたす"
      setActCmd(kGiveTo);
      return kStay;
    case 3:  // "すてる"
      return dropItem();
    default:
      fatalError(kBadItemChoice, secondChoice_);
  }
}

int FieldCommands::useItem() {
  PC* user = getUser();
  const Item* item = user ? user->getItem(entry_) : nullptr;
  if (!item) return kStay;
  if (isDead(*user)) {
    return showMsg(user->getName() + "は　しんでいるので\nどうぐを　つかえない。", kNoAct);
  }
  // Its field script says that nothing happens.
  if (!item->canUseInField()) return useItemSelf();
  if (!user->canUse(item->getItemType(), item->getUseSex())) {
    return showMsg(user->getName() + "には\n" + item->getName() + "を　つかえない。", kNoAct);
  }
  if (item->isKey()) return useKeyItem();
  if (choosesDestination(item->getEffectKind(), item->getEffectParam(0))) {
    if (getCmd(kTeleport)->countEnable() == 0) {
      printMsg("まだ　いけるばしょが　ない！");
    } else {
      setActCmd(kItemWhere);
    }
    return kStay;
  }
  if (item->isTargetSingle()) {
    setActCmd(kItemTo);
    return kStay;
  }
  if (item->isTargetAll()) return useItemSelf();
  // A group target: the member at the stored target index.
  return useItemOn();
}

int FieldCommands::cmdItemTo() {
  target_ = selectIn(kUseTo);
  if (target_ == MetaCmd::kCancelled) return kMenuCancelled;
  if (target_ < 0) return kStay;
  return useItemOn();
}

int FieldCommands::cmdItemWhere() {
  if (getCmd(kTeleport)->countEnable() == 0) errorBox(kNoItemDestination);
  destination_ = selectIn(kTeleport);
  if (destination_ == MetaCmd::kCancelled) return kMenuCancelled;
  if (destination_ < 0) return kStay;
  return useItemOn();
}

// --- the uses -----------------------------------------------------------------------------
// The bag is not changed here: the field script removes a used-up item when
// it runs. It is told the slot, so of two items alike it takes the one used
// (not a worn one before it).

PC* FieldCommands::prepareItemUse() {
  PC* user = getUser();
  if (!user) return nullptr;
  user->useItem(entry_);
  script_.setUserID(user->getID());
  script_.setTargetItemID(user->getItemBox().getItemID(entry_));
  script_.setTargetItemSlot(entry_, user->getID());
  return user;
}

int FieldCommands::useKeyItem() { return prepareItemUse() ? kKeyUsed : kStay; }

int FieldCommands::useItemSelf() {
  const PC* user = prepareItemUse();
  if (!user) return kStay;
  script_.setTargetPCID(user->getID());
  return kItemUsed;
}

int FieldCommands::useItemOn() {
  if (!prepareItemUse()) return kStay;
  script_.setTargetPCID(pcIdOf(target_));
  script_.setWhere(destination_);
  return kItemUsed;
}

// --- equip, drop, give -----------------------------------------------------------------------

int FieldCommands::equipItem() {
  PC* user = getUser();
  const Item* item = user ? user->getItem(entry_) : nullptr;
  if (!item) return kStay;
  const std::string who = user->getName();
  const std::string what = item->getName();
  if (!item->isEquipment()) {
    text_ = "それは　そうびできない！";
  } else if (!user->canEquip(item->getItemType(), item->getEquipSex())) {
    text_ = who + "は\n" + what + "を\nそうびすることが　できない！";
  } else if (user->getItemBox().isEquipped(entry_)) {
    user->unequip(entry_);
    text_ = who + "は\n" + what + "を　しまった！";
  } else {
    // Puts away the item of the same part that was equipped.
    user->equip(entry_);
    text_ = who + "は\n" + what + "を　みにつけた！";
  }
  return showMsg(text_, kNoAct);
}

int FieldCommands::dropItem() {
  PC* user = getUser();
  if (!user || !user->getItem(entry_)) return kStay;
  if (!user->canRemove(entry_)) return showMsg("それをすてるなんて　とんでもない！", kNoAct);
  const std::string what = user->getItemName(entry_);
  if (isDead(*user)) {
    // The first living member takes it out of the coffin.
    const std::string bearer = nameOf(memberAt(gParty->getLivingMemberIndex(0)));
    text_ =
        bearer + "は　" + what + "を\n" + user->getName() + "のひつぎから　とりだし\nなげすてた！";
  } else {
    text_ = user->getName() + "は　" + what + "を\nなげすてた！";
  }
  user->delItem(entry_);
  return showMsg(text_, kNoAct);
}

int FieldCommands::cmdGiveTo() {
  target_ = selectIn(kUseTo);
  if (target_ == MetaCmd::kCancelled) return kMenuCancelled;
  if (target_ < 0) return kStay;
  PC* giver = getUser();
  PC* receiver = memberAt(target_);
  if (!giver || !receiver || !giver->getItem(entry_)) return kStay;
  const std::string what = giver->getItemBox().getItemName(entry_);
  const std::string bearer = nameOf(memberAt(gParty->getLivingMemberIndex(0)));
  const int itemId = giver->getItemBox().getItemID(entry_);

  if (receiver == giver) {
    if (isDead(*giver)) {
      text_ = bearer + "は" + what + "を\n" + giver->getName() + "のひつぎから　とりだし\n" +
              giver->getName() + "のひつぎに　いれた。";
    } else {
      text_ = giver->getName() + "は　わたすふりをしたが\nけっきょく　じぶんで　もった。";
    }
    // The item goes to the end of the bag, no longer equipped.
    giver->delItem(entry_);
    giver->addItem(itemId);
    return showMsg(text_, kNoAct);
  }

  if (receiver->addItem(itemId) == -1) {
    return showMsg("しかし　" + receiver->getName() + "は　これいじょう\nものを　もてない。",
                   kNoAct);
  }
  const bool receiverAlive = !isDead(*receiver);
  const bool giverAlive = !isDead(*giver);
  if (!receiverAlive && !giverAlive) {
    text_ = bearer + "は　" + what + "を\n" + giver->getName() + "のひつぎから　とりだし\n" +
            receiver->getName() + "のひつぎに　いれた。";
  } else if (!giverAlive) {
    text_ = receiver->getName() + "は　" + what + "を\n" + giver->getName() +
            "のひつぎから　とりだした。";
  } else if (!receiverAlive) {
    text_ =
        giver->getName() + "は　" + what + "を\n" + receiver->getName() + "のひつぎに　いれた。";
  } else {
    text_ = giver->getName() + "は　" + what + "を\n" + receiver->getName() + "に　てわたした。";
  }
  giver->delItem(entry_);
  return showMsg(text_, kNoAct);
}

// --- the equipment window ----------------------------------------------------------------------

int FieldCommands::cmdEquipWho() {
  member_ = selectIn(kWhoEquips);
  if (member_ == MetaCmd::kCancelled) return kMenuCancelled;
  if (member_ < 0) return kStay;
  PC* user = getUser();
  if (!user) return kStay;
  if (user->getItemCount() == 0) return showMsg("まだ　どうぐを　もっていない！", kNoAct);
  setActCmd(kEquip);
  EquipCmd& equip = equipWindow();
  equip.open();
  equip.setObject(&user->getItemBox());
  equip.setValuable("TargetMember", member_);
  target_ = 0;
  equip.setValuable("EquipType", target_);
  return kStay;
}

int FieldCommands::cmdEquip() {
  EquipCmd& equip = equipWindow();
  entry_ = equip.select(member_);
  if (entry_ == MetaCmd::kCancelled) {
    if (target_ <= 0) return kMenuCancelled;
    // Back to the previous part.
    --target_;
    equip.setValuable("EquipType", target_);
    return kStay;
  }
  if (entry_ == MetaCmd::kNothing) return kStay;
  PC* user = getUser();
  if (!user) return kStay;
  if (entry_ == EquipCmd::kHoldNothing) {
    user->unequipKind(target_ + kFirstEquipPart);
    equip.resetCursor();
    return nextEquipStep();
  }
  const Item* item = user->getItem(entry_);
  if (item && user->canEquip(item->getItemType(), item->getEquipSex())) {
    user->equip(entry_);
    equip.resetCursor();
    return nextEquipStep();
  }
  // Refused: typed at once, and a key pressed in that frame goes on.
  MsgCmd& msg = getMsgCmd();
  msg.open();
  msg.addMsg("そうびできない！");
  msg.DrawMsg(-1);
  msg.waitKeyState(3);
  msg.close();
  return kStay;
}

int FieldCommands::nextEquipStep() {
  if (target_ >= kLastEquipStep) return kMenuDone;
  ++target_;
  equipWindow().setValuable("EquipType", target_);
  return kStay;
}
