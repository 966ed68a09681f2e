// The job detail window's file editors all work in the folder the author has
// typed into the window, the learnt-skill editor as much as the others, so a
// renamed job's files end up together in the folder its row will name.
#include <gtest/gtest.h>

#include <string>

#include "data/job_files.h"
#include "data/job_list.h"
#include "editors/editer_fixture.h"
#include "editors/job_editer_detail.h"
#include "kit/files.h"

namespace {

namespace ui = kit::ui;
namespace ed = test::editers;
using D = JobEditer_detail;

class JobEditerTypedFolder : public ed::EditerTest {
 protected:
  void SetUp() override {
    EditerTest::SetUp();
    writeTables();
    jobs = JobList::getInstance();
    kit::makeDirectory(ed::kJobFolder);
    // What a member of job 3 (men, base 0) needs besides its skills.
    test::writeMemberFolder(dir(), "Kenshi", {0}, {"GrowthParam.csv", "ExpTable.csv"});
  }
  static std::string skillFile(const std::string& folder) { return folder + "/SkillList.csv"; }
  static std::string skillListText(int lv, int skill) {
    return "1,←,最大数\nLv,ID,誤差,\\n\n" + std::to_string(lv) + "," + std::to_string(skill) +
           ",0,\\n\n";
  }
  static constexpr char kNewFolder[] = "GameData/PlayerCharacter/Kenshi";
  JobList* jobs = nullptr;
};

TEST_F(JobEditerTypedFolder, TheSkillEditorReadsAndWritesTheFolderJustTyped) {
  // Job 3 lives in Senshi; the author renames its folder to Kenshi, which
  // holds learnt skills of its own, and opens the skill editor.
  const std::string oldList = skillListText(2, 0);
  dir().write(skillFile(ed::kJobFolder), oldList);
  dir().write(skillFile(kNewFolder), skillListText(5, 1));
  D detail(nullptr, 3, jobs);
  retype("職業編集:3", D::kFolderId, "Kenshi");
  tools().click("職業編集:3", D::kSkillId);
  const std::string title = "職業編集:習得スキル:3:せんし";
  tools().then([&] {
    ASSERT_TRUE(isOpen(title));
    const ui::Handle skills = ui::findWindow(title);
    EXPECT_EQ(ui::getWindowText(ui::getControl(skills, 40)), "5") << "the level of Kenshi's entry";
  });
  // A new entry in the second row, then close.
  tools().choose(title, 21, 3 + 1);  // skill 3 (entry 0 is no skill)
  tools().close(title);
  tools().close("職業編集:3");
  detail.doModal();

  EXPECT_EQ(jobs->getFolderName(3), "Kenshi");
  const std::string written = dir().read(skillFile(kNewFolder));
  EXPECT_NE(written.find("5,1,0,"), std::string::npos) << written;
  EXPECT_NE(written.find(",3,"), std::string::npos) << written;
  EXPECT_EQ(dir().read(skillFile(ed::kJobFolder)), oldList) << "the folder left stays as it was";
  EXPECT_TRUE(hb().boxes().empty());
}

}  // namespace
