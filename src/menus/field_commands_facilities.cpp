// FieldCommands: the windows of the tavern, the church, the deposit office
// and the job-change temple. Each answers its script with a choice (101 to
// 107) after testing the party's state (room in the party, members waiting
// in the tavern, the hero, conditions, levels, job rules), and hands the
// chosen member, job, fee or stored place to the script; the script makes
// the change.
#include "data/job_list.h"
#include "data/party_pointers.h"
#include "data/player_party.h"
#include "field/event_script.h"
#include "menus/field_commands.h"
#include "shell/message_boxes.h"

namespace {

// Church services and fees.
constexpr int kCurePoison = 1;
constexpr int kRevive = 2;
constexpr int kRemoveCurse = 3;
constexpr int kCurePoisonFee = 5;
constexpr int kRevivePerLevel = 10;
constexpr int kRemoveCurseFee = 500;

// The church menu: item 5 "やめる"; "Church Menu3" hides the first two.
constexpr int kChurchEntries = 6;
constexpr int kChurchLeave = 5;
constexpr int kChurchFullMenu = 4;

}  // namespace

// --- tavern --------------------------------------------------------------------------------

int FieldCommands::cmdPubMenu() {
  secondChoice_ = selectIn(kPubMenu);
  switch (secondChoice_) {
    case MetaCmd::kCancelled:
      return kChoice + 3;
    case 0:  // "なかまを　くわえる": no room (5), nobody waiting (7)
      if (gParty->getMemberCount() >= gParty->getMaxMembers()) return kChoice + 4;
      if (gParty->countPubWaiting() < 1) return kChoice + 6;
      return kChoice;
    case 1:  // "なかまと　わかれる": nobody could leave (6)
      if (gParty->getMemberCountOutside() == 1) return kChoice + 5;
      return kChoice + 1;
    case 2:  // "めいぼを　みる"
      return kChoice + 2;
    default:
      return kStay;
  }
}

int FieldCommands::cmdPubList() {
  target_ = selectIn(kPubList);
  if (target_ == MetaCmd::kCancelled) return kChoice + 1;
  if (target_ < 0) return kStay;
  // The roster entry is the PC id.
  script_.setTargetPCID(target_);
  return kChoice;
}

// Who leaves: may leave (1), cancel (2), the hero (3), the last living
// walker (4), not from the tavern (5).
int FieldCommands::cmdPubParty() {
  target_ = selectIn(kPubParty);
  if (target_ == MetaCmd::kCancelled) return kChoice + 1;
  if (target_ < 0) return kStay;
  const PC* pc = memberAt(target_);
  if (!pc) return kStay;
  script_.setTargetPCID(pc->getID());
  if (pc->getID() == gParty->getHeroID()) return kChoice + 2;
  if (gParty->getLivingCountOutside() == 1 && gParty->getLivingMemberIndex(0) == target_) {
    return kChoice + 3;
  }
  if (!pc->isInPub()) return kChoice + 4;
  return kChoice;
}

// --- church ----------------------------------------------------------------------------------

void FieldCommands::setChurchMenu(int type) {
  MetaCmd& menu = *getCmd(kChurchMenu);
  for (int i = 0; i < kChurchEntries; ++i) menu.setEnable(i, type == kChurchFullMenu || i >= 2);
}

// Entries 0 to 4 answer 1 to 5 (their own index, whatever is hidden before
// them); "やめる" and cancel answer 6.
int FieldCommands::cmdChurchMenu() {
  mainChoice_ = selectIn(kChurchMenu);
  if (mainChoice_ == MetaCmd::kNothing) return kStay;
  if (mainChoice_ < 0 || mainChoice_ >= kChurchLeave) return kChoice + 5;
  return kChoice + mainChoice_;
}

// Needs the service (1, the fee handed to the script), does not (2), cancel (3).
int FieldCommands::cmdChurchWho() {
  target_ = selectIn(kChurchWho);
  if (target_ == MetaCmd::kCancelled) return kChoice + 2;
  if (target_ < 0) return kStay;
  const PC* pc = memberAt(target_);
  if (!pc) return kStay;
  script_.setTargetPCID(pc->getID());
  bool needed = false;
  int fee = 0;
  switch (entry_) {
    case kCurePoison:
      needed = pc->getPoison(0) != 0;
      fee = kCurePoisonFee;
      break;
    case kRevive:
      needed = pc->getHp() <= 0;
      fee = pc->getLv() * kRevivePerLevel;
      break;
    case kRemoveCurse:
      needed = pc->isCursed();
      fee = kRemoveCurseFee;
      break;
    default:
      fatalError(kBadChurchService);
  }
  if (!needed) return kChoice + 1;
  script_.setHowPoint(fee);
  return kChoice;
}

// --- deposit office ----------------------------------------------------------------------------

// The place goes to the script whatever the answer; a place (1), which may
// be empty, or cancel (2).
int FieldCommands::cmdItemCloak() {
  const int r = selectIn(kItemCloak);
  script_.setSelectCloakItem(r);
  if (r == MetaCmd::kCancelled) return kChoice + 1;
  if (r == MetaCmd::kNothing) return kStay;
  return kChoice;
}

// --- job change ----------------------------------------------------------------------------------

// Some job can be taken (1; the changeable flags stay set for the job
// window), below the mastery level (2), the job may not be left (3), no
// other job (4), cancel (5).
int FieldCommands::cmdChangeJobWho() {
  target_ = selectIn(kChangeJobWho);
  if (target_ == MetaCmd::kCancelled) return kChoice + 4;
  if (target_ < 0) return kStay;
  const PC* pc = memberAt(target_);
  if (!pc) return kStay;
  script_.setTargetPCID(pc->getID());
  JobList& jobs = *JobList::getInstance();
  const int job = pc->getJob().getID();
  if (!pc->getJob().isRetirable()) return kChoice + 2;
  if (pc->getLv() < jobs.getMasterLv(job)) return kChoice + 1;
  jobs.checkJCC(*pc);
  if (jobs.countChangeable(job) < 1) return kChoice + 3;
  return kChoice;
}

// A job (1), cancel (2), the chosen member's present job (3). The job chosen
// goes to the script with either answer, so that words about it name it.
int FieldCommands::cmdChangeJobWhat() {
  entry_ = selectIn(kJobWhat);
  if (entry_ == MetaCmd::kCancelled) return kChoice + 1;
  if (entry_ < 0) return kStay;
  script_.setSelectJobID(entry_);
  const PC* pc = memberAt(target_);
  if (pc && pc->getJob().getID() == entry_) return kChoice + 2;
  return kChoice;
}
