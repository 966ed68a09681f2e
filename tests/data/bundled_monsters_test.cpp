// A data check of the bundled game's monsters: every row of the monster table
// and every scripted battle loads from the source tree without a single box,
// and the data fits together (names the windows can draw and that leave room
// for "のむれ", pictures as wide as their size says, actions the skill table
// holds, treasures the item table holds, encounter patterns that name rows).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "battle/monster_party.h"
#include "data/data_tables.h"
#include "data/item_list.h"
#include "data/monster.h"
#include "data/player_party.h"
#include "data/skill_list.h"
#include "field/encount_pattern.h"
#include "kit/files.h"
#include "kit/graphics.h"
#include "shell/inside_settings.h"
#include "shell/screen_effect.h"
#include "shell/text_string.h"
#include "support/data_fixture.h"

namespace {

using test::utf8;

bool drawable(std::string_view text) {
  if (text.size() % 2 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 2) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x81 || lead > 0x83) return false;
  }
  return true;
}

class BundledMonsters : public test::DataTest {
 protected:
  void SetUp() override {
    test::DataTest::SetUp();
    ScreenEffect::resetInstance();
    kit::setFileRoot(HAKONIWA_SOURCE_DIR);  // read only: nothing here writes
    InsideSettings settings;
    readInsideSettings(settings);
    buildDataTables();
  }
  void TearDown() override {
    for (const auto& box : hb().boxes()) ADD_FAILURE() << utf8(box.title) << ": " << utf8(box.text);
    ScreenEffect::resetInstance();
    test::DataTest::TearDown();
  }
  static int kindCount() {
    String file = *String::fromFile(Monster::kPath);
    return file.getInt();
  }
};

TEST_F(BundledMonsters, EveryMonsterLoads) {
  const int kinds = kindCount();
  ASSERT_GE(kinds, 6);
  ASSERT_LE(kinds, 12);
  const int skills = SkillList::getInstance()->getSize();
  std::set<std::string> names;
  for (int k = 0; k < kinds; ++k) {
    Monster m;
    m.load(k);
    const std::string what = utf8(m.getName());
    EXPECT_EQ(m.getID(), k) << what;
    EXPECT_TRUE(drawable(m.getName())) << what;
    EXPECT_LE((m.getName() + "のむれ").size(), 23u) << what;
    EXPECT_TRUE(drawable(m.getBookText()) && m.getBookText().size() <= 100) << what;
    names.insert(m.getName());
    int w = 0, h = 0;
    ASSERT_TRUE(kit::getGraphSize(m.getGraph(), w, h)) << what;
    EXPECT_EQ(m.getSize(), (w + 7) / 8) << what;
    EXPECT_LE(h, 64) << what;  // the blink covers 128 rows of the screen
    EXPECT_LE(m.getSize() + 1, MonsterParty::kRowCells + 1) << what;
    EXPECT_GE(m.getLv(), 1) << what;
    EXPECT_GT(m.getExp(), 0) << what;
    EXPECT_NE(ItemList::getInstance()->getItem(m.getTreasure()), nullptr) << what;
    for (int i = 0; i < Monster::kActions; ++i) {
      const int a = m.getAction(i);
      EXPECT_TRUE(a == -1 || a == -2 || (a >= 0 && a < skills)) << what << " " << a;
      // A skill with a cost the monster cannot pay at full MP would never work.
      if (a >= 0 && m.getWeight(i) > 0) {
        const Skill* s = SkillList::getInstance()->getSkill(a);
        if (s->getCostType() == cost_type::kMp) {
          EXPECT_GE(m.getMaxMp(), m.getDs().calcFormula(s->getCost())) << what << " " << a;
        }
      }
    }
  }
  EXPECT_EQ(static_cast<int>(names.size()), kinds);
  // The party reads the same count.
  PlayerParty party;
  EXPECT_EQ(party.getMonsNum(), kinds);
}

TEST_F(BundledMonsters, EveryScriptedBattleAndEncounterBuilds) {
  const int kinds = kindCount();
  std::string text;
  ASSERT_TRUE(kit::readTextFile(MonsterParty::kEventPatternPath, text));
  int rows = 0;
  MonsterParty monsters;
  for (int r = 0;; ++r) {
    MonsterParty::Groups groups{};
    const int n = MonsterParty::parseEventPattern(text, r, groups);
    if (n == 0) break;
    ++rows;
    for (int g = 0; g < n; ++g) {
      EXPECT_GE(groups[static_cast<size_t>(g)].kind, 0) << r;
      EXPECT_LT(groups[static_cast<size_t>(g)].kind, kinds) << r;
    }
    monsters.makeEvent(r);
    int wanted = 0;
    for (int g = 0; g < n; ++g) wanted += groups[static_cast<size_t>(g)].count;
    EXPECT_EQ(monsters.getMonsterCount(), wanted) << "row " << r << " is trimmed";
    EXPECT_TRUE(drawable(monsters.getName())) << r;
  }
  EXPECT_GE(rows, 6);

  // Every encounter pattern builds at both times of day (where it has monsters).
  for (const EncountPattern& p : readEncountPatterns()) {
    for (int s = 0; s < EncountPattern::kSlots; ++s) {
      const int v = p.getMonster(s);
      if (v == -1) continue;
      if (s == 13 || s == 14) {
        EXPECT_LT(v, rows) << "pattern " << p.getId() << " slot " << s;
      } else {
        EXPECT_LT(v, kinds) << "pattern " << p.getId() << " slot " << s;
      }
    }
    for (bool day : {true, false}) {
      if (!p.isActiveAt(day)) continue;
      monsters.makeRandom(p, day);
      EXPECT_GT(monsters.getMonsterCount(), 0) << p.getId();
    }
  }
  monsters.clearMonsters();
}

}  // namespace
