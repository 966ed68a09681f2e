// The kinds that rows of the skill, item and monster tables name in the
// battle's system tables, and the slips among them: an element past 31, or
// one Elements.csv has no line for; a condition kind past 8; a stun,
// transformation, curse or barrier kind its table does not hold (the file
// missing, empty or short alike). The readers feed their rows to a KindRefs
// while they load, and its findings go into their table's box: each kind of
// slip names its first row (the line, the id and the name), how many more
// there are and what the game does with them, once per content of the file.
// A kind worked out from the user's or the target's values is known only
// when the thing is used: the battle names it then, once (warnKindSlip).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Item;
class Useable;

enum class KindSlip {
  // An element outside -1 to 31: no rate and no defence counts for it.
  ElementOutside,
  // An element 0 to 31 that Elements.csv has no line for: it has no name.
  ElementUnlisted,
  // An equipment effect naming an element or a rate outside its table.
  EquipIgnored,
  Condition,
  Stun,
  Trans,
  Curse,
  Barrier,
};

// A formula's value when it is the same at every use: numbers, and macros
// such as "[trans]", "[den]" or "percent[50]". Nothing when it holds a
// placeholder of the user or the target, or a random draw.
std::optional<int> constantFormula(std::string_view formula);

// The slip of an element as a use or a defence names it; nothing when it is
// sound (-1 or an element Elements.csv names).
std::optional<KindSlip> elementSlip(int element);
// The slip of a condition effect: its condition kind (effect value 1)
// outside 0 to 8, or the stun, transformation or curse kind minus value 2
// names when it inflicts one (value 2 of 0 or below) and its table lacks.
std::optional<KindSlip> conditionSlip(int condition, int strength);
// The slip of a barrier kind as a skill writes it (counted from 1).
std::optional<KindSlip> barrierSlip(int kind);

// "<path> <line>行目（スキル3「ひのたま」）": the row of a skill or an item in
// its file.
std::string useableRowText(const Useable& u);
// What a use of a slipped kind is, for the box ("防壁の種類9は……。"), with
// value the number as the author counts it: the element, the condition
// kind, the stun, transformation or curse kind (minus value 2), the barrier
// kind (from 1), or for EquipIgnored the equipment effect's value 1.
std::string kindSlipSentence(KindSlip slip, int value);
// What the game does with it ("このわざを使っても、なにもおこりません。").
std::string_view kindSlipOutcome(KindSlip slip);

// The box of a slip found at a use whose value is a formula (a constant one
// was named when the table was read): once for the thing and the sort of
// slip, naming the first value met (a random formula gives many).
void warnKindSlip(const Useable& u, KindSlip slip, int value);

// The findings of one table file.
class KindRefs {
 public:
  // A skill or an item row at its line: its element, a condition effect's
  // kinds, a barrier effect's kind, written as constants.
  void useable(int line, const Useable& u);
  // A weapon's or an accessory's equipment effects: the element of "at_el"
  // and "df_el", the entry of "atrate".
  void equipment(int line, const Item& item);
  // A monster row's element defences: one written (neither empty nor 0)
  // for an element that Elements.csv has no line for.
  void monsterDefences(int line, int kind, std::string_view name,
                       const std::array<std::string, 32>& defences);

  // One line of box text per kind of slip found, in the order of KindSlip.
  std::vector<std::string> result() const;

 private:
  struct Finding {
    int count = 0;
    std::string first;
  };
  void note(KindSlip slip, std::string text);
  std::array<Finding, static_cast<size_t>(KindSlip::Barrier) + 1> found_{};
};

// The slips of the monster rows 0 to count - 1 of MonsterParam.csv's text.
std::vector<std::string> findMonsterKindSlips(std::string_view text, int count);
