// FieldCommands: the shop's side of a shop script. The shop list the set
// owns (filled by "ClearShopList" and "AddShopList"; the goods window lists
// every item of it) and the five shop windows, which test gold, bag space,
// equipment permission and sell price and hand the chosen item and customer
// to the script. They change nothing in the party: the script takes the gold
// and moves the items.
#include "data/item.h"
#include "data/party_pointers.h"
#include "data/player_party.h"
#include "field/event_script.h"
#include "menus/field_commands.h"

void FieldCommands::clearShopList() {
  while (shopList_.getCount() > 0) shopList_.delItem(0);
}

int FieldCommands::addShopList(int itemId) {
  if (shopList_.getCount() >= kShopGoods || itemId == -1) return -1;
  return shopList_.addItem(itemId);
}

// Buy (1), sell (2), leave or cancel (3).
int FieldCommands::cmdShopHow() {
  secondChoice_ = selectIn(kShopHow);
  switch (secondChoice_) {
    case MetaCmd::kCancelled:
    case 2:
      return kChoice + 2;
    case 0:
      return kChoice;
    case 1:
      return kChoice + 1;
    default:
      return kStay;
  }
}

// The goods: affordable (1), too dear (2), cancel (3). The item chosen goes
// to the script whatever the answer, so that a refusal names it and not the
// item of an earlier purchase.
int FieldCommands::cmdShopBuy() {
  entry_ = selectIn(kShopList);
  if (entry_ == MetaCmd::kCancelled) return kChoice + 2;
  if (entry_ < 0) return kStay;
  const Item* item = shopList_.getItem(entry_);
  if (!item) return kStay;
  script_.setTargetItemID(item->getID());
  if (gParty->getGold() < item->getBuyPrice()) return kChoice + 1;
  return kChoice;
}

// Who takes the goods: can carry them (1), a full bag (2), cancel (3), may
// not equip them (4). The target holds the customer's PC id afterwards.
int FieldCommands::cmdShopWho() {
  target_ = selectIn(kShopWho);
  if (target_ == MetaCmd::kCancelled) return kChoice + 2;
  if (target_ < 0) return kStay;
  target_ = pcIdOf(target_);
  script_.setTargetPCID(target_);
  const PC* pc = gParty->getPC(target_);
  if (!pc) return kStay;
  if (pc->getItemCount() >= ItemBox::kCapacity) return kChoice + 1;
  const Item* item = shopList_.getItem(entry_);
  if (item && item->isEquipment() && !pc->canEquip(item->getItemType(), item->getEquipSex())) {
    return kChoice + 3;
  }
  return kChoice;
}

// Who sells: carries something (1, the bag listed for the sale), nothing
// (2), cancel (3). The target holds the member index afterwards; the member
// chosen goes to the script whatever the answer.
int FieldCommands::cmdShopSellWho() {
  target_ = selectIn(kShopWho);
  if (target_ == MetaCmd::kCancelled) return kChoice + 2;
  if (target_ < 0) return kStay;
  PC* pc = memberAt(target_);
  if (!pc) return kStay;
  script_.setTargetPCID(pc->getID());
  if (pc->getItemCount() == 0) return kChoice + 1;
  getCmd(kShopSell)->setObject(&pc->getItemBox());
  return kChoice;
}

// What is sold: sellable (1), not for sale (2), cancel (3). The sell window
// stays on screen, not current, while the script talks about the price.
int FieldCommands::cmdShopSellWhat() {
  entry_ = selectIn(kShopSell);
  if (entry_ == MetaCmd::kCancelled) return kChoice + 2;
  if (entry_ < 0) return kStay;
  const PC* pc = memberAt(target_);
  const Item* item = pc ? pc->getItem(entry_) : nullptr;
  if (!item) return kStay;
  script_.setTargetItemID(item->getID());
  // The slot too: the sale takes this item, not the first of its kind.
  script_.setTargetItemSlot(entry_, pc->getID());
  setActCmd(kMsgAct);
  return item->getSellPrice() == -1 ? kChoice + 1 : kChoice;
}
