/*
 * Turns script argument words into characters, items and flag numbers through Field::evalArg. A
 * miss gives null or false, and the caller then does nothing. The OrBox helpers report the miss in
 * an error box, while rosterOrSkip only prints a console line. openChoice hands a window to the
 * field menus and switches the field into choice mode.
 */
#include "field/script_command_args.h"

#include "kit/system.h"

#include "data/item_list.h"
#include "data/player_party.h"
#include "field/field.h"
#include "field/field_script_table.h"
#include "menus/field_commands.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

namespace script_args {

// member looks up a position in the current party, while roster looks up a PC id in the whole
// roster.
PC* member(Field& field, std::string_view word) { return field.getMember(field.evalArg(word)); }

PC* roster(Field& field, std::string_view word) {
  return field.getParty().getPC(field.evalArg(word));
}

PC* rosterOrSkip(Field& field, const ScriptWords& words, int at) {
  // The id is evaluated once, so the console line names the same id that was looked up.
  const int id = field.evalArg(words[at]);
  PC* pc = field.getParty().getPC(id);
  if (!pc) skippedLine(words, "キャラクター", id);
  return pc;
}

const Item* itemOrBox(Field& field, const ScriptWords& words, int at) {
  const int id = field.evalArg(words[at]);
  const Item* item = ItemList::getInstance()->getItem(id);
  if (!item) badIndex(words, "アイテム", id);
  return item;
}

bool flagOrBox(Field& field, const ScriptWords& words, int at, int& n) {
  n = field.evalArg(words[at]);
  // The valid range is 0 to kFlagCount - 1; a value such as 300 falls through to the box.
  if (n >= 0 && n < PlayerParty::kFlagCount) return true;
  // The words before the number: "EventFlag_ON", or "If EventFlag".
  std::string command = words.command();
  // Words 1 to at - 1 follow the command: with the number at index 2, word 1 is appended.
  for (int i = 1; i < at; ++i) command += " " + words[i];
  errorBox(command + formatStr("の番号【%d】は0から%dまでにしてください", n,
                               PlayerParty::kFlagCount - 1));
  return false;
}

int optional(Field& field, std::string_view word, int fallback) {
  // An empty word means the argument is absent, and evalArg is not called for it.
  return word.empty() ? fallback : field.evalArg(word);
}

void badIndex(const ScriptWords& words, std::string_view what, int value) {
  // Unlike skippedLine, this reports through an error box.
  errorBox(words.command() + "で指定された" + std::string(what) + "【" + intToStr(value) +
           "】はありません");
}

void skippedLine(const ScriptWords& words, std::string_view what, int value) {
  kit::consolePrint(words.command() + "で指定された" + std::string(what) + "【" + intToStr(value) +
                    "】はありません（この行は無視しました）");
}

void openChoice(Field& field, int window) {
  // The window is made current before the field enters choice mode.
  field.getFieldCommands()->setActCmd(window);
  field.setMode(Field::kModeChoice);
}

}  // namespace script_args
