// Every list window of the battle and the field menus holds the longest name
// the bundled game can put in it: a name that does not fit runs into the next
// column's cursor or through the window's right border ("じゅもんふうじ" in
// the battle spell list). The windows keep their set places and sizes; the
// names are the data's to choose.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/monster_party.h"
#include "data/item_list.h"
#include "data/job.h"
#include "data/job_list.h"
#include "data/skill_list.h"
#include "data/teleport_list.h"
#include "field/event_script.h"
#include "menus/battle_commands.h"
#include "menus/field_commands.h"
#include "menus/meta_cmd.h"
#include "shell/game_fixture.h"

namespace {

using test::utf8;

class BundledListWidths : public test::BundledGameTest {
 protected:
  void SetUp() override {
    BundledGameTest::SetUp();
    startUp();
  }
  // The characters column c of the window has for a label: up to the next
  // column's cursor cell, or up to the right border.
  static int room(const MetaCmd& w, int c) {
    const int end = c + 1 < w.getColumn() ? w.getColumnX(c + 1) - 1 : w.getWidth() - 1;
    return end - w.getColumnX(c);
  }
  // Every name fits every column of the window.
  static void expectFits(const MetaCmd& w, const std::set<std::string>& names) {
    ASSERT_FALSE(names.empty());
    ASSERT_GE(w.getColumn(), 1);
    for (int c = 0; c < w.getColumn(); ++c)
      for (const std::string& name : names)
        EXPECT_LE(static_cast<int>(name.size() / 2), room(w, c))
            << utf8(w.getName()) << " column " << c << ": " << utf8(name);
  }
  // The skills some job of the game teaches, usable in battle or on the field.
  static std::set<std::string> taughtSkills(bool battle) {
    std::set<std::string> out;
    const JobList& jobs = *JobList::getInstance();
    for (int j = 0; j < jobs.getCount(); ++j) {
      Job job;
      if (!job.load(j, jobs.isForMale(j) ? 0 : 1, 1)) continue;
      const LearnSkillList& list = job.getLearnSkillList();
      for (int i = 0; i < list.getCount(); ++i) {
        const Skill* s = SkillList::getInstance()->getSkill(list.getLearnSkill(i).getSkillID());
        if (s && (battle ? s->canUseInBattle() : s->canUseInField())) out.insert(s->getName());
      }
    }
    return out;
  }
  static std::set<std::string> itemNames() {
    std::set<std::string> out;
    const ItemList& items = *ItemList::getInstance();
    for (int i = 0; i < items.getCount(); ++i) out.insert(items.getItem(i)->getName());
    return out;
  }
};

TEST_F(BundledListWidths, BattleListsHoldEveryTaughtSpellAndEveryItem) {
  MonsterParty monsters;
  BattleCommands set(monsters);
  expectFits(*set.getCmd(BattleCommands::kSpellWindow), taughtSkills(true));
  expectFits(*set.getCmd(BattleCommands::kItemWindow), itemNames());
  expectFits(*set.getCmd(BattleCommands::kDiscardItemWindow), itemNames());
}

TEST_F(BundledListWidths, FieldListsHoldEveryTaughtSpellItemJobAndPlace) {
  EventScript script(&party());
  FieldCommands set(script);
  expectFits(*set.getCmd(FieldCommands::kSkill), taughtSkills(false));
  for (int slot : {FieldCommands::kItemBox, FieldCommands::kItemSelect, FieldCommands::kItemCloak,
                   FieldCommands::kShopSell, FieldCommands::kDisItemWhat})
    expectFits(*set.getCmd(slot), itemNames());
  std::set<std::string> jobs;
  for (int j = 0; j < JobList::getInstance()->getCount(); ++j)
    jobs.insert(JobList::getInstance()->getName(j));
  expectFits(*set.getCmd(FieldCommands::kJobWhat), jobs);
  std::set<std::string> places;
  const TeleportList& list = party().getTeleportList();
  for (int d = 0; d < list.getNum(); ++d) places.insert(list.getName(d));
  expectFits(*set.getCmd(FieldCommands::kTeleport), places);
}

}  // namespace
