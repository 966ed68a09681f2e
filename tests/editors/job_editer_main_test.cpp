// The job list editor driven by scripted steps: the rows a click opens, the
// detail's edits shown in the list, the close guard while a detail runs, and
// JobList.csv as written (byte for byte, always 23 jobs, read back by the
// job table's reader).
#include "editors/job_editer_main.h"

#include <gtest/gtest.h>

#include "data/job_list.h"
#include "editors/editer_fixture.h"
#include "editors/job_editer_detail.h"
#include "kit/files.h"

namespace {

namespace ui = kit::ui;
using test::editers::JobRow;
namespace ed = test::editers;

class JobEditerMainTest : public ed::EditerTest {
 protected:
  void SetUp() override {
    EditerTest::SetUp();
    writeTables();
  }
  // The text of a row's label: column 0 number, 1 short name, 2 name, 3 comment.
  static std::string rowText(JobEditer_main& list, int row, int column) {
    return list.getLabel(4 + 4 * row + column)->getText();
  }
};

int countCommas(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == ',';
  return n;
}

TEST_F(JobEditerMainTest, ClosingWritesTheWholeTableByteForByte) {
  JobEditer_main list(nullptr);
  tools().close("職業編集");
  list.doModal();

  const std::string written = dir().read(test::kJobListPath);
  EXPECT_EQ(written, ed::jobListCsv(ed::fixtureJobs()))
      << "an unchanged table reads back as it was";
  const std::vector<std::string> lines = test::scriptLines(written);
  ASSERT_EQ(lines.size(), 24u);
  std::string mage = "2,Mahou,まほうつかい,魔,0,12,5,0,0,じゅもんの　つかいて,";
  for (int t = 0; t < 64; ++t) mage += std::to_string(t % 4) + ",";
  EXPECT_EQ(lines[3], mage + "\\n") << "sex bits 5 are written as 5";
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(countCommas(lines[i]), 74) << "line " << i;
    EXPECT_TRUE(lines[i].ends_with(",\\n")) << "line " << i;
  }
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(JobEditerMainTest, AShortTableIsWrittenAsAllTwentyThreeJobs) {
  const std::vector<JobRow> jobs = ed::fixtureJobs();
  const std::vector<JobRow> three(jobs.begin(), jobs.begin() + 3);
  dir().write(test::kJobListPath, ed::jobListCsv(three));
  {
    // Closed without a change, the list leaves the short file as it was.
    JobEditer_main list(nullptr);
    tools().close("職業編集");
    list.doModal();
  }
  EXPECT_EQ(dir().read(test::kJobListPath), ed::jobListCsv(three));
  // A comment changed in job 1's detail window: the whole table is written.
  JobEditer_main list(nullptr);
  tools().clickAt("職業編集", 100, 2 * 24 + 5);
  retype("職業編集:1", 19, "かわった");
  tools().close("職業編集:1");
  tools().close("職業編集");
  list.doModal();

  const std::vector<std::string> lines = test::scriptLines(dir().read(test::kJobListPath));
  ASSERT_EQ(lines.size(), 24u);
  std::string empty = "3,,,,0,0,0,0,0,,";
  for (int t = 0; t < 64; ++t) empty += "0,";
  EXPECT_EQ(lines[4], empty + "\\n");
  EXPECT_EQ(lines[23].substr(0, 3), "22,");

  JobList reread;
  reread.parse(dir().read(test::kJobListPath));
  EXPECT_EQ(reread.getCount(), 23);
  // The table in play counts the rows as the file now holds them, so a job
  // filled into a spare row is offered without a restart.
  EXPECT_EQ(JobList::getInstance()->getCount(), 23);
  EXPECT_EQ(reread.getName(1), "そうりょ");
  EXPECT_EQ(reread.getItemFlags(0, 63), 3);
}

TEST_F(JobEditerMainTest, AClickOpensTheJobOfItsRowOnly) {
  struct Case {
    const char* what;
    int scroll, x, y;
    int job;  // -1: nothing opens
  };
  const Case cases[] = {
      {"header row", 0, 100, 10, -1},
      {"first row at scroll 3", 3, 100, 30, 3},
      {"third row, comment column", 0, 300, 24 * 3 + 5, 2},
      {"last shown row at scroll 3", 3, 40, 24 * 20 + 1, 22},
      {"below the shown rows", 0, 100, 24 * 21 + 2, -1},
  };
  for (const Case& c : cases) {
    JobEditer_main list(nullptr);
    tools().scroll("職業編集", ui::Bar::Vertical, ui::scroll::ThumbPosition, c.scroll);
    tools().clickAt("職業編集", c.x, c.y);
    const std::string detail = "職業編集:" + std::to_string(c.job);
    tools().then([&] {
      EXPECT_EQ(ui::getTopLevelWindows().size(), c.job < 0 ? 1u : 2u) << c.what;
      if (c.job >= 0) {
        EXPECT_TRUE(isOpen(detail)) << c.what;
        EXPECT_TRUE(list.isChildOpen());
      }
    });
    if (c.job >= 0) tools().close(detail);
    tools().close("職業編集");
    list.doModal();
    EXPECT_EQ(tools().pendingSteps(), 0u) << c.what;
  }
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(JobEditerMainTest, TheDetailsEditsShowInTheListAndReachTheFile) {
  JobEditer_main list(nullptr);
  tools().clickAt("職業編集", 100, 24 * 2 + 5);  // job 1
  retype("職業編集:1", JobEditer_detail::kNameId, "けんじゃ", 1);
  retype("職業編集:1", 19, "さとりをひらいた");
  tools().click("職業編集:1", 12);                              // item permissions
  tools().click("職業編集:道具装備使用:1:そうりょ", 6 * 5, 0);  // equip type 5
  tools().click("職業編集:道具装備使用:1:そうりょ", 6 * 9, 1);  // use type 9
  tools().close("職業編集:道具装備使用:1:そうりょ");
  tools().close("職業編集:1");
  tools().then([&] {
    EXPECT_FALSE(list.isChildOpen());
    EXPECT_EQ(rowText(list, 1, 2), "けんじゃ");
    EXPECT_EQ(rowText(list, 1, 3), "さとりをひらいた");
    EXPECT_EQ(dir().read(test::kJobListPath), ed::jobListCsv(ed::fixtureJobs()))
        << "the file is written only when the list closes";
  });
  tools().close("職業編集");
  list.doModal();

  std::vector<JobRow> expected = ed::fixtureJobs();
  expected[1].name = "けんじゃ";
  expected[1].comment = "さとりをひらいた";
  expected[1].flags[5] = 1;
  expected[1].flags[9] = 2;
  EXPECT_EQ(dir().read(test::kJobListPath), ed::jobListCsv(expected));
}

TEST_F(JobEditerMainTest, ClosingIsRefusedWhileADetailRuns) {
  JobEditer_main list(nullptr);
  tools().clickAt("職業編集", 100, 30);
  tools().close("職業編集");
  tools().then([&] {
    EXPECT_TRUE(isOpen("職業編集"));
    EXPECT_TRUE(isOpen("職業編集:0"));
    EXPECT_FALSE(dir().read(test::kJobListPath).empty());
  });
  tools().clickAt("職業編集", 100, 60);  // a click while the detail runs opens nothing
  tools().then([] { EXPECT_EQ(ui::getTopLevelWindows().size(), 2u); });
  tools().close("職業編集:0");
  tools().close("職業編集");
  list.doModal();

  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(hb().boxes()[0].text, "子ウィンドウが開いてます");
  EXPECT_EQ(hb().boxes()[0].title, "エラー");
  EXPECT_FALSE(ui::isWindow(list.getHwnd()));
}

TEST_F(JobEditerMainTest, AFailedWriteIsReportedAndTheOldFileStays) {
  dir().write(test::kJobListPath, ed::jobListCsv(ed::fixtureJobs()));
  JobEditer_main list(nullptr);
  kit::setWriteFailureAfter(100);
  tools().clickAt("職業編集", 100, 2 * 24 + 5);
  retype("職業編集:1", 19, "かわった");
  tools().close("職業編集:1");
  tools().close("職業編集");
  list.doModal();
  EXPECT_EQ(
      boxTexts(),
      (std::vector<std::string>{"GameData/PlayerCharacter/JobList.csvに書き込めませんでした。"}));
  EXPECT_EQ(dir().read(test::kJobListPath), ed::jobListCsv(ed::fixtureJobs()));
}

}  // namespace
