// A small world for the job and item editor tests: the game tables (skills,
// items, 64 item types, elements, a full job table), rows of the job table
// as named cells, a job folder, and the scripted typing a person does to
// replace the text of a box.
#pragma once

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/image.h"
#include "kit/ui/ui.h"
#include "support/data_fixture.h"

namespace test::editers {

// One line of JobList.csv (the job id comes from the line's place).
struct JobRow {
  std::string folder;
  std::string name;
  std::string shortName;
  int retirable = 0;
  int masterLv = 0;
  int sex = 7;
  int expBase = 0;
  int expRate = 0;
  std::string comment;
  std::array<int, 64> flags{};
  std::string csv(int id) const {
    std::string line = std::to_string(id) + "," + folder + "," + name + "," + shortName + "," +
                       std::to_string(retirable) + "," + std::to_string(masterLv) + "," +
                       std::to_string(sex) + "," + std::to_string(expBase) + "," +
                       std::to_string(expRate) + "," + comment + ",";
    for (int f : flags) line += std::to_string(f) + ",";
    return line + "\\n\n";
  }
};

// The header line of JobList.csv for the fixture's item types ("種類0" ...).
inline std::string jobListHeader() {
  std::string h =
      "職業ID,フォルダ名,職業名,略名,退職可,一人前Lv,就職可能性別,Exp初項,倍率補正,コメント";
  for (int t = 0; t < 64; ++t) h += ",種類" + std::to_string(t);
  return h + ",\\n\n";
}
// The header and the rows.
inline std::string jobListCsv(const std::vector<JobRow>& rows) {
  std::string out = jobListHeader();
  for (size_t i = 0; i < rows.size(); ++i) out += rows[i].csv(static_cast<int>(i));
  return out;
}

// The 23 jobs of the fixture. Job 3 "せんし" lives in folder "Senshi" (which
// holds its files, see writeJobFolder), job 2 has the sex bits 5, job 4 has
// no folder, jobs past 5 are empty.
inline std::vector<JobRow> fixtureJobs() {
  std::vector<JobRow> jobs(23);
  jobs[0] = {"Yuusha", "ゆうしゃ", "勇", 0, 20, 7, 10, 100, "ゆうしゃのしょくぎょう", {}};
  jobs[1] = {"Souryo", "そうりょ", "僧", 1, 18, 3, 12, 90, "かいふくが　とくい", {}};
  jobs[2] = {"Mahou", "まほうつかい", "魔", 0, 12, 5, 0, 0, "じゅもんの　つかいて", {}};
  jobs[3] = {"Senshi", "せんし", "戦", 1, 25, 1, 0, 0, "ちからじまん", {}};
  jobs[4] = {"", "あそびにん", "遊", 1, 30, 7, 8, 120, "", {}};
  jobs[5] = {"Shounin", "しょうにん", "商", 0, 15, 7, 9, 95, "かいもの", {}};
  for (int t = 0; t < 64; ++t) {
    jobs[0].flags[static_cast<size_t>(t)] = 3;
    jobs[2].flags[static_cast<size_t>(t)] = t % 4;
    jobs[3].flags[static_cast<size_t>(t)] = t < 8 ? 1 : 0;
  }
  return jobs;
}

// The value written count times, each followed by a comma.
inline std::string repeatCells(int count, const std::string& value) {
  std::string out;
  for (int i = 0; i < count; ++i) out += value + ",";
  return out;
}

inline constexpr char kJobFolder[] = "GameData/PlayerCharacter/Senshi";

// Cells joined, each followed by a comma.
inline std::string cells(const std::vector<std::string>& values) {
  std::string out;
  for (const std::string& v : values) out += v + ",";
  return out;
}

class EditerTest : public DataTest {
 protected:
  // Writes the tables: n skills ("スキル0" ...), m items ("どうぐ0" ...; item 7
  // may not be thrown away), the item types, two elements and the job table.
  void writeTables(int skills = 25, int items = 100) {
    // The skill file's first line is the highest row: one row more than the count.
    std::vector<SkillRow> skillRows(static_cast<size_t>(skills) + 1);
    for (size_t k = 0; k < skillRows.size(); ++k) {
      skillRows[k].id = std::to_string(k);
      skillRows[k].name = "スキル" + std::to_string(k);
    }
    dir().write(kSkillListPath, skillListCsv(skillRows));
    std::vector<ItemRow> itemRows(static_cast<size_t>(items));
    for (size_t i = 0; i < itemRows.size(); ++i) {
      itemRows[i].id = std::to_string(i);
      itemRows[i].name = "どうぐ" + std::to_string(i);
      itemRows[i].buy = std::to_string(10 * i);
      itemRows[i].noDiscard = i == 7 ? "1" : "0";
    }
    dir().write(kItemListPath, itemListCsv(itemRows));
    dir().write(kItemTypeListPath, itemTypeListCsv({1, 2, 3}));
    dir().write(kElementsPath, elementsCsv({"ほのお", "こおり"}));
    dir().write(kJobListPath, jobListCsv(fixtureJobs()));
  }
  kit::HeadlessToolWindows& tools() { return hb().tools(); }
  // Replaces the text of a box as a person does: the box gets the focus,
  // the old text is erased and the new one typed.
  void retype(const std::string& title, int id, const std::string& text, int nth = 0) {
    tools().focus(title, id, nth);
    tools().key(kit::ui::key::End);
    tools().key(kit::ui::key::Backspace, 80);
    tools().type(text);
  }
  // The texts of the boxes shown so far, in order.
  std::vector<std::string> boxTexts() {
    std::vector<std::string> out;
    for (const auto& b : hb().boxes()) out.push_back(b.text);
    return out;
  }
  // Whether a top-level window with this title is open now.
  static bool isOpen(const std::string& title) { return bool(kit::ui::findWindow(title)); }

  // With HAKONIWA_SHOTS naming a folder, the open window with this title is
  // saved there as NAME.png, as drawn, for a person to look at.
  void saveWindowShot(const std::string& title, const std::string& name) {
    const char* folder = std::getenv("HAKONIWA_SHOTS");
    if (!folder) return;
    const kit::Surface* s = kit::ui::windowSurface(kit::ui::findWindow(title));
    ASSERT_TRUE(s) << name;
    const std::string file = name + ".png";
    ASSERT_TRUE(kit::savePngFile(*s, file));
    std::filesystem::copy_file(dir().path() / file, std::filesystem::path(folder) / file,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // A control's rectangle in its window's client coordinates.
  static kit::ui::Rect clientRect(kit::ui::Handle control) {
    using namespace kit::ui;
    const Handle top = getParent(control);
    Rect frame{0, 0, 0, 0};
    adjustWindowRect(frame, getWindowStyle(top));
    const Rect outer = getWindowRect(top);
    const Rect r = getWindowRect(control);
    const int dx = outer.left - frame.left, dy = outer.top - frame.top;
    return Rect{r.left - dx, r.top - dy, r.right - dx, r.bottom - dy};
  }
};

}  // namespace test::editers
