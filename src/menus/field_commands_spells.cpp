// FieldCommands: the "じゅもん" and "つよさ" menus. The caster is chosen (the
// spell list beside follows the member cursor), then the spell; its cost is
// tested and its target member or destination chosen where it needs one, and
// the cast ends the menu with 4 once its field script is written, the event
// script holds its values and the cost is paid. "つよさ" leads to the status
// pages, the party strip, the party order and the monster book.
#include <vector>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "data/skill_flags.h"
#include "data/skill_list.h"
#include "field/event_script.h"
#include "menus/field_commands.h"
#include "menus/sort_party_cmd.h"
#include "shell/message_boxes.h"

namespace {

// The name of a cost kind in "しかし　…が　たりない！".
const char* costName(int costType) {
  switch (costType) {
    case cost_type::kHp:
      return "ＨＰ";
    case cost_type::kMp:
      return "ＭＰ";
    case cost_type::kGold:
      return "おかね";
    default:
      return "なにか";
  }
}

// The party order window lists "おわり" as item 8.
constexpr int kOrderEnd = 8;
// With the carriage, at most four members walk.
constexpr int kMostWalkers = 4;

}  // namespace

SortPartyCmd& FieldCommands::sortWindow(int slot) {
  return static_cast<SortPartyCmd&>(*getCmd(slot));
}

// --- spells ------------------------------------------------------------------------------

int FieldCommands::cmdSkillWho() {
  MetaCmd& who = *getCmd(kWhoUseSkill);
  member_ = who.select(-1);
  if (member_ == MetaCmd::kNothing) {
    // The spell list beside follows the member cursor.
    if (who.getCursor() != preview_) {
      preview_ = who.getCursor();
      PC* pc = memberAt(preview_);
      getCmd(kSkill)->setObject(pc ? &pc->getSkillFlags() : nullptr);
      getCmd(kSkill)->setDirty();
    }
    return kStay;
  }
  if (member_ == MetaCmd::kCancelled) return kMenuCancelled;
  PC* caster = getUser();
  if (!caster) return kStay;
  if (caster->getSkillFlags().count(SkillFlags::kCountField) == 0) {
    printMsg(caster->getName() + "は　いどうちゅうの\nじゅもんを　おぼえていない！");
    return kStay;
  }
  MetaCmd& list = *getCmd(kSkill);
  list.setObject(&caster->getSkillFlags());
  list.setPage(list.getPage());
  setActCmd(kSkill);
  return kStay;
}

int FieldCommands::cmdSkillWhat() {
  entry_ = selectIn(kSkill);
  if (entry_ == MetaCmd::kNothing) return kStay;
  if (entry_ == MetaCmd::kCancelled) return kMenuCancelled;
  PC* caster = getUser();
  const Skill* skill = skills_->getSkill(entry_);
  if (!caster || !skill) return kStay;
  caster->setFieldSkillCursor(entry_);
  if (caster->getHp() <= 0) {
    printMsg(caster->getName() + "は　しんでいるので\nじゅもんを　となえられない。");
    return kStay;
  }
  if (!gParty->canPayCost(skill->getCostType(), skill->getCost(), member_)) {
    printMsg(std::string("しかし　") + costName(skill->getCostType()) + "が　たりない！");
    return kStay;
  }
  // A single target is asked for before a destination could be.
  if (skill->isTargetSingle()) {
    setActCmd(kUseTo);
    return kStay;
  }
  if (choosesDestination(skill->getEffectKind(), skill->getEffectParam(0))) {
    if (getCmd(kTeleport)->countEnable() == 0) {
      printMsg("まだ　いけるばしょが　ない！");
    } else {
      setActCmd(kTeleport);
    }
    return kStay;
  }
  return useSkill();
}

int FieldCommands::cmdSkillTo() {
  target_ = selectIn(kUseTo);
  if (target_ == MetaCmd::kCancelled) return kMenuCancelled;
  if (target_ < 0) return kStay;
  return useSkill();
}

int FieldCommands::cmdSkillWhere() {
  if (getCmd(kTeleport)->countEnable() == 0) errorBox(kNoSpellDestination);
  destination_ = selectIn(kTeleport);
  if (destination_ == MetaCmd::kCancelled) return kMenuCancelled;
  if (destination_ < 0) return kStay;
  return useSkill();
}

int FieldCommands::useSkill() {
  const Skill* skill = skills_->getSkill(entry_);
  const PC* caster = getUser();
  if (!skill || !caster) return kStay;
  skill->getFieldProc();
  skill->addEof();
  script_.setSkillID(entry_);
  script_.setUserID(caster->getID());
  script_.setTargetPCID(pcIdOf(target_));
  script_.setWhere(destination_);
  gParty->payCost(skill->getCostType(), skill->getCost(), member_);
  return kSpellCast;
}

// --- the status menu ------------------------------------------------------------------------

int FieldCommands::cmdStatusHow() {
  entry_ = selectIn(kStatusSub);
  switch (entry_) {
    case MetaCmd::kCancelled:
      return kMenuCancelled;
    case MetaCmd::kNothing:
      return kStay;
    case 0:  // "つよさをみる"
      setActCmd(kStatusWho);
      return kStay;
    case 1:  // "じょうたい"
      setActCmd(kMidStatus);
      return kStay;
    case 2: {  // "ならびかた": the whole party when the carriage follows
      const int slot = gParty->isCarriageFollowing() ? kReplaceParty : kSortParty;
      setActCmd(slot);
      getCmd(slot)->open();
      return kStay;
    }
    case 3:  // "まんたん"
      errorBox("まだ実装していない!");
      return kStay;
    case 4:  // "まものずかん"
      setActCmd(kMonsDicContents);
      return kStay;
    case 5:  // "たびのきろく"
      errorBox("まだ実装していない！");
      return kStay;
    default:
      fatalError(kBadStatusChoice);
  }
}

int FieldCommands::cmdStatusWho() {
  member_ = selectIn(kStatusWho);
  if (member_ == MetaCmd::kCancelled) return kMenuCancelled;
  if (member_ < 0) return kStay;
  getCmd(kDetailStatus)->setValuable("TargetMember", member_);
  setActCmd(kDetailStatus);
  return kStay;
}

int FieldCommands::cmdDetailStatus() {
  entry_ = selectIn(kDetailStatus);
  if (entry_ == MetaCmd::kCancelled) return kMenuCancelled;
  if (entry_ == MetaCmd::kNothing) return kStay;
  return kMenuDone;
}

int FieldCommands::cmdMidStatus() {
  const int r = selectIn(kMidStatus);
  if (r == MetaCmd::kCancelled) return kMenuCancelled;
  if (r == MetaCmd::kNothing) return kStay;
  return kMenuDone;
}

// --- party order -------------------------------------------------------------------------------

void FieldCommands::applyOrder(SortPartyCmd& sort, int places) {
  // The PC ids first: each setMember changes whom the indexes name.
  std::vector<int> ids;
  for (int i = 0; i < places; ++i) ids.push_back(pcIdOf(sort.getChanged(i)));
  for (int i = 0; i < places; ++i) gParty->setMember(i, ids[static_cast<size_t>(i)]);
}

void FieldCommands::undoLastPick(SortPartyCmd& sort) {
  --target_;
  sort.resetCursor();
  sort.decChangeCnt();
  sort.setEnable(sort.getChanged(target_), true);
}

// Without the carriage: the walking members, every one placed.
int FieldCommands::cmdSortParty() {
  SortPartyCmd& sort = sortWindow(kSortParty);
  member_ = sort.select(-1);
  if (member_ == MetaCmd::kNothing) return kStay;
  if (member_ == MetaCmd::kCancelled) {
    if (target_ <= 0) return kMenuCancelled;
    undoLastPick(sort);
    return kStay;
  }
  sort.setChanged(target_, member_);
  sort.setEnable(member_, false);
  sort.resetCursor();
  sort.incChangeCnt();
  ++target_;
  if (target_ < gParty->getMemberCountOutside()) return kStay;
  // The members in the carriage keep their places.
  applyOrder(sort, target_);
  return kMenuDone;
}

// With the carriage: every member; those picked walk, the rest ride.
int FieldCommands::cmdReplaceParty() {
  SortPartyCmd& sort = sortWindow(kReplaceParty);
  member_ = sort.select(-1);
  if (member_ == MetaCmd::kNothing) return kStay;
  if (member_ == MetaCmd::kCancelled) {
    if (target_ <= 0) return kMenuCancelled;
    undoLastPick(sort);
    if (target_ == 0) sort.setEnable(kOrderEnd, false);
    return kStay;
  }
  if (member_ != kOrderEnd) {
    sort.setEnable(kOrderEnd, true);
    sort.setChanged(target_, member_);
    sort.setEnable(member_, false);
    sort.resetCursor();
    ++target_;
    sort.incChangeCnt();
    const int count = gParty->getMemberCount();
    const int limit = count < kMostWalkers ? count : kMostWalkers;
    if (target_ < limit) return kStay;
  }
  // The finish: the new order, unless every walker would be down.
  if (checkAllDownOrder()) return kStay;
  const int count = gParty->getMemberCount();
  // The members not picked follow in their former order.
  for (int i = target_; i < count; ++i) {
    int a = 0;
    while (a < count && sort.isChanged(a, i)) ++a;
    sort.setChanged(i, a);
  }
  applyOrder(sort, count);
  gParty->setMemberNum(target_);
  return kMenuDone;
}

bool FieldCommands::checkAllDownOrder() {
  SortPartyCmd& sort = sortWindow(kReplaceParty);
  for (int i = 0; i < target_; ++i) {
    const PC* pc = memberAt(sort.getChanged(i));
    if (pc && pc->getHp() > 0) return false;
  }
  // The picking starts over: the window opens afresh after the message.
  showMsg("このままでは　うごけない！\nいれかえを　しなおしてください！", kReplaceParty);
  target_ = 0;
  return true;
}
