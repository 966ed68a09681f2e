// MetaCmd: the label and enabled functions the window kinds install. Each
// reads the window's bound object (a bag, a skill record, the teleport list,
// the job list, the settings record, the party, the battle's monster party)
// or the party itself every time the window is drawn or asked.
#include <string>

#include "battle/monster_party.h"
#include "data/item.h"
#include "data/item_box.h"
#include "data/item_list.h"
#include "data/job_list.h"
#include "data/party_pointers.h"
#include "data/player_party.h"
#include "data/setting.h"
#include "data/skill_flags.h"
#include "data/skill_list.h"
#include "data/teleport_list.h"
#include "menus/meta_cmd.h"
#include "menus/window_text.h"
#include "shell/text_format.h"

using window::padWide;

namespace {

// Dereferences gWindowParty unchecked, so every function here that uses it needs the party set
// first.
const PlayerParty& theParty() { return *gWindowParty; }

// A missing member gives an empty name, so its row draws blank.
std::string nameOf(const Character* c) { return c ? c->getName() : std::string(); }

// The item slot 8 of the equipment lists: holding nothing of the part.
constexpr int kHoldNothing = 8;

// The equipment part an "Equip_*" kind lists: 2 weapon to 6 accessory.
int equipPartOf(std::string_view kind) {
  // Example: "Equip_S" sits at index 2 and maps to part 4. Plain "Equip" and any other text give
  // -1.
  constexpr std::string_view kParts[] = {"Equip_W", "Equip_A", "Equip_S", "Equip_H", "Equip_R"};
  for (int i = 0; i < 5; ++i) {
    if (kind == kParts[i]) return i + 2;
  }
  return -1;
}

// A negative index gives null without asking the skill table.
const Skill* skillAt(int i) { return i >= 0 ? SkillList::getInstance()->getSkill(i) : nullptr; }

// The cursor-memory words of the settings rows.
std::string memoryWord(int memory) {
  // Each word starts with a full-width blank that parts it from the row's command text. An unknown
  // value adds nothing.
  switch (memory) {
    case 0:
      return "　しない";
    case 1:
      return "　ページ";
    case 2:
      return "　いち";
    default:
      return std::string();
  }
}

}  // namespace

// --- status strips "FSL" and "BSL": one row of every walking member --------------

std::string MetaCmd::statusStripLabel(int k) const {
  const PlayerParty& party = theParty();
  std::string line;
  // One row holds a cell per member outside the carriage. k picks the row: 0 HP, 1 MP, 2 job and
  // status; any other k gives an empty line.
  for (int j = 0; j < party.getMemberCountOutside(); ++j) {
    const PC* pc = party.getMember(j);
    if (!pc) continue;
    switch (k) {
      case 0:
        line += window::valueCell("Ｈ", pc->getHp());
        break;
      case 1:
        line += window::valueCell("Ｍ", pc->getMp());
        break;
      case 2:
        line += pc->getJob().getShortName() + "：" + pc->getStatusLabel() + "　";
        break;
      default:
        break;
    }
  }
  return line;
}

// Enabled by position alone: any row below cmdNum_ (3 for the strips) counts, whatever it shows.
bool MetaCmd::belowItemCount(int k) const { return k >= 0 && k < cmdNum_; }

// --- monster groups "MonsSel" ------------------------------------------------------
// The bound object is the address of the battle's monster-party pointer, so
// the window follows the battle's current monsters.

std::string MetaCmd::monsterGroupLabel(int k) const {
  // object_ is the address of a MonsterParty pointer, so it is dereferenced twice. A null field or
  // null party gives an empty row.
  const auto* field = static_cast<MonsterParty* const*>(object_);
  const MonsterParty* monsters = field ? *field : nullptr;
  const int i = getCmdIndex(k);
  if (!monsters || i < 0 || i >= monsters->getGroupCount()) return std::string();
  // Example: a group with 2 living gives its name padded to 8 characters, "ー", the count in two
  // wide places, then "ひき".
  return padWide(monsters->getGroupName(i), 8) + "ー" +
         intToWide(monsters->getLivingCountInGroup(i), 2) + "ひき";
}

bool MetaCmd::monsterGroupEnabled(int i) const {
  const auto* field = static_cast<MonsterParty* const*>(object_);
  const MonsterParty* monsters = field ? *field : nullptr;
  // A group with no living monsters stays labelled but cannot be chosen.
  return monsters && i >= 0 && i < monsters->getGroupCount() &&
         monsters->getLivingCountInGroup(i) > 0;
}

// --- members "MemberSel", "MemberSelNext" and the battle result -------------------

std::string MetaCmd::memberLabel(int k) const { return nameOf(theParty().getMember(k)); }

// Position only: member k is selectable while k is below the global party's available-member
// count.
bool MetaCmd::availableMemberEnabled(int k) const {
  return k >= 0 && k < theParty().getAvailableMemberCount();
}

// Reads the party bound in object_, not gWindowParty, and allows only members outside the
// carriage.
bool MetaCmd::walkingMemberEnabled(int k) const {
  const auto* party = static_cast<const PlayerParty*>(object_);
  return party && k >= 0 && k < party->getMemberCountOutside();
}

std::string MetaCmd::resultLabel(int k) const {
  const auto* party = static_cast<const PlayerParty*>(object_);
  if (!party) return std::string();
  // Row 0 shows the gold. Row k shows member k - 1 and their experience, so 5 rows cover gold and
  // four members.
  if (k == 0) return "　　　Ｇ：　" + intToWide(party->getGold(), 6);
  const PC* pc = party->getMember(k - 1);
  if (!pc) return std::string();
  return padWide(pc->getName(), 4) + "：　" + intToWide(pc->getExp(), 6);
}

bool MetaCmd::resultEnabled(int k) const {
  const auto* party = static_cast<const PlayerParty*>(object_);
  // The bound is inclusive: with 4 members, rows 0 to 4 are enabled, gold plus one row per member.
  return party && k >= 0 && k <= party->getMemberCount();
}

// --- bags, storage and shop goods ----------------------------------------------------

std::string MetaCmd::bagLabel(int k) const {
  const auto* bag = static_cast<const ItemBox*>(object_);
  // k goes straight to the bag; bagSlotEnabled limits the rows to those below the bag's count.
  return bag ? bag->getItemName(k) : std::string();
}

bool MetaCmd::bagSlotEnabled(int k) const {
  const auto* bag = static_cast<const ItemBox*>(object_);
  return bag && k >= 0 && k < bag->getCount();
}

std::string MetaCmd::cloakLabel(int k) const {
  // The storage holds item ids. A negative id or an unknown item gives an empty row.
  const int id = theParty().getCloakItem(k);
  const Item* item = id >= 0 ? ItemList::getInstance()->getItem(id) : nullptr;
  return item ? item->getName() : std::string();
}

bool MetaCmd::cloakEnabled(int k) const { return k >= 0 && k < theParty().getCloakItemCnt(); }

std::string MetaCmd::shopLabel(int k) const {
  const auto* bag = static_cast<const ItemBox*>(object_);
  const Item* item = bag ? bag->getItem(k) : nullptr;
  if (!item) return std::string();
  // Example: the name padded to 10 characters, then the buy price in five wide places.
  return padWide(item->getName(), 10) + intToWide(item->getBuyPrice(), 5);
}

// --- equipment ----------------------------------------------------------------------

std::string MetaCmd::equipLabel(int k) const {
  // Row k goes through enabledItemAt over the 9 entries. A negative result gives an empty row.
  const int n = enabledItemAt(k, cmdNum_, true);
  if (n < 0) return std::string();
  if (n == kHoldNothing) return "なにももたない";
  const auto* bag = static_cast<const ItemBox*>(object_);
  return bag ? bag->getItemName(n) : std::string();
}

bool MetaCmd::equipPartEnabled(int i) const {
  // Slot 8 (hold nothing) is always enabled. Any other slot needs an item whose kind equals the
  // part named by kind_.
  if (i == kHoldNothing) return true;
  const auto* bag = static_cast<const ItemBox*>(object_);
  const Item* item = bag ? bag->getItem(i) : nullptr;
  return item && item->getKind() == equipPartOf(kind_);
}

// --- skills, destinations and jobs ---------------------------------------------------

std::string MetaCmd::skillLabel(int k) const {
  // Names come from the global skill table. The bound SkillFlags only decide whether a row is
  // enabled.
  const Skill* skill = skillAt(getCmdIndex(k));
  return skill ? skill->getName() : std::string();
}

bool MetaCmd::fieldSkillEnabled(int i) const {
  const auto* flags = static_cast<const SkillFlags*>(object_);
  const Skill* skill = skillAt(i);
  // The skill must be learned in the bound flags and usable in the field. battleSkillEnabled
  // checks battle use the same way.
  return flags && skill && flags->isLearned(i) && skill->canUseInField();
}

bool MetaCmd::battleSkillEnabled(int i) const {
  const auto* flags = static_cast<const SkillFlags*>(object_);
  const Skill* skill = skillAt(i);
  return flags && skill && flags->isLearned(i) && skill->canUseInBattle();
}

std::string MetaCmd::teleportLabel(int k) const {
  const auto* list = static_cast<const TeleportList*>(object_);
  // A null list gives empty rows.
  return list ? list->getName(getCmdIndex(k)) : std::string();
}

bool MetaCmd::teleportEnabled(int i) const {
  const auto* list = static_cast<const TeleportList*>(object_);
  return list && list->isRegistered(i);
}

std::string MetaCmd::jobLabel(int k) const {
  const int n = enabledItemAt(k, cmdNum_, false);
  const auto* jobs = static_cast<const JobList*>(object_);
  // A negative index or an unbound list gives an empty row.
  return n >= 0 && jobs ? jobs->getName(n) : std::string();
}

bool MetaCmd::jobEnabled(int i) const {
  const auto* jobs = static_cast<const JobList*>(object_);
  return jobs && jobs->isChangeable(i);
}

// --- gold, the tavern roster and the settings rows ------------------------------------

std::string MetaCmd::goldLabel(int) const { return "Ｇ" + intToWide(theParty().getGold(), 5); }

std::string MetaCmd::pubLabel(int k) const {
  // Roster rows read the global party's PC table by index, not its members.
  const PC* pc = theParty().getPC(getCmdIndex(k));
  if (!pc) return std::string();
  // Example: the name padded to 5, "Ｌ", the level in two places, a blank, the job padded to 7,
  // then the sex word. Any other sex value ends the row at the job.
  std::string line = padWide(pc->getName(), 5) + "Ｌ" + intToWide(pc->getLv(), 2) + "　" +
                     padWide(pc->getJob().getName(), 7);
  switch (pc->getSex()) {
    case 0:
      return line + "おとこ";
    case 1:
      return line + "おんな";
    case 2:
      return line + "　？　";
    default:
      return line;
  }
}

bool MetaCmd::pubEnabled(int i) const {
  const PlayerParty& party = theParty();
  const PC* pc = party.getPC(i);
  // A PC can be hired only while in the pub and not already a member; findMember gives -1 for
  // anyone outside the party.
  return pc && pc->isInPub() && party.findMember(pc->getID()) == -1;
}

std::string MetaCmd::setupMemLabel(int k) const {
  // The row keeps its command text and adds a setting's word: row 0 the field memory, row 1 the
  // battle memory. Without a bound setting the text stands alone.
  std::string line = getCmd(k);
  const auto* setting = static_cast<const Setting*>(object_);
  if (!setting) return line;
  if (k == 0) line += memoryWord(setting->getFieldMemory());
  if (k == 1) line += memoryWord(setting->getBattleMemory());
  return line;
}
