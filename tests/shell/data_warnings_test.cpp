// Text that is not Shift-JIS in a data file: found by its line, named in one
// box per file content, and read all the same.
#include "shell/data_warnings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kit/encoding.h"
#include "shell/data_file.h"
#include "support/kit_fixture.h"

namespace {

using test::utf8;

class DataWarnings : public test::KitTest {};

TEST(ShiftJisCheck, FindsTheFirstLineThatIsNotShiftJis) {
  const std::string sjis = "Msg こんにちは、ソフト表示。ｶﾀｶﾅ\n";
  const std::string utf = kit::toUtf8("Msg こんにちは\n");
  const struct {
    std::string text;
    int line;
  } cases[] = {
      {"", 0},
      {"1,abc,\\n\n", 0},
      {sjis + sjis, 0},
      // UTF-8 whose bytes pair up as Shift-JIS as well ("ああ").
      {sjis + kit::toUtf8("ああ") + "\n", 2},
      {sjis + utf + sjis, 2},
      {utf, 1},
      // A lead byte with nothing after it, bytes Shift-JIS has no use for,
      // and a pair it has no character for.
      {sjis + "Msg \x82\n", 2},
      {"a\x80\n", 1},
      {"a\xFD\n", 1},
      {sjis + sjis + "\x85\x40\n", 3},
      // Latin-1.
      {"caf\xE9\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(utf8(c.text));
    EXPECT_EQ(firstLineNotShiftJis(c.text), c.line);
  }
}

TEST_F(DataWarnings, AFileInUtf8IsNamedWithItsLineOnceAndReadAllTheSame) {
  const std::string path = "GameData/System/UserEvent/Hello.txt";
  const std::string text = "Msg やあ\n" + kit::toUtf8("Msg こんにちは") + "\nEOF\n";
  dir().write(path, text);
  std::string read;
  ASSERT_TRUE(readDataFile(path, read));
  EXPECT_EQ(read, text);
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(hb().boxes()[0].title, "エラー");
  EXPECT_EQ(utf8(hb().boxes()[0].text),
            utf8(path + "\nの2行目の文字はShift-JISではありません（UTF-8で保存していませんか）。\n"
                        "このままでは正しく表示されません。Shift-JISで保存しなおしてください。"));
  // Read again as it stands: no second box; changed, and still wrong: one.
  ASSERT_TRUE(readDataFile(path, read));
  EXPECT_EQ(hb().boxes().size(), 1u);
  dir().write(path, text + kit::toUtf8("Msg さようなら\n"));
  ASSERT_TRUE(readDataFile(path, read));
  EXPECT_EQ(hb().boxes().size(), 2u);
}

TEST(ShiftJisCheck, EveryTextFileOfTheBundledGameIsShiftJis) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::string(HAKONIWA_SOURCE_DIR) + "/GameData")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".csv" && ext != ".txt")) continue;
    // The fonts' licence texts stand beside them; the game never reads them.
    if (entry.path().filename().string().find("COPYRIGHT") != std::string::npos) continue;
    std::string text;
    std::ifstream in(entry.path(), std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(firstLineNotShiftJis(text), 0) << entry.path();
    ++files;
  }
  EXPECT_GT(files, 50);
}

}  // namespace
