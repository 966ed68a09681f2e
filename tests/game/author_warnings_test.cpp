// The warnings about an author's mistakes stay silent for what is no
// mistake: the bundled game, and every file the editors write from it, load
// without a single box.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/item_type_list.h"
#include "data/job_list.h"
#include "data/teleport_list.h"
#include "editors/editer_common.h"
#include "editors/job_editer_main.h"
#include "editors/map_writers.h"
#include "field/field_map.h"
#include "shell/data_file.h"
#include "shell/data_warnings.h"
#include "shell/game_fixture.h"

namespace {

using test::utf8;

class AuthorWarnings : public test::BundledGameTest {
 protected:
  std::vector<std::string> mapNames() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir().path() / "GameData/Map")) {
      if (e.is_directory() && std::filesystem::exists(e.path() / "MapParam.csv"))
        names.push_back(e.path().filename().string());
    }
    EXPECT_GE(names.size(), 4u);
    return names;
  }

  // Everything the game reads, as the game reads it: the tables, the party
  // (the monster file), the teleport list, every map by day and by night,
  // the jobs open to a new member, and every other text file of GameData.
  void readEverything() {
    startUp();
    TeleportList teleports;
    for (const std::string& name : mapNames()) {
      FieldMap map;
      map.setMapData(name, 0);
      map.setMapData(name, 200);
    }
    JobList::getInstance()->checkJCCForNew(-1, 1);
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir().path() / "GameData")) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".csv" && ext != ".txt")) continue;
      if (e.path().filename().string().find("COPYRIGHT") != std::string::npos) continue;
      std::string text;
      readDataFile(std::filesystem::relative(e.path(), dir().path()).string(), text);
    }
  }

  std::vector<std::string> boxTexts() {
    std::vector<std::string> out;
    for (const auto& b : rec().boxes()) out.push_back(utf8(b.title + ": " + b.text));
    return out;
  }

  // The game read afresh, as a new run would.
  void restartGame() {
    setPartyPointers(nullptr);
    resetProcess();
    forgetFileWarnings();
    installRecorder();
  }
};

TEST_F(AuthorWarnings, TheBundledGameAndWhatTheEditorsWriteLoadWithoutABox) {
  readEverything();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{});

  // The job list as the job editor writes it (all 23 rows), and every map as
  // the map editor's save writes it (grids, kinds, objects, parameters), by
  // day and, where the map has them, by night.
  ASSERT_TRUE(editer::writeEditedFile(
      JobList::kPath, jobListCsv(*JobList::getInstance(), *ItemTypeList::getInstance())));
  for (const std::string& name : mapNames()) {
    for (int time : {0, 200}) {
      FieldMap map;
      map.setMapData(name, time);
      ASSERT_TRUE(map_writers::writeAll(map)) << name << " " << time;
    }
  }
  restartGame();
  readEverything();
  EXPECT_EQ(JobList::getInstance()->getCount(), JobList::kMaxJobs);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{});
}

}  // namespace
