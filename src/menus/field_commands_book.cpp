// FieldCommands: the monster book (its list and a page per defeated monster,
// through which left and right leaf to the previous and next defeated one)
// and the settings menu of the setup key (the command-cursor memory of the
// field and battle menus and the message speed, written to the current save
// book's settings file).
#include "data/party_pointers.h"
#include "data/player_party.h"
#include "menus/field_commands.h"
#include "menus/mons_dic_cmd.h"
#include "shell/clamped_math.h"
#include "shell/message_boxes.h"

namespace {

// The cursor memories cycle through 0, 1 and 2.
constexpr int kMemoryValues = 3;

int nextMemory(int memory) {
  const int next = (memory + 1) % kMemoryValues;
  return next < 0 ? next + kMemoryValues : next;
}

}  // namespace

// --- monster book ---------------------------------------------------------------------------

int FieldCommands::cmdMonsDicContents() {
  target_ = selectIn(kMonsDicContents);
  if (target_ == MetaCmd::kCancelled) return kMenuDone;
  if (target_ < 0) return kStay;
  // A monster never defeated has no page.
  if (gParty->getMonsDic(target_) == 0) return kStay;
  getCmd(kMonsDicPage)->setValuable("MonsID", target_);
  setActCmd(kMonsDicPage);
  return kStay;
}

int FieldCommands::cmdMonsDicPage() {
  entry_ = selectIn(kMonsDicPage);
  switch (entry_) {
    case MonsDicPageCmd::kNextMonster:
      leafMonsterBook(1);
      return kStay;
    case MonsDicPageCmd::kPreviousMonster:
      leafMonsterBook(-1);
      return kStay;
    case MetaCmd::kNothing:
      return kStay;
    default:
      // Decide or cancel: back to the list.
      getCmd(kMonsDicPage)->setVisible(false);
      setActCmd(kMonsDicContents);
      return kStay;
  }
}

void FieldCommands::leafMonsterBook(int step) {
  const int n = gParty->getMonsNum();
  if (n <= 0) return;
  // One round at most: the search ends on the monster shown at the latest.
  for (int i = 0; i < n; ++i) {
    target_ = wrapInto(target_ + step, n);
    if (gParty->getMonsDic(target_) > 0) break;
  }
  MetaCmd& page = *getCmd(kMonsDicPage);
  page.setValuable("MonsID", target_);
  page.setDirty();
}

// --- settings ------------------------------------------------------------------------------------

int FieldCommands::cmdSetup() {
  entry_ = selectIn(kSetup);
  switch (entry_) {
    case MetaCmd::kCancelled:
      return kMenuCancelled;
    case MetaCmd::kNothing:
      return kStay;
    case 0:  // "コマンドいち"
      setActCmd(kSetupMemCmd);
      return kStay;
    case 1:  // "ひょうじそくど"
      setActCmd(kSetupMsgSpd);
      return kStay;
    default:
      errorBox("?");
      setActCmd(kSetupMemCmd);
      return kStay;
  }
}

// The memories change at once (the window shows the new value); they are
// written when the window is left, by "おわる" or cancel.
int FieldCommands::cmdSetupMemCmd() {
  target_ = selectIn(kSetupMemCmd);
  switch (target_) {
    case MetaCmd::kNothing:
      return kStay;
    case 0:  // "いどう　"
      gParty->setFieldMemory(nextMemory(gParty->getFieldMemory()));
      getCmd(kSetupMemCmd)->setDirty();
      return kStay;
    case 1:  // "せんとう"
      gParty->setBattleMemory(nextMemory(gParty->getBattleMemory()));
      getCmd(kSetupMemCmd)->setDirty();
      return kStay;
    default:
      gParty->saveSetting(-1);
      return kMenuDone;
  }
}

// Item k stores the speed 8 - k and writes it; cancel writes nothing.
int FieldCommands::cmdSetupMsgSpd() {
  target_ = selectIn(kSetupMsgSpd);
  if (target_ == MetaCmd::kCancelled) return kMenuDone;
  if (target_ < 0) return kStay;
  gParty->setMsgSpeed(target_);
  gParty->saveSetting(-1);
  return kMenuDone;
}
