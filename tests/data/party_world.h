// A small world for the party's walking and save-book tests, on top of the
// party fixture: four jobs each with its own walking sheet, a ship and a
// boat, two teleport destinations with a parked cell per vehicle, five
// skills, equipment items, and the blend graph the frame pacing needs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/party_fixture.h"
#include "kit/graphics.h"
#include "shell/screen_effect.h"
#include "support/bundled_assets.h"

namespace test {

// The sheets of the fixture, each seed its own colours (seeds up to 12 keep
// them within 24 bits): the jobs (job j: kJobSeed + j, and job 0's female
// sheet), the vehicles, the coffin and the carriage halves (writePartyFiles).
inline constexpr int kJobSeed = 0;
inline constexpr int kFemaleSeed = 4;
inline constexpr int kShipSeed = 5;
inline constexpr int kBoatSeed = 6;
inline constexpr int kCasketSeed = 7;
inline constexpr int kFrontSeed = 8;
inline constexpr int kBackSeed = 9;
inline constexpr int kWorldJobs = 4;
inline constexpr int kWorldSkills = 5;

// Item ids of the world: 0 herb, 1 sword (weapon), 2 key, 3 armour, 4 helmet.
inline constexpr int kHerb = 0;
inline constexpr int kSword = 1;
inline constexpr int kArmour = 3;
inline constexpr int kHelmet = 4;

class PartyWorldTest : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    writeWorld();
    copyBundled(dir(), {"GameData/EffectData/BlendGraph.bmp"});
    ScreenEffect::resetInstance();
  }
  void TearDown() override {
    ScreenEffect::resetInstance();
    PartyTest::TearDown();
  }

  void writeWorld() {
    std::vector<JobRow> jobs;
    for (int j = 0; j < kWorldJobs; ++j) {
      JobRow r;
      r.id = std::to_string(j);
      r.folder = "F" + std::to_string(j);
      jobs.push_back(r);
      writeJobFolder(dir(), r.folder, kJobSeed + j);
    }
    dir().write("GameData/PlayerCharacter/F0/1.bmp", walkingSheet(kFemaleSeed));
    dir().write(JobList::kPath, jobListCsv(jobs));
    dir().write(kSkillListPath, skillTableOf(kWorldSkills));
    dir().write(kItemTypeListPath, itemTypeListCsv({1, 2, 3, 5}));
    std::vector<ItemRow> items(5);
    const char* names[] = {"やくそう", "つるぎ", "かぎ", "よろい", "かぶと"};
    const char* types[] = {"1", "2", "1", "3", "4"};
    for (size_t i = 0; i < items.size(); ++i) {
      items[i].id = std::to_string(i);
      items[i].name = names[i];
      items[i].type = types[i];
      if (i != kHerb) {
        items[i].flags = "0";
        items[i].effect = "none";
        items[i].equipValue = "5";
      }
    }
    dir().write(kItemListPath, itemListCsv(items));
    dir().write(VehicleList::kPath,
                "2,←,乗り物数,\\n\n名前,マップ,移動,乗り方,遭遇,速さ,自動,\\n\n"
                "Ship,Field,2,0,1,4,0,\\n\nBoat,Town,4,1,0,8,0,\\n\n");
    dir().write("GameData/Vehicle/Ship.bmp", walkingSheet(kShipSeed));
    dir().write("GameData/Vehicle/Boat.bmp", walkingSheet(kBoatSeed));
    // The maps books name: a map exists when the files every map needs do;
    // its size and whether it loops (MapParam.csv's lines 1 and 5) say which
    // cells a book may put on it. Town (30 x 20) and Cave (24 x 16) are
    // bounded; Field (48 x 32) loops.
    const struct {
      const char* name;
      const char* size;
      const char* outside;
    } maps[] = {{"Town", "1,30,20,,,NULL列,", "0,Field,10,15,0,"},
                {"Field", "0,48,32,,,NULL列,", "-1,,0,0,0,"},
                {"Cave", "-1,24,16,,,NULL列,", "2,Field,18,7,0,"}};
    for (const auto& map : maps) {
      const std::string folder = std::string("GameData/MAP/") + map.name;
      dir().write(folder + "/MapParam.csv",
                  std::string(map.size) + "\\n\n1,\\n\n1,\\n\n1,\\n\n" + map.outside + "\\n\n");
      for (const char* file : {"/MetaData.csv", "/MapData.txt"}) dir().write(folder + file, "");
    }
    dir().write(TeleportList::kPath,
                "2,←,2,\\n\n名前,マップ,X,Y,ShipX,ShipY,BoatX,BoatY,\\n\n"
                "まち,Town,8,10,12,3,3,12,\\n\nほこら,Field,20,16,21,17,4,4,\\n\n");
  }

  // A party of these members (partyOf); member i has job i % 4, so each of
  // four neighbours has its own sprite.
  std::unique_ptr<PlayerParty> worldParty(const std::vector<MemberSpec>& specs) {
    auto party = partyOf(specs);
    for (int i = 0; i < party->getPCCount(); ++i) party->getPC(i)->setJob(i % kWorldJobs);
    return party;
  }

  // The colour a sheet of this seed shows for a direction and frame.
  static uint32_t sprite(int seed, int dir, int frame = 0) { return sheetColour(seed, dir, frame); }
  // The colour of a graphic handle (its centre); 0 for no graphic.
  static uint32_t colourOf(int handle) {
    const kit::Surface* s = kit::graphSurface(handle);
    return s ? s->at(8, 8) & 0xFFFFFF : 0u;
  }
};

}  // namespace test
