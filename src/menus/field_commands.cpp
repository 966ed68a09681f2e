// FieldCommands: construction, opening and closing, the state table, the
// message state and the main command window.
#include "menus/field_commands.h"

#include <algorithm>
#include <array>

#include "data/attribute_table.h"
#include "data/item_list.h"
#include "data/party_pointers.h"
#include "data/player_party.h"
#include "data/skill_list.h"
#include "menus/msg_cmd.h"
#include "shell/macro.h"
#include "shell/message_boxes.h"

namespace {

// The windows a script opens for an answer: the number and word entry and
// slots 23 to 41 (choices, shop, tavern, church, job change).
bool isScriptChoice(int slot) {
  return slot == FieldCommands::kInputNumber || slot == FieldCommands::kInputWord ||
         (slot >= FieldCommands::kMemberSelect && slot <= FieldCommands::kJobWhat);
}

}  // namespace

// A choice window that an earlier answer left on screen goes when the
// current choice window covers half of it or more, or would cut one of its
// words in two (words hidden whole are not cut): two choice windows at one
// place (the member window and the yes/no window both at 320, 96) would
// otherwise leave bits of the older one's frame around the newer one, and a
// window laid over part of a word leaves the rest to be misread (the
// tavern's "なかまを　くわえる" read "わえる" beside the yes/no window,
// "ポロン" read "ホロン" under its edge). A window whose words all stay
// whole in sight (the shop's goods beside the member window) stays.
void FieldCommands::closeOverlappedChoices() {
  const int act = getActCmd();
  if (!isScriptChoice(act)) return;
  const MetaCmd& front = *getCmd(act);
  std::vector<kit::Rect>& areas = frontAreas_;
  areas.clear();
  front.addCoverAreas(areas);
  for (int i = 0; i < getCmdCount(); ++i) {
    MetaCmd& w = *getCmd(i);
    if (i == act || !isScriptChoice(i) || !w.isVisible()) continue;
    const int x1 = w.getX(), y1 = w.getY();
    const int x2 = x1 + 16 * w.getWidth(), y2 = y1 + 16 * w.getHeight();
    const long long area = static_cast<long long>(x2 - x1) * (y2 - y1);
    long long covered = 0;
    bool cut = false;
    for (const kit::Rect& f : areas) {
      const long long across = std::max(0, std::min(x2, f.x2) - std::max(x1, f.x1));
      const long long down = std::max(0, std::min(y2, f.y2) - std::max(y1, f.y1));
      covered += across * down;
      cut = cut || w.wouldCutWord(f);
    }
    if (area > 0 && (2 * covered >= area || cut)) w.close();
  }
}

FieldCommands::FieldCommands(EventScript& script)
    : script_(script), skills_(SkillList::getInstance()), items_(ItemList::getInstance()) {
  setCmdNum(kSlots);
  getMsgCmd().setMode("Field");
  setupSlots();
}

FieldCommands::~FieldCommands() = default;

// --- the state table ------------------------------------------------------------------

FieldCommands::Handler FieldCommands::handlerOf(int state) {
  static const std::array<Handler, kSlots> kHandlers = {
      &FieldCommands::MainCmd,             // 0
      nullptr,                             // 1
      nullptr,                             // 2
      &FieldCommands::cmdInputNumber,      // 3
      &FieldCommands::cmdInputWord,        // 4
      &FieldCommands::cmdSkillWho,         // 5
      &FieldCommands::cmdSkillWhat,        // 6
      &FieldCommands::cmdStatusHow,        // 7
      &FieldCommands::cmdStatusWho,        // 8
      &FieldCommands::cmdDetailStatus,     // 9
      &FieldCommands::cmdMidStatus,        // 10
      &FieldCommands::cmdSortParty,        // 11
      &FieldCommands::cmdReplaceParty,     // 12
      &FieldCommands::cmdItemWho,          // 13
      &FieldCommands::cmdItemWhat,         // 14
      &FieldCommands::cmdItemHow,          // 15
      &FieldCommands::cmdItemTo,           // 16
      &FieldCommands::cmdItemWhere,        // 17
      &FieldCommands::cmdGiveTo,           // 18
      &FieldCommands::cmdEquipWho,         // 19
      &FieldCommands::cmdEquip,            // 20
      &FieldCommands::cmdSkillTo,          // 21
      &FieldCommands::cmdSkillWhere,       // 22
      &FieldCommands::cmdMemberSelect,     // 23
      &FieldCommands::cmdItemSelect,       // 24
      &FieldCommands::cmdItemCloak,        // 25
      &FieldCommands::cmdDivSelect,        // 26
      &FieldCommands::cmdYesNo,            // 27
      &FieldCommands::cmdShopHow,          // 28
      &FieldCommands::cmdShopBuy,          // 29
      &FieldCommands::cmdShopWho,          // 30
      &FieldCommands::cmdShopSellWho,      // 31
      &FieldCommands::cmdShopSellWhat,     // 32
      &FieldCommands::cmdPubMenu,          // 33
      &FieldCommands::cmdPubList,          // 34
      &FieldCommands::cmdPubParty,         // 35
      &FieldCommands::cmdDisItemWho,       // 36
      &FieldCommands::cmdDisItemWhat,      // 37
      &FieldCommands::cmdChurchMenu,       // 38
      &FieldCommands::cmdChurchWho,        // 39
      &FieldCommands::cmdChangeJobWho,     // 40
      &FieldCommands::cmdChangeJobWhat,    // 41
      &FieldCommands::cmdMap,              // 42
      nullptr,                             // 43
      &FieldCommands::cmdSetup,            // 44
      &FieldCommands::cmdMonsDicContents,  // 45
      &FieldCommands::cmdMonsDicPage,      // 46
      &FieldCommands::cmdSetupMemCmd,      // 47
      &FieldCommands::cmdSetupMsgSpd,      // 48
  };
  if (state < 0 || state >= kSlots) return nullptr;
  return kHandlers[static_cast<size_t>(state)];
}

int FieldCommands::answeringWindow(int state) {
  switch (state) {
    case kItemTo:
    case kGiveTo:
      return kUseTo;
    case kItemWhere:
      return kTeleport;
    case kShopSellWho:
      return kShopWho;
    default:
      return state;
  }
}

void FieldCommands::setActCmd(int state) {
  AggregateCommand::setActCmd(state);
  if (state == kNoAct) {
    handler_ = nullptr;
    return;
  }
  if (state == kMsgAct) {
    handler_ = &FieldCommands::cmdMsg;
    return;
  }
  const Handler handler = handlerOf(state);
  if (!handler) fatalError(kBadState, state);

  // States without a window of their own: their plain slot is closed again
  // and the answering window made current, with the state as the act before.
  const int window = answeringWindow(state);
  if (window != state) {
    getCmd(state)->close();
    AggregateCommand::setActCmd(window);
  }
  switch (state) {
    case kSkill:
      restoreSkillPage();
      break;
    case kStatusSub:
      refreshStatusSub();
      break;
    case kDivSelect:
      fitDivSelect();
      break;
    case kShopList:
      // A new purchase: the member window and the sale's bag of an earlier
      // purchase or sale, and the yes/no window that asked for more, which
      // a script may leave on screen, go.
      getCmd(kGoldWnd)->setVisible(true);
      getCmd(kShopWho)->close();
      getCmd(kShopSell)->close();
      getCmd(kYesNo)->close();
      break;
    case kShopSellWho:
      // A new sale: the bag of the sale before and the yes/no window that
      // asked for more go.
      getCmd(kShopSell)->close();
      getCmd(kYesNo)->close();
      break;
    default:
      break;
  }
  handler_ = handler;
}

void FieldCommands::Draw() {
  closeOverlappedChoices();
  AggregateCommand::Draw();
}

int FieldCommands::runActCmd() {
  // A window not yet on screen when the keys were read takes no key.
  if (!handler_ || isActNewThisUpdate()) return kStay;
  return (this->*handler_)();
}

void FieldCommands::open() {
  mainChoice_ = 0;
  member_ = 0;
  entry_ = 0;
  secondChoice_ = 0;
  target_ = 0;
  getCmd(kStatusStrip)->open();
  getCmd(kGoldWnd)->open();
  getMsgCmd().setZOrder(1);
  getCmd(kMainCmd)->open();
  setActCmd(kMainCmd);
}

void FieldCommands::close() {
  AggregateCommand::setActCmd(kNoAct);
  handler_ = nullptr;
  for (int i = 0; i < getCmdCount(); ++i) getCmd(i)->close();
  closeAll();
}

// --- shared helpers -------------------------------------------------------------------

int FieldCommands::selectIn(int slot) { return getCmd(slot)->select(-1); }

PC* FieldCommands::memberAt(int index) { return gParty->getMember(index); }

int FieldCommands::pcIdOf(int index) {
  const PC* pc = memberAt(index);
  return pc ? pc->getID() : -1;
}

PC* FieldCommands::getUser() const { return memberAt(member_); }

bool FieldCommands::choosesDestination(int effectKind, const std::string& param) {
  return effectKind == effect_kind::kTeleport && (macroToInt(param) & 3) == 3;
}

int FieldCommands::showMsg(std::string_view text, int next) {
  MsgCmd& msg = getMsgCmd();
  msg.open();
  msg.addMsg(text);
  setActCmd(next);
  setActCmd(kMsgAct);
  return kStay;
}

void FieldCommands::printMsg(std::string_view text) {
  MsgCmd& msg = getMsgCmd();
  msg.open();
  msg.addMsg(text);
  setActCmd(kMsgAct);
}

// --- state 6's preparation ------------------------------------------------------------

void FieldCommands::restoreSkillPage() {
  MetaCmd& list = *getCmd(kSkill);
  PC* user = getUser();
  list.setObject(user ? &user->getSkillFlags() : nullptr);
  // The remembered spell's place among the listed spells.
  entry_ = user ? list.countEnable(user->getFieldSkillCursor()) : 0;
  const int pageSize = list.getPageSize();
  const int memory = gParty->getFieldMemory();
  list.setPage(memory >= 1 && pageSize > 0 ? entry_ / pageSize : 0);
  list.setCursor(memory == 2 && pageSize > 0 ? entry_ % pageSize : 0);
}

// --- the message state -------------------------------------------------------------------

int FieldCommands::cmdMsg() {
  MsgCmd& msg = getMsgCmd();
  msg.DrawMsg(-1);
  msg.waitKey();
  msg.close();
  setActCmd(getPrevAct());
  if (getActCmd() == kNoAct) return kMenuDone;
  msg.setVisible(false);
  return kStay;
}

// The menu's windows go before a talk or a search hands over to a script:
// none of them stands frozen on screen while the script runs, and the end
// of the script has nothing of the menu left to close.
void FieldCommands::closeForScript() { close(); }

// --- the main command window -------------------------------------------------------------

void FieldCommands::showBeside(int slot, void* object) {
  MetaCmd& list = *getCmd(slot);
  list.setObject(object);
  list.setPage(0);
  list.setCursor(0);
  list.setVisible(true);
  list.releaseBuffer();
  preview_ = 0;
}

int FieldCommands::MainCmd() {
  mainChoice_ = selectIn(kMainCmd);
  switch (mainChoice_) {
    case MetaCmd::kCancelled:
      return kMenuCancelled;
    case MetaCmd::kNothing:
      return kStay;
    case 0:  // "はなす": the script that follows runs without the menu
      closeForScript();
      return kTalk;
    case 1: {  // "じゅもん": the first member's spells already listed beside
      setActCmd(kWhoUseSkill);
      PC* first = memberAt(0);
      showBeside(kSkill, first ? &first->getSkillFlags() : nullptr);
      return kStay;
    }
    case 2:  // "つよさ"
      setActCmd(kStatusSub);
      return kStay;
    case 3: {  // "どうぐ": the first member's bag already listed beside
      setActCmd(kWhoUseItem);
      PC* first = memberAt(0);
      showBeside(kItemBox, first ? &first->getItemBox() : nullptr);
      return kStay;
    }
    case 4:  // "そうび"
      setActCmd(kWhoEquips);
      return kStay;
    case 5:  // "しらべる"
      closeForScript();
      return kSearch;
    default:
      fatalError(kBadMainChoice);
  }
}
