/*
 * Checks the kind numbers that skills, items, equipment effects and monster element defences name
 * (elements, stun, transformation and curse kinds, barriers) against the tables that define those
 * kinds. A formula is judged only when its value is fixed. Each use with a bad kind becomes a
 * KindSlip. KindRefs gathers the slips of a whole table, keeping the first sentence and a count
 * for each KindSlip value, and result turns them into one text per value with its outcome.
 * warnKindSlip instead shows one box for one use, and findMonsterKindSlips runs KindRefs over the
 * monster table's text.
 */
#include "data/kind_refs.h"

#include <climits>

#include "data/attribute_table.h"
#include "data/condition.h"
#include "data/condition_tables.h"
#include "data/elements.h"
#include "data/item.h"
#include "data/item_list.h"
#include "data/skill_list.h"
#include "data/stun.h"
#include "data/table_instance.h"
#include "data/table_reader.h"
#include "shell/data_warnings.h"
#include "shell/expression.h"
#include "shell/macro.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

namespace {

// The macros whose value is drawn anew at each use.
constexpr std::string_view kRandomMacros[] = {"rand[", "MinMax[", "marginOfError"};

// The equipment effect entries of the rate table: 0 to 6 the action types,
// 7 to 38 the elements 0 to 31.
constexpr int kRateEntries = kActTypeCount + Elements::kCount;

std::string rowText(int line, std::string_view word, int id, std::string_view name) {
  return formatStr("%d行目（", line) + std::string(word) + intToStr(id) + "「" +
         quoteForBox(name) + "」）";
}

// The id of a skill or an item (an item keeps its own).
int useableId(const Useable& u) {
  // When the Useable is an Item, the id comes from Item's own getID rather than Useable's.
  const Item* item = dynamic_cast<const Item*>(&u);
  return item ? item->getID() : u.getID();
}

// The row of a skill or an item in its file: its place is its id.
std::string useableRow(const Useable& u) {
  const int id = useableId(u);
  if (u.isSkill()) return rowText(id + 2, "スキル", id, u.getName());
  return rowText(id + 3, "アイテム", id, u.getName());
}

// Why a table lacks a kind: no file, no kind in it, or which kinds it has.
std::string kindsText(bool hasFile, int first, int count) {
  // With first 0 and count 3 this gives "（種類は0から2までです）"; with a count of 1 it names only the first
  // kind.
  if (!hasFile) return "（ファイルがありません）。";
  if (count <= 0) return "（種類がひとつもありません）。";
  if (count == 1) return formatStr("（種類は%dだけです）。", first);
  return formatStr("（種類は%dから%dまでです）。", first, first + count - 1);
}

std::string missingKind(std::string_view what, int kind, std::string_view path,
                        const std::string& why) {
  return std::string(what) + intToStr(kind) + "は" + std::string(path) + "にありません" + why;
}

// A strength of 0 or below names kind -strength, so -2 means kind 2. INT_MIN is mapped to INT_MAX
// because negating it would overflow, which leaves a kind past any count the transformation and
// curse checks accept.
int kindOfStrength(int strength) { return strength == INT_MIN ? INT_MAX : -strength; }

}  // namespace

// Returns nothing when the value can vary. That is the case when a random macro appears (drawn
// anew at each use) or when a '[' is left after expansion (a user or target placeholder); only
// otherwise is the text evaluated.
std::optional<int> constantFormula(std::string_view formula) {
  for (std::string_view random : kRandomMacros) {
    if (formula.find(random) != std::string_view::npos) return std::nullopt;
  }
  std::string text(formula);
  expandMacro(text);
  // A placeholder of the user or the target is still there.
  if (text.find('[') != std::string::npos) return std::nullopt;
  return evalExpression(text);
}

// -1 names no fixed element and passes. Outside 0 to Elements::kCount-1 the element is
// ElementOutside. A valid element at or past the element table's line count, such as element 12
// with 10 lines, is ElementUnlisted.
std::optional<KindSlip> elementSlip(int element) {
  if (element == -1) return std::nullopt;
  if (element < -1 || element >= Elements::kCount) return KindSlip::ElementOutside;
  if (element >= Elements::getInstance()->getLineCount()) return KindSlip::ElementUnlisted;
  return std::nullopt;
}

// The condition code is checked first, so a bad code is reported as Condition whatever the
// strength. Codes other than stun, transformation and curse carry no kind and always pass.
std::optional<KindSlip> conditionSlip(int condition, int strength) {
  if (condition < 0 || condition >= condition_code::kCount) return KindSlip::Condition;
  // A strength above 0 lifts the condition: it names no kind.
  if (strength > 0) return std::nullopt;
  const int kind = kindOfStrength(strength);
  switch (condition) {
    case condition_code::kStun:
      // The stun table is required: a battle reads it before any use.
      if (!TableInstance<Stun>::exists() || Stun::getInstance()->getEntry(kind)) return std::nullopt;
      return KindSlip::Stun;
    case condition_code::kTrans:
      if (kind < Trans::getInstance()->getKindCount()) return std::nullopt;
      return KindSlip::Trans;
    case condition_code::kCurse:
      if (kind < Curse::getInstance()->getKindCount()) return std::nullopt;
      return KindSlip::Curse;
    default:
      return std::nullopt;
  }
}

std::optional<KindSlip> barrierSlip(int kind) {
  // Barrier kinds count from 1, so 0 and negative kinds are always reported.
  if (kind >= 1 && kind <= Barrior::getInstance()->getCount()) return std::nullopt;
  return KindSlip::Barrier;
}

std::string useableRowText(const Useable& u) {
  return std::string(u.isSkill() ? SkillList::kPath : ItemList::kPath) + " " + useableRow(u);
}

std::string kindSlipSentence(KindSlip slip, int value) {
  switch (slip) {
    case KindSlip::ElementOutside:
      return formatStr("属性%dは0から31のどれでもありません。", value);
    case KindSlip::ElementUnlisted: {
      const Elements* elements = Elements::getInstance();
      const int lines = elements->getLineCount();
      return missingKind("属性", value, Elements::kPath,
                         lines > 0             ? formatStr("（%d行目までしかありません）。", lines)
                         : elements->hasFile() ? "（ファイルが空です）。"
                                               : "（ファイルがありません）。");
    }
    case KindSlip::EquipIgnored:
      return formatStr("値1の%dは表の外です（基属と守属は属性0から31、AT率は0から%dまでです）。",
                       value, kRateEntries - 1);
    case KindSlip::Condition:
      return formatStr("状態の種類%dは0から8のどれでもありません。", value);
    case KindSlip::Stun: {
      const int count = Stun::getInstance()->getCount();
      return missingKind("スタンの種類", value, Stun::kPath, kindsText(true, 0, count));
    }
    case KindSlip::Trans: {
      const Trans* t = Trans::getInstance();
      return missingKind("変身の種類", value, Trans::kPath,
                         kindsText(t->hasFile(), 0, t->getKindCount()));
    }
    case KindSlip::Curse: {
      const Curse* c = Curse::getInstance();
      return missingKind("のろいの種類", value, Curse::kPath,
                         kindsText(c->hasFile(), 0, c->getKindCount()));
    }
    case KindSlip::Barrier: {
      const Barrior* b = Barrior::getInstance();
      return missingKind("防壁の種類", value, Barrior::kPath,
                         kindsText(b->hasFile(), 1, b->getCount()));
    }
  }
  // Reached only for a value that is none of the enumerators.
  return {};
}

std::string_view kindSlipOutcome(KindSlip slip) {
  switch (slip) {
    case KindSlip::ElementOutside:
      return "使う人の属性の倍率も、相手の属性の守りもはたらきません。";
    case KindSlip::ElementUnlisted:
      return "名前のないまま、その番号の属性として使います。";
    case KindSlip::EquipIgnored:
      return "この装備効果ははたらきません。";
    default:
      return "使っても「しかし　なにもおこらなかった！」となります。";
  }
}

void warnKindSlip(const Useable& u, KindSlip slip, int value) {
  // The key joins whether it is a skill, the skill or item id, and the slip value, so each use
  // gets its own key for each kind of slip.
  const std::string key = formatStr("kind use %d %d", u.isSkill() ? 1 : 0, useableId(u)) +
                          formatStr(" %d", static_cast<int>(slip));
  warnAboutFile(u.isSkill() ? SkillList::kPath : ItemList::kPath, {}, key,
                useableRowText(u) + "の" + kindSlipSentence(slip, value) + "\n" +
                    std::string(kindSlipOutcome(slip)));
}

void KindRefs::note(KindSlip slip, std::string text) {
  // Only the first sentence of each slip value is kept; later ones only raise the count that
  // result reports as "ほかに…".
  Finding& f = found_[static_cast<size_t>(slip)];
  if (f.count++ == 0) f.first = std::move(text);
}

void KindRefs::useable(int line, const Useable& u) {
  // The element is checked for every skill and item, whatever its effect.
  const std::string row = rowText(line, u.isSkill() ? "スキル" : "アイテム", useableId(u), u.getName());
  if (std::optional<KindSlip> slip = elementSlip(u.getElement())) {
    note(*slip, row + "の" + kindSlipSentence(*slip, u.getElement()));
  }
  const int effect = u.getEffectKind();
  if (effect == effect_kind::kCondition) {
    const std::optional<int> condition = constantFormula(u.getEffectParam(0));
    if (!condition) return;
    // The strength is evaluated only for a condition code in range. For an out-of-range code 0 is
    // passed, so conditionSlip still reports Condition with the code itself.
    const std::optional<int> strength =
        *condition >= 0 && *condition < condition_code::kCount
            ? constantFormula(u.getEffectParam(1))
            : std::optional<int>(0);
    if (!strength) return;
    if (std::optional<KindSlip> slip = conditionSlip(*condition, *strength)) {
      // A Condition slip names the condition code; every other slip names the kind worked out from
      // the strength.
      const int value = *slip == KindSlip::Condition ? *condition : kindOfStrength(*strength);
      note(*slip, row + "の" + kindSlipSentence(*slip, value));
    }
  } else if (effect == effect_kind::kBarrier) {
    const std::optional<int> kind = constantFormula(u.getEffectParam(0));
    if (kind && barrierSlip(*kind)) {
      note(KindSlip::Barrier, row + "の" + kindSlipSentence(KindSlip::Barrier, *kind));
    }
  }
}

void KindRefs::equipment(int line, const Item& item) {
  // Only a weapon's and an accessory's effects are applied.
  if (!item.isWeapon() && !item.isAccessory()) return;
  const std::string row = rowText(line, "アイテム", item.getID(), item.getName());
  for (int i = 0; i < Item::kEquipEffectCount; ++i) {
    const int effect = item.getEquipEffect(i);
    if (effect != effect_kind::kAttackElement && effect != effect_kind::kDefenceElement &&
        effect != effect_kind::kActRate) {
      continue;
    }
    const std::optional<int> value = constantFormula(item.getEquipEffectArg(i, 0));
    if (!value) continue;
    const std::string where = row + formatStr("の装備効果%d（", i + 1) +
                              AttributeTable::getInstance()->getLabel(effect) + "）の";
    // The rate entries past the action types are the elements.
    const bool rate = effect == effect_kind::kActRate;
    // Rate entries 0 to kActTypeCount-1 are action types and are always valid.
    if (rate && *value >= 0 && *value < kActTypeCount) continue;
    // A rate entry below 0 lies outside the table as an element below -1 does
    // (the subtraction would overflow at the smallest int).
    const int element = !rate ? *value : *value < 0 ? INT_MIN : *value - kActTypeCount;
    std::optional<KindSlip> slip = elementSlip(element);
    // Only the attack element may be the user's own (-1).
    if (element == -1 && effect != effect_kind::kAttackElement) slip = KindSlip::ElementOutside;
    // An element outside the table makes a defence-element or rate effect do nothing, so it is
    // reported as EquipIgnored with the raw cell value. An attack element keeps ElementOutside.
    if (slip == KindSlip::ElementOutside && effect != effect_kind::kAttackElement) {
      note(KindSlip::EquipIgnored, where + kindSlipSentence(KindSlip::EquipIgnored, *value));
    } else if (slip) {
      note(*slip, where + kindSlipSentence(*slip, element));
    }
  }
}

void KindRefs::monsterDefences(int line, int kind, std::string_view name,
                               const std::array<std::string, 32>& defences) {
  for (int e = 0; e < Elements::kCount; ++e) {
    const std::string& formula = defences[static_cast<size_t>(e)];
    // A cell counts as written when it holds a non-blank character and is not a plain 0.
    const bool written = formula.find_first_not_of(" \t") != std::string::npos &&
                         !(isWholeNumber(formula) && strToInt(formula) == 0);
    if (!written) continue;
    // The index e is always within 0 to 31, so ElementUnlisted is the only slip that can arise
    // here.
    if (elementSlip(e) == KindSlip::ElementUnlisted) {
      note(KindSlip::ElementUnlisted, rowText(line, "モンスター", kind, name) + "の守りの" +
                                          kindSlipSentence(KindSlip::ElementUnlisted, e));
    }
  }
}

std::vector<std::string> KindRefs::result() const {
  std::vector<std::string> out;
  // Texts come out in KindSlip order, one for each value that has findings.
  for (size_t i = 0; i < found_.size(); ++i) {
    const Finding& f = found_[i];
    if (f.count == 0) continue;
    std::string text = f.first;
    if (f.count > 1) text += formatStr("ほかに%d個もあります。", f.count - 1);
    out.push_back(text + std::string(kindSlipOutcome(static_cast<KindSlip>(i))));
  }
  return out;
}

std::vector<std::string> findMonsterKindSlips(std::string_view text, int count) {
  // The element defences are cells 30 to 61 of a row.
  constexpr int kCellsBeforeDefences = 29;
  KindRefs refs;
  TableLines lines(text);
  lines.next();  // the count and the header
  for (int kind = 0; kind < count && !lines.atEnd(); ++kind) {
    TableRow row(lines.next(), Separators::CommaAndBlank);
    row.skip();  // the id
    const std::string name = row.text();
    // Skips the rest of the 29 cells before the defences (the id and the name are already read),
    // so the next 32 texts are cells 30 to 61.
    row.skip(kCellsBeforeDefences - 2);
    std::array<std::string, 32> defences;
    for (std::string& d : defences) d = row.text();
    refs.monsterDefences(kind + 2, kind, name, defences);
  }
  return refs.result();
}
