// The smallest world a PlayerParty can be built in: the game tables, an empty
// vehicle list and teleport list, a monster parameter file with three kinds
// and the coffin and carriage sheets; and a helper that fills the roster.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/job_files.h"
#include "data/player_party.h"
#include "data/teleport_list.h"
#include "data/vehicle_list.h"
#include "support/data_fixture.h"

namespace test {

// The monster parameter file: its header line (first cell the kind count),
// then no rows.
inline std::string monsterParamCsv(const std::string& count) {
  return count + ",名前,画像,Lv,HP,MP,攻撃,防御,素早さ,\\n\n";
}

// Writes every file the party's constructor reads.
inline void writePartyFiles(const TempDir& dir) {
  writeMinimalTables(dir);
  dir.write(VehicleList::kPath, "0,←,乗り物数,\\n\n名前,マップ,移動,乗り方,遭遇,速さ,自動,\\n\n");
  dir.write(TeleportList::kPath, "0,←,0,\\n\n名前,マップ,X,Y,\\n\n");
  dir.write(PlayerParty::kMonsterParamPath, monsterParamCsv("3"));
  dir.write(PlayerParty::kCasketPath, walkingSheet(7));
  dir.write(PlayerParty::kCarriageFrontPath, walkingSheet(8));
  dir.write(PlayerParty::kCarriageBackPath, walkingSheet(9));
}

// One member as a test wants it.
struct MemberSpec {
  int hp = 10;
  int maxHp = 10;
  int level = 1;
};

class PartyTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    writePartyFiles(dir());
  }
  // A party whose roster holds one PC per spec (PC id = index), every one a
  // member in that order; the first four walk, the rest ride in the
  // carriage (which the party then owns).
  std::unique_ptr<PlayerParty> partyOf(const std::vector<MemberSpec>& specs) {
    auto party = std::make_unique<PlayerParty>();
    party->allocRoster(static_cast<int>(specs.size()));
    if (specs.size() > 4) party->setCarriage(true);
    for (size_t i = 0; i < specs.size(); ++i) {
      PC* pc = party->getPC(static_cast<int>(i));
      pc->setName("メンバー" + std::to_string(i));
      pc->setLv(specs[i].level);
      pc->setMaxHp(specs[i].maxHp);
      pc->setHp(specs[i].hp > 0 ? specs[i].hp : 1);
      if (specs[i].hp <= 0) pc->setHp(0);
      party->addMember(static_cast<int>(i));
    }
    return party;
  }
  // The PC ids of the members in order, with a bar after those outside.
  static std::string order(const PlayerParty& party) {
    std::string out;
    for (int i = 0; i < party.getMemberCount(); ++i) {
      if (i == party.getMemberCountOutside()) out += "|";
      out += std::to_string(party.getMember(i)->getID());
    }
    if (party.getMemberCount() == party.getMemberCountOutside()) out += "|";
    return out;
  }
};

}  // namespace test
