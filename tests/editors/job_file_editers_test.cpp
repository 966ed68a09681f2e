// The editors of a job's files driven by scripted steps: what each shows of
// its file (or of no file), the file it writes on close byte for byte, the
// learnt-skill rows at a scroll position and their packed write, Tab walking
// the growth boxes, the job-change slots, refused cells and numbers, the
// empty skill entry that removes a row, and the written files loaded again
// by the game's readers.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "data/job.h"
#include "data/job_files.h"
#include "data/job_list.h"
#include "editors/editer_fixture.h"
#include "editors/job_editer_detail.h"
#include "editors/job_editer_main.h"
#include "editors/job_file_editers.h"
#include "editors/job_skill_editer.h"
#include "kit/files.h"

namespace {

namespace ui = kit::ui;
namespace ed = test::editers;

const std::string kFolder = ed::kJobFolder;
const std::string kMarker = "\\n\n";

class JobFileEditersTest : public ed::EditerTest {
 protected:
  void SetUp() override {
    EditerTest::SetUp();
    writeTables(40);
    // The job's pictures: a sex without one is never open to a member.
    for (const char* sex : {"0", "1", "2"})
      dir().write(kFolder + "/" + sex + ".bmp", test::walkingSheet(0));
    jobs = JobList::getInstance();
  }
  std::string file(const char* name) { return dir().read(kFolder + "/" + name); }
  // The files a member of the job reads (its experience base is 0, so the
  // table too), without which the job is never open.
  void writeMemberFiles() {
    writeFile("SkillList.csv", test::learnSkillCsv({}));
    writeFile("GrowthParam.csv", test::growthCsv({{99, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}}));
    writeFile("ExpTable.csv", "10,30,-1,\n");
  }
  void writeFile(const char* name, const std::string& text) {
    dir().write(kFolder + "/" + name, text);
  }
  static std::string text(const FrameWnd& w, int id) {
    return ui::getWindowText(ui::getControl(w.getHwnd(), id));
  }
  static int selection(const FrameWnd& w, int id) {
    return ui::comboSelection(ui::getControl(w.getHwnd(), id));
  }
  // The lines of a learnt-skill file for rows of (level, skill, margin).
  static std::string skillFile(const std::vector<std::vector<int>>& rows) {
    std::string out = std::to_string(rows.size()) + ",←,最大数\n" + "Lv,ID,誤差," + kMarker;
    for (const auto& r : rows) {
      for (int v : r) out += std::to_string(v) + ",";
      out += kMarker;
    }
    return out;
  }
  JobList* jobs = nullptr;
};

TEST_F(JobFileEditersTest, ExperienceTableShowsItsCellsAndWritesOneLineOfOneHundred) {
  writeFile("ExpTable.csv", "10,30\n-1,");
  JobEditer_exp exp(nullptr, "せんし", kFolder + "/ExpTable.csv");
  tools().then([&] {
    EXPECT_EQ(text(exp, 0), "10");
    EXPECT_EQ(text(exp, 1), "30") << "the cells run across lines";
    EXPECT_EQ(text(exp, 2), "-1");
    EXPECT_EQ(text(exp, 3), "");
  });
  retype("経験値テーブル編集:せんし", 25, "500");  // level 26
  tools().close("経験値テーブル編集:せんし");
  exp.doModal();
  std::vector<std::string> values(100);
  values[0] = "10", values[1] = "30", values[2] = "-1", values[25] = "500";
  EXPECT_EQ(file("ExpTable.csv"), ed::cells(values));
}

// Missing files give empty windows. A file a member of the job reads is
// made by closing its window, even unchanged: the learnt skills and the
// growth table always, the experience table when the job's base is below 1,
// so that a job learning no skill and growing by nothing can be offered.
// The others, closed without a change, make no file (a job whose
// experience follows the formula keeps having no table); the first change
// makes one.
TEST_F(JobFileEditersTest, MissingFilesGiveEmptyEditorsAndThoseAMemberReadsAreMadeOnClose) {
  const auto closeExp = [&](MemberReads reads) {
    JobEditer_exp exp(nullptr, "せんし", kFolder + "/ExpTable.csv", reads);
    tools().close("経験値テーブル編集:せんし");
    exp.doModal();
  };
  closeExp(MemberReads::No);
  {
    JobEditer_param param(nullptr, "せんし", kFolder + "/GrowthParam.csv");
    tools().close("能力上昇値編集:せんし");
    param.doModal();
  }
  {
    JobEditer_Abi abi(nullptr, "せんし", kFolder + "/Ability.csv");
    tools().then([&] { EXPECT_EQ(selection(abi, 0), 0) << "kind -1"; });
    tools().close("職業特性:せんし");
    abi.doModal();
  }
  {
    JobEditer_JCC jcc(nullptr, 3, kFolder + "/JCC.csv", jobs);
    tools().then([&] {
      EXPECT_EQ(selection(jcc, 25 * 4 + 40), 0) << "未設定";
      EXPECT_EQ(text(jcc, 25 * 4 + 41), "-1");
    });
    tools().close("転職条件編集:せんし");
    jcc.doModal();
  }
  for (const char* name : {"ExpTable.csv", "Ability.csv", "JCC.csv"})
    EXPECT_FALSE(kit::fileExists(kFolder + "/" + name)) << name;
  std::string emptyGrowth = "Lv,力,,体,,速,,賢,,運,," + kMarker;
  for (int i = 0; i < 10; ++i) emptyGrowth += std::string(11, ',') + kMarker;
  EXPECT_EQ(file("GrowthParam.csv"), emptyGrowth) << "ten rows of eleven empty cells";
  test::JobChanger member;
  jobs->checkJCC(member);
  EXPECT_FALSE(jobs->isChangeable(3)) << "as without the file";
  // The fixture's jobs that have no folder at all are named, then this
  // job's missing files.
  ASSERT_EQ(hb().boxes().size(), 2u);
  EXPECT_NE(hb().boxes()[0].text.find("Yuusha"), std::string::npos);
  EXPECT_EQ(hb().boxes()[0].text.find("Senshi"), std::string::npos);
  EXPECT_NE(hb().boxes()[1].text.find("Senshi/SkillList.csv"), std::string::npos);
  EXPECT_FALSE(jobs->offersSex(3, 0));

  hb().clearBoxes();
  {
    JobEditer_skill skills(nullptr, 3, jobs);
    tools().close("職業編集:習得スキル:3:せんし");
    skills.doModal();
  }
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{kFolder + "/SkillList.csv" + JobEditer_skill::kNoFile}));
  EXPECT_EQ(file("SkillList.csv"), skillFile({}));
  EXPECT_FALSE(jobs->offersSex(3, 0)) << "its base of 0 reads the experience table";
  closeExp(MemberReads::Yes);
  EXPECT_EQ(file("ExpTable.csv"), std::string(100, ','));
  EXPECT_TRUE(jobs->offersSex(3, 0));
  Job job;
  EXPECT_TRUE(job.load(3, 0, 1));
  EXPECT_EQ(job.getLearnSkillList().getCount(), 0);
  EXPECT_EQ(job.getGrowthParam(2, GrowthBlock{}), (GrowthBlock{0, 0, 0, 0, 0}));

  {
    JobEditer_exp exp(nullptr, "せんし", kFolder + "/ExpTable.csv");
    retype("経験値テーブル編集:せんし", 0, "5");
    tools().close("経験値テーブル編集:せんし");
    exp.doModal();
  }
  EXPECT_EQ(file("ExpTable.csv"), "5," + std::string(99, ','));
  {
    JobEditer_Abi abi(nullptr, "せんし", kFolder + "/Ability.csv");
    retype("職業特性:せんし", 1, "7");
    tools().close("職業特性:せんし");
    abi.doModal();
  }
  std::string traits = "-1,7," + kMarker;
  for (int i = 1; i < 5; ++i) traits += "-1,," + kMarker;
  EXPECT_EQ(file("Ability.csv"), traits);
}

// The table a job reads (base 0) made by its window opened and closed
// without typing: 100 empty cells. An empty cell ends the table as a missing
// one does, so a member of the job reaches no level without the experience
// for it (read as needs of 0, a first won battle took a member to 99).
TEST_F(JobFileEditersTest, AnExperienceTableOfEmptyBoxesMakesNoLevelDueAtOnce) {
  writeFile("SkillList.csv", test::learnSkillCsv({}));
  writeFile("GrowthParam.csv", test::growthCsv({{99, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}}));
  {
    JobEditer_exp exp(nullptr, "せんし", kFolder + "/ExpTable.csv", MemberReads::Yes);
    tools().close("経験値テーブル編集:せんし");
    exp.doModal();
  }
  Job job;
  ASSERT_TRUE(job.load(3, 0, 1));
  int dueAtOnce = 0;
  for (int level = 1; level < Job::kTopLevel; ++level) {
    job.setExpLevel(level);
    if (job.getNextExp() == 0) ++dueAtOnce;
  }
  EXPECT_EQ(dueAtOnce, 0);
  EXPECT_EQ(job.getNextExp(), -1) << "no next level";
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{kFolder +
                                      "/ExpTable.csv\n0個の数のあと、Lv1の欄が空です。レベル1からは、"
                                      "-1で終えたときと同じく、つぎのレベルはありません。"}))
      << "named once, for the file's content";

  // Filled up to level 3: an empty box there ends the table as a -1 would.
  hb().clearBoxes();
  writeFile("ExpTable.csv", "10,30,,500,");
  ASSERT_TRUE(job.load(3, 0, 2));
  EXPECT_EQ(job.getNextExp(), 30);
  job.setExpLevel(3);
  EXPECT_EQ(job.getNextExp(), -1) << "the 500 after the empty cell is never read";
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_NE(boxTexts()[0].find("2個の数のあと、Lv3の欄が空です。"), std::string::npos)
      << test::utf8(boxTexts()[0]);
}

// A job's windows as an author meets them: the list, the row of job 3, each
// window of the job opened from its detail window and left with Escape, then
// the detail window and the list. Files written another way than the windows
// write them (Windows line ends, a line of the conditions with a value after
// an unset code, one trait row, a short growth table) stay as they were byte
// for byte; the missing experience table, which a member of the job reads
// (its base is 0), is made.
TEST_F(JobFileEditersTest, WindowsLeftWithoutAChangeLeaveTheirFilesByteForByte) {
  using D = JobEditer_detail;
  auto crlf = [](std::string text) {
    for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
      text.insert(at, "\r");
    return text;
  };
  const std::map<std::string, std::optional<std::string>> files = {
      {JobList::kPath, crlf(ed::jobListCsv(ed::fixtureJobs()))},
      {kFolder + "/ExpTable.csv", std::nullopt},
      {kFolder + "/SkillList.csv", crlf(skillFile({{3, 1, 0}, {9, 4, 2}}))},
      {kFolder + "/GrowthParam.csv", crlf("Lv,力,,体,,速,,賢,,運,,\\n\n10,2,1,3,1,2,1,1,1,0,1,\\n\n")},
      {kFolder + "/Ability.csv", crlf("3,ちから,\\n\n")},
      {kFolder + "/JCC.csv", crlf("-1,0,-1,-1,-1,-1,-1,-1,-1,-1,\\n\n")},
  };
  for (const auto& [path, text] : files) {
    std::filesystem::remove(dir().path() / path);
    if (text) dir().write(path, *text);
  }
  // The table read again from the file as written (its box about the
  // fixture's jobs without a folder is not this test's).
  jobs->load();
  hb().clearBoxes();
  constexpr char kList[] = "職業編集";
  constexpr char kDetail[] = "職業編集:3";
  JobEditer_main list(nullptr);
  tools().clickAt(kList, 100, 4 * 24 + 5);  // the row of job 3
  for (int button : {D::kExpTableId, D::kSkillId, D::kParamId, D::kAbilityId, D::kItemId,
                     D::kJCCId}) {
    tools().click(kDetail, button);
    tools().then([&] { EXPECT_NE(ui::getActiveWindow(), ui::findWindow(kDetail)) << button; });
    tools().key(ui::key::Escape);
  }
  tools().key(ui::key::Escape);
  tools().key(ui::key::Escape);
  list.doModal();
  EXPECT_FALSE(isOpen(kList));
  EXPECT_TRUE(boxTexts().empty()) << test::utf8(boxTexts().front());
  for (const auto& [path, text] : files) {
    SCOPED_TRACE(path);
    if (!text) {
      EXPECT_EQ(dir().read(path), std::string(100, ',')) << "made by a window only opened";
    } else {
      EXPECT_EQ(dir().read(path), *text);
    }
  }
}

TEST_F(JobFileEditersTest, JobChangeSlotsStopAtTheFirstUnsetCode) {
  // "-1" ends a line's content: its 0 is not read. A line of one pair ends
  // at the marker.
  writeFile("JCC.csv", "1,5,-1,0,\\n\n2,10,\\n\n");
  writeMemberFiles();
  JobEditer_JCC jcc(nullptr, 3, kFolder + "/JCC.csv", jobs);
  tools().then([&] {
    EXPECT_EQ(selection(jcc, 0), 2);
    EXPECT_EQ(ui::comboText(ui::getControl(jcc.getHwnd(), 0), 2), "道具消費");
    EXPECT_EQ(text(jcc, 1), "5");
    for (int j = 1; j < 5; ++j) {
      EXPECT_EQ(selection(jcc, 10 * j), 0) << "slot " << j;
      EXPECT_EQ(text(jcc, 10 * j + 1), "-1") << "slot " << j;
    }
    EXPECT_EQ(selection(jcc, 25), 3) << "Lv下限";
    EXPECT_EQ(text(jcc, 26), "10");
    EXPECT_EQ(selection(jcc, 35), 0) << "the marker is no code";
  });
  retype("転職条件編集:せんし", 1, "6");  // line 0 carries item 6 now
  tools().close("転職条件編集:せんし");
  jcc.doModal();
  const std::string written = file("JCC.csv");
  EXPECT_EQ(written, "1,6," + ed::repeatCells(8, "-1") + kMarker + "2,10," +
                         ed::repeatCells(8, "-1") + kMarker);

  // The job-change check reads the written file the same way.
  test::JobChanger member;
  member.sex = 0;
  member.level = 9;
  jobs->checkJCC(member);
  EXPECT_FALSE(jobs->isChangeable(3));
  member.items = {6};
  jobs->checkJCC(member);
  EXPECT_TRUE(jobs->isChangeable(3)) << "line 0: carries item 6";
  member.items.clear();
  member.level = 10;
  jobs->checkJCC(member);
  EXPECT_TRUE(jobs->isChangeable(3)) << "line 1: level 10";
}

TEST_F(JobFileEditersTest, ChosenConditionsAreWrittenAsTheCheckWillReadThem) {
  writeFile("JCC.csv", "7,3,\\n\n-1,0,\\n\n");
  writeMemberFiles();
  JobEditer_JCC jcc(nullptr, 3, kFolder + "/JCC.csv", jobs);
  const std::string title = "転職条件編集:せんし";
  tools().then([&] { EXPECT_EQ(selection(jcc, 0), -1) << "code 7 has no entry"; });
  tools().choose(title, 25 * 3 + 10, 5);  // line 3, slot 1: registration only
  retype(title, 25 * 3 + 11, "0");
  tools().choose(title, 25 * 3 + 30, 3);  // line 3, slot 3: level 4 or more
  retype(title, 25 * 3 + 31, "4");
  tools().close(title);
  jcc.doModal();
  const std::vector<std::string> lines = test::scriptLines(file("JCC.csv"));
  ASSERT_EQ(lines.size(), 3u) << "the file's two lines and the new one";
  EXPECT_EQ(lines[0], "7,3," + ed::repeatCells(8, "-1") + "\\n") << "an unknown code stays";
  EXPECT_EQ(lines[1], ed::repeatCells(10, "-1") + "\\n") << "the file's open line stays open";
  EXPECT_EQ(lines[2], "4,0,2,4," + ed::repeatCells(6, "-1") + "\\n") << "set slots first";
  jobs->checkJCCForNew(1, 4);
  EXPECT_TRUE(jobs->isChangeable(3));
}

TEST_F(JobFileEditersTest, SkillRowsEditTheEntryAtTheScrollPositionAndAreWrittenPacked) {
  writeFile("SkillList.csv", skillFile({{3, 2, 0}, {5, 7, 1}, {9, 4, 2}}));
  JobEditer_skill skills(nullptr, 3, jobs);
  const std::string title = "職業編集:習得スキル:3:せんし";
  tools().then([&] {
    EXPECT_EQ(selection(skills, 21), 7 + 1) << "skill 7; entry 0 is no skill";
    EXPECT_EQ(text(skills, 41), "5");
    EXPECT_EQ(text(skills, 62), "2");
    EXPECT_EQ(selection(skills, 23), 0) << "an empty entry shows no skill";
    EXPECT_EQ(ui::comboText(ui::getControl(skills.getHwnd(), 23), 0), JobEditer_skill::kNoSkill);
  });
  tools().scroll(title, ui::Bar::Vertical, ui::scroll::ThumbPosition, 10);
  tools().choose(title, 23, 6 + 1);  // row 3 shows entry 13
  retype(title, 43, "12");
  retype(title, 45, "7");  // entry 15 gets a level but no skill
  retype(title, 63, "2");  // typed, and the list scrolled away before leaving the box
  tools().scroll(title, ui::Bar::Vertical, ui::scroll::Top);
  tools().then([&] {
    const LearnSkill& e = skills.getLearnSkills().getLearnSkill(13);
    EXPECT_EQ(e.getSkillID(), 6);
    EXPECT_EQ(e.getLv(), 12);
    EXPECT_EQ(e.getMarginOfError(), 2);
    EXPECT_EQ(skills.getLearnSkills().getLearnSkill(3).getSkillID(), -1);
    EXPECT_EQ(text(skills, 43), "0") << "row 3 shows entry 3 again";
  });
  retype(title, 60, "3");  // entry 0's margin, typed just before closing
  tools().close(title);
  skills.doModal();

  const std::string expected = skillFile({{3, 2, 3}, {5, 7, 1}, {9, 4, 2}, {12, 6, 2}});
  EXPECT_EQ(file("SkillList.csv"), expected);
  LearnSkillList reread;
  reread.load(expected, "SkillList.csv");
  EXPECT_EQ(reread.getCount(), 4);
  EXPECT_EQ(reread.getLearnSkill(3).getSkillID(), 6);
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(JobFileEditersTest, NoSkillFileAndFewSkillsStartAnEmptyShortList) {
  writeTables(5);
  JobList::resetInstance();
  jobs = JobList::getInstance();
  JobEditer_skill skills(nullptr, 3, jobs);
  const std::string title = "職業編集:習得スキル:3:せんし";
  tools().then([&] {
    EXPECT_TRUE(ui::getControl(skills.getHwnd(), 24)) << "one row per skill";
    EXPECT_FALSE(ui::getControl(skills.getHwnd(), 25));
  });
  tools().choose(title, 24, 3 + 1);
  retype(title, 44, "8");
  tools().close(title);
  skills.doModal();
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{kFolder + "/SkillList.csv" + JobEditer_skill::kNoFile}));
  EXPECT_EQ(file("SkillList.csv"), skillFile({{8, 3, 0}}));
}

TEST_F(JobFileEditersTest, TabWalksTheGrowthBoxesAndTheFileKeepsElevenCellsARow) {
  writeFile("GrowthParam.csv", std::string("Lv,力,,体,,速,,賢,,運,,") + kMarker +
                                   "10,2,1,2,1,2,1,2,1,2,1,9,9," + kMarker +
                                   "99,1,0,0,0,0,0,0,0,0,0," + kMarker);
  JobEditer_param param(nullptr, "せんし", kFolder + "/GrowthParam.csv");
  const std::string title = "能力上昇値編集:せんし";
  auto focusedId = [] { return ui::getControlId(ui::getFocus()); };
  tools().focus(title, 109);
  tools().key(ui::key::Tab);
  tools().then([&] { EXPECT_EQ(focusedId(), 0) << "from the last box to the first"; });
  tools().focus(title, 10);
  tools().key(ui::key::Tab);
  tools().then([&] { EXPECT_EQ(focusedId(), 11) << "to the next row's level"; });
  tools().key(ui::key::Tab, 3);
  tools().then([&] { EXPECT_EQ(focusedId(), 14); });
  // Shift+Tab walks back, from the first box round to the last.
  tools().key(ui::key::Tab, 2, ui::keymod::Shift);
  tools().then([&] { EXPECT_EQ(focusedId(), 12) << "Shift+Tab"; });
  tools().focus(title, 0);
  tools().key(ui::key::Tab, 1, ui::keymod::Shift);
  tools().then([&] { EXPECT_EQ(focusedId(), 109) << "Shift+Tab from the first box"; });
  // Box 14 was entered by Tab above: its text stays selected, and what is
  // typed when it has the focus again replaces it.
  tools().focus(title, 14);
  tools().type("3");
  tools().close(title);
  param.doModal();

  std::string expected = std::string("Lv,力,,体,,速,,賢,,運,,") + kMarker;
  expected += "10,2,1,2,1,2,1,2,1,2,1," + kMarker;
  expected += "99,1,0,3,0,0,0,0,0,0,0," + kMarker;
  for (int i = 2; i < 10; ++i) expected += std::string(11, ',') + kMarker;
  EXPECT_EQ(file("GrowthParam.csv"), expected);
}

TEST_F(JobFileEditersTest, TraitsKeepTheirKindsAndValues) {
  writeFile("Ability.csv", "3,ちから," + kMarker + "99,なぞ," + kMarker);
  JobEditer_Abi abi(nullptr, "せんし", kFolder + "/Ability.csv");
  tools().then([&] {
    EXPECT_EQ(selection(abi, 0), 4) << "kind 3";
    EXPECT_EQ(text(abi, 1), "ちから");
    EXPECT_EQ(selection(abi, 5), -1) << "kind 99 has no entry";
  });
  tools().choose("職業特性:せんし", 10, 2);
  retype("職業特性:せんし", 11, "5");
  tools().close("職業特性:せんし");
  abi.doModal();
  EXPECT_EQ(file("Ability.csv"), "3,ちから," + kMarker + "99,なぞ," + kMarker + "1,5," + kMarker +
                                     "-1,," + kMarker + "-1,," + kMarker);
}

TEST_F(JobFileEditersTest, ACellThatWouldBreakTheFileAsksWhetherToDropTheEdits) {
  struct Case {
    const char* title;
    int box;
    std::function<std::unique_ptr<FWKZR>()> open;
    const char* said;  // what the question says of "1 2"
  };
  const std::string path = kFolder + "/X.csv";
  const Case cases[] = {
      {"経験値テーブル編集:せんし", 0,
       [&] { return std::make_unique<JobEditer_exp>(nullptr, "せんし", path); },
       "Lv1の経験値「1 2」は数ではありません"},
      {"能力上昇値編集:せんし", 12,
       [&] { return std::make_unique<JobEditer_param>(nullptr, "せんし", path); },
       "2行目の力(固)「1 2」は数ではありません"},
      {"職業特性:せんし", 1,
       [&] { return std::make_unique<JobEditer_Abi>(nullptr, "せんし", path); },
       "「1 2」は書き込めません"},
      {"転職条件編集:せんし", 26,
       [&] { return std::make_unique<JobEditer_JCC>(nullptr, 3, path, jobs); },
       "条件1-1「1 2」は数ではありません"},
  };
  for (const Case& c : cases) {
    // Cancel: back to the window, the text as typed, to be mended.
    hb().clearBoxes();
    std::unique_ptr<FWKZR> editor = c.open();
    retype(c.title, c.box, "1 2");
    hb().queueBoxAnswer(kit::BoxAnswer::Cancel);
    tools().close(c.title);
    tools().then([&] {
      EXPECT_TRUE(isOpen(c.title)) << test::utf8(c.title);
      EXPECT_FALSE(dir().exists(path)) << test::utf8(c.title);
    });
    retype(c.title, c.box, "12");
    tools().close(c.title);
    editor->doModal();
    ASSERT_EQ(hb().boxes().size(), 1u) << test::utf8(c.title);
    EXPECT_EQ(hb().boxes()[0].title, "確認");
    EXPECT_NE(hb().boxes()[0].text.find(c.said), std::string::npos)
        << test::utf8(hb().boxes()[0].text);
    EXPECT_NE(hb().boxes()[0].text.find("編集の結果を破棄して閉じますか？"), std::string::npos);
    // A job-change line without a condition is not written: the window had
    // nothing to store, so it made no file.
    const bool made = c.box != 26;
    ASSERT_EQ(dir().exists(path), made) << test::utf8(c.title);
    if (made) {
      EXPECT_NE(dir().read(path).find("12,"), std::string::npos) << test::utf8(c.title);
    }

    // OK: the window closes and the file stays as it was.
    const std::string before = made ? dir().read(path) : std::string();
    editor = c.open();
    retype(c.title, c.box, "3 4");
    hb().queueBoxAnswer(kit::BoxAnswer::Ok);
    tools().close(c.title);
    editor->doModal();
    EXPECT_FALSE(isOpen(c.title));
    EXPECT_EQ(dir().exists(path), made) << test::utf8(c.title);
    if (made) {
      EXPECT_EQ(dir().read(path), before) << test::utf8(c.title);
    }
    kit::removeFile(path);
  }
}

TEST_F(JobFileEditersTest, NumberCellsRefuseWhatIsNoNumberOrOutOfRange) {
  struct Case {
    const char* title;
    int box;
    std::string typed;
    bool taken;
    std::string said;  // the start of the question when refused
  };
  const std::string path = kFolder + "/X.csv";
  const Case cases[] = {
      {"経験値テーブル編集:せんし", 0, "abc", false, "Lv1の経験値「abc」は数ではありません"},
      {"経験値テーブル編集:せんし", 1, "-5", false, "Lv2の経験値「-5」は範囲の外です"},
      {"経験値テーブル編集:せんし", 1, "-1", true, ""},  // no level past it
      {"経験値テーブル編集:せんし", 1, "", true, ""},
      {"能力上昇値編集:せんし", 1, "z", false, "1行目の力(固)「z」は数ではありません"},
      {"能力上昇値編集:せんし", 3, "?", false, "1行目の体力(固)「?」は数ではありません"},
      {"能力上昇値編集:せんし", 2, "-1", false, "1行目の力(変)に負の数「-1」は使えません"},
      {"能力上昇値編集:せんし", 0, "-1", false, "1行目のLvに負の数「-1」は使えません"},
      {"能力上昇値編集:せんし", 1, "-2", true, ""},  // a fixed part may lower a value
  };
  for (const Case& c : cases) {
    hb().clearBoxes();
    kit::removeFile(path);
    std::unique_ptr<FWKZR> editor;
    if (std::string(c.title).rfind("経験値", 0) == 0)
      editor = std::make_unique<JobEditer_exp>(nullptr, "せんし", path);
    else
      editor = std::make_unique<JobEditer_param>(nullptr, "せんし", path);
    retype(c.title, c.box, c.typed);
    hb().queueBoxAnswer(kit::BoxAnswer::Ok);
    tools().close(c.title);
    editor->doModal();
    // An empty box left empty is no change: no file is made for it.
    EXPECT_EQ(dir().exists(path), c.taken && !c.typed.empty()) << test::utf8(c.typed);
    if (c.taken) {
      EXPECT_TRUE(hb().boxes().empty());
      continue;
    }
    ASSERT_EQ(hb().boxes().size(), 1u) << test::utf8(c.typed);
    EXPECT_EQ(hb().boxes()[0].text.rfind(c.said, 0), 0u) << test::utf8(hb().boxes()[0].text);
  }

  // Job-change values: a job of the table, an item of the game, a level.
  struct Slot {
    int entry;  // the code's combo entry: 1 job, 2 item, 3 lowest level, 4 highest, 5 registration
    std::string typed;
    bool taken;
  };
  const Slot slots[] = {{1, "22", true},  {1, "23", false}, {2, "99", true}, {2, "100", false},
                        {3, "0", false},  {3, "99", true},  {4, "x", false}, {5, "-7", true},
                        {1, "", false}};
  const std::string title = "転職条件編集:せんし";
  for (const Slot& s : slots) {
    hb().clearBoxes();
    kit::removeFile(path);
    JobEditer_JCC jcc(nullptr, 3, path, jobs);
    tools().choose(title, 0, s.entry);
    retype(title, 1, s.typed);
    hb().queueBoxAnswer(kit::BoxAnswer::Ok);
    tools().close(title);
    jcc.doModal();
    EXPECT_EQ(dir().exists(path), s.taken) << s.entry << " " << s.typed;
    EXPECT_EQ(hb().boxes().size(), s.taken ? 0u : 1u) << s.entry << " " << s.typed;
  }
}

// The experience table window takes needs that rise level by level up to
// the table's end (a -1 or an empty box): a need not above the one before
// takes a member arriving at that level up the next at once, without
// experience. What follows the end is never read, and a need above the most
// experience a member holds (9999999) is never met.
TEST_F(JobFileEditersTest, ExperienceNeedsMustRiseLevelByLevel) {
  struct Case {
    const char* file;
    int box;
    const char* typed;
    const char* said;  // the start of the question; null: taken
  };
  const std::string at = "に着いた仲間は、経験値をかせがずにすぐ次のレベルに上がります。";
  const Case cases[] = {
      {"", 0, "0", "Lv1の経験値0が0より大きくないので、Lv1"},
      {"10,30,-1,", 1, "10", "Lv2の経験値10がLv1の10より大きくないので、Lv2"},
      {"10,30,-1,", 2, "25", "Lv3の経験値25がLv2の30より大きくないので、Lv3"},
      {"10,30,-1,", 3, "5", nullptr},  // past the -1
      {"10,30,", 3, "20", nullptr},    // past the empty box of level 3
      {"10,10000000,", 2, "10000000", nullptr},
      {"10,30,", 2, "31", nullptr},
  };
  const std::string title = "経験値テーブル編集:せんし";
  const std::string path = kFolder + "/ExpTable.csv";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " / " + c.typed);
    hb().clearBoxes();
    writeFile("ExpTable.csv", c.file);
    JobEditer_exp exp(nullptr, "せんし", path);
    retype(title, c.box, c.typed);
    hb().queueBoxAnswer(kit::BoxAnswer::Ok);
    tools().close(title);
    exp.doModal();
    if (!c.said) {
      EXPECT_TRUE(hb().boxes().empty()) << test::utf8(boxTexts().at(0));
      EXPECT_NE(file("ExpTable.csv").find(std::string(c.typed) + ","), std::string::npos);
      continue;
    }
    ASSERT_EQ(hb().boxes().size(), 1u);
    EXPECT_EQ(boxTexts()[0], c.said + at + "\n\n編集の結果を破棄して閉じますか？");
    EXPECT_EQ(file("ExpTable.csv"), c.file) << "the edits dropped";
  }
}

TEST_F(JobFileEditersTest, ALearntSkillRowIsRemovedAndItsNumbersAreChecked) {
  writeFile("SkillList.csv", skillFile({{3, 2, 0}, {5, 7, 1}, {9, 4, 2}}));
  const std::string title = "職業編集:習得スキル:3:せんし";
  {
    JobEditer_skill skills(nullptr, 3, jobs);
    tools().choose(title, 21, 0);  // （なし）: the row's skill goes
    retype(title, 60, "abc");      // the margin: refused when the box is left
    tools().focus(title, 40);
    tools().then([&] {
      EXPECT_EQ(text(skills, 60), "0") << "the box shows the kept margin";
      EXPECT_EQ(skills.getLearnSkills().getLearnSkill(0).getMarginOfError(), 0);
    });
    retype(title, 40, "-3");
    tools().focus(title, 62);
    retype(title, 62, "4");
    tools().close(title);
    skills.doModal();
  }
  EXPECT_EQ(file("SkillList.csv"), skillFile({{3, 2, 0}, {9, 4, 4}}));
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                            "誤差「abc」は数ではありません。0以上の数字だけを入れてください。",
                            "習得Lvに負の数「-3」は使えません。0以上の数字だけを入れてください。"}));

  // Closing while the box typed in holds such a text asks: OK keeps the file.
  hb().clearBoxes();
  const std::string before = file("SkillList.csv");
  {
    JobEditer_skill skills(nullptr, 3, jobs);
    tools().choose(title, 20, 0);
    retype(title, 61, "x");
    hb().queueBoxAnswer(kit::BoxAnswer::Ok);
    tools().close(title);
    skills.doModal();
  }
  EXPECT_EQ(file("SkillList.csv"), before);
  ASSERT_EQ(hb().boxes().size(), 1u) << "no second box while the window goes";
  EXPECT_EQ(hb().boxes()[0].title, "確認");
}

TEST_F(JobFileEditersTest, WrittenFilesLoadIntoTheJob) {
  dir().write(kFolder + "/0.bmp", test::walkingSheet(0));
  const std::string skillTitle = "職業編集:習得スキル:3:せんし";
  {
    JobEditer_skill skills(nullptr, 3, jobs);
    tools().choose(skillTitle, 20, 4 + 1);
    retype(skillTitle, 40, "1");
    tools().choose(skillTitle, 21, 9 + 1);
    retype(skillTitle, 41, "6");
    tools().close(skillTitle);
    skills.doModal();
  }
  {
    JobEditer_exp exp(nullptr, "せんし", kFolder + "/ExpTable.csv");
    retype("経験値テーブル編集:せんし", 0, "15");
    retype("経験値テーブル編集:せんし", 1, "40");
    tools().close("経験値テーブル編集:せんし");
    exp.doModal();
  }
  {
    JobEditer_param param(nullptr, "せんし", kFolder + "/GrowthParam.csv");
    const int row[11] = {99, 3, 0, 2, 0, 1, 0, 4, 0, 5, 0};
    for (int c = 0; c < 11; ++c) retype("能力上昇値編集:せんし", c, std::to_string(row[c]));
    tools().close("能力上昇値編集:せんし");
    param.doModal();
  }
  Job job;
  ASSERT_TRUE(job.load(3, 0, 1));
  EXPECT_EQ(job.getNextExp(), 15);
  job.setExpLevel(2);
  EXPECT_EQ(job.getNextExp(), 40);
  const LearnSkillList& learnt = job.getLearnSkillList();
  ASSERT_EQ(learnt.getCount(), 2);
  EXPECT_EQ(learnt.getLearnSkill(0).getSkillID(), 4);
  EXPECT_EQ(learnt.getLearnSkill(1).getLv(), 6);
  EXPECT_EQ(job.getGrowthParam(1, GrowthBlock{}), (GrowthBlock{3, 2, 1, 4, 5}));
  EXPECT_EQ(hb().boxes().size(), 1u) << "only the missing skill file's box";

  // A job renamed in the detail window shows at once in a loaded job (the
  // status screens read it there), not after the next start.
  JobEditer_detail detail(nullptr, 3, jobs);
  retype("職業編集:3", JobEditer_detail::kNameId, "ぶとうか", 1);
  retype("職業編集:3", JobEditer_detail::kNameId, "武", 0);
  tools().close("職業編集:3");
  detail.doModal();
  EXPECT_EQ(job.getName(), "ぶとうか");
  EXPECT_EQ(job.getShortName(), "武");
}

}  // namespace
