// A data check of the bundled game: its system, skill and item tables load
// from the source tree without a single box, hold what a small complete game
// needs, and every text the game draws in a window uses only characters its
// bitmap font has.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "data/attribute_table.h"
#include "data/condition_tables.h"
#include "data/data_tables.h"
#include "data/elements.h"
#include "data/item_list.h"
#include "data/item_type_list.h"
#include "data/skill_list.h"
#include "kit/encoding.h"
#include "kit/files.h"
#include "shell/inside_settings.h"
#include "shell/macro.h"
#include "shell/shared_values.h"
#include "support/data_fixture.h"

namespace {

using test::utf8;

// Two-byte characters with first byte 0x81 (symbols), 0x82 (full-width
// digits and letters, hiragana) or 0x83 (katakana) only.
bool drawable(std::string_view text) {
  // Walks the text two bytes at a time and checks only the first byte of each pair. An odd length
  // fails at its last byte, because no second byte follows it. An empty string passes.
  for (size_t i = 0; i < text.size(); i += 2) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x81 || lead > 0x83 || i + 1 >= text.size()) return false;
  }
  return true;
}

// The shown part of each line of a script: after the command word (and the
// combatant index of "AliveMsg"), without placeholders in brackets.
bool scriptTextDrawable(const std::string& script, std::string* bad) {
  // Only "Msg" and "AliveMsg" lines are checked, and every other line is skipped. The first line
  // that fails is written to *bad, so the caller must pass a valid pointer.
  for (const std::string& line : test::scriptLines(script)) {
    const size_t space = line.find(' ');
    const std::string word = line.substr(0, space);
    if (word != "Msg" && word != "AliveMsg") continue;
    // A "Msg" with nothing after the command word leaves nothing shown, and an empty text passes.
    std::string shown = space == std::string::npos ? "" : line.substr(space + 1);
    if (word == "AliveMsg") {
      const size_t next = shown.find(' ');
      // Drops the combatant index, so "AliveMsg 0 text" is checked as "text".
      shown = next == std::string::npos ? "" : shown.substr(next + 1);
    }
    std::string kept;
    for (size_t i = 0; i < shown.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(shown[i]);
      // Copies a lead byte and the byte after it together, so a second byte whose value matches
      // '[' or ']' is never read as a bracket. A lead byte at the very end of the line falls to
      // the last branch alone and then fails as odd length.
      if (kit::isLeadByte(c) && i + 1 < shown.size()) {
        kept += shown.substr(i, 2);
        ++i;
      } else if (c == '[') {
        // A placeholder, which may hold others ("[Name:[F0]]").
        int depth = 0;
        // Counts nesting, so "[Name:[F0]]" goes to depth 1, 2, 1, 0 and stops on the final ']'.
        // The loop's ++i then steps past it. A '[' that is never closed drops the rest of the
        // line.
        for (; i < shown.size(); ++i) {
          if (shown[i] == '[') ++depth;
          if (shown[i] == ']' && --depth == 0) break;
        }
      } else {
        // Single-byte characters are kept on purpose, so an ASCII blank or letter in a message
        // makes the check fail. Only full-width characters pass.
        kept += shown[i];
      }
    }
    if (!drawable(kept)) {
      *bad = line;
      return false;
    }
  }
  return true;
}

// A thing usable on the field whose field script does not stop at "nothing
// happened" straight after its use message.
bool doesSomethingOnTheField(const Useable& u) {
  // Compares only the text after the first "WaitKey\n". The thing counts as doing nothing only
  // when that whole remainder is exactly the one message line, so a script with any further line
  // after it passes.
  const std::string script = u.getFieldProc();
  const size_t after = script.find("WaitKey\n") + 8;
  return script.compare(after, std::string::npos, "Msg しかし　なにも　おこらなかった！\n") != 0;
}

// Loads every table in SetUp. Boxes raised while loading are reported only by LoadWithoutABox, not
// after each test.
class BundledTables : public test::DataTest {
 protected:
  void SetUp() override {
    test::DataTest::SetUp();
    kit::setFileRoot(HAKONIWA_SOURCE_DIR);  // read only: nothing here writes
    InsideSettings settings;
    readInsideSettings(settings);  // den first, as the entry function does
    buildDataTables();
  }
};

// The macros stream `what`, so callers can pass `"element " << e`. The do-while(0) keeps the
// second macro a single statement.
#define EXPECT_DRAWN(text, what) EXPECT_TRUE(drawable(text)) << what << ": " << utf8(text)
#define EXPECT_SCRIPT_DRAWN(text, what)                                       \
  do {                                                                        \
    std::string bad;                                                          \
    EXPECT_TRUE(scriptTextDrawable(text, &bad)) << what << ": " << utf8(bad); \
  } while (0)

// Any box raised while SetUp built the tables fails this test.
TEST_F(BundledTables, LoadWithoutABox) {
  for (const auto& box : hb().boxes()) ADD_FAILURE() << utf8(box.title) << ": " << utf8(box.text);
  EXPECT_GT(getDen(), 0);
}

TEST_F(BundledTables, ElementsAndConditionTables) {
  std::set<std::string> names;
  // Each element name must be non-empty, at most 18 bytes (nine two-byte characters) and drawable.
  // The set then catches any name used twice.
  for (int e = 0; e < Elements::kCount; ++e) {
    const std::string& name = getElementName(e);
    EXPECT_FALSE(name.empty()) << e;
    EXPECT_LE(name.size(), 18u) << e;
    EXPECT_DRAWN(name, "element " << e);
    names.insert(name);
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(Elements::kCount));  // no name twice

  const SkillList* skills = SkillList::getInstance();
  const Trans* trans = Trans::getInstance();
  EXPECT_GE(trans->getKindCount(), 1);
  // For each trans kind, only slots with a positive weight must name a skill that exists. At least
  // one slot must carry weight.
  for (int k = 0; k < trans->getKindCount(); ++k) {
    EXPECT_SCRIPT_DRAWN(trans->getStartMsg(k), "trans " << k);
    EXPECT_SCRIPT_DRAWN(trans->getEndMsg(k), "trans " << k);
    EXPECT_GE(trans->pickAction(k), -1);
    int weights = 0;
    for (int s = 0; s < Trans::kSlots; ++s) {
      weights += trans->getWeight(k, s);
      if (trans->getWeight(k, s) > 0) {
        EXPECT_NE(skills->getSkill(trans->getAction(k, s)), nullptr) << k << "/" << s;
      }
    }
    EXPECT_GT(weights, 0) << "trans " << k;
  }
  const Curse* curse = Curse::getInstance();
  EXPECT_GE(curse->getKindCount(), 1);
  for (int k = 0; k < curse->getKindCount(); ++k) {
    EXPECT_FALSE(curse->getStartMsg(k).empty());
    EXPECT_SCRIPT_DRAWN(curse->getStartMsg(k) + curse->getCureMsg(k) + curse->getActMsg(k),
                        "curse " << k);
    EXPECT_FALSE(curse->getChance(k).empty());
  }
  const Barrior* barrior = Barrior::getInstance();
  EXPECT_GE(barrior->getCount(), 1);
  // The count read from the table must match the count written in its file.
  EXPECT_EQ(barrior->getCount(), barrior->getWrittenCount());
  for (int k = 0; k < barrior->getCount(); ++k) {
    EXPECT_SCRIPT_DRAWN(
        barrior->getStartMsg(k) + barrior->getMsgA(k) + barrior->getMsgB(k) + barrior->getEndMsg(k),
        "barrier " << k);
    EXPECT_GE(barrior->getActType(k), 1);
    EXPECT_LE(barrior->getActType(k), 6);
  }
}

TEST_F(BundledTables, SkillsCoverEveryEffectAndTarget) {
  const SkillList* skills = SkillList::getInstance();
  // Adds one for the spare row. For example, getSize() 25 gives count 26, so skills 0 to 24 are
  // checked and row 25 is the spare.
  const int count = skills->getSize() + 1;
  // Rows 0 to getSize() - 1 are the skills; the last row is a spare that
  // can never be learned.
  EXPECT_GE(count - 1, 20);
  EXPECT_LE(count - 1, 40);
  ASSERT_NE(skills->getSkill(count - 1), nullptr);
  // The spare must have both low flag bits clear, while every real skill must have at least one
  // set.
  EXPECT_EQ(skills->getSkill(count - 1)->getFlags() & 3, 0);  // the spare is never usable
  std::set<int> effects, targets, conditions;
  for (int id = 0; id < count - 1; ++id) {
    const Skill* s = skills->getSkill(id);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getID(), id);
    EXPECT_FALSE(s->getName().empty()) << id;
    EXPECT_LE(s->getName().size(), 16u) << utf8(s->getName());
    EXPECT_DRAWN(s->getName(), "skill " << id);
    EXPECT_SCRIPT_DRAWN(s->getBattleUseMsg() + s->getEffectMsg() + s->getNoEffectMsg(),
                        "skill " << id);
    EXPECT_NE(s->getFlags() & 3, 0) << utf8(s->getName());
    EXPECT_GE(s->getActType(), 1);
    EXPECT_LE(s->getActType(), 6);
    EXPECT_GE(s->getTargetType(), -1);
    EXPECT_LE(s->getTargetType(), 7);
    EXPECT_GE(s->getElement(), 0);
    EXPECT_LT(s->getElement(), Elements::kCount);
    if (s->getSubEffect() >= 0) {
      EXPECT_NE(skills->getSkill(s->getSubEffect()), nullptr);
    }
    if (s->canUseInField()) {
      EXPECT_SCRIPT_DRAWN(s->getFieldProc(), "skill " << id);
      EXPECT_TRUE(doesSomethingOnTheField(*s)) << utf8(s->getName());
    }
    effects.insert(s->getEffectKind());
    targets.insert(s->getTargetType());
    // For effect kind 33, the first parameter is read through macroToInt as a condition number.
    // The loop below needs each listed condition covered by some skill.
    if (s->getEffectKind() == 33) conditions.insert(macroToInt(s->getEffectParam(0)));
  }
  for (int e : {6, 7, 9, 10, 11, 12, 14, 15, 16, 28, 30, 33, 34, 35, 37, 41}) {
    EXPECT_TRUE(effects.count(e)) << "no skill of effect kind " << e;
  }
  // Every target type from -1 to 7 must appear on at least one skill.
  for (int t = -1; t <= 7; ++t) EXPECT_TRUE(targets.count(t)) << "no skill of target type " << t;
  for (int c : {0, 1, 2, 3, 4, 5, 7, 8}) EXPECT_TRUE(conditions.count(c)) << "condition " << c;
}

TEST_F(BundledTables, ItemsAndItemTypes) {
  const ItemTypeList* types = ItemTypeList::getInstance();
  std::set<int> parts;
  // A part of 0 is allowed, but each of parts 1 to 6 must be used by some item type.
  for (int row = 0; row < ItemTypeList::kCount; ++row) {
    const ItemType* t = types->getType(row);
    EXPECT_FALSE(t->getKanaName().empty()) << row;
    EXPECT_LE(t->getKanaName().size(), 16u) << row;
    EXPECT_DRAWN(t->getKanaName(), "item type " << row);
    EXPECT_FALSE(t->getKanjiName().empty()) << row;
    EXPECT_GE(t->getPart(), 0);
    EXPECT_LE(t->getPart(), 6);
    parts.insert(t->getPart());
  }
  for (int part = 1; part <= 6; ++part)
    EXPECT_TRUE(parts.count(part)) << "no item type of part " << part;

  const ItemList* items = ItemList::getInstance();
  EXPECT_GE(items->getCount(), 30);
  EXPECT_LE(items->getCount(), 60);
  std::set<int> kinds, effects;
  int keys = 0, reserved = 0, notForSale = 0;
  for (int id = 0; id < items->getCount(); ++id) {
    const Item* it = items->getItem(id);
    const std::string name = utf8(it->getName());
    EXPECT_EQ(it->getID(), id) << name;
    EXPECT_FALSE(it->getName().empty()) << id;
    EXPECT_LE(it->getName().size(), 16u) << name;
    EXPECT_DRAWN(it->getName(), "item " << id);
    EXPECT_SCRIPT_DRAWN(it->getBattleUseMsg() + it->getVanishMsg() + it->getNoEffectMsg(), name);
    EXPECT_GE(it->getVanishRate(), 0) << name;
    EXPECT_GE(it->getBuyPrice(), 0) << name;
    // The sell price must be -1 (not for sale), or below the buy price, or anything when the buy
    // price is 0. For example, buy 100 with sell 100 fails.
    EXPECT_TRUE(it->getSellPrice() == -1 || it->getSellPrice() < it->getBuyPrice() ||
                it->getBuyPrice() == 0)
        << name;
    // The equip and use sex masks must share at least one bit.
    EXPECT_NE(it->getEquipSex() & it->getUseSex(), 0) << name;  // someone may have it
    for (int i = 0; i < Item::kEquipEffectCount; ++i) {
      EXPECT_GE(it->getEquipEffect(i), -1) << name;
      EXPECT_LE(it->getEquipEffect(i), 41) << name;
    }
    if (it->canUseInField()) {
      EXPECT_SCRIPT_DRAWN(it->getFieldProc(), name);
      // Key items may use the script that stops at "nothing happened".
      if (!it->isKey()) {
        EXPECT_TRUE(doesSomethingOnTheField(*it)) << name;
      }
    }
    // Items of a reserved type must map to job 0. Any other item's kind must equal the part of its
    // type's row.
    if (isReservedItemType(it->getItemType())) {
      ++reserved;
      EXPECT_EQ(reservedJobOfType(it->getItemType()), 0) << name;
    } else {
      EXPECT_EQ(it->getKind(), types->getType(itemTypeRow(it->getItemType()))->getPart()) << name;
    }
    kinds.insert(it->getKind());
    effects.insert(it->getEffectKind());
    // Adds the bool as 0 or 1.
    keys += it->isKey();
    notForSale += it->getSellPrice() == -1;
  }
  for (int kind = 1; kind <= 6; ++kind)
    EXPECT_TRUE(kinds.count(kind)) << "no item of kind " << kind;
  // Healing, cures, revival, escape, seeds.
  for (int e : {7, 10, 33, 35, 37, 41, 23, 24, 25, 26, 27, 5, 8}) {
    EXPECT_TRUE(effects.count(e)) << "no item of effect kind " << e;
  }
  // The bundled items must include at least one key item, one of a reserved type and one that
  // cannot be sold.
  EXPECT_GE(keys, 1);
  EXPECT_GE(reserved, 1);
  EXPECT_GE(notForSale, 1);
}

}  // namespace
