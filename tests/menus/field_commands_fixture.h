// A small game world for the field menus, on top of the window fixture:
// items of every kind a menu treats differently (a single-target herb, a
// key, a wing that asks for a destination, a battle-only club, an
// all-target and a group-target water, a keepsake that cannot be thrown
// away, armour only women may wear, a book nobody may use, equipment of each
// part), field and battle spells with MP, HP and gold costs and enough field
// spells for two pages, three jobs (a warrior anyone may become, a priest
// and a mage for men and women only; the mage's job may not be left and
// mages may not wield weapons), three teleport destinations, four monster
// kinds, the bundled kana keyboard, and a party of three members with a
// fourth character waiting in the tavern.
// The field command set is built over it with its own event script.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/monster_fixture.h"
#include "data/data_tables.h"
#include "data/effect_scripts.h"
#include "data/item.h"
#include "data/job_files.h"
#include "data/party_pointers.h"
#include "data/player_party.h"
#include "data/teleport_list.h"
#include "field/event_script.h"
#include "kit/image.h"
#include "menus/field_commands.h"
#include "menus/msg_cmd.h"
#include "window_fixture.h"

namespace test {

class FieldMenuTest : public WindowTest {
 protected:
  static constexpr int kUp = kit::key::Up;
  static constexpr int kDown = kit::key::Down;
  static constexpr int kLeft = kit::key::Left;
  static constexpr int kRight = kit::key::Right;

  // Item ids.
  enum WorldItem {
    kHerb,       // single target, heals 30
    kSword,      // weapon
    kKey,        // key
    kWing,       // teleport to a chosen place
    kClub,       // usable in battle only
    kWater,      // all members
    kHolyWater,  // a group
    kKeepsake,   // cannot be thrown away, cannot be sold
    kArmour,     // armour
    kDress,      // armour only women may wear
    kHat,        // helmet
    kBook,       // nobody may use it
    kShield,     // shield
    kRing,       // accessory
  };
  // Skill ids.
  enum WorldSkill {
    kHeal,        // single target, 3 MP, field and battle
    kHealAll,     // all, 99 MP
    kReturn,      // teleport to a chosen place, 1 MP
    kEscape,      // teleport out of a building, 1 MP
    kFire,        // battle only
    kGoldHeal,    // costs 50 gold
    kLifeHeal,    // costs 5 HP
    kFirstFiller  // skills from here on: field, no cost, all members
  };
  static constexpr int kSkillCount = 20;
  // Jobs.
  enum WorldJob { kWarrior, kMage, kPriest };
  // Roster: members 0 to 2, entry 3 waits in the tavern.
  static constexpr int kPubPC = 3;

  void SetUp() override {
    WindowTest::SetUp();
    writeWorld();
    resetDataTables();
    sharedEffectScript().clear();
    rec().setIdleReadLimit(200);
    makeParty(3);
  }
  void TearDown() override {
    commands_.reset();
    script_.reset();
    setPartyPointers(nullptr);
    world_.reset();
    WindowTest::TearDown();
  }

  // A new party of n members (roster n + 1, the last entry waiting in the
  // tavern; the carriage owned and following from five members on), a new
  // event script and a new command set.
  void makeParty(int n) {
    commands_.reset();
    script_.reset();
    setPartyPointers(nullptr);
    world_ = std::make_unique<PlayerParty>();
    PlayerParty& p = *world_;
    p.allocRoster(n + 1);
    static const char* const names[] = {"ゆう", "ミレイユ", "ポロン", "トルネコ", "アリス",
                                        "ボブ", "キャロル", "デイブ", "エマ"};
    for (int i = 0; i <= n; ++i) {
      PC* pc = p.getPC(i);
      pc->setSex(i == 1 ? 1 : 0);
      pc->setJob(i == 1 ? kMage : i == 2 ? kPriest : kWarrior);
      pc->setName(names[i % 9]);
      pc->setLv(5);
      pc->setMaxHp(30);
      pc->setHp(30);
      pc->setMaxMp(20);
      pc->setMp(20);
    }
    p.getPC(n)->setInPub(true);
    if (n > 4) {
      p.setCarriage(true);
      p.setCarriageLevel(2);
    }
    for (int i = 0; i < n; ++i) p.addMember(i);
    p.setHeroID(0);
    p.setGold(1000);
    setPartyPointers(world_.get());
    script_ = std::make_unique<EventScript>(world_.get());
    commands_ = std::make_unique<FieldCommands>(*script_);
  }

  PlayerParty& world() { return *world_; }
  PC& member(int i) { return *world_->getMember(i); }
  FieldCommands& cmds() { return *commands_; }
  EventScript& script() { return *script_; }
  MetaCmd& window(int slot) { return *commands_->getCmd(slot); }
  MsgCmd& msg() { return commands_->getMsgCmd(); }

  // Key updates through the world party, which the windows read.
  void hold(std::vector<int> keys) {
    rec().queueKeys(std::move(keys));
    world_->updateKeys();
  }
  void press(int key) {
    hold({});
    if (key != 0) hold({key});
  }
  // One frame of the menus with the key pressed (0: none).
  int run(int key) {
    press(key);
    return commands_->runActCmd();
  }
  int idle() { return run(0); }
  // The current window's cursor put on list position n, then decide.
  int pick(int n) {
    window(commands_->getActCmd()).setCursor(n);
    return run(kDecide);
  }
  // The message state: the pending text is typed, then the decide key read
  // (queued ahead, since the wait reads keys of its own). The lines shown
  // are kept in shownMsg.
  int readMsg() {
    shownMsg = msg().getPending();
    rec().queueKeys({});
    rec().queueKeys({kDecide});
    return commands_->runActCmd();
  }
  // Gives member i these items, in bag order.
  void giveItems(int i, std::vector<int> ids) {
    for (int id : ids) ASSERT_EQ(member(i).addItem(id), 0);
  }
  void learn(int i, std::vector<int> skills) {
    for (int s : skills) member(i).getSkillFlags().setLearned(s, true);
  }
  // The item ids of member i's bag.
  std::vector<int> bag(int i) {
    std::vector<int> ids;
    for (int s = 0; s < member(i).getItemCount(); ++s) ids.push_back(member(i).getItem(s)->getID());
    return ids;
  }
  // CP932 texts (the literals of the tests) in UTF-8, for comparing with
  // what the helpers below return.
  static std::vector<std::string> texts(std::initializer_list<std::string_view> cp932) {
    std::vector<std::string> out;
    for (std::string_view t : cp932) out.push_back(utf8(t));
    return out;
  }
  // The texts of the error boxes shown, in UTF-8.
  std::vector<std::string> errorBoxes() {
    std::vector<std::string> out;
    for (const auto& b : rec().boxes()) out.push_back(utf8(b.text));
    return out;
  }
  // The fatal box a call ends in ("title: text", UTF-8).
  template <class Run>
  std::string fatal(Run run) {
    return fatalBox(rec(), run);
  }

  // With HAKONIWA_SHOTS naming a folder, the game view (the left 512 x 480
  // of the back buffer) is saved there as <name>.png for a person to look at.
  void saveShot(const std::string& name) {
    const char* folder = std::getenv("HAKONIWA_SHOTS");
    if (!folder) return;
    const std::string file = name + ".png";
    ASSERT_TRUE(kit::savePngFile(grab(back(), 0, 0, 512, 480), file));
    std::filesystem::copy_file(dir().path() / file, std::filesystem::path(folder) / file,
                               std::filesystem::copy_options::overwrite_existing);
  }

  std::string shownMsg;

 private:
  void writeWorld() {
    copyBundled(dir(), {"GameData/System/InputCharacter.csv"});
    dir().write("GameData/save/keep.txt", "");
    dir().write(kItemTypeListPath, itemTypeListCsv({1, 2, 3, 4, 5, 6}));
    writeItems();
    writeSkills();
    writeJobs();
    dir().write(TeleportList::kPath,
                "3,←,0,\\n\n名前,マップ,X,Y,\\n\nまち,Town,1,1,\\n\nほこら,Field,2,2,\\n\n"
                "しろ,Town,3,3,\\n\n");
    writeMonsterTable(dir(), {monsterRow(0, "スライム"), monsterRow(1, "ドラキー"),
                              monsterRow(2, "ゴースト"), monsterRow(3, "キメラ")});
  }

  void writeItems() {
    std::vector<ItemRow> items(14);
    auto set = [&](int id, const char* name, const char* type, const char* buy) -> ItemRow& {
      ItemRow& r = items[static_cast<size_t>(id)];
      r.id = std::to_string(id);
      r.name = name;
      r.type = type;
      r.buy = buy;
      return r;
    };
    auto equipment = [&](int id, const char* name, const char* type, const char* buy) -> ItemRow& {
      ItemRow& r = set(id, name, type, buy);
      r.flags = "0";
      r.effect = "none";
      r.equipValue = "5";
      return r;
    };
    ItemRow& herb = set(kHerb, "やくそう", "1", "10");
    herb.param1 = "30";
    equipment(kSword, "つるぎ", "2", "100");
    ItemRow& key = set(kKey, "かぎ", "1", "0");
    key.effect = "key";
    key.param1 = "1";
    key.target = "7";
    key.flags = "2";
    ItemRow& wing = set(kWing, "キメラのつばさ", "1", "25");
    wing.effect = "tele";
    wing.param1 = "3";
    wing.target = "7";
    wing.flags = "2";
    ItemRow& club = set(kClub, "こんぼう", "1", "30");
    club.flags = "1";
    club.effect = "dmg";
    club.target = "0";
    ItemRow& water = set(kWater, "せいすい", "1", "40");
    water.target = "5";
    water.param1 = "10";
    ItemRow& holy = set(kHolyWater, "まほうのせいすい", "1", "50");
    holy.target = "4";
    holy.param1 = "10";
    ItemRow& keepsake = set(kKeepsake, "おうじゃのしるし", "1", "0");
    keepsake.noDiscard = "1";
    keepsake.flags = "0";
    keepsake.effect = "none";
    equipment(kArmour, "よろい", "3", "200");
    ItemRow& dress = equipment(kDress, "ドレス", "3", "300");
    dress.sex = "58";  // worn by women only, used by anyone
    equipment(kHat, "ぼうし", "5", "20");
    ItemRow& book = set(kBook, "まどうしょ", "1", "60");
    book.sex = "7";  // used by nobody
    book.param1 = "5";
    equipment(kShield, "たて", "4", "70");
    equipment(kRing, "ゆびわ", "6", "80");
    dir().write(kItemListPath, itemListCsv(items));
  }

  void writeSkills() {
    std::vector<SkillRow> skills(kSkillCount + 1);
    for (int i = 0; i <= kSkillCount; ++i) {
      SkillRow& r = skills[static_cast<size_t>(i)];
      r.id = std::to_string(i);
      r.name = WindowTest::label(i);
      r.flags = "2";
      r.effect = "heal";
      r.target = "5";
      r.param1 = "5";
    }
    auto set = [&](int id, const char* name, const char* costKeyword,
                   const char* cost) -> SkillRow& {
      SkillRow& r = skills[static_cast<size_t>(id)];
      r.name = name;
      r.costKeyword = costKeyword;
      r.cost = cost;
      return r;
    };
    SkillRow& heal = set(kHeal, "ホイミ", "MP", "3");
    heal.flags = "3";
    heal.target = "3";
    heal.param1 = "30";
    set(kHealAll, "ベホマズン", "MP", "99");
    SkillRow& ret = set(kReturn, "ルーラ", "MP", "1");
    ret.effect = "tele";
    ret.param1 = "3";
    ret.target = "7";
    SkillRow& esc = set(kEscape, "リレミト", "MP", "1");
    esc.effect = "tele";
    esc.param1 = "0";
    esc.target = "7";
    SkillRow& fire = set(kFire, "メラ", "MP", "2");
    fire.flags = "1";
    fire.effect = "dmg";
    fire.target = "0";
    set(kGoldHeal, "ゴールドヒール", "Gold", "2000");
    set(kLifeHeal, "いのちのいのり", "HP", "50");
    dir().write(kSkillListPath, skillListCsv(skills));
  }

  void writeJobs() {
    std::vector<JobRow> jobs(3);
    jobs[kWarrior].folder = "Warrior";
    jobs[kMage].id = "1";
    jobs[kMage].folder = "Mage";
    jobs[kMage].name = "まほうつかい";
    jobs[kMage].shortName = "ま";
    jobs[kMage].retirable = "0";
    jobs[kMage].masterLv = "10";
    jobs[kMage].items[1] = 0;  // no weapons
    jobs[kMage].sex = "3";     // men and women
    jobs[kPriest].id = "2";
    jobs[kPriest].folder = "Priest";
    jobs[kPriest].name = "そうりょ";
    jobs[kPriest].shortName = "そ";
    jobs[kPriest].masterLv = "5";
    jobs[kPriest].sex = "3";  // men and women
    for (const JobRow& j : jobs) {
      writeJobFolder(dir(), j.folder);
      for (int sex : {1, 2})
        dir().write("GameData/PlayerCharacter/" + j.folder + "/" + std::to_string(sex) + ".bmp",
                    walkingSheet(sex));
      dir().write("GameData/PlayerCharacter/" + j.folder + "/JCC.csv", "-1,0,\\n\n");
    }
    dir().write(JobList::kPath, jobListCsv(jobs));
  }

  std::unique_ptr<PlayerParty> world_;
  std::unique_ptr<EventScript> script_;
  std::unique_ptr<FieldCommands> commands_;
};

}  // namespace test
