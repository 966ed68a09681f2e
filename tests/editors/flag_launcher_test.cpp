// The page of event flags: its page arrows, the rows a click flips (and the
// clicks above and below the rows, which reach no flag), and the comments:
// read one per flag, edited in the comment window (ok, can, refused texts),
// and written back whole after a visit that changed one.
#include <gtest/gtest.h>

#include <filesystem>

#include "editors/flag_comment.h"
#include "editors/map_editer_fixture.h"

namespace {

using test::mapedit::kLeft;
using test::mapedit::kRight;

constexpr char kTitle[] = "フラグコメント編集";

class FlagPage : public test::mapedit::MapEditerTest {
 protected:
  kit::HeadlessToolWindows& tools() { return hb().tools(); }
  // The comment window's steps: its text replaced by text, then ok (1) or can (2).
  void queueEdit(const std::string& text, int button) {
    tools().focus(kTitle, FlagComment::kEdit);
    tools().key(kit::ui::key::End);
    tools().key(kit::ui::key::Backspace, 200);
    tools().type(text);
    tools().click(kTitle, button);
  }
  // The lines of the comment file.
  std::vector<std::string> fileLines() {
    std::vector<std::string> out;
    std::string text = dir().read(FlagLauncher::kCommentPath);
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      out.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends with a line end";
    return out;
  }
  std::vector<int> flagsOn() {
    std::vector<int> out;
    for (int f = 0; f < 256; ++f)
      if (flags_[static_cast<size_t>(f)]) out.push_back(f);
    return out;
  }
};

TEST_F(FlagPage, ArrowsTurnPagesAndASwitchFlipsTheFlagOfItsRow) {
  FlagLauncher page(flags_.data(), 256);
  EXPECT_EQ(page.getPageCount(), 16);
  page.onMouseUp(10, 240, kLeft);
  EXPECT_EQ(page.getPage(), 0) << "no page before the first";
  page.onMouseUp(280, 232, kLeft);
  page.onMouseUp(299, 248, kRight);
  EXPECT_EQ(page.getPage(), 2);
  page.onMouseUp(75, 50 + 3 * 20 + 5, kLeft);  // row 3 of page 2
  EXPECT_EQ(flagsOn(), std::vector<int>{35});
  page.onMouseUp(70, 50 + 3 * 20, kRight);  // again, either button
  EXPECT_TRUE(flagsOn().empty());
  page.onMouseUp(69, 50, kLeft);  // left of the switches
  EXPECT_TRUE(flagsOn().empty());
  EXPECT_EQ(page.getPage(), 2);
  for (int i = 0; i < 20; ++i) page.onMouseUp(290, 240, kLeft);
  EXPECT_EQ(page.getPage(), 15) << "no page past the last";

  // Rows above the first and below the last address no flag, on the last
  // page as on the first; y 31..49 still rounds toward row 0.
  flags_.fill(0);
  for (int y : {0, 30, 370, 400, 479}) page.onMouseUp(75, y, kLeft);
  EXPECT_TRUE(flagsOn().empty());
  page.onMouseUp(75, 35, kLeft);
  page.onMouseUp(75, 369, kLeft);
  EXPECT_EQ(flagsOn(), (std::vector<int>{240, 255}));
  while (page.getPage() > 0) page.onMouseUp(10, 240, kLeft);
  for (int y : {0, 30, 370, 479}) page.onMouseUp(75, y, kLeft);
  EXPECT_EQ(flagsOn(), (std::vector<int>{240, 255}));
}

TEST_F(FlagPage, TheMapEditorRoutesReleasesRightOfTheViewToThePage) {
  open(test::mapedit::plainMap(5, 4, false));
  ed().setMouse(512 + 75, 50 + 20 * 4);
  ed().onMouseDown(kLeft);
  EXPECT_TRUE(flagsOn().empty()) << "a press does nothing";
  ed().onMouseHold(kLeft);
  ed().onMouseUp(kLeft);
  EXPECT_EQ(flagsOn(), std::vector<int>{4});
  ed().setMouse(512, 50 + 20 * 5);  // x 512 is still the map
  ed().onMouseUp(kLeft);
  EXPECT_EQ(flagsOn(), std::vector<int>{4});
}

TEST_F(FlagPage, CommentsAreReadOnePerFlagAndWrittenBackWhenOneChanges) {
  dir().write(FlagLauncher::kCommentPath, "王様と話した\n\n\"橋\",門\n");
  FlagLauncher page(flags_.data(), 256);
  EXPECT_EQ(test::utf8(page.getComment(0)), test::utf8("王様と話した"));
  EXPECT_EQ(page.getComment(1), "");
  EXPECT_EQ(test::utf8(page.getComment(2)), test::utf8("橋"));  // quotes dropped; a comma splits
  EXPECT_EQ(test::utf8(page.getComment(3)), test::utf8("門"));
  EXPECT_EQ(page.getComment(4), "");
  EXPECT_EQ(page.getComment(256), "");

  // "can", and "ok" on the text the comment had, leave the file as it was
  // (here, gone); the first change writes the whole file.
  const std::string before = dir().read(FlagLauncher::kCommentPath);
  queueEdit("ちがう", FlagComment::kCancel);
  page.onMouseUp(90, 50 + 20 * 1, kLeft);  // flag 1's comment
  queueEdit("門", FlagComment::kOk);
  page.onMouseUp(90, 50 + 20 * 3, kLeft);  // flag 3's comment, as it was
  EXPECT_EQ(dir().read(FlagLauncher::kCommentPath), before);
  std::filesystem::remove(dir().path() / FlagLauncher::kCommentPath);
  queueEdit("ちがう", FlagComment::kCancel);
  page.onMouseUp(90, 50 + 20 * 1, kLeft);
  EXPECT_FALSE(std::filesystem::exists(dir().path() / FlagLauncher::kCommentPath));
  queueEdit("はし", FlagComment::kOk);
  page.onMouseUp(90, 50 + 20 * 2, kLeft);  // flag 2's comment, changed
  std::vector<std::string> lines = fileLines();
  ASSERT_EQ(lines.size(), 256u);
  EXPECT_EQ(test::utf8(lines[0]), test::utf8("王様と話した"));
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(test::utf8(lines[2]), test::utf8("はし"));
  EXPECT_EQ(test::utf8(lines[3]), test::utf8("門"));

  // "ok" with a blank or a comma is refused (the file would split it); the
  // window stays for a text that can stand, here with a full-width blank.
  queueEdit("ふたつ めの", FlagComment::kOk);
  queueEdit("ひとつ,ふたつ", FlagComment::kOk);
  queueEdit("あいて　いない", FlagComment::kOk);
  page.onMouseUp(200, 50 + 20 * 15 + 19, kLeft);  // the last row's lowest pixel: flag 15
  EXPECT_EQ(hb().boxes().size(), 2u);
  EXPECT_EQ(test::utf8(page.getComment(15)), test::utf8("あいて　いない"));
  EXPECT_EQ(test::utf8(fileLines()[15]), test::utf8("あいて　いない"));
  EXPECT_FALSE(kit::ui::findWindow(kTitle));

  // Read back by a new page, every comment where it was.
  FlagLauncher again(flags_.data(), 256);
  for (int f = 0; f < 256; ++f) EXPECT_EQ(again.getComment(f), page.getComment(f)) << f;
}

TEST_F(FlagPage, TheCommentsAreReadWhenThePageIsFirstDrawn) {
  // The map editor, and with it the page, is built while the game starts:
  // a comment file of many megabytes must cost nothing then.
  std::filesystem::remove(dir().path() / FlagLauncher::kCommentPath);
  FlagLauncher page(flags_.data(), 256);
  dir().write(FlagLauncher::kCommentPath, "王様と話した\n");
  EXPECT_TRUE(boxTexts().empty());
  page.Draw(512, 0);
  EXPECT_TRUE(boxTexts().empty());
  EXPECT_EQ(test::utf8(page.getComment(0)), test::utf8("王様と話した"));

  std::filesystem::resize_file(dir().path() / FlagLauncher::kCommentPath, 17 * 1024 * 1024);
  FlagLauncher large(flags_.data(), 256);
  EXPECT_TRUE(boxTexts().empty());
  EXPECT_EQ(large.getComment(0), "");
  ASSERT_EQ(boxTexts().size(), 2u) << "too large, so no comments";
  EXPECT_EQ(boxTexts()[0],
            test::utf8("GameData/System/FlagComment.csv\nは大きすぎるので読み込みません（16MBまで）。"));
}

TEST_F(FlagPage, AMissingCommentFileIsReportedOnceAndMadeByTheFirstEdit) {
  std::filesystem::remove(dir().path() / FlagLauncher::kCommentPath);
  FlagLauncher page(flags_.data(), 256);
  page.Draw(512, 0);
  page.Draw(512, 0);
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(boxTexts()[0], test::utf8("GameData/System/FlagComment.csvが開けませんでした。\n"
                                      "フラグのコメントファイルが見つかりません"));
  for (int f : {0, 100, 255}) EXPECT_EQ(page.getComment(f), "");
  // A long comment is cut to 127 bytes on a character boundary.
  std::string longText = "a";
  for (int i = 0; i < 80; ++i) longText += "あ";
  queueEdit(longText, FlagComment::kOk);
  page.onMouseUp(100, 50, kLeft);
  const std::vector<std::string> lines = fileLines();
  ASSERT_EQ(lines.size(), 256u);
  EXPECT_EQ(lines[0], longText.substr(0, 127));
  EXPECT_EQ(lines[255], "");
}

}  // namespace
