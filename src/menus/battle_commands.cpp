/*
 * Builds the battle's windows once in the constructor and steers each member's command input
 * through them. setActCmd makes a window current and stores the member function that runActCmd
 * calls each frame. Each handler returns kGoingOn while input continues, or kOrdersComplete once
 * the party's orders are in. memberIndex_ walks the members outside, with -1 standing for the
 * party menu, and nextMember, prevMember and enterMemberMenu move it. The picks mainCmd_,
 * itemIndex_ and target_ are reset by beginMemberCmd and written into the member by
 * finishMemberCmd.
 */
#include "menus/battle_commands.h"

#include <algorithm>
#include <string>

#include "battle/damage_source.h"
#include "data/party_pointers.h"
#include "data/pc.h"
#include "data/player_party.h"
#include "data/skill_flags.h"
#include "data/skill_list.h"
#include "menus/sort_party_cmd.h"
#include "shell/message_boxes.h"

namespace {

// SkillFlags::count mode for the skills usable in battle.
constexpr int kBattleSkills = 1;

// The member window's place at a battle start (the discard-member choice
// moves it).
constexpr int kMemberWindowX = 320;
// Used both by setUpWindows and by open, which puts the member window back after
// selectDiscardMember moved it to 320, 96.
constexpr int kMemberWindowY = 288;

}  // namespace

BattleCommands::BattleCommands(MonsterParty& monsters)
    : monsters_(&monsters), handler_(&BattleCommands::cmdMainCmd), skills_(SkillList::getInstance()) {
  setCmdNum(kSlotCount);
  getMsgCmd().setMode("Battle");
  setUpWindows();
}

BattleCommands::~BattleCommands() = default;

PlayerParty& BattleCommands::party() const { return *gParty; }

// Dereferences getCmd without a check, so slot must be -1 or one of the slots made in the
// constructor.
MetaCmd& BattleCommands::window(int slot) { return *getCmd(slot); }

SortPartyCmd& BattleCommands::replaceWindow() { return *replace_; }

int BattleCommands::membersOutside() const { return party().getMemberCountOutside(); }

void BattleCommands::setUpWindows() {
  PlayerParty* const boundParty = &party();

  MetaCmd& main = window(kMainWindow);
  main.setCmd("MainCmd", 7, {"たたかう", "じゅもん", "さくせん", "いれかえ", "にげる", "ぼうぎょ", "どうぐ"});
  layOut(main, 64, 288, 8, 0, 1, {2});
  // All seven start disabled; refreshMainCmd enables the ones that the party menu or the current
  // member may use.
  main.setEnableAll(false);
  main.setCursor(0);
  // cmdMainCmd answers kExtraKeyValue from this window by going back to the party menu.
  main.setExtraKey(true);

  MetaCmd& status = kindWindow(kStatusWindow, "BSL", "BSL");
  layOut(status, 64, 32, 0, 8, -1, {1});
  status.setObject(boundParty);

  layOut(kindWindow(kItemWindow, "ItemBox", "ItemBox"), 96, 288, 24, 10, 2, {2, 14});

  MetaCmd& spells = kindWindow(kSpellWindow, "Skill", "Skill_B");
  layOut(spells, 128, 288, 16, 10, 2, {2, 9}, 8);
  spells.setPage(0);

  MetaCmd& groups = kindWindow(kMonsterWindow, "MonsSel", "MonsSel");
  layOut(groups, 192, 288, 16, 0, 1, {2});
  groups.setNextMarkFixed(true);
  groups.setNextMark(true);
  // The address of the field: the list reads whatever party the field holds.
  groups.setObject(&monsters_);

  MetaCmd& members = kindWindow(kMemberWindow, "MemberSel", "MemberSelNext");
  layOut(members, kMemberWindowX, kMemberWindowY, 8, 0, 1, {2});
  members.setNextMark(true);
  members.setObject(boundParty);
  members.setCursor(0);

  MetaCmd& result = kindWindow(kResultWindow, "result", "result");
  layOut(result, 128, 160, 16, 0, kColumnsNotSet, {2});
  result.setObject(boundParty);
  result.setCursorMode(-1);
  result.setCursor(-1);

  MetaCmd& useEquip = window(kUseEquipWindow);
  useEquip.setCmd("UseEquip", 2, {"つかう", "そうび"});
  layOut(useEquip, 96, 288, 6, 0, 1, {2});

  // The slot becomes a SortPartyCmd before it is configured; done the other way round, the
  // settings would go with the destroyed plain window. The cast holds because "Sort" maps to
  // SortPartyCmd in the window table.
  replace_ = static_cast<SortPartyCmd*>(changeCmd(kReplaceWindow, "Sort"));
  MetaCmd& replace = kindWindow(kReplaceWindow, "ReplaceMember", "ReplaceMember_B");
  layOut(replace, 128, 288, 13, 10, 2, {2, 8}, 8);
  replace.setPage(0);
  replace.setObject(boundParty);

  MetaCmd& yesNo = window(kYesNoWindow);
  yesNo.setCmd("YesNo", 2, {"はい", "いいえ"});
  layOut(yesNo, 320, 96, 6, 0, 1, {2});
  yesNo.setCursorMode(0);

  layOut(kindWindow(kDiscardItemWindow, "ItemBox", "ItemBox"), 256, 32, 12, 18, 1, {2});
}

MetaCmd& BattleCommands::kindWindow(int slot, std::string_view name, std::string_view kind) {
  MetaCmd& w = window(slot);
  w.setCmd(name, 0);
  w.setKind(kind);
  return w;
}

// Zero or negative width, height and pageSize leave those settings alone. The columnX cells go to
// columns 0, 1 and so on, so {2, 14} puts column 0 at 2 and column 1 at 14.
void BattleCommands::layOut(MetaCmd& w, int x, int y, int width, int height, int columns,
                            std::initializer_list<int> columnX, int pageSize) {
  w.setPos(x, y);
  if (width > 0) w.setWidth(width);
  if (height > 0) w.setHeight(height);
  if (columns != kColumnsNotSet) w.setColumn(columns);
  int column = 0;
  for (int cell : columnX) w.setColumnX(cell, column++);
  if (pageSize > 0) w.setPageSize(pageSize);
}

// --- the battle's calls ---------------------------------------------------------------

void BattleCommands::open() {
  getMsgCmd().open();
  window(kYesNoWindow).setVisible(false);
  window(kDiscardItemWindow).setVisible(false);
  MetaCmd& members = window(kMemberWindow);
  members.setNextMark(true);
  members.setPos(kMemberWindowX, kMemberWindowY);
  window(kStatusWindow).open();
  window(kMonsterWindow).open();
  // startTurn ends in the main window or the message window; showMsg then makes the message window
  // current, so a battle always opens on its message.
  startTurn();
  showMsg();
}

void BattleCommands::close() {}

int BattleCommands::runActCmd() { return (this->*handler_)(); }

void BattleCommands::setActCmd(int state) {
  // The base call comes first, so the act, the previous act and the party's visibility are set
  // before the handler is chosen.
  AggregateCommand::setActCmd(state);
  switch (state) {
    case kMsgAct:
      handler_ = &BattleCommands::cmdMsg;
      break;
    case kMainWindow:
      refreshMainCmd();
      handler_ = &BattleCommands::cmdMainCmd;
      break;
    case kMonsterWindow:
      handler_ = &BattleCommands::cmdMonsSel;
      break;
    case kMemberWindow:
      handler_ = &BattleCommands::cmdMemberSel;
      break;
    case kSpellWindow:
      openSpellWindow();
      handler_ = &BattleCommands::cmdSkill;
      break;
    case kItemWindow: {
      PC* pc = getCurrentMember();
      window(kItemWindow).setObject(pc ? &pc->getItemBox() : nullptr);
      handler_ = &BattleCommands::cmdItem;
      break;
    }
    case kResultWindow:
      handler_ = &BattleCommands::cmdResult;
      break;
    case kUseEquipWindow:
      handler_ = &BattleCommands::cmdUseEquip;
      break;
    case kReplaceWindow:
      // "おわり" is offered only once a member has been picked, and only
      // while the carriage follows; a window that offered it in an earlier
      // replacement, or that lists the fighters alone, must not keep it.
      window(kReplaceWindow).setEnable(8, false);
      handler_ = &BattleCommands::cmdReplaceMember;
      break;
    case kYesNoWindow:
      handler_ = &BattleCommands::cmdYesNo;
      break;
    case kDiscardItemWindow: {
      PC* pc = getCurrentMember();
      window(kDiscardItemWindow).setObject(pc ? &pc->getItemBox() : nullptr);
      handler_ = &BattleCommands::cmdDiscardItem;
      break;
    }
    case kDiscardMemberState:
      // The state lies past the windows: the member window is opened for it.
      AggregateCommand::setActCmd(kMemberWindow);
      handler_ = &BattleCommands::cmdDiscardMember;
      break;
    // Any other state keeps the previous handler, so runActCmd goes on calling it.
    default:
      break;
  }
}

void BattleCommands::showMsg() {
  setActCmd(kMsgAct);
  setMsgView(true);
}

bool BattleCommands::startTurn() {
  PlayerParty& p = party();
  // When every member outside is down, swapCarriage refills the outside before any orders are
  // taken.
  if (p.isAllDownOutside()) swapCarriage();
  p.setEscapeChosen(0);
  // Left at -1 in the party menu mode, where refreshMainCmd finds no member and offers the party
  // menu.
  memberIndex_ = -1;
  if (p.getBattleInputMode() != kPartyMenuMode) nextMember();
  for (int i = 0; i < p.getMemberCountOutside(); ++i) {
    PC* pc = p.getMember(i);
    if (!pc) continue;
    pc->getDs().reset();
    pc->setDefend(false);
    pc->setTurnFlag2(false);
  }
  // False when every member was passed over: nextMember ran past the last one and enterMemberMenu
  // showed the message window.
  return enterMemberMenu() == kGoingOn;
}

void BattleCommands::swapCarriage() {
  PlayerParty& p = party();
  p.fillOutside();
  MsgCmd& msg = getMsgCmd();
  for (int i = 0; i < p.getMemberCountOutside(); ++i) {
    const PC* pc = p.getMember(i);
    if (!pc) continue;
    msg.addMsg(pc->getName() + kJumpedOutTail);
    // Each line is drawn as it is added; one key wait then closes them all, and the status window
    // is rebuilt for the new members.
    msg.DrawMsg(-1);
  }
  msg.waitKey();
  msg.close();
  rebuildStatus();
}

void BattleCommands::selectYesNo() { setActCmd(kYesNoWindow); }

void BattleCommands::selectDiscardMember() {
  setActCmd(kDiscardMemberState);
  MetaCmd& members = window(kMemberWindow);
  members.setPos(320, 96);
  members.setNextMark(false);
}

void BattleCommands::selectDiscardItem() { setActCmd(kDiscardItemWindow); }

void BattleCommands::showResult() { setActCmd(kResultWindow); }

void BattleCommands::redrawStatus() { window(kStatusWindow).setDirty(); }

void BattleCommands::rebuildStatus() { window(kStatusWindow).releaseBuffer(); }

// The title, then each label on its own line: title T with labels A and B gives "T\nA\nB".
std::string BattleCommands::statusText() {
  const MetaCmd& status = window(kStatusWindow);
  std::string text = status.getTitle();
  for (int k = 0; k < status.getCmdNum(); ++k) {
    text += '\n';
    text += status.getLabel(k);
  }
  return text;
}

void BattleCommands::showStatus() {
  MetaCmd& status = window(kStatusWindow);
  if (!status.isVisible()) return;
  status.setDirty();
  status.Draw(false);
}

void BattleCommands::rebuildMonsSel() { window(kMonsterWindow).releaseBuffer(); }

PC* BattleCommands::getCurrentMember() const { return party().getMember(memberIndex_); }

// --- the round's order of members ----------------------------------------------------------

void BattleCommands::nextMember() {
  // Steps to the next member who can act, and std::max lifts any index below -1 to 0. With 3
  // outside, starting at -1 with member 0 unable to act, it stops at 1; with no one able, it stops
  // at 3, the count.
  const int n = membersOutside();
  while (memberIndex_ < n) {
    memberIndex_ = std::max(memberIndex_ + 1, 0);
    if (memberIndex_ >= n) break;
    PC* pc = party().getMember(memberIndex_);
    if (pc && pc->canAct()) break;
  }
}

// The current member loses its defence (unless keepsDefendOnBack says to keep it) and its second
// turn flag. Each earlier member skipped because it cannot choose gets kNoAction.
int BattleCommands::prevMember() {
  PlayerParty& p = party();
  const int n = membersOutside();
  int i = memberIndex_;
  if (i >= 0 && i < n) {
    PC* pc = p.getMember(i);
    if (!p.keepsDefendOnBack(i)) pc->setDefend(false);
    pc->setTurnFlag2(false);
  }
  for (--i; i >= 0; --i) {
    PC* pc = p.getMember(i);
    if (pc && pc->canSelectCmd()) break;
    if (pc) pc->setBattleCmd(kNoAction);
  }
  if (i < 0) return startTurn() ? kGoingOn : kOrdersComplete;
  memberIndex_ = i;
  beginMemberCmd();
  return kGoingOn;
}

void BattleCommands::backToPartyMenu() {
  for (int i = 0; i < memberIndex_; ++i) {
    if (PC* pc = party().getMember(i)) pc->setBattleCmd(kNoAction);
  }
  memberIndex_ = -1;
}

int BattleCommands::enterMemberMenu() {
  // An index past the last outside member means every order is in, and the message window takes
  // over.
  if (memberIndex_ < membersOutside()) {
    beginMemberCmd();
    return kGoingOn;
  }
  showMsg();
  return kOrdersComplete;
}

void BattleCommands::beginMemberCmd() {
  mainCmd_ = 0;
  itemIndex_ = 0;
  target_ = 0;
  refreshMainCmd();
  openMemberMenu();
}

void BattleCommands::openMemberMenu() {
  setMsgView(false);
  for (int slot : {kMainWindow, kSpellWindow, kItemWindow, kMonsterWindow})
    window(slot).resetCursor();
  // The monster list stands beside the main window without a cursor.
  window(kMonsterWindow).setCursorVisible(false);
  window(kMemberWindow).resetCursor();
  setActCmd(kMainWindow);
}

void BattleCommands::refreshMainCmd() {
  MetaCmd& main = getMetaCmd("MainCmd");
  main.setEnableAll(false);
  const PC* pc = memberIndex_ >= 0 ? getCurrentMember() : nullptr;
  if (!pc) {
    // The party menu: its title is the frame's own top edge.
    main.setTitle(kPartyMenuTitle, 1);
    for (int item : {kFight, kTactics, kReplace, kFlee}) main.setEnable(item, true);
  } else {
    main.setTitle(pc->getName(), 2);
    // A member with at least one battle skill gets Spell enabled.
    const bool knowsSpell = pc->getSkillFlags().count(kBattleSkills) > 0;
    main.setEnable(kFight, true);
    main.setEnable(kSpell, knowsSpell);
    main.setEnable(kItem, true);
    if (party().isFirstCommandable(memberIndex_)) {
      // The first member to choose may flee for the party, and defends
      // only when it has no spell to offer in that row.
      main.setEnable(kDefend, !knowsSpell);
      main.setEnable(kFlee, true);
    } else {
      main.setEnable(kDefend, true);
    }
  }
  main.setCursor(0);
}

void BattleCommands::setMsgView(bool on) {
  getMsgCmd().setVisible(on);
  // Message view and command view are opposites: the message window shows while the main and
  // monster windows hide, and the other way round. The status window always shows, and the rest
  // always hide.
  window(kMainWindow).setVisible(!on);
  window(kMonsterWindow).setVisible(!on);
  getMetaCmd("BSL").setVisible(true);
  getMetaCmd("result").setVisible(false);
  window(kMemberWindow).setVisible(false);
  window(kItemWindow).setVisible(false);
  getMetaCmd("UseEquip").setVisible(false);
  window(kSpellWindow).setVisible(false);
}

// --- the main window and the hand-over ---------------------------------------------------------

int BattleCommands::cmdMsg() { return getMsgCmd().waitKey(); }

int BattleCommands::cmdMainCmd() {
  // mainCmd_ takes every result, cancel and nothing included; only storeMemberCmd reads it.
  const int r = window(kMainWindow).select(-1);
  mainCmd_ = r;
  switch (r) {
    case MetaCmd::kNothing:
      return kGoingOn;
    case MetaCmd::kCancelled:
      return prevMember();
    case MetaCmd::kExtraKeyValue:
      // backToPartyMenu sets the index to -1, so beginMemberCmd shows the party menu.
      backToPartyMenu();
      beginMemberCmd();
      return kGoingOn;
    case kFight:
      // Fight from the party menu starts member input at the first member who can act.
      if (memberIndex_ < 0) {
        nextMember();
        return enterMemberMenu();
      }
      setActCmd(kMonsterWindow);
      return kGoingOn;
    case kSpell:
      setActCmd(kSpellWindow);
      return kGoingOn;
    case kTactics:
      errorBox(kTacticsRefused);
      return kGoingOn;
    case kReplace:
      setActCmd(kReplaceWindow);
      return kGoingOn;
    case kFlee:
      // Fleeing ends the input at once; members after the current one are not asked.
      party().setEscapeChosen(1);
      showMsg();
      return kOrdersComplete;
    case kDefend:
      if (PC* pc = getCurrentMember()) pc->setDefend(true);
      return finishMemberCmd();
    case kItem: {
      PC* pc = getCurrentMember();
      if (!pc) return kGoingOn;
      // An empty item box is reported in the message window, and the main window stays current.
      if (pc->getItemBox().getCount() == 0) {
        MsgCmd& msg = getMsgCmd();
        msg.open();
        msg.printWait(pc->getName() + kNoItemsTail);
        msg.close();
        return kGoingOn;
      }
      setActCmd(kItemWindow);
      return kGoingOn;
    }
    default:
      fatalError(kBadMainChoice);
  }
}

void BattleCommands::storeMemberCmd() {
  PC* pc = getCurrentMember();
  if (!pc) return;
  // A panicking member gets no action while more than one member outside is alive; with only one
  // left, its pick is stored as usual.
  if (pc->isPanic() && party().getLivingCountOutside() > 1) {
    pc->setBattleCmd(kNoAction);
    pc->setCmdIndex(0);
    pc->setTarget(0);
    return;
  }
  // The command first: a spell's index is also remembered as the last spell.
  pc->setBattleCmd(mainCmd_);
  pc->setCmdIndex(itemIndex_);
  pc->setTarget(target_);
}

int BattleCommands::finishMemberCmd() {
  storeMemberCmd();
  nextMember();
  return enterMemberMenu();
}
