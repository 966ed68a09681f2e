// BattleCommands: the handlers behind the main window (targets among the
// monster groups or the members, spells with their cost check, items with
// the member's right to use them, equipping a weapon, changing who fights)
// and the four after-battle windows.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/monster_party.h"
#include "data/item.h"
#include "data/item_box.h"
#include "data/pc.h"
#include "data/player_party.h"
#include "data/skill_list.h"
#include "menus/battle_commands.h"
#include "menus/sort_party_cmd.h"
#include "shell/text_format.h"

namespace {

// Target kinds of a usable thing.
enum TargetKind {
  kOneFoe = 0,
  kFoeGroup = 1,
  kAllFoes = 2,
  kOneAlly = 3,
  kAllyGroup = 4,
  kAllAllies = 5,
};

// Cost kinds a spell may be short of.
constexpr int kHpCost = 6;
constexpr int kMpCost = 9;
constexpr int kGoldCost = 40;

// The replacement window: eight member items, then "おわり"; at most four
// members fight.
constexpr int kReplaceEnd = 8;
constexpr int kMaxFighters = 4;

// select's mode in which the next-page item is a choice of its own.
constexpr int kNextIsChoice = -2;

// Types the text into the message window at once and waits for a decide,
// check or cancel key pressed in a later update, so the key that made the
// choice does not skip it.
void printAndWait(MsgCmd& msg, std::string_view text) {
  msg.addMsg(text);
  msg.DrawMsg(-1);
  msg.waitKeyState(3);
}

// Whether the cursor of a window stands on its next-page item ("→").
bool onNextItem(const MetaCmd& w) { return w.hasNextPage() && w.getCursor() >= w.getPageCmdNum(); }

}  // namespace

// --- targets ----------------------------------------------------------------------------

int BattleCommands::backToMainCmd() {
  beginMemberCmd();
  return kGoingOn;
}

int BattleCommands::cmdMonsSel() {
  MetaCmd& groups = window(kMonsterWindow);
  const int r = groups.select(kNextIsChoice);
  target_ = r;
  if (r == MetaCmd::kCancelled) return backToMainCmd();
  if (r == MetaCmd::kNothing) return kGoingOn;
  // "→" answers the enabled count plus one, which can be the number of a
  // group that is down when two or more groups are; the cursor tells.
  if (!onNextItem(groups) && r < monsters_->getGroupCount()) {
    target_ = r + membersOutside();
    return finishMemberCmd();
  }
  setActCmd(kMemberWindow);
  return kGoingOn;
}

int BattleCommands::cmdMemberSel() {
  MetaCmd& members = window(kMemberWindow);
  const int r = members.select(kNextIsChoice);
  target_ = r;
  if (r == MetaCmd::kCancelled) return backToMainCmd();
  if (r == MetaCmd::kNothing) return kGoingOn;
  if (!onNextItem(members) && r < membersOutside()) return finishMemberCmd();
  setActCmd(kMonsterWindow);
  return kGoingOn;
}

// --- spells -------------------------------------------------------------------------------

void BattleCommands::openSpellWindow() {
  MetaCmd& spells = window(kSpellWindow);
  PC* pc = getCurrentMember();
  spells.setObject(pc ? &pc->getSkillFlags() : nullptr);
  const int page = spells.getPageSize();
  itemIndex_ = pc ? spells.countEnable(pc->getLastSkill()) : 0;
  spells.setPage(party().keepsBattlePage() ? itemIndex_ / page : 0);
  spells.setCursor(party().keepsBattleCursor() ? itemIndex_ % page : 0);
}

int BattleCommands::cmdSkill() {
  const int r = window(kSpellWindow).select(-1);
  itemIndex_ = r;
  if (r == MetaCmd::kNothing) return kGoingOn;
  if (r == MetaCmd::kCancelled) return backToMainCmd();
  const Skill* skill = skills_->getSkill(r);
  PC* pc = getCurrentMember();
  if (!skill || !pc) return kGoingOn;
  if (!pc->canPay(*skill, party().getGold())) {
    // Only these three kinds of cost can fall short.
    switch (skill->getCostType()) {
      case kHpCost:
        explain(kShortOfHp);
        break;
      case kMpCost:
        explain(kShortOfMp);
        break;
      case kGoldCost:
        explain(kShortOfGold);
        break;
    }
    return kGoingOn;
  }
  return routeTarget(skill->getTargetType(), Route::Spell);
}

int BattleCommands::routeTarget(int targetType, Route route) {
  switch (targetType) {
    case kAllFoes:
      target_ = membersOutside();
      return finishMemberCmd();
    case kOneFoe:
    case kFoeGroup:
      setActCmd(kMonsterWindow);
      return kGoingOn;
    default:
      break;
  }
  // The kinds aimed at the own side lead differently from each window; an
  // item finishes with the target set when the member's menu opened (0).
  bool chooseMember = false;
  switch (route) {
    case Route::Spell:
      if (targetType == kAllAllies) {
        target_ = 0;
      } else if (targetType == kOneAlly || targetType == kAllyGroup) {
        chooseMember = true;
      } else {
        target_ = memberIndex_;  // the user itself, and anything else
      }
      break;
    case Route::Item:
      chooseMember = targetType == kOneAlly;
      break;
    case Route::UsedItem:
      chooseMember = targetType != kAllAllies;
      break;
  }
  if (!chooseMember) return finishMemberCmd();
  setActCmd(kMemberWindow);
  return kGoingOn;
}

// --- items ---------------------------------------------------------------------------------

void BattleCommands::explain(std::string_view text) {
  MsgCmd& msg = getMsgCmd();
  msg.open();
  printAndWait(msg, text);
  msg.close();
}

bool BattleCommands::checkUseRight(const PC& pc, const Item& item) {
  if (pc.canUse(item.getItemType(), item.getUseSex())) return true;
  MsgCmd& msg = getMsgCmd();
  msg.open();
  text_ = formatStr(kCannotUseFormat, pc.getName(), item.getName());
  msg.print(text_);
  printAndWait(msg, kCannotUse);
  msg.close();
  return false;
}

int BattleCommands::cmdItem() {
  const int r = window(kItemWindow).select(-1);
  itemIndex_ = r;
  if (r == MetaCmd::kNothing) return kGoingOn;
  if (r == MetaCmd::kCancelled) return backToMainCmd();
  PC* pc = getCurrentMember();
  const Item* item = pc ? pc->getItem(r) : nullptr;
  if (!item) return kGoingOn;
  if (item->isWeapon() && pc->canEquip(item->getItemType(), item->getEquipSex())) {
    setActCmd(kUseEquipWindow);
    return kGoingOn;
  }
  return useItem(*pc, *item, Route::Item);
}

int BattleCommands::useItem(const PC& pc, const Item& item, Route route) {
  if (!checkUseRight(pc, item)) return kGoingOn;
  if (!item.canUseInBattle()) {
    // What such a use does is the battle's affair.
    target_ = 0;
    return finishMemberCmd();
  }
  return routeTarget(item.getTargetType(), route);
}

int BattleCommands::cmdUseEquip() {
  PC* pc = getCurrentMember();
  const Item* item = pc ? pc->getItem(itemIndex_) : nullptr;
  const int r = getMetaCmd("UseEquip").select(-1);
  if (r == MetaCmd::kNothing) return kGoingOn;
  if (r == MetaCmd::kCancelled) {
    setActCmd(kItemWindow);
    return kGoingOn;
  }
  if (!item) return kGoingOn;
  if (r == 0) return useItem(*pc, *item, Route::UsedItem);
  // "そうび": the target is chosen as for a fight; at its turn the member
  // takes the weapon in hand and fights with it.
  mainCmd_ = kEquip;
  setActCmd(kMonsterWindow);
  return kGoingOn;
}

// --- changing who fights -----------------------------------------------------------------

int BattleCommands::cmdReplaceMember() {
  SortPartyCmd& w = replaceWindow();
  const int r = w.select(-1);
  memberIndex_ = r;
  if (r == MetaCmd::kNothing) return kGoingOn;
  if (r == MetaCmd::kCancelled) {
    if (target_ == 0) {
      w.setVisible(false);
      memberIndex_ = -1;
      setActCmd(kMainWindow);
      return kCancelled;
    }
    --target_;
    w.resetCursor();
    w.decChangeCnt();
    w.setEnable(w.getChanged(target_), true);
    if (target_ == 0) w.setEnable(kReplaceEnd, false);
    w.setDirty();
    return kGoingOn;
  }
  if (r == kReplaceEnd) return applyReplace();

  const PlayerParty& p = party();
  if (p.isCarriageFollowing()) w.setEnable(kReplaceEnd, true);
  w.setChanged(target_, r);
  w.setEnable(r, false);
  w.resetCursor();
  ++target_;
  w.incChangeCnt();
  w.setDirty();
  const int listed = p.isCarriageFollowing() ? p.getMemberCount() : p.getMemberCountOutside();
  const int limit = std::min(listed, kMaxFighters);
  if (target_ < limit) return kGoingOn;
  return applyReplace();
}

int BattleCommands::applyReplace() {
  SortPartyCmd& w = replaceWindow();
  PlayerParty& p = party();
  const int picked = target_;
  const int count = p.getMemberCount();
  // The places after the picks take the members not picked, in their order.
  int a = 0;
  for (int i = picked; i < count; ++i) {
    while (w.isChanged(a, i)) ++a;
    w.setChanged(i, a);
  }
  // Member indexes become PC ids before the party order changes under them.
  std::vector<int> ids(static_cast<size_t>(std::max(count, 0)), -1);
  for (int i = 0; i < count; ++i) {
    const PC* pc = p.getMember(w.getChanged(i));
    ids[static_cast<size_t>(i)] = pc ? pc->getID() : -1;
  }
  for (int i = 0; i < count; ++i) p.setMember(i, ids[static_cast<size_t>(i)]);
  p.setMemberNum(picked);
  w.setVisible(false);
  if (p.isAllDownOutside()) swapCarriage();
  rebuildStatus();
  memberIndex_ = -1;
  nextMember();
  return enterMemberMenu();
}

// --- after a victory ------------------------------------------------------------------------

int BattleCommands::cmdYesNo() {
  const int r = window(kYesNoWindow).select(-1);
  memberIndex_ = r;
  if (r == 0) return kYes;
  if (r == 1 || r == MetaCmd::kCancelled) return kNo;
  return kGoingOn;
}

int BattleCommands::cmdDiscardMember() {
  const int r = window(kMemberWindow).select(-1);
  memberIndex_ = r;
  if (r == MetaCmd::kCancelled) return kCancelled;
  if (r >= 0) return kMemberChosen;
  return kGoingOn;
}

int BattleCommands::cmdDiscardItem() {
  const int r = window(kDiscardItemWindow).select(-1);
  itemIndex_ = r;
  if (r == MetaCmd::kCancelled) return kCancelled;
  if (r < 0) return kGoingOn;
  const PC* pc = getCurrentMember();
  const Item* item = pc ? pc->getItem(r) : nullptr;
  if (!item) return kGoingOn;
  return item->isNoDiscard() ? kMayNotDiscard : kMayDiscard;
}

int BattleCommands::cmdResult() {
  return window(kResultWindow).select(-1) == 1 ? kResultClosed : kGoingOn;
}
