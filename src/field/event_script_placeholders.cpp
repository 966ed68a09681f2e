// The placeholders of script lines: the ordered table of named keys, the
// named pass over it, the item-name key, the two expression forms and the
// substitution steps that repeat them.
#include <optional>

#include "data/data_names.h"
#include "data/item_list.h"
#include "data/job_list.h"
#include "data/player_party.h"
#include "data/skill_list.h"
#include "field/event_script.h"
#include "field/event_script_text.h"
#include "field/map_object.h"
#include "shell/expression.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"
#include "shell/text_replace.h"

namespace {

// A key's value; none leaves the key in the line (a guarded group out of
// range, or nothing to read it from).
using Value = std::optional<std::string>;

std::string dec(int v) { return intToStr(v); }
std::string wide(int v) { return intToWide(v, 0); }

// What the "%d" of a key runs over.
enum class Index {
  None,      // a key without a number
  Loop,      // 0 to 6
  Variable,  // 0 to 3
  Position,  // each member's position in the party
  PcId,      // each roster entry
  ItemTag,   // "[ItemName:%s]": any argument text
};

// The number at the start of a text: digits after an optional sign; 0 when
// there are none.
int leadingNumber(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    v = v * 10 + (text[i] - '0');
    if (v > 2147483647LL) v = 2147483647LL;
  }
  return static_cast<int>(negative ? -v : v);
}

}  // namespace

struct EventScript::Placeholders {
  using Read = Value (*)(EventScript&, int);
  struct Key {
    std::string_view key;  // "%d" or "%s" marks the argument
    Index index;
    Read read;
  };

  // --- the values, each group with its guard or clamp ---------------------------
  static PlayerParty& party(EventScript& s) { return *s.party_; }

  static int loopCounter(EventScript& s, int depth) {
    const ForState* loop = s.getFor(depth);
    return loop ? loop->getValue() : 0;
  }
  static const PC* member(EventScript& s, int position) { return party(s).getMember(position); }
  static const PC* pc(EventScript& s, int pcId) { return party(s).getPC(pcId); }
  // The user and target groups: PC ids 0 to 15 of the roster.
  static const PC* guardedPc(EventScript& s, int pcId) {
    return pcId >= 0 && pcId < kPlaceholderPCs ? pc(s, pcId) : nullptr;
  }
  static const Item* targetItem(EventScript& s) {
    return ItemList::getInstance()->getItem(s.targetItem_);
  }
  static const Useable* skill(EventScript& s) {
    return SkillList::getInstance()->getSkill(s.skillId_);
  }
  // The clamps write the corrected selection back.
  static int selectedJob(EventScript& s) {
    if (s.selectJob_ < 0 || s.selectJob_ >= JobList::getInstance()->getCount()) s.selectJob_ = 0;
    return s.selectJob_;
  }
  static const PC* selectedMember(EventScript& s) {
    if (s.selectMember_ < 0 || s.selectMember_ >= party(s).getPCCount()) s.selectMember_ = 0;
    return pc(s, s.selectMember_);
  }
  static const PC* selectedOwner(EventScript& s) {
    if (s.selectItemOwner_ < 0 || s.selectItemOwner_ >= party(s).getPCCount()) {
      s.selectItemOwner_ = 0;
    }
    const PC* owner = pc(s, s.selectItemOwner_);
    if (owner && (s.selectItemSlot_ < 0 || s.selectItemSlot_ >= owner->getItemCount())) {
      s.selectItemSlot_ = kNoBagSlot;
    }
    return owner;
  }
  static int selectedCloakPlace(EventScript& s) {
    if (s.selectCloakSlot_ < 0 || s.selectCloakSlot_ >= party(s).getCloakItemCnt()) {
      s.selectCloakSlot_ = 0;
    }
    return s.selectCloakSlot_;
  }

  // Helpers that turn a lookup into a value (none when the lookup failed).
  template <class T, class F>
  static Value from(const T* p, F f) {
    if (!p) return std::nullopt;
    return f(*p);
  }

  // The named keys in the order one pass tries them. A key that stands
  // inside another is replaced where it stands, so the outer key is complete
  // for the keys after it in this order and for the next pass.
  static const std::vector<Key>& table() {
    static const std::vector<Key> keys = {
        // Loops and variables.
        {"[F%d]", Index::Loop,
         [](EventScript& s, int i) -> Value { return dec(loopCounter(s, i)); }},
        {"[FDW%d]", Index::Loop,
         [](EventScript& s, int i) -> Value { return intToWide(loopCounter(s, i), -1); }},
        {"[X%d]", Index::Variable, [](EventScript& s, int i) -> Value { return dec(s.getX(i)); }},
        {"[WX%d]", Index::Variable, [](EventScript& s, int i) -> Value { return wide(s.getX(i)); }},
        // Party counts and the members by position.
        {"[MemberCount]", Index::None,
         [](EventScript& s, int) -> Value { return dec(party(s).getMemberCount()); }},
        {"[MemberCountOutside]", Index::None,
         [](EventScript& s, int) -> Value { return dec(party(s).getMemberCountOutside()); }},
        {"[PCCount]", Index::None,
         [](EventScript& s, int) -> Value { return dec(party(s).getPCCount()); }},
        {"[Name:%d]", Index::Position,
         [](EventScript& s, int i) {
           return from(member(s, i), [](const PC& p) { return p.getName(); });
         }},
        {"[NextExpDW:%d]", Index::Position,
         [](EventScript& s, int i) {
           return from(member(s, i), [](const PC& p) { return wide(p.getNextExpLeft()); });
         }},
        {"[PCID:%d]", Index::Position,
         [](EventScript& s, int i) {
           return from(member(s, i), [](const PC& p) { return dec(p.getID()); });
         }},
        // Registered characters by PC id.
        {"[NameID:%d]", Index::PcId,
         [](EventScript& s, int i) {
           return from(pc(s, i), [](const PC& p) { return p.getName(); });
         }},
        {"[Member:%d]", Index::PcId,
         [](EventScript& s, int i) -> Value { return dec(party(s).findMember(i)); }},
        {"[LvID:%d]", Index::PcId,
         [](EventScript& s, int i) {
           return from(pc(s, i), [](const PC& p) { return dec(p.getLv()); });
         }},
        {"[HPID:%d]", Index::PcId,
         [](EventScript& s, int i) {
           return from(pc(s, i), [](const PC& p) { return dec(p.getHp()); });
         }},
        {"[MPID:%d]", Index::PcId,
         [](EventScript& s, int i) {
           return from(pc(s, i), [](const PC& p) { return dec(p.getMp()); });
         }},
        {"[HasItemCnt:%d]", Index::PcId,
         [](EventScript& s, int i) {
           return from(pc(s, i), [](const PC& p) { return dec(p.getItemCount()); });
         }},
        // Decimal like the key above, despite its name.
        {"[HasItemCntWC:%d]", Index::PcId,
         [](EventScript& s, int i) {
           return from(pc(s, i), [](const PC& p) { return dec(p.getItemCount()); });
         }},
        // Money.
        {"[PartyName]", Index::None,
         [](EventScript& s, int) {
           return from(party(s).getHero(), [](const PC& p) { return p.getName(); });
         }},
        {"[Gold]", Index::None,
         [](EventScript& s, int) -> Value { return dec(party(s).getGold()); }},
        {"[GoldWC]", Index::None,
         [](EventScript& s, int) -> Value { return wide(party(s).getGold()); }},
        // The most the party's purse holds.
        {"[GoldMax]", Index::None,
         [](EventScript&, int) -> Value { return dec(PlayerParty::kGoldMax); }},
        {"[Balance]", Index::None,
         [](EventScript& s, int) -> Value { return dec(party(s).getBankGold()); }},
        {"[BalanceWC]", Index::None,
         [](EventScript& s, int) -> Value { return wide(party(s).getBankGold()); }},
        {"[BankMax]", Index::None, [](EventScript&, int) -> Value { return dec(kBankMax); }},
        {"[BankMaxWC]", Index::None, [](EventScript&, int) -> Value { return wide(kBankMax); }},
        // User and target: only for PC ids 0 to 15 of the roster.
        {"[UserID]", Index::None,
         [](EventScript& s, int) {
           return from(guardedPc(s, s.userId_), [](const PC& p) { return dec(p.getID()); });
         }},
        {"[UserName]", Index::None,
         [](EventScript& s, int) {
           return from(guardedPc(s, s.userId_), [](const PC& p) { return p.getName(); });
         }},
        {"[TargetIndex]", Index::None,
         [](EventScript& s, int) -> Value {
           if (!guardedPc(s, s.targetId_)) return std::nullopt;
           return dec(party(s).findMember(s.targetId_));
         }},
        {"[TargetPCID]", Index::None,
         [](EventScript& s, int) {
           return from(guardedPc(s, s.targetId_), [](const PC& p) { return dec(p.getID()); });
         }},
        {"[TargetName]", Index::None,
         [](EventScript& s, int) {
           return from(guardedPc(s, s.targetId_), [](const PC& p) { return p.getName(); });
         }},
        {"[TargetJobName]", Index::None,
         [](EventScript& s, int) {
           return from(guardedPc(s, s.targetId_), [](const PC& p) { return p.getJob().getName(); });
         }},
        // Price, target item, job, skill.
        {"[HowPoint]", Index::None, [](EventScript& s, int) -> Value { return dec(s.price_); }},
        {"[HowPointWC]", Index::None, [](EventScript& s, int) -> Value { return wide(s.price_); }},
        {"[what]", Index::None, [](EventScript& s, int) -> Value { return dec(s.targetItem_); }},
        {"[TargetItemID]", Index::None,
         [](EventScript& s, int) {
           return from(targetItem(s), [](const Item& t) { return dec(t.getID()); });
         }},
        {"[TargetItemName]", Index::None,
         [](EventScript& s, int) {
           return from(targetItem(s), [](const Item& t) { return t.getName(); });
         }},
        {"[TargetItemBuyPriceWC]", Index::None,
         [](EventScript& s, int) {
           return from(targetItem(s), [](const Item& t) { return wide(t.getBuyPrice()); });
         }},
        {"[TargetItemBuyPrice]", Index::None,
         [](EventScript& s, int) {
           return from(targetItem(s), [](const Item& t) { return dec(t.getBuyPrice()); });
         }},
        {"[TargetItemSellPriceWC]", Index::None,
         [](EventScript& s, int) {
           return from(targetItem(s), [](const Item& t) { return wide(t.getSellPrice()); });
         }},
        {"[TargetItemSellPrice]", Index::None,
         [](EventScript& s, int) {
           return from(targetItem(s), [](const Item& t) { return dec(t.getSellPrice()); });
         }},
        {"[SelectJobID]", Index::None,
         [](EventScript& s, int) -> Value { return dec(selectedJob(s)); }},
        {"[SelectJobName]", Index::None,
         [](EventScript& s, int) -> Value {
           return JobList::getInstance()->getName(selectedJob(s));
         }},
        // A skill id past the table names no skill: its keys stay.
        {"[SkillID]", Index::None,
         [](EventScript& s, int) {
           return from(skill(s), [](const Useable& u) { return dec(u.getID()); });
         }},
        {"[SkillName]", Index::None,
         [](EventScript& s, int) {
           return from(skill(s), [](const Useable& u) { return u.getName(); });
         }},
        {"[SkillUseMsg]", Index::None,
         [](EventScript& s, int) -> Value {
           const Useable* u = skill(s);
           if (!u) return std::nullopt;
           s.skillUseMsg_ = u->getBattleUseMsg();
           return s.skillUseMsg_;
         }},
        {"[Where]", Index::None, [](EventScript& s, int) -> Value { return dec(s.where_); }},
        // The selected member, corrected to PC id 0 when it is not in the roster.
        {"[SelectMemberPCID:1]", Index::None,
         [](EventScript& s, int) {
           return from(selectedMember(s), [](const PC& p) { return dec(p.getID()); });
         }},
        {"[SelectMemberName:1]", Index::None,
         [](EventScript& s, int) {
           return from(selectedMember(s), [](const PC& p) { return p.getName(); });
         }},
        {"[SelectMember:1]", Index::None,
         [](EventScript& s, int) -> Value {
           if (!selectedMember(s)) return std::nullopt;
           return dec(party(s).findMember(s.selectMember_));
         }},
        {"[SelectMemberLv:1]", Index::None,
         [](EventScript& s, int) {
           return from(selectedMember(s), [](const PC& p) { return dec(p.getLv()); });
         }},
        {"[ID:m]", Index::None,
         [](EventScript& s, int) {
           return from(selectedMember(s), [](const PC& p) { return dec(p.getID()); });
         }},
        {"[loc:m]", Index::None,
         [](EventScript& s, int) -> Value {
           if (!selectedMember(s)) return std::nullopt;
           return dec(party(s).findMember(s.selectMember_));
         }},
        {"[Lv:m]", Index::None,
         [](EventScript& s, int) {
           return from(selectedMember(s), [](const PC& p) { return dec(p.getLv()); });
         }},
        {"[HP:m]", Index::None,
         [](EventScript& s, int) {
           return from(selectedMember(s), [](const PC& p) { return dec(p.getHp()); });
         }},
        {"[MP:m]", Index::None,
         [](EventScript& s, int) {
           return from(selectedMember(s), [](const PC& p) { return dec(p.getMp()); });
         }},
        {"[Name:m]", Index::None,
         [](EventScript& s, int) {
           return from(selectedMember(s), [](const PC& p) { return p.getName(); });
         }},
        // The selected bag slot: the owner corrected to PC id 0, the slot to 8.
        {"[SelectItemID:1]", Index::None,
         [](EventScript& s, int) -> Value {
           const PC* owner = selectedOwner(s);
           if (!owner) return std::nullopt;
           const Item* item = owner->getItem(s.selectItemSlot_);
           return dec(item ? item->getID() : 0);
         }},
        {"[SelectItemLocate:1]", Index::None,
         [](EventScript& s, int) -> Value {
           if (!selectedOwner(s)) return std::nullopt;
           return dec(s.selectItemSlot_);
         }},
        {"[SelectItemPCID:1]", Index::None,
         [](EventScript& s, int) -> Value {
           if (!selectedOwner(s)) return std::nullopt;
           return dec(s.selectItemOwner_);
         }},
        // The item storage: the place corrected to 0.
        {"[SelectCloakItemID]", Index::None,
         [](EventScript& s, int) -> Value {
           return dec(party(s).getCloakItem(selectedCloakPlace(s)));
         }},
        {"[SelectCloakItemLocate]", Index::None,
         [](EventScript& s, int) -> Value { return dec(selectedCloakPlace(s)); }},
        {"[CloakItemCnt]", Index::None,
         [](EventScript& s, int) -> Value { return dec(party(s).getCloakItemCnt()); }},
        {"[InputNumber]", Index::None,
         [](EventScript& s, int) -> Value { return dec(s.inputNumber_); }},
        {"[InputNumberWC]", Index::None,
         [](EventScript& s, int) -> Value { return wide(s.inputNumber_); }},
        {"[InputWord]", Index::None, [](EventScript& s, int) -> Value { return s.inputWord_; }},
        {"[SelectDiv]", Index::None,
         [](EventScript& s, int) -> Value { return dec(s.selectDiv_); }},
        {"[SelectDivWC]", Index::None,
         [](EventScript& s, int) -> Value { return wide(s.selectDiv_); }},
        {"[CanDeletePCID]", Index::None,
         [](EventScript& s, int) -> Value { return dec(party(s).findDeletablePubEntry()); }},
        {"[CanRemakePCID]", Index::None,
         [](EventScript& s, int) -> Value { return dec(party(s).findFreeRosterEntry()); }},
        // Treasure and the event object.
        {"[TreasureContent]", Index::None,
         [](EventScript& s, int) -> Value { return dec(strToInt(s.triggerArgs_[2])); }},
        {"[ItemName:%s]", Index::ItemTag, nullptr},
        {"[this:x]", Index::None,
         [](EventScript& s, int) {
           return from(s.eventObject_, [](const MapObject& o) { return dec(o.getX()); });
         }},
        {"[this:y]", Index::None,
         [](EventScript& s, int) {
           return from(s.eventObject_, [](const MapObject& o) { return dec(o.getY()); });
         }},
        {"[this:WCx]", Index::None,
         [](EventScript& s, int) {
           return from(s.eventObject_, [](const MapObject& o) { return wide(o.getX()); });
         }},
        {"[this:WCy]", Index::None,
         [](EventScript& s, int) {
           return from(s.eventObject_, [](const MapObject& o) { return wide(o.getY()); });
         }},
    };
    return keys;
  }

  // How many numbers a "%d" key runs over.
  static int indexCount(EventScript& s, Index index) {
    switch (index) {
      case Index::Loop:
        return kLoopKeys;
      case Index::Variable:
        return kVariableCount;
      case Index::Position:
        return party(s).getMemberCount();
      case Index::PcId:
        return party(s).getPCCount();
      default:
        return 0;
    }
  }

  // Every occurrence of key by its value, read only when the key is there.
  static void replaceKey(EventScript& s, std::string& line, std::string_view key, Read read,
                         int i) {
    if (findText(line, key) == std::string::npos) return;
    if (Value v = read(s, i)) replaceAll(line, key, *v);
  }

  // "[ItemName:n]" by the name of item n (its number read from the start of
  // the argument), or by nothing when the table has no item n. Left to
  // right, so a name that holds the key itself cannot make the pass loop;
  // a key without its "]" ends the work there.
  static void replaceItemNames(std::string& line) {
    static constexpr std::string_view kTag = "[ItemName:";
    const ItemList* items = ItemList::getInstance();
    size_t from = 0;
    for (size_t at; (at = findText(line, kTag, from)) != std::string::npos;) {
      const size_t close = findText(line, "]", at + kTag.size());
      if (close == std::string::npos) return;
      const std::string arg = line.substr(at + kTag.size(), close - at - kTag.size());
      const Item* item = items->getItem(leadingNumber(arg));
      const std::string name = item ? item->getName() : std::string();
      const std::string key = line.substr(at, close - at + 1);
      // This occurrence and every later one of the same whole key; earlier
      // text is already done (names put in are values, not keys).
      for (size_t p = at; (p = findText(line, key, p)) != std::string::npos; p += name.size()) {
        line.replace(p, key.size(), name);
      }
      from = at + name.size();
    }
  }
};

bool EventScript::getTagArg(std::string_view text, std::string_view name, std::string& out) {
  std::string tag = "[";
  tag += name;
  tag += ':';
  const size_t at = findText(text, tag);
  if (at == std::string_view::npos) return false;
  const size_t close = findText(text, "]", at + tag.size());
  if (close == std::string_view::npos) return false;
  out = std::string(text.substr(at + tag.size(), close - at - tag.size()));
  return true;
}

void EventScript::namedPass(std::string& line) {
  for (const Placeholders::Key& k : Placeholders::table()) {
    if (k.index == Index::ItemTag) {
      Placeholders::replaceItemNames(line);
      continue;
    }
    if (k.index == Index::None) {
      Placeholders::replaceKey(*this, line, k.key, k.read, 0);
      continue;
    }
    const size_t mark = k.key.find('%');
    const std::string_view prefix = k.key.substr(0, mark);
    const std::string_view suffix = k.key.substr(mark + 2);
    if (findText(line, prefix) == std::string::npos) continue;
    const int count = Placeholders::indexCount(*this, k.index);
    for (int i = 0; i < count; ++i) {
      const std::string key = std::string(prefix) + intToStr(i) + std::string(suffix);
      Placeholders::replaceKey(*this, line, key, k.read, i);
    }
  }
}

namespace {

// The last opener form of the line evaluated and replaced everywhere.
bool replaceForm(std::string& line, std::string_view opener, bool fullWidth) {
  const size_t at = script_text::findLast(line, opener);
  if (at == std::string::npos) return false;
  const size_t close = script_text::findClosing(line, at + opener.size());
  if (close == std::string::npos) return false;
  const std::string whole = line.substr(at, close - at + 1);
  const int value = evalExpression(
      std::string_view(whole).substr(opener.size(), whole.size() - opener.size() - 1));
  replaceAll(line, whole, fullWidth ? intToWide(value, 0) : intToStr(value));
  return true;
}

}  // namespace

bool EventScript::replaceExpr(std::string& line) { return replaceForm(line, "[=", false); }

bool EventScript::replaceExprWide(std::string& line) { return replaceForm(line, "[?", true); }

bool EventScript::substitute(std::string& line) {
  if (!script_text::hasBracket(line)) return false;
  if (line == prevLine_) {
    if (replaceExpr(line) || replaceExprWide(line)) {
      prevLine_ = line;
      return true;
    }
    return false;
  }
  prevLine_ = line;
  namedPass(line);
  return true;
}

void EventScript::substituteLine(std::string& line) {
  prevLine_.clear();
  const std::string original = line;
  int passes = 0;
  for (;;) {
    // A named pass runs while the line differs from what the last one left.
    if (line != prevLine_ && (++passes > kMaxNamedPasses || line.size() > kMaxLineBytes)) {
      errorBox(std::string(kEndlessLineText) + cutText(original, 200));
      return;
    }
    if (!substitute(line)) return;
  }
}
