// The effect-parameter keyword table: rows -1 to 41, each an effect kind with
// the label the item editors show and the keyword the CSV files use. The same
// row numbers are the cost kinds of usable things (6 HP, 9 MP, 40 gold) and
// the status codes of the status blocks.
#pragma once

#include <string_view>

// Effect kinds (rows of the table) that the rules name.
namespace effect_kind {
inline constexpr int kNone = -1;
inline constexpr int kLv = 0;
inline constexpr int kMaxHp = 5;
inline constexpr int kDamage = 6;
inline constexpr int kHeal = 7;
inline constexpr int kMaxMp = 8;
inline constexpr int kMpDamage = 9;
inline constexpr int kMpHeal = 10;
inline constexpr int kAtk = 11;
inline constexpr int kDef = 12;
inline constexpr int kCombo = 13;
inline constexpr int kHitRate = 14;
inline constexpr int kEvasion = 15;
inline constexpr int kCritical = 16;
inline constexpr int kAttackElement = 17;
inline constexpr int kDefenceElement = 18;
inline constexpr int kActRate = 19;
inline constexpr int kPStr = 23;
inline constexpr int kPCon = 24;
inline constexpr int kPDex = 25;
inline constexpr int kPInt = 26;
inline constexpr int kPLuc = 27;
inline constexpr int kStr = 28;
inline constexpr int kCon = 29;
inline constexpr int kDex = 30;
inline constexpr int kInt = 31;
inline constexpr int kLuc = 32;
inline constexpr int kCondition = 33;
inline constexpr int kBarrier = 34;
inline constexpr int kLife = 35;
inline constexpr int kAddAttack = 36;
inline constexpr int kTeleport = 37;
inline constexpr int kKey = 38;
inline constexpr int kEvent = 39;
inline constexpr int kGold = 40;
inline constexpr int kOther = 41;
}  // namespace effect_kind

class AttributeTable {
 public:
  static constexpr int kFirstRow = -1;
  static constexpr int kLastRow = 41;

  // The one table (it reads no file).
  static AttributeTable* getInstance();

  // The first of rows 0 to 41 whose keyword equals the text exactly; when
  // none does, the text's leading number ("none" is 0, "-1" is -1, "12" is
  // 12). The empty text finds row 40, whose keyword is empty.
  int find(std::string_view keyword) const;
  // Label and keyword of rows -1 to 41; "" for any other row.
  const char* getLabel(int row) const;
  const char* getKeyword(int row) const;
};
