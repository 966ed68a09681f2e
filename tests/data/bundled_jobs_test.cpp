// A data check of the bundled game's jobs, vehicles, teleport list and party
// graphics: everything loads from the source tree without a single box, and
// the data fits together (skills the table has, items some job may carry,
// one parked cell per vehicle, texts the bitmap font can draw).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "data/data_tables.h"
#include "data/item_list.h"
#include "data/item_type_list.h"
#include "data/job.h"
#include "data/job_files.h"
#include "data/job_list.h"
#include "data/skill_list.h"
#include "data/teleport_list.h"
#include "data/vehicle_list.h"
#include "data/walking_graphs.h"
#include "kit/files.h"
#include "shell/inside_settings.h"
#include "support/data_fixture.h"

namespace {

using test::utf8;

// Only two-byte characters of the rows the glyph sheets hold (symbols,
// digits, letters, kana).
bool drawable(std::string_view text) {
  if (text.size() % 2 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 2) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x81 || lead > 0x83) return false;
  }
  return true;
}

class BundledJobs : public test::DataTest {
 protected:
  void SetUp() override {
    test::DataTest::SetUp();
    JobList::resetInstance();
    kit::setFileRoot(HAKONIWA_SOURCE_DIR);  // read only: nothing here writes
    InsideSettings settings;
    readInsideSettings(settings);
    buildDataTables();
  }
  void TearDown() override {
    for (const auto& box : hb().boxes()) ADD_FAILURE() << utf8(box.title) << ": " << utf8(box.text);
    JobList::resetInstance();
    test::DataTest::TearDown();
  }
};

TEST_F(BundledJobs, EveryJobLoadsForEverySexItAllows) {
  const JobList* jobs = JobList::getInstance();
  ASSERT_GE(jobs->getCount(), 4);
  ASSERT_LE(jobs->getCount(), 6);
  const int skills = SkillList::getInstance()->getSize();
  std::set<std::string> shortNames;
  for (int j = 0; j < jobs->getCount(); ++j) {
    const std::string what = utf8(jobs->getName(j));
    EXPECT_FALSE(jobs->getFolderName(j).empty()) << j;
    EXPECT_TRUE(drawable(jobs->getName(j))) << what;
    EXPECT_TRUE(drawable(jobs->getShortName(j)) && jobs->getShortName(j).size() == 2) << what;
    EXPECT_TRUE(drawable(jobs->getComment(j))) << what;
    shortNames.insert(jobs->getShortName(j));
    EXPECT_NE(jobs->getSex(j) & 7, 0) << what;
    for (int sex = 0; sex < 3; ++sex) {
      if ((jobs->getSex(j) & (1 << sex)) == 0) continue;
      Job job;
      ASSERT_TRUE(job.load(j, sex, 1)) << what;
      for (int d = 0; d < 4; ++d) {
        for (int f = 0; f < 2; ++f) EXPECT_NE(job.getGraph(d, f), -1) << what << " " << sex;
      }
    }
    Job job;
    ASSERT_TRUE(job.load(j, jobs->isForMale(j) ? 0 : 1, 1));
    // Experience: positive and rising to level 98, then no further level.
    int last = 0;
    for (int level = 1; level < 99; ++level) {
      job.setExpLevel(level);
      EXPECT_GT(job.getNextExp(), last) << what << " level " << level;
      last = job.getNextExp();
    }
    job.setExpLevel(99);
    EXPECT_EQ(job.getNextExp(), -1);
    // Growth at every level-up keeps a member that grows by it in range.
    GrowthBlock stats{};
    for (int level = 2; level < 99; ++level) {
      const GrowthBlock g = job.getGrowthParam(level, stats);
      for (int s = 0; s < kGrowthStatCount; ++s) {
        EXPECT_GE(g[static_cast<size_t>(s)], 0) << what << " level " << level;
        stats[static_cast<size_t>(s)] += g[static_cast<size_t>(s)];
      }
    }
    for (int s = 0; s < kGrowthStatCount; ++s) {
      EXPECT_GT(stats[static_cast<size_t>(s)], 20) << what;
      EXPECT_LT(stats[static_cast<size_t>(s)], 255) << what;
    }
    // Learned skills: skills a member can learn, each once, below the top level.
    const LearnSkillList& list = job.getLearnSkillList();
    EXPECT_GE(list.getCount(), 1) << what;
    std::set<int> ids;
    for (int i = 0; i < list.getCount(); ++i) {
      const LearnSkill& s = list.getLearnSkill(i);
      EXPECT_GE(s.getSkillID(), 0);
      EXPECT_LT(s.getSkillID(), skills);
      EXPECT_TRUE(ids.insert(s.getSkillID()).second) << what;
      EXPECT_TRUE(s.canLearn(98)) << what;
      EXPECT_FALSE(s.canLearn(0)) << what;
    }
    // Panic actions: battle messages the font can draw.
    EXPECT_TRUE(job.hasPanicAct()) << what;
    for (int i = 0; i < 20; ++i) {
      const std::string act = job.getPanicAct();
      ASSERT_EQ(act.rfind("Msg [UserName]", 0), 0u) << utf8(act);
      EXPECT_TRUE(drawable(act.substr(14, act.size() - 15))) << utf8(act);
    }
  }
  EXPECT_EQ(shortNames.size(), static_cast<size_t>(jobs->getCount()));
}

TEST_F(BundledJobs, EveryPieceOfEquipmentHasAJob) {
  const JobList* jobs = JobList::getInstance();
  const ItemList* items = ItemList::getInstance();
  std::vector<Job> loaded(static_cast<size_t>(jobs->getCount()));
  for (int j = 0; j < jobs->getCount(); ++j) {
    ASSERT_TRUE(loaded[static_cast<size_t>(j)].load(j, jobs->isForMale(j) ? 0 : 1, 1));
  }
  for (int id = 0; id < items->getCount(); ++id) {
    const Item* it = items->getItem(id);
    if (it->getKind() < useable_kind::kWeapon || it->getKind() > useable_kind::kAccessory) continue;
    int equippers = 0;
    for (const Job& job : loaded) equippers += job.canEquip(it->getItemType());
    EXPECT_GE(equippers, 1) << utf8(it->getName());
  }
  // The item reserved for the hero's job.
  EXPECT_TRUE(loaded[0].canUse(0));
  EXPECT_FALSE(loaded[1].canUse(0));
}

TEST_F(BundledJobs, JobChanges) {
  JobList* jobs = JobList::getInstance();
  jobs->checkJCCForNew(-1, 1);
  const int forNew = jobs->countChangeable(-1);
  EXPECT_GE(forNew, 2);
  EXPECT_LT(forNew, jobs->getCount());
  test::JobChanger m;
  m.job = 1;
  m.level = 1;
  jobs->checkJCC(m);
  const int atLevel1 = jobs->countChangeable(m.job);
  m.level = 30;
  jobs->checkJCC(m);
  EXPECT_GT(jobs->countChangeable(m.job), atLevel1);
  EXPECT_FALSE(jobs->isChangeable(0));
  // The hero's job wants its mark, which the change spends.
  m.items = {35};
  jobs->checkJCC(m);
  EXPECT_TRUE(jobs->isChangeable(0));
  EXPECT_EQ(jobs->getJCCItems(m, 0), (JobList::JCCItems{35, -1, -1, -1, -1}));
}

TEST_F(BundledJobs, VehiclesTeleportsAndPartyGraphics) {
  VehicleList vehicles;
  ASSERT_GE(vehicles.getCount(), 2);
  ASSERT_LE(vehicles.getCount(), 3);
  std::set<std::string> maps;
  for (int i = 0; i < vehicles.getCount(); ++i) {
    const Vehicle* v = vehicles.getVehicle(i);
    maps.insert(v->getMapName());
    EXPECT_GE(v->getSpeed(), 1);
    EXPECT_TRUE(v->getBoardKind() == 0 || v->getBoardKind() == 1);
    EXPECT_NE(v->getMoveType() & ~1, 0) << v->getName();  // not only where walkers go
    for (int d = 0; d < 4; ++d) {
      for (int f = 0; f < 2; ++f) EXPECT_NE(v->getGraph(d, f), -1) << v->getName();
    }
  }
  EXPECT_EQ(maps, (std::set<std::string>{"Town", "Field"}));

  TeleportList teleports;
  ASSERT_GE(teleports.getNum(), 2);
  EXPECT_EQ(teleports.getVehicleSlots(), vehicles.getCount());
  for (int i = 0; i < teleports.getNum(); ++i) {
    EXPECT_TRUE(drawable(teleports.getName(i))) << i;
    EXPECT_TRUE(maps.count(teleports.getMapName(i))) << i;
    EXPECT_FALSE(teleports.isRegistered(i));
    EXPECT_EQ(teleports.getEntry(i)->getVehicleCount(), vehicles.getCount());
  }

  for (const char* path :
       {"GameData/PlayerCharacter/Casket.bmp", "GameData/PlayerCharacter/CarriageF.bmp",
        "GameData/PlayerCharacter/CarriageB.bmp"}) {
    WalkingGraphs graphs;
    EXPECT_TRUE(graphs.load(path)) << path;
  }
}

}  // namespace
