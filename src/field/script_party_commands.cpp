// The party, item, flag, battle, save and title commands of the event-script
// language: items into and out of the members' bags, who is in the party and
// on the tavern roster, event and treasure flags, the map objects switched on
// and off, the owned carriage, monster book and adventure note, scripted
// battles, saving the game and going back to the title.
//
// A roster id, flag number or object index that names nothing is a slip of
// the script's author: the line does nothing, and one line on standard error
// names the command and the number, so a player's game is not stopped by a
// box. An item id or bag place that names nothing brings the error box.
// Member positions depend on the party of the moment, so a position outside
// the party does nothing without a word.
#include <string>
#include <string_view>

#include "battle/monster_party.h"
#include "data/data_names.h"
#include "data/item.h"
#include "data/player_party.h"
#include "field/field.h"
#include "field/field_script_table.h"
#include "field/script_blocks.h"
#include "field/script_command_args.h"
#include "menus/field_commands.h"
#include "menus/msg_cmd.h"
#include "shell/message_boxes.h"
#include "shell/screen_effect.h"
#include "shell/text_format.h"

namespace {

using script_args::badIndex;
using script_args::flagOrBox;
using script_args::itemOrBox;
using script_args::rosterOrSkip;
using script_args::skippedLine;

constexpr int kModeTitle = 200;

// --- items and members ----------------------------------------------------------------

// The first member in party order whose bag has room takes the item; the id
// is evaluated again for each member tried.
void cmdGetItem(Field& field, const ScriptWords& words) {
  const PlayerParty& party = field.getParty();
  for (int i = 0; i < party.getMemberCount(); ++i) {
    const Item* item = itemOrBox(field, words, 1);
    if (!item) return;
    PC* pc = party.getMember(i);
    if (pc->getItemCount() < ItemBox::kCapacity) {
      pc->addItem(item->getID());
      return;
    }
  }
}

// AddItem pc id: nothing when the bag is full.
void cmdAddItem(Field& field, const ScriptWords& words) {
  PC* pc = rosterOrSkip(field, words, 1);
  if (!pc) return;
  if (const Item* item = itemOrBox(field, words, 2)) pc->addItem(item->getID());
}

// Equip pc place [on]: an "on" given as 0 takes the item off; otherwise it is
// equipped in place of the others of its kind. An item that is no equipment
// has no part to be worn on: the line is ignored, so a herb is never marked
// as worn.
void cmdEquip(Field& field, const ScriptWords& words) {
  PC* pc = rosterOrSkip(field, words, 1);
  if (!pc) return;
  const int place = field.evalArg(words[2]);
  const Item* item = pc->getItem(place);
  if (!item) {
    badIndex(words, "どうぐの　ばしょ", place);
    return;
  }
  if (!item->isEquipment()) {
    skippedLine(words, "そうびできる　どうぐの　ばしょ", place);
    return;
  }
  if (!words[3].empty() && field.evalArg(words[3]) == 0) {
    pc->unequip(place);
  } else {
    pc->equip(place);
  }
}

// The slot "DelItem" takes from a character: the one a menu chose (the
// shop's sell list, the item used) when the item and the character are the
// chosen item and the bag it was chosen in, and the slot still holds that
// item; else the character's first item of the id (-1: none).
int slotToDelete(EventScript& script, const PC& pc, int id) {
  const int chosen = script.getTargetItemSlot();
  const Item* item = chosen >= 0 ? pc.getItem(chosen) : nullptr;
  if (item && item->getID() == id && id == script.getTargetItemID() &&
      pc.getID() == script.getTargetItemOwner()) {
    return chosen;
  }
  return pc.findItem(id);
}

// DelItem id [pc]: without a character, the first member in party order who
// carries the item loses the first one.
void cmdDelItem(Field& field, const ScriptWords& words) {
  const int id = field.evalArg(words[1]);
  if (!words[2].empty()) {
    PC* pc = rosterOrSkip(field, words, 2);
    if (!pc) return;
    EventScript& script = *field.getEventScript();
    const int slot = slotToDelete(script, *pc, id);
    if (slot == -1) return;
    if (slot == script.getTargetItemSlot()) script.setTargetItemSlot(-1, -1);
    pc->delItem(slot);
    return;
  }
  const PlayerParty& party = field.getParty();
  for (int i = 0; i < party.getMemberCount(); ++i) {
    PC* pc = party.getMember(i);
    const int slot = pc->findItem(id);
    if (slot != -1) {
      pc->delItem(slot);
      return;
    }
  }
}

// A character already in the party does not join it a second time.
void cmdAddMember(Field& field, const ScriptWords& words) {
  PC* pc = rosterOrSkip(field, words, 1);
  PlayerParty& party = field.getParty();
  if (pc && party.findMember(pc->getID()) == -1) party.addMember(pc->getID());
}

// The party keeps its last member.
void cmdDecMember(Field& field, const ScriptWords& words) {
  field.getParty().deleteMember(field.evalArg(words[1]));
}

// A free roster entry (no job) is no character to meet at the tavern: one
// put there would make every book saved after it refused, so the line is
// ignored, as for an id outside the roster.
void setInPub(Field& field, const ScriptWords& words, bool on) {
  PC* pc = rosterOrSkip(field, words, 1);
  if (!pc) return;
  if (on && pc->getJob().getID() < 0) return skippedLine(words, "職業のあるキャラクター", pc->getID());
  pc->setInPub(on);
}

// --- flags and objects ----------------------------------------------------------------------

// Outside 0 to 255 the flag number names no flag: a box, and the line is
// ignored.
void setEventFlag(Field& field, const ScriptWords& words, bool on) {
  int n = 0;
  if (flagOrBox(field, words, 1, n)) field.getParty().setEventFlag(n, on);
}

void setTreasureFlag(Field& field, const ScriptWords& words, bool on) {
  int n = 0;
  if (flagOrBox(field, words, 1, n)) field.getParty().setMOFlag(n, on);
}

void setThisFlag(Field& field, bool on) {
  if (MapObject* object = field.getEventScript()->getEventObject()) object->setEnabled(on);
}

// The enabled flag of a placed object lasts until the map is loaded again.
void setObjectFlag(Field& field, const ScriptWords& words, bool on) {
  const int n = field.evalArg(words[1]);
  const FieldMap& map = *field.getFieldMap();
  if (!map.isLiveObject(n)) {
    skippedLine(words, "マップオブジェクト", n);
    return;
  }
  map.getMapObject(n)->setEnabled(on);
}

// The carriage shows (or goes) at once where the map lets it follow.
void setCarriage(Field& field, bool on) {
  PlayerParty& party = field.getParty();
  party.setCarriage(on);
  party.setCarriageLevel(-1);
}

// --- battle, save and title -----------------------------------------------------------------

// Fight row / FightDiv row: the scripted battle of that row starts in the next
// frame; a message on screen is read first. A negative row would leave no
// scripted battle and bring a random one, so it is refused; so is a row that
// gives no monster to fight (a missing pattern file, an empty row, kinds the
// monster table lacks), with the reason, before anything changes. Nothing
// the lines of an outcome would do is done: after a refused FightDiv the
// script goes on past the block of its outcomes, after a refused Fight past
// the block the Fight stands in (outside any block, the event ends).
void fight(Field& field, const ScriptWords& words, bool branches) {
  EventScript& script = *field.getEventScript();
  const int row = field.evalArg(words[1]);
  std::string why;
  if (row < 0 || !MonsterParty::canMakeEvent(row, why)) {
    if (row < 0) {
      badIndex(words, "せんとう", row);
    } else {
      errorBox(words.command() + "で指定されたせんとう【" + intToStr(row) + "】はありません\n" +
               why);
    }
    // No outcome: after FightDiv the interpreter skips its block; after
    // Fight the lines that wait for the battle are skipped here.
    if (!branches) script_blocks::skipRestOfBlock(script.getDivStack());
    return;
  }
  FieldCommands& commands = *field.getFieldCommands();
  MsgCmd& msg = commands.getMsgCmd();
  if (script.isMessageShown()) {
    // Read before the battle. A window with no words on screen (shown
    // empty, or not drawn in a black-out) has nothing to read: the cursor
    // would stand alone.
    if (msg.isVisible() && msg.hasText() && commands.isDrawEnabled()) field.waitForKey();
    script.setMessageShown(false);
  }
  // Closed, also when only hidden: the words said after the battle start on
  // an empty window.
  msg.close();
  script.setEventBattleId(row);
  script.setFightDiv(branches);
  field.setMode(Field::kModeBattle);
}

// An event name must be usable as one file name of the event folders; an
// empty one is stored as it is.
bool isEventName(std::string_view name) {
  return name.empty() || isSafeFileName(name, PlayerParty::kMaxEventName);
}

// Save init dead [book]: the book is the loaded one when the word is empty.
void cmdSave(Field& field, const ScriptWords& words) {
  for (int i : {1, 2}) {
    if (!isEventName(words[i])) {
      errorBox(formatStr(Field::kBadEventName, words[i]));
      return;
    }
  }
  const int book = script_args::optional(field, words[3], field.getParty().getSaveNo());
  field.save(words[1], words[2], book);
}

void cmdBlackOutForTitle(Field& field, const ScriptWords&) {
  FieldCommands& commands = *field.getFieldCommands();
  commands.setActCmd(AggregateCommand::kMsgAct);
  commands.closeAll();
  field.getScreen().blendWipe();
  field.getParty().setBlackOut(true);
}

void cmdGotoTitle(Field& field, const ScriptWords&) { field.setMode(kModeTitle); }

}  // namespace

void registerPartyCommands(ScriptTables& tables) {
  ScriptTable<ScriptCommand>& t = tables.commands;
  t.add("GetItem", cmdGetItem);
  t.add("AddItem", cmdAddItem);
  t.add("Equip", cmdEquip);
  t.add("DelItem", cmdDelItem);
  t.add("AddMember", cmdAddMember);
  t.add("DecMember", cmdDecMember);
  t.add("AddPubList", [](Field& f, const ScriptWords& w) { setInPub(f, w, true); });
  t.add("DecPubList", [](Field& f, const ScriptWords& w) { setInPub(f, w, false); });

  t.add("EventFlag_ON", [](Field& f, const ScriptWords& w) { setEventFlag(f, w, true); });
  t.add("EventFlag_OFF", [](Field& f, const ScriptWords& w) { setEventFlag(f, w, false); });
  t.add("ThisFlag_ON", [](Field& f, const ScriptWords&) { setThisFlag(f, true); });
  t.add("ThisFlag_OFF", [](Field& f, const ScriptWords&) { setThisFlag(f, false); });
  t.add("MOFlag_ON", [](Field& f, const ScriptWords& w) { setObjectFlag(f, w, true); });
  t.add("MOFlag_OFF", [](Field& f, const ScriptWords& w) { setObjectFlag(f, w, false); });
  t.add("OpenTreasure", [](Field& f, const ScriptWords& w) { setTreasureFlag(f, w, true); });
  t.add("CloseTreasure", [](Field& f, const ScriptWords& w) { setTreasureFlag(f, w, false); });
  t.add("GetCarriage", [](Field& f, const ScriptWords&) { setCarriage(f, true); });
  t.add("DropCarriage", [](Field& f, const ScriptWords&) { setCarriage(f, false); });
  t.add("GetMonsDic", [](Field& f, const ScriptWords&) { f.getParty().setMonsDic(true); });
  t.add("DropMonsDic", [](Field& f, const ScriptWords&) { f.getParty().setMonsDic(false); });
  t.add("GetAdvNote", [](Field& f, const ScriptWords&) { f.getParty().setAdvNote(true); });
  t.add("DropAdvNote", [](Field& f, const ScriptWords&) { f.getParty().setAdvNote(false); });

  t.add("Fight", [](Field& f, const ScriptWords& w) { fight(f, w, false); });
  t.add("FightDiv", [](Field& f, const ScriptWords& w) { fight(f, w, true); });
  t.add("Save", cmdSave);
  t.add("BlackOut_ForTitle", cmdBlackOutForTitle);
  t.add("GotoTitle", cmdGotoTitle);
}
