// FieldCommands: the windows through which event scripts ask the player:
// yes or no, a list of options the script adds, a member, an item of a bag,
// a number, a word, an item to throw away and the world map. Each answers
// with a choice (101 to 107) after handing the value chosen to the script.
#include <algorithm>

#include "data/item.h"
#include "data/job_list.h"
#include "data/party_pointers.h"
#include "data/player_party.h"
#include "field/event_script.h"
#include "menus/field_commands.h"
#include "shell/message_boxes.h"

// --- the option list ---------------------------------------------------------------------

void FieldCommands::resetDivSelect() {
  MetaCmd& div = *getCmd(kDivSelect);
  for (int i = 0; i < div.getCmdNum(); ++i) div.setEnable(i, false);
  divCount_ = 0;
  divAdded_ = 0;
}

void FieldCommands::addDivSelect(int index, std::string_view text) {
  // The list has eight places; an index outside them would count an option
  // that is not there.
  if (index < 0 || index >= kDivOptions) {
    errorBox(kBadDivIndex, index);
    return;
  }
  MetaCmd& div = *getCmd(kDivSelect);
  div.setLabel(index, text);
  div.setEnable(index, true);
  // An option added again at its index only takes the new text: the list
  // still holds one option there, and cancel answers after the last one.
  const unsigned bit = 1u << index;
  if ((divAdded_ & bit) != 0) return;
  divAdded_ |= bit;
  ++divCount_;
}

void FieldCommands::keepDivSelectSexes(int job) {
  MetaCmd& div = *getCmd(kDivSelect);
  const JobList* jobs = JobList::getInstance();
  for (int sex = 0; sex < JobList::kSexes; ++sex)
    if (!jobs->offersSex(job, sex)) div.setEnable(sex, false);
}

void FieldCommands::fitDivSelect() {
  MetaCmd& div = *getCmd(kDivSelect);
  size_t longest = 0;
  for (int k = 0; k < div.countEnable(); ++k) longest = std::max(longest, div.getLabel(k).size());
  div.setWidth(static_cast<int>(longest / 2) + 3);
}

// --- the answers -------------------------------------------------------------------------

// "はい" (1); "いいえ" or cancel (2).
int FieldCommands::cmdYesNo() {
  switch (selectIn(kYesNo)) {
    case 0:
      return kChoice;
    case 1:
    case MetaCmd::kCancelled:
      return kChoice + 1;
    default:
      return kStay;
  }
}

// Option k answers k + 1 (an option past the count answers as the last);
// cancel answers the count + 1.
int FieldCommands::cmdDivSelect() {
  entry_ = selectIn(kDivSelect);
  if (entry_ == MetaCmd::kCancelled) return kChoice + divCount_;
  if (entry_ < 0) return kStay;
  const int r = std::min(entry_, divCount_ - 1);
  return kChoice + r;
}

// The script's selected member holds the raw answer until a member (its PC
// id, 1) or cancel (0, 2) is chosen.
int FieldCommands::cmdMemberSelect() {
  const int r = selectIn(kMemberSelect);
  script_.setSelectMember(r);
  if (r == MetaCmd::kCancelled) {
    script_.setSelectMember(0);
    return kChoice + 1;
  }
  if (r < 0) return kStay;
  script_.setSelectMember(pcIdOf(r));
  return kChoice;
}

int FieldCommands::cmdItemSelect() {
  entry_ = selectIn(kItemSelect);
  if (entry_ == MetaCmd::kCancelled) return kChoice + 1;
  if (entry_ < 0) return kStay;
  script_.setSelectItem(entry_);
  return kChoice;
}

// The number entered (1) or cancel (2).
int FieldCommands::cmdInputNumber() {
  MetaCmd& number = *getCmd(kInputNumber);
  const int r = number.select(-1);
  if (r == MetaCmd::kCancelled) return kChoice + 1;
  if (r == MetaCmd::kNothing) return kStay;
  script_.setInputNumber(windowInt(number.getValuable("Value")));
  return kChoice;
}

// A word typed (1); nothing typed or cancel (2).
int FieldCommands::cmdInputWord() {
  MetaCmd& word = *getCmd(kInputWord);
  const int r = word.select(-1);
  if (r == MetaCmd::kCancelled || r == 0) return kChoice + 1;
  if (r == MetaCmd::kNothing) return kStay;
  script_.setInputWord(windowText(word.getValuable("Str")));
  return kChoice;
}

// A member (1; its bag listed in the next window) or cancel (2).
int FieldCommands::cmdDisItemWho() {
  member_ = selectIn(kDisItemWho);
  if (member_ == MetaCmd::kCancelled) return kChoice + 1;
  if (member_ < 0) return kStay;
  PC* pc = getUser();
  getCmd(kDisItemWhat)->setObject(pc ? &pc->getItemBox() : nullptr);
  return kChoice;
}

// The item leaves the bag at once (1, owner and item handed to the script),
// cancel (2), it may not be thrown away (3).
int FieldCommands::cmdDisItemWhat() {
  entry_ = selectIn(kDisItemWhat);
  if (entry_ == MetaCmd::kCancelled) return kChoice + 1;
  if (entry_ < 0) return kStay;
  PC* pc = getUser();
  const Item* item = pc ? pc->getItem(entry_) : nullptr;
  if (!item) return kStay;
  if (item->isNoDiscard()) return kChoice + 2;
  script_.setTargetPCID(pc->getID());
  script_.setTargetItemID(item->getID());
  pc->delItem(entry_);
  return kChoice;
}

// Any key closes the map with choice 1.
int FieldCommands::cmdMap() {
  entry_ = selectIn(kMap);
  return entry_ == MetaCmd::kNothing ? kStay : kChoice;
}
