// The conditions of "If" and "ElseIf": the second word of the line names the
// test, its arguments follow. Each answers the branch selector the line
// pushes: 1 when the test holds, 2 otherwise ("MemberRemake" has a third
// answer). A member position, roster id, item id or object index that names
// nothing makes the test fail (2): scripts test members that may not be in
// the party at the moment.
#include <cstdint>

#include "data/item.h"
#include "data/item_list.h"
#include "data/player_party.h"
#include "field/field.h"
#include "field/field_script_table.h"
#include "field/script_command_args.h"

namespace {

using script_args::member;
using script_args::roster;

constexpr int kTrue = 1;
constexpr int kFalse = 2;

int answer(bool holds) { return holds ? kTrue : kFalse; }

PlayerParty& partyOf(Field& field) { return field.getParty(); }

// The bank holds less than this after a deposit.
constexpr int64_t kBankLimit = 9990000;

int condExpr(Field& field, const ScriptWords& w) { return answer(field.evalArg(w[2]) != 0); }

// Texts, not values: "01" and "1" differ.
int condEqual(Field&, const ScriptWords& w) { return answer(w[2] == w[3]); }

int condHasItem(Field& field, const ScriptWords& w) {
  return answer(partyOf(field).hasItem(field.evalArg(w[2])));
}

int condCanEquip(Field& field, const ScriptWords& w) {
  const PC* pc = member(field, w[2]);
  const Item* item = ItemList::getInstance()->getItem(field.evalArg(w[3]));
  return answer(pc && item && pc->canEquip(item->getItemType(), item->getEquipSex()));
}

// ItemSpace [member]: that member has room in the bag. Without a member,
// some member has: all members where the carriage can be reached on this
// map, else those outside it.
int condItemSpace(Field& field, const ScriptWords& w) {
  if (!w[2].empty()) {
    const PC* pc = member(field, w[2]);
    return answer(pc && pc->getItemCount() < ItemBox::kCapacity);
  }
  const PlayerParty& party = partyOf(field);
  for (int i = 0; i < party.getAvailableMemberCount(); ++i)
    if (party.getMember(i)->getItemCount() < ItemBox::kCapacity) return kTrue;
  return kFalse;
}

int condCloakSpace(Field& field, const ScriptWords&) {
  return answer(partyOf(field).getCloakItemCnt() < PlayerParty::kDepositCapacity);
}

int condBankSpace(Field& field, const ScriptWords& w) {
  const int64_t after = int64_t{partyOf(field).getBankGold()} + field.evalArg(w[2]);
  return answer(after < kBankLimit);
}

// 1 a free roster entry; else 2 a character at the tavern that may be
// deleted; else 3.
int condMemberRemake(Field& field, const ScriptWords&) {
  const PlayerParty& party = partyOf(field);
  if (party.findFreeRosterEntry() != -1) return 1;
  if (party.findDeletablePubEntry() != -1) return 2;
  return 3;
}

int condDeleteMember(Field& field, const ScriptWords& w) {
  const PC* pc = roster(field, w[2]);
  return answer(pc && pc->canDelete());
}

int condHasGold(Field& field, const ScriptWords& w) {
  return answer(partyOf(field).getGold() >= field.evalArg(w[2]));
}

// A number that names no flag gets a box and reads as off.
int condEventFlag(Field& field, const ScriptWords& w) {
  int n = 0;
  return answer(script_args::flagOrBox(field, w, 2, n) && partyOf(field).getEventFlag(n));
}

int condBeginType(Field& field, const ScriptWords& w) {
  return answer(field.getEventScript()->getBeginType() == field.evalArg(w[2]));
}

// All members when the carriage follows the party, else those outside; the
// id is evaluated again for each member looked at.
int condHasMember(Field& field, const ScriptWords& w) {
  const PlayerParty& party = partyOf(field);
  for (int i = 0; i < party.getFollowingMemberCount(); ++i)
    if (party.getMember(i)->getID() == field.evalArg(w[2])) return kTrue;
  return kFalse;
}

int condLive(Field& field, const ScriptWords& w) {
  const PC* pc = member(field, w[2]);
  return answer(pc && pc->getHp() != 0);
}

int condLivePC(Field& field, const ScriptWords& w) {
  const PC* pc = roster(field, w[2]);
  return answer(pc && pc->getHp() != 0);
}

// False once the next level is reached, and at the top level.
int condNextExp(Field& field, const ScriptWords& w) {
  const PC* pc = member(field, w[2]);
  return answer(pc && pc->getNextExpLeft() >= 1);
}

int condPoison(Field& field, const ScriptWords& w) {
  const PC* pc = member(field, w[2]);
  return answer(pc && pc->getPoison(0) != 0);
}

int condParalysis(Field& field, const ScriptWords& w) {
  const PC* pc = member(field, w[2]);
  return answer(pc && pc->isParalysis());
}

// Not opened yet; a number outside the flags gets a box and reads as opened.
int condTreasure(Field& field, const ScriptWords& w) {
  int n = 0;
  return answer(script_args::flagOrBox(field, w, 2, n) && !partyOf(field).getMOFlag(n));
}

// MOLoc id x y: object id stands at (x, y); with a negative id, some object
// covers the cell, whatever the time of day.
int condMOLoc(Field& field, const ScriptWords& w) {
  const FieldMap& map = *field.getFieldMap();
  const int id = field.evalArg(w[2]);
  const int x = field.evalArg(w[3]);
  const int y = field.evalArg(w[4]);
  if (id < 0) return answer(map.getMapObjectHit(x, y) != nullptr);
  if (!map.isLiveObject(id)) return kFalse;
  const MapObject* object = map.getMapObject(id);
  return answer(object->getX() == x && object->getY() == y);
}

int condCarriage(Field& field, const ScriptWords&) { return answer(partyOf(field).hasCarriage()); }

int condFieldID(Field& field, const ScriptWords& w) {
  return answer(field.getFieldMap()->getID() == field.evalArg(w[2]));
}

int condTime(Field& field, const ScriptWords&) { return answer(partyOf(field).isDaytime()); }

}  // namespace

void registerConditions(ScriptTables& tables) {
  ScriptTable<ScriptCondition>& t = tables.conditions;
  t.add("Expr", condExpr);
  t.add("Equal", condEqual);
  t.add("HasItem", condHasItem);
  t.add("CanEquip", condCanEquip);
  t.add("ItemSpace", condItemSpace);
  t.add("CloakSpace", condCloakSpace);
  t.add("BankSpace", condBankSpace);
  t.add("MemberRemake", condMemberRemake);
  t.add("DeleteMember", condDeleteMember);
  t.add("HasGold", condHasGold);
  t.add("EventFlag", condEventFlag);
  t.add("BeginType", condBeginType);
  t.add("HasMember", condHasMember);
  t.add("Live", condLive);
  t.add("LivePC", condLivePC);
  t.add("NextExp", condNextExp);
  t.add("Poison", condPoison);
  t.add("Paralysis", condParalysis);
  t.add("Treasure", condTreasure);
  t.add("MOLoc", condMOLoc);
  t.add("Carriage", condCarriage);
  t.add("FieldID", condFieldID);
  t.add("Time", condTime);
}
