// Argument helpers shared by the facility, party, status and condition
// families of the event-script language: a member or roster character named
// by an expression word, an optional expression with its own default, the
// recoverable box or the console line for a number that names nothing, and
// opening a window of the field menus for the script to wait on.
#pragma once

#include <string>
#include <string_view>

class Field;
class Item;
class PC;
class ScriptWords;

namespace script_args {

// The party member at the position the expression gives; null outside the
// party (member positions depend on the party of the moment, so a script may
// name one that is not there: the line then does nothing, without a box).
PC* member(Field& field, std::string_view word);
// The roster character whose PC id the expression gives; null outside the
// roster.
PC* roster(Field& field, std::string_view word);
// The same; when the roster has no such character the line is the author's
// slip: one line on the debug console (standard error) names the command and
// the id, no box stops the game, and the caller does nothing.
PC* rosterOrSkip(Field& field, const ScriptWords& words, int at);
// The item of the item table with the id the expression gives, with the box
// when the table has no such item.
const Item* itemOrBox(Field& field, const ScriptWords& words, int at);
// The flag number (of the event flags or the treasure flags) the expression
// at words[at] gives, in n. Outside 0 to 255 it names no flag: the error box
// "<command>の番号【<n>】は0から255までにしてください" (for an If or ElseIf line,
// the command is the line's first two words, "If EventFlag") says so, and
// false tells the caller to do what it does for such a number.
bool flagOrBox(Field& field, const ScriptWords& words, int at, int& n);
// The expression, or fallback when the word is empty.
int optional(Field& field, std::string_view word, int fallback);
// "<command>で指定された<what>【<value>】はありません" in the error box.
void badIndex(const ScriptWords& words, std::string_view what, int value);
// "<command>で指定された<what>【<value>】はありません" on the debug console, for a
// line that is ignored because its number names nothing the game holds.
void skippedLine(const ScriptWords& words, std::string_view what, int value);
// The field menus make the window current; the field waits for its answer
// (choice mode, script-wait flag set).
void openChoice(Field& field, int window);

}  // namespace script_args
