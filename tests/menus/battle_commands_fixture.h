// The world the battle command set runs in, for tests: the kinds world (three
// jobs, four monster kinds, a party of three behind the window pointers)
// with battle spells of every target kind and cost, items of every target
// kind, a weapon the members may equip, an item only priests may use and one
// only men may use, a scripted battle of two groups and one of three, and a
// set built over that battle's monsters. Helpers run the set one frame at a
// time with scripted keys, as the battle does.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/monster_party.h"
#include "data/data_tables.h"
#include "data/item_box.h"
#include "data/pc.h"
#include "data/skill_flags.h"
#include "kinds_fixture.h"
#include "menus/battle_commands.h"

namespace test {

class BattleCommandsTest : public KindsTest {
 protected:
  // Skill ids: one per target kind and cost kind; kReturn is usable on the
  // field only; kFillers more battle spells follow kReturn.
  enum BattleSkill {
    kFireball = 0,  // MP 4, one foe
    kBlaze,         // MP 2, a foe group
    kStorm,         // all foes
    kHeal,          // one ally
    kHealAll,       // all allies
    kGuard,         // an ally group
    kBarrier,       // the user
    kPray,          // HP 10, the user
    kBribe,         // 50 gold, no target
    kReturn,        // field only
  };
  static constexpr int kFillers = 10;
  // Item ids.
  enum BattleItem {
    kPotion = 0,  // one ally
    kBlade,       // a weapon; used: a foe group
    kBomb,        // all foes
    kHolyWater,   // an ally group
    kMap,         // field only
    kTome,        // reserved for job 2 (priests); one foe
    kCharm,       // only men may use it; the user
    kHeirloom,    // cannot be thrown away
    kSpear,       // a weapon; used: all allies
    kStaff,       // a weapon; used: the user
  };
  // The battles: two groups (3 of kFive, 2 of kSmall), and three groups of
  // one monster each.
  static constexpr int kTwoGroups = 0;
  static constexpr int kThreeGroups = 1;

  void SetUp() override {
    KindsTest::SetUp();
    writeBattleWorld();
    resetDataTables();
    // A missing scripted key ends a waiting loop instead of spinning on.
    rec().setIdleReadLimit(200);
    useBattleParty(3);
  }
  void TearDown() override {
    set_.reset();
    monsters_.reset();
    KindsTest::TearDown();
  }

  // A new party of n members (the kinds world's names and jobs; member 1 is
  // a woman): member 1 knows every battle spell and has 10 MP; each member
  // carries the items of its list.
  void useBattleParty(int n, std::vector<MemberSpec> specs = {}) {
    set_.reset();
    useWorld(n, std::move(specs));
    world().setBattleMemory(0);
    if (n > 1) {
      PC& mage = member(1);
      mage.setSex(1);
      mage.setMaxMp(10);
      mage.setMp(10);
      for (int id = kFireball; id <= kReturn + kFillers; ++id)
        mage.getSkillFlags().setLearned(id, true);
    }
    const std::vector<std::vector<int>> bags = {
        {kBlade, kPotion, kHeirloom, kBomb, kMap, kTome, kSpear, kStaff},
        {kTome, kCharm, kHolyWater, kPotion},
        {kPotion}};
    for (int i = 0; i < n && i < static_cast<int>(bags.size()); ++i)
      for (int id : bags[static_cast<size_t>(i)]) member(i).addItem(id);
  }

  // The set over a battle of that pattern row, opened as at a battle start
  // (the message window current), then the first round's input started.
  BattleCommands& startBattle(int pattern = kTwoGroups) {
    set_.reset();
    monsters_ = std::make_unique<MonsterParty>();
    monsters_->makeEvent(pattern);
    set_ = std::make_unique<BattleCommands>(*monsters_);
    set_->open();
    set_->startTurn();
    return *set_;
  }
  BattleCommands& set() { return *set_; }
  MonsterParty& monsters() { return *monsters_; }
  MetaCmd& slot(int s) { return *set_->getCmd(s); }

  // One frame of the battle's command input: one key update with nothing
  // held, one with the key pressed (0: none), the windows drawn, the
  // current handler run once. Frames for a wait inside the handler can be
  // queued beforehand.
  int input(int key, const std::vector<std::vector<int>>& later = {}) {
    hold({});
    if (key != 0) hold({key});
    for (const auto& keys : later) rec().queueKeys(keys);
    clearScreen();
    set_->Draw();
    return set_->runActCmd();
  }
  // A key press in a later update: what ends a message's wait.
  static std::vector<std::vector<int>> thenPress(int key) { return {{}, {key}}; }

  // Moves the current window's cursor from where it stands to a place of
  // its page (rows with the up and down keys, columns with the left and
  // right keys; off the "→" item first).
  void moveTo(int place) {
    const MetaCmd& w = slot(set_->getActCmd());
    if (w.hasNextPage() && w.getCursor() >= w.getPageCmdNum()) input(kit::key::Down);
    const int columns = std::max(w.getColumn(), 1);
    const int from = std::max(w.getCursor(), 0);
    const int rows = place / columns - from / columns;
    const int across = place % columns - from % columns;
    for (int i = 0; i < std::abs(rows); ++i) input(rows > 0 ? kit::key::Down : kit::key::Up);
    for (int i = 0; i < std::abs(across); ++i)
      input(across > 0 ? kit::key::Right : kit::key::Left);
  }
  // Chooses a place of the current window's list, turning its pages with
  // the "→" item as needed.
  int choose(int place, const std::vector<std::vector<int>>& later = {}) {
    const MetaCmd& w = slot(set_->getActCmd());
    const int size = w.getPageSize();
    if (size >= 1) {
      while (place / size > w.getPage()) {
        moveTo(0);
        input(kit::key::Up);
        input(kDecide);
      }
      place %= size;
    }
    moveTo(place);
    return input(kDecide, later);
  }
  // Chooses an item of the main window by its number (the window lists its
  // enabled items only).
  int chooseMain(int item, const std::vector<std::vector<int>>& later = {}) {
    EXPECT_TRUE(slot(BattleCommands::kMainWindow).isEnable(item)) << "main item " << item;
    return choose(slot(BattleCommands::kMainWindow).countEnable(item), later);
  }
  // The "→" item: one step up from the first row.
  int chooseNext() {
    input(kit::key::Up);
    return input(kDecide);
  }
  // Chooses a bag slot in the item window.
  int chooseItem(int bagSlot, const std::vector<std::vector<int>>& later = {}) {
    return choose(bagSlot, later);
  }
  // Chooses a spell by skill id in the spell window (from its first page).
  int chooseSpell(int skillId, const std::vector<std::vector<int>>& later = {}) {
    return choose(slot(BattleCommands::kSpellWindow).countEnable(skillId), later);
  }

  // The command record of a member: command, index, target.
  struct Order {
    int cmd, index, target;
    bool operator==(const Order&) const = default;
  };
  Order orderOf(int i) {
    const PC& pc = member(i);
    return {pc.getBattleCmd(), pc.getCmdIndex(), pc.getTarget()};
  }

  // The items the main window lists, and its title (UTF-8).
  std::vector<int> mainItems() {
    std::vector<int> items;
    MetaCmd& w = slot(BattleCommands::kMainWindow);
    for (int i = 0; i < w.getCmdNum(); ++i)
      if (w.isEnable(i)) items.push_back(i);
    return items;
  }
  std::string mainTitle() { return utf8(slot(BattleCommands::kMainWindow).getTitle()); }

  // The message window's line as it stands on the screen (the window hides
  // its lines when it closes, but the picture stays until the next frame).
  bool messageShows(int line, std::string_view text) {
    const MsgCmd& msg = set_->getMsgCmd();
    return shows(msg.getX() + 16, msg.getY() + 32 + 32 * line, text);
  }

 private:
  void writeBattleWorld() {
    std::vector<SkillRow> skills;
    struct SkillSpec {
      const char* name;
      const char* costKeyword;
      const char* cost;
      const char* flags;
      const char* target;
    };
    const SkillSpec specs[] = {
        {"メラ", "MP", "4", "1", "0"},       {"ギラ", "MP", "2", "1", "1"},
        {"イオ", "MP", "2", "1", "2"},       {"ホイミ", "MP", "2", "1", "3"},
        {"ベホマラー", "MP", "2", "1", "5"}, {"スクルト", "MP", "2", "1", "4"},
        {"バリア", "MP", "0", "1", "6"},     {"いのり", "HP", "10", "1", "6"},
        {"わいろ", "Gold", "50", "1", "7"},  {"ルーラ", "MP", "0", "2", "7"},
    };
    for (const SkillSpec& s : specs) {
      SkillRow r;
      r.id = std::to_string(skills.size());
      r.name = s.name;
      r.costKeyword = s.costKeyword;
      r.cost = s.cost;
      r.flags = s.flags;
      r.target = s.target;
      skills.push_back(r);
    }
    for (int i = 0; i <= kFillers; ++i) {  // the last row is the table's spare
      SkillRow r;
      r.id = std::to_string(skills.size());
      r.name = WindowTest::label(i);
      skills.push_back(r);
    }
    dir().write(kSkillListPath, skillListCsv(skills));

    struct ItemSpec {
      const char* name;
      const char* type;
      const char* sex;
      const char* flags;
      const char* target;
      const char* noDiscard;
    };
    const ItemSpec items[] = {
        {"やくそう", "1", "63", "3", "3", "0"},     {"つるぎ", "2", "63", "1", "1", "0"},
        {"ばくだんいし", "1", "63", "1", "2", "0"}, {"せいすい", "1", "63", "1", "4", "0"},
        {"ちず", "1", "63", "2", "7", "0"},         {"まどうしょ", "-2", "63", "1", "0", "0"},
        {"おまもり", "1", "15", "1", "6", "0"},     {"かほう", "1", "63", "1", "7", "1"},
        {"やり", "2", "63", "1", "5", "0"},         {"つえ", "2", "63", "1", "6", "0"},
    };
    std::vector<ItemRow> rows;
    for (const ItemSpec& s : items) {
      ItemRow r;
      r.id = std::to_string(rows.size());
      r.name = s.name;
      r.type = s.type;
      r.sex = s.sex;
      r.flags = s.flags;
      r.target = s.target;
      r.noDiscard = s.noDiscard;
      if (r.type == std::string("2")) {
        r.effect = "dmg";
        r.equipValue = "5";
      }
      rows.push_back(r);
    }
    dir().write(kItemListPath, itemListCsv(rows));

    dir().write(MonsterParty::kEventPatternPath,
                eventPatternCsv({{kFive, 3, kSmall, 2}, {kFive, 1, kSmall, 1, kBig, 1}}));
  }

  std::unique_ptr<MonsterParty> monsters_;
  std::unique_ptr<BattleCommands> set_;
};

}  // namespace test
