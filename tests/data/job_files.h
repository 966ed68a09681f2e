// Builders of the job, vehicle and teleport files for tests, in the forms
// the job editors and the bundled game write them: rows of JobList.csv, the
// files of a job folder, and 32 x 64 walking sheets whose eight tiles each
// have their own colour.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "data/job_list.h"
#include "kit/headless/headless_backend.h"
#include "kit/system.h"
#include "support/data_fixture.h"
#include "support/image_builders.h"

namespace test {

// A party member as the job-change checks see it.
struct JobChanger : JobChangeMember {
  int job = 0;
  int level = 1;
  int sex = 0;
  std::set<int> items;
  int memberJob() const override { return job; }
  int memberLevel() const override { return level; }
  int memberSex() const override { return sex; }
  bool memberHasItem(int id) const override { return items.count(id) != 0; }
};

// Runs what should end in a fatal box; the box's title and text (UTF-8), or
// a note saying that no fatal box came.
template <class Run>
std::string fatalBox(kit::HeadlessBackend& hb, Run run) {
  try {
    run();
  } catch (const kit::FatalExit&) {
    if (hb.boxes().empty()) return "(no box)";
    return utf8(hb.boxes().back().title) + ": " + utf8(hb.boxes().back().text);
  }
  return "(no fatal box)";
}

// One row of JobList.csv: ten cells, 64 item permissions, the marker.
struct JobRow {
  std::string id = "0";
  std::string folder = "Warrior";
  std::string name = "せんし";
  std::string shortName = "せ";
  std::string retirable = "1";
  std::string masterLv = "20";
  std::string sex = "7";
  std::string expBase = "10";
  std::string expRate = "100";
  std::string comment = "つよい";
  std::vector<int> items = std::vector<int>(64, 3);
  std::string csv() const {
    std::string out = id + "," + folder + "," + name + "," + shortName + "," + retirable + "," +
                      masterLv + "," + sex + "," + expBase + "," + expRate + "," + comment + ",";
    for (int v : items) out += std::to_string(v) + ",";
    return out + kMark + "\n";
  }
};

inline std::string jobListCsv(const std::vector<JobRow>& rows) {
  std::string out =
      "職業ID,フォルダ名,職業名,略名,退職可,一人前Lv,就職可能性別,Exp初項,倍率補正,コメント";
  for (int t = 0; t < 64; ++t) out += ",種" + std::to_string(t);
  out += ",\\n\n";
  for (const JobRow& r : rows) out += r.csv();
  return out;
}

// The colour of tile (direction, frame) of a sheet made with this seed.
inline uint32_t sheetColour(int seed, int direction, int frame) {
  return 0x101010u * static_cast<uint32_t>(seed + 1) +
         0x000040u * static_cast<uint32_t>(direction) + 0x000008u * static_cast<uint32_t>(frame) +
         0x200000u;
}

// A 32 x 64 sheet: tile (direction d, frame f) is the 16 x 16 square at
// (16 f, 16 d) filled with sheetColour(seed, d, f).
inline std::string walkingSheet(int seed) {
  BmpSpec spec;
  spec.w = 32;
  spec.h = 64;
  spec.pixels =
      pixelsOf(32, 64, [seed](int x, int y) { return sheetColour(seed, y / 16, x / 16); });
  return buildBmp(spec);
}

// SkillList.csv of a job as its editor writes it: rows of (level, id, margin).
inline std::string learnSkillCsv(const std::vector<std::vector<int>>& rows) {
  std::string out = std::to_string(rows.size()) + ",←,最大数\n" + "Lv,ID,誤差," + kMark + "\n";
  for (const auto& r : rows) {
    for (int v : r) out += std::to_string(v) + ",";
    out += std::string(kMark) + "\n";
  }
  return out;
}

// GrowthParam.csv: the header, then rows of 11 values (up-to level, then a
// fixed and a variable part for each of the five stats).
inline std::string growthCsv(const std::vector<std::vector<int>>& rows) {
  std::string out = std::string("Lv,力,,体,,速,,賢,,運,,") + kMark + "\n";
  for (const auto& r : rows) {
    for (int v : r) out += std::to_string(v) + ",";
    out += std::string(kMark) + "\n";
  }
  return out;
}

// JCC.csv: one line per alternative of (code, value) pairs, as written.
inline std::string jccCsv(const std::vector<std::vector<int>>& lines) {
  std::string out;
  for (const auto& l : lines) {
    for (int v : l) out += std::to_string(v) + ",";
    out += std::string(kMark) + "\n";
  }
  return out;
}

// A skill table of n skills (getSize() == n; the file holds n + 1 rows).
inline std::string skillTableOf(int n) {
  std::vector<SkillRow> rows;
  for (int i = 0; i <= n; ++i) {
    SkillRow r;
    r.id = std::to_string(i);
    rows.push_back(r);
  }
  return skillListCsv(rows);
}

// A job folder "GameData/PlayerCharacter/<folder>" with a sheet for image
// number 0, an empty learned-skill list and a growth table of one row.
inline void writeJobFolder(const TempDir& dir, const std::string& folder, int seed = 0) {
  const std::string base = std::string(JobList::kFolderRoot) + folder + "/";
  dir.write(base + "0.bmp", walkingSheet(seed));
  dir.write(base + "SkillList.csv", learnSkillCsv({}));
  dir.write(base + "GrowthParam.csv", growthCsv({{99, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}}));
}

// The files a member of a job reads, for writeMemberFolder.
inline const std::vector<std::string> kMemberFiles = {"SkillList.csv", "GrowthParam.csv",
                                                      "ExpTable.csv"};

// A job folder with the walking pictures of these sexes and those of the
// files a member reads that are named (an empty skill list, a growth table
// of one row, an experience table of two levels).
inline void writeMemberFolder(const TempDir& dir, const std::string& folder,
                              const std::vector<int>& sexes,
                              const std::vector<std::string>& files = kMemberFiles) {
  const std::string base = std::string(JobList::kFolderRoot) + folder + "/";
  for (int sex : sexes) dir.write(base + std::to_string(sex) + ".bmp", walkingSheet(sex));
  for (const std::string& f : files) {
    dir.write(base + f, f == "SkillList.csv"     ? learnSkillCsv({})
                        : f == "GrowthParam.csv" ? growthCsv({{99, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}})
                                                 : std::string("10,30,-1,"));
  }
}

}  // namespace test
