// The party and status commands of the event-script language, offered every
// executed line before any other command: healing, hurting and reviving the
// members, raising their values, poison and paralysis, deleting and
// registering roster characters, changing jobs, gold and the bank, the item
// storage, hiding walkers and teleport destinations. Only "DeleteMember"
// pushes a branch number.
//
// Members are positions in the party order; a position outside the party does
// nothing. A roster id or bag place that names nothing is the script author's
// slip: the line does nothing and one line on standard error names the
// command and the number. A storage index that names nothing brings the
// error box.
#include <string>
#include <string_view>

#include "data/job_list.h"
#include "data/player_party.h"
#include "field/field.h"
#include "field/field_script_table.h"
#include "field/script_command_args.h"
#include "menus/field_commands.h"
#include "shell/message_boxes.h"
#include "shell/random_helpers.h"
#include "shell/shared_values.h"
#include "shell/text_format.h"

namespace {

using script_args::badIndex;
using script_args::member;
using script_args::rosterOrSkip;

constexpr char kSexNotTaken[] =
    "RemakeMemberで指定された性別【%d】の者は職業【%d】（%s）に就けません\n"
    "（%s の就職可能性別）。登録はしませんでした";

// Every member of the party in order, the carriage included.
template <class F>
void forEachMember(Field& field, F f) {
  const PlayerParty& party = field.getParty();
  for (int i = 0; i < party.getMemberCount(); ++i) f(*party.getMember(i));
}

// The amount of the healing commands: min, or a draw from min to max when
// max is given and not 0 (each call draws anew).
int amountOf(Field& field, std::string_view minWord, std::string_view maxWord) {
  const int min = field.evalArg(minWord);
  const int max = maxWord.empty() ? 0 : field.evalArg(maxWord);
  return max == 0 ? min : randomBetween(max, min);
}

// HP changes refresh the short status text ("しに" for the dead).
void healHp(PC& pc, int amount) {
  pc.healHp(amount);
  pc.setStatusLabel();
}

// A revival always brings the member back: an HP below 1 (the "-1" of the
// church and of "ResAll", or a word left empty) gives full HP.
void revive(PC& pc, int hp) {
  pc.revive(hp < 1 ? pc.getMaxHp() : hp);
  pc.setStatusLabel();
}

// --- HP and MP ----------------------------------------------------------------------------------

void cmdHeal(Field& field, const ScriptWords& words) {
  if (PC* pc = member(field, words[1])) healHp(*pc, amountOf(field, words[2], words[3]));
}

void cmdHealAll(Field& field, const ScriptWords& words) {
  forEachMember(field, [&](PC& pc) { healHp(pc, amountOf(field, words[1], words[2])); });
}

void cmdDecHPAll(Field& field, const ScriptWords& words) {
  forEachMember(field, [&](PC& pc) {
    pc.damage(amountOf(field, words[1], words[2]));
    pc.setStatusLabel();
  });
}

void cmdHealMP(Field& field, const ScriptWords& words) {
  if (PC* pc = member(field, words[1])) pc->healMp(amountOf(field, words[2], words[3]));
}

void cmdHealMPAll(Field& field, const ScriptWords& words) {
  forEachMember(field, [&](PC& pc) { pc.healMp(amountOf(field, words[1], words[2])); });
}

// No revival: the dead keep HP 0 and get no MP.
constexpr int kRestAmount = 999;
void cmdRest(Field& field, const ScriptWords&) {
  forEachMember(field, [](PC& pc) { healHp(pc, kRestAmount); });
  forEachMember(field, [](PC& pc) {
    if (pc.getHp() >= 1) pc.healMp(kRestAmount);
  });
}

void cmdRes(Field& field, const ScriptWords& words) {
  PC* pc = member(field, words[1]);
  if (pc && pc->getHp() == 0) revive(*pc, field.evalArg(words[2]));
}

void cmdResAll(Field& field, const ScriptWords&) {
  forEachMember(field, [](PC& pc) {
    if (pc.getHp() == 0) revive(pc, -1);
  });
}

// --- values -------------------------------------------------------------------------------------

using BonusAdder = int (MetaStatus::*)(int);

void addBonus(Field& field, const ScriptWords& words, BonusAdder add) {
  PC* pc = member(field, words[1]);
  if (!pc) return;
  (pc->getBonusStatus().*add)(field.evalArg(words[2]));
  pc->calcStatus();
}

void addMaxHp(Field& field, const ScriptWords& words, bool mp) {
  PC* pc = member(field, words[1]);
  if (!pc) return;
  const int n = field.evalArg(words[2]);
  if (mp) {
    pc->addMaxMp(n);
  } else {
    pc->addMaxHp(n);
  }
  pc->calcStatus();
}

// --- poison and paralysis -------------------------------------------------------------------

// A strength below 1 (0, or a word left empty) is the default: a negative
// one would heal at every step.
int poisonStrength(Field& field, std::string_view word) {
  const int strength = field.evalArg(word);
  return strength < 1 ? getPoisonDefault() : strength;
}

// The second value (the damage of each battle turn) is 0 when left out.
int poisonSecond(Field& field, std::string_view word) {
  return script_args::optional(field, word, 0);
}

void setPoison(PC& pc, int strength, int second) { pc.setPoison(strength, second); }

void cmdPoison(Field& field, const ScriptWords& words) {
  if (PC* pc = member(field, words[1]))
    setPoison(*pc, poisonStrength(field, words[2]), poisonSecond(field, words[3]));
}

// The first word is not read; the second gives both values.
void cmdPoisonAll(Field& field, const ScriptWords& words) {
  const int strength = poisonStrength(field, words[2]);
  const int second = poisonSecond(field, words[2]);
  forEachMember(field, [&](PC& pc) { setPoison(pc, strength, second); });
}

// A plain number; 0 (or nothing) is the default paralysis value.
int paralysisValue(std::string_view word) {
  const int n = strToInt(word);
  return n == 0 ? getParalysisDefault() : n;
}

void cmdParalysis(Field& field, const ScriptWords& words) {
  const int n = paralysisValue(words[2]);
  if (PC* pc = member(field, words[1])) pc->setParalysis(n, n);
}

void cmdParalysisAll(Field& field, const ScriptWords& words) {
  const int n = paralysisValue(words[2]);
  forEachMember(field, [&](PC& pc) { pc.setParalysis(n, n); });
}

// --- roster --------------------------------------------------------------------------------------

// DeleteMember [pc]: a deletable character outside the party leaves the tavern
// roster (its entry becomes free to register anew) and 1 is pushed; else 2.
// Without a word: the first such character that waits at the tavern.
void cmdDeleteMember(Field& field, const ScriptWords& words) {
  PlayerParty& party = field.getParty();
  const int id = words[1].empty() ? party.findDeletablePubEntry() : field.evalArg(words[1]);
  PC* pc = party.getPC(id);
  const bool deleted = pc && pc->isDeletable() && party.findMember(id) == -1;
  if (deleted) pc->setInPub(false);
  field.getEventScript()->getDivStack().push_back(deleted ? 1 : 2);
}

// RemakeMember [pc] name level job sex: a new character in the roster entry
// (without a word: the first free one; nothing when there is none). A sex
// the job's sex bits do not take is refused with a box: the job has no
// picture for it, and the game would end on loading one.
void cmdRemakeMember(Field& field, const ScriptWords& words) {
  PlayerParty& party = field.getParty();
  PC* pc = words[1].empty() ? party.getPC(party.findFreeRosterEntry())
                            : rosterOrSkip(field, words, 1);
  if (!pc) return;
  const int job = field.evalArg(words[4]);
  const int sex = field.evalArg(words[5]);
  const JobList& jobs = *JobList::getInstance();
  if (job >= 0 && job < jobs.getCount() && !jobs.takesSex(job, sex)) {
    errorBoxF(kSexNotTaken, sex, job, jobs.getName(job), JobList::kPath);
    return;
  }
  pc->registerNew(words[2], field.evalArg(words[3]), job, sex);
}

// ChangeJob member job [reset] [unequip]: a reset or unequip word that is
// empty counts as not 0.
void cmdChangeJob(Field& field, const ScriptWords& words) {
  PC* pc = member(field, words[1]);
  if (!pc || !pc->setJob(field.evalArg(words[2]))) return;
  if (field.evalArg(words[3]) != 0) pc->resetForJobChange();
  if (field.evalArg(words[4]) != 0) pc->unequipJobKinds();
}

// The items the job's change condition names for the member leave its bag,
// each the first of its id.
void cmdSpendJobItem(Field& field, const ScriptWords& words) {
  PC* pc = member(field, words[1]);
  if (!pc) return;
  for (int id : JobList::getInstance()->getJCCItems(*pc, field.evalArg(words[2]))) {
    if (id == -1) break;
    const int slot = pc->findItem(id);
    if (slot != -1) pc->delItem(slot);
  }
}

// --- gold, bank and storage ------------------------------------------------------------------

void changeGold(Field& field, const ScriptWords& words, bool add) {
  PlayerParty& party = field.getParty();
  const int n = field.evalArg(words[1]);
  if (add) {
    party.addGold(n);
  } else {
    party.decGold(n);
  }
  field.getFieldCommands()->getCmd(FieldCommands::kGoldWnd)->setDirty();
}

void changeBank(Field& field, const ScriptWords& words, bool add) {
  PlayerParty& party = field.getParty();
  const int n = field.evalArg(words[1]);
  if (add) {
    party.addBankGold(n);
  } else {
    party.decBankGold(n);
  }
}

// CheckItem pc place: the item goes to the storage and leaves the bag; a full
// storage leaves it in the bag.
void cmdCheckItem(Field& field, const ScriptWords& words) {
  PC* pc = rosterOrSkip(field, words, 1);
  if (!pc) return;
  const int place = field.evalArg(words[2]);
  const int id = pc->getItemBox().getItemID(place);
  if (id == -1) {
    script_args::skippedLine(words, "どうぐの　ばしょ", place);
    return;
  }
  if (field.getParty().addDeposit(id)) pc->delItem(place);
}

// DrawCloak pc index: the stored item goes to the bag and leaves the storage;
// a full bag leaves it stored.
void cmdDrawCloak(Field& field, const ScriptWords& words) {
  PC* pc = rosterOrSkip(field, words, 1);
  if (!pc) return;
  PlayerParty& party = field.getParty();
  const int index = field.evalArg(words[2]);
  const int id = party.getCloakItem(index);
  if (id == -1) {
    badIndex(words, "あずけた　どうぐ", index);
    return;
  }
  if (pc->addItem(id) == 0) party.removeDeposit(index);
}

// Invisible walker [on]: an empty on word hides.
void cmdInvisible(Field& field, const ScriptWords& words) {
  field.getParty().setInvisible(field.evalArg(words[1]), field.evalArg(words[2]) != 0);
}

// A destination outside the list gets the teleport list's own box.
void cmdAddTeleport(Field& field, const ScriptWords& words) {
  field.getParty().getTeleportList().setRegistered(field.evalArg(words[1]), true);
}

}  // namespace

void registerStatusCommands(ScriptTables& tables) {
  ScriptTable<ScriptCommand>& t = tables.party;
  t.add("Heal", cmdHeal);
  t.add("HealAll", cmdHealAll);
  t.add("DecHPAll", cmdDecHPAll);
  t.add("HealMP", cmdHealMP);
  t.add("HealMPAll", cmdHealMPAll);
  t.add("Rest", cmdRest);
  t.add("Res", cmdRes);
  t.add("ResAll", cmdResAll);
  t.add("AddStr", [](Field& f, const ScriptWords& w) { addBonus(f, w, &MetaStatus::addStr); });
  t.add("AddCon", [](Field& f, const ScriptWords& w) { addBonus(f, w, &MetaStatus::addCon); });
  t.add("AddDex", [](Field& f, const ScriptWords& w) { addBonus(f, w, &MetaStatus::addDex); });
  t.add("AddInt", [](Field& f, const ScriptWords& w) { addBonus(f, w, &MetaStatus::addInt); });
  t.add("AddLuc", [](Field& f, const ScriptWords& w) { addBonus(f, w, &MetaStatus::addLuc); });
  t.add("AddMaxHP", [](Field& f, const ScriptWords& w) { addMaxHp(f, w, false); });
  t.add("AddMaxMP", [](Field& f, const ScriptWords& w) { addMaxHp(f, w, true); });
  t.add("Poison", cmdPoison);
  t.add("CurePoison", [](Field& f, const ScriptWords& w) {
    if (PC* pc = member(f, w[1])) setPoison(*pc, 0, 0);
  });
  t.add("PoisonAll", cmdPoisonAll);
  t.add("Paralysis", cmdParalysis);
  t.add("CureParalysis", [](Field& f, const ScriptWords& w) {
    if (PC* pc = member(f, w[1])) pc->setParalysis(0, 0);
  });
  // The curse ends and what it took from the member comes back.
  t.add("CureCurse", [](Field& f, const ScriptWords& w) {
    if (PC* pc = member(f, w[1])) pc->setCurse(-1);
  });
  t.add("ParalysisAll", cmdParalysisAll);
  t.add("DeleteMember", cmdDeleteMember);
  t.add("RemakeMember", cmdRemakeMember);
  t.add("ChangeJob", cmdChangeJob);
  t.add("SpendJobItem", cmdSpendJobItem);
  t.add("AddGold", [](Field& f, const ScriptWords& w) { changeGold(f, w, true); });
  t.add("DecGold", [](Field& f, const ScriptWords& w) { changeGold(f, w, false); });
  t.add("Deposit", [](Field& f, const ScriptWords& w) { changeBank(f, w, true); });
  t.add("DrawDeposit", [](Field& f, const ScriptWords& w) { changeBank(f, w, false); });
  t.add("CheckItem", cmdCheckItem);
  t.add("DrawCloak", cmdDrawCloak);
  t.add("Invisible", cmdInvisible);
  t.add("AddTeleport", cmdAddTeleport);
}
