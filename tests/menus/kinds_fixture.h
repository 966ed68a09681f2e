// A small game world for the window kinds and the special windows, on top of
// the window fixture: one item of each equipment part, 64 skills usable in
// battle, on the field or both, three jobs, three teleport destinations, four
// monster kinds with a scripted battle, and a party of three members (names
// of 2, 4 and 3 characters) behind the window pointers. Jobs 0 and 2 of the
// three can be changed to by anyone.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/monster_fixture.h"
#include "data/data_tables.h"
#include "data/job_files.h"
#include "data/player_party.h"
#include "data/teleport_list.h"
#include "kit/image.h"
#include "window_fixture.h"

namespace test {

class KindsTest : public WindowTest {
 protected:
  // Item ids.
  enum WorldItem { kHerb, kSword, kArmour, kShield, kHelmet, kRing, kLongSword };
  // Skills 0-31 battle only, 32-47 field only, 48-63 both; named label(i).
  static constexpr int kSkills = 64;
  static constexpr int kFieldOnly = 32;
  static constexpr int kBoth = 48;
  // Monster kinds: a five-character name, a 28-cell and a 13-cell giant, a
  // small one for the scripted battle.
  enum WorldMonster { kFive, kGiant, kBig, kSmall };
  static constexpr char kFiveName[] = "ドラキーマ";
  static constexpr char kGiantName[] = "メタルスライムキング";
  // 25 characters.
  static constexpr char kBookText[] = "あいうえおかきくけこさしすせそたちつてとなにぬねの";

  void SetUp() override {
    WindowTest::SetUp();
    writeWorld();
    resetDataTables();
    world_ = worldParty(3);
  }
  void TearDown() override {
    setPartyPointers(nullptr);
    world_.reset();
    WindowTest::TearDown();
  }

  PlayerParty& world() { return *world_; }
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
  // Key updates through the world party, which the windows read.
  void hold(std::vector<int> keys) {
    rec().queueKeys(std::move(keys));
    world_->updateKeys();
  }
  void press(int key) {
    hold({});
    if (key != 0) hold({key});
  }
  PC& member(int i) { return *world_->getMember(i); }

  // A new world party of n members (the carriage owned from five on) behind
  // the window pointers: member i has job i % 2 and the name names()[i % 3].
  std::unique_ptr<PlayerParty> worldParty(int n, std::vector<MemberSpec> specs = {}) {
    specs.resize(static_cast<size_t>(n));
    auto party = partyOf(specs);
    static const char* const names[] = {"ゆう", "ミレイユ", "ポロン"};
    for (int i = 0; i < n; ++i) {
      PC* pc = party->getPC(i);
      pc->setJob(i % 2);
      pc->setName(names[i % 3]);
    }
    setPartyPointers(party.get());
    return party;
  }
  void useWorld(int n, std::vector<MemberSpec> specs = {}) {
    setPartyPointers(nullptr);
    world_ = worldParty(n, std::move(specs));
  }

 private:
  void writeWorld() {
    dir().write(kItemTypeListPath, itemTypeListCsv({1, 2, 3, 4, 5, 6}));
    const char* names[] = {
        "やくそう", "つるぎ", "よろい", "たて", "かぶと", "ゆびわ", "ほのおのつるぎのうち"};
    const char* types[] = {"1", "2", "3", "4", "5", "6", "2"};
    std::vector<ItemRow> items(7);
    for (size_t i = 0; i < items.size(); ++i) {
      items[i].id = std::to_string(i);
      items[i].name = names[i];
      items[i].type = types[i];
      items[i].buy = std::to_string(10 * (i + 1));
      if (i != kHerb) {
        items[i].flags = "0";
        items[i].effect = "none";
        items[i].equipValue = std::to_string(3 + i);
      }
    }
    dir().write(kItemListPath, itemListCsv(items));

    std::vector<SkillRow> skills;
    for (int i = 0; i <= kSkills; ++i) {
      SkillRow r;
      r.id = std::to_string(i);
      r.name = WindowTest::label(i);
      r.flags = i < kFieldOnly ? "1" : i < kBoth ? "2" : "3";
      skills.push_back(r);
    }
    dir().write(kSkillListPath, skillListCsv(skills));

    // Jobs 0 and 2 can be taken by anyone (a condition-free JCC.csv); one
    // sheet per sex a test gives (0, 1, 2 and an unnamed 5).
    std::vector<JobRow> jobs(3);
    jobs[0].folder = "Warrior";
    jobs[1].id = "1";
    jobs[1].folder = "Mage";
    jobs[1].name = "まほうつかい";
    jobs[1].shortName = "ま";
    jobs[2].id = "2";
    jobs[2].folder = "Priest";
    jobs[2].name = "そうりょ";
    jobs[2].shortName = "そ";
    for (const JobRow& j : jobs) {
      writeJobFolder(dir(), j.folder);
      for (int sex : {1, 2, 5})
        dir().write("GameData/PlayerCharacter/" + j.folder + "/" + std::to_string(sex) + ".bmp",
                    walkingSheet(sex));
    }
    for (const char* folder : {"Warrior", "Priest"})
      dir().write(std::string("GameData/PlayerCharacter/") + folder + "/JCC.csv", "-1,0,\\n\n");
    dir().write(JobList::kPath, jobListCsv(jobs));

    dir().write(TeleportList::kPath,
                "3,←,0,\\n\n名前,マップ,X,Y,\\n\nまち,Town,1,1,\\n\nほこら,Field,2,2,\\n\n"
                "しろ,Town,3,3,\\n\n");

    std::vector<MonsterRow> rows = {
        monsterRow(kFive, kFiveName, "S"), monsterRow(kGiant, kGiantName, "4L"),
        monsterRow(kBig, "おおきいの", "3L"), monsterRow(kSmall, "スライム", "S")};
    rows[kFive].book = kBookText;
    rows[kFive].level = "12";
    rows[kFive].hp = "321";
    rows[kFive].exp = "77";
    rows[kFive].gold = "5";
    rows[kFive].treasure = std::to_string(kRing);
    rows[kGiant].treasure = "99";  // names no item
    writeMonsterTable(dir(), rows);
    dir().write(MonsterParty::kEventPatternPath, eventPatternCsv({{kFive, 3, kSmall, 2}}));
  }

  std::unique_ptr<PlayerParty> world_;
};

}  // namespace test
