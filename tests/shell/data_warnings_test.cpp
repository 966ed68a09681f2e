// Text that is not Shift-JIS in a data file: found by its line, named in one
// box per file content, and read all the same.
#include "shell/data_warnings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// Good Shift-JIS that is well-formed UTF-8 as well: a second-level kanji
// before a kana or a common kanji, half-width katakana in pairs. None of it
// is called UTF-8; UTF-8 that pairs up as Shift-JIS still is when it holds
// enough Japanese to tell.
TEST(ShiftJisCheck, GoodShiftJisIsNeverCalledUtf8) {
  const struct {
    std::string text;
    int line;
  } cases[] = {
      // As item rows: e9 b0 8c 52, e5 86 8c 52, e9 b0 83 41, c3 a8.
      {"43,←,アイテム数\n\n0,魏軍,13,63,0\n", 0},
      {"\n\n0,蜀軍,13,63,0\n", 0},
      {"\n\n0,魏ア,13,63,0\n", 0},
      {"\n\n0,ﾃｨ,13,63,0\n", 0},
      {"0,ｶﾀｶﾅ,ﾃﾞｨｱﾅ,ｿﾌﾄ\n", 0},
      // Several such names on one line, and one name again and again.
      {"魏軍,蜀軍,魏ア,ﾃｨ\n", 0},
      {"魏軍魏軍魏軍魏軍\n", 0},
      // Common words, some with the trail byte 0x5C (ソ, 表, 能).
      {"Msg やくそうを てにいれた！　ソフト表示、能力。\n", 0},
      {"魏の国と蜀の国\n", 0},
      // UTF-8 Japanese: named whether it pairs up as Shift-JIS as well
      // ("縺薙ｓ縺ｫ縺｡縺ｯ", "縺ゅ≠") or not.
      {"0,ok\n" + kit::toUtf8("Msg こんにちは") + "\n", 2},
      {kit::toUtf8("ああ") + "\n", 1},
      {kit::toUtf8("0,魔法使い,13") + "\n", 1},
      // UTF-8 with one Japanese character: named when it does not pair up as
      // Shift-JIS; "剣" (e5 89 a3) reads as the Shift-JIS "蜑｣" and, alone,
      // cannot be told from it.
      {kit::toUtf8("Msg あ") + "\n", 1},
      {kit::toUtf8("0,剣,100") + "\n", 0},
      // Neither: Latin-1, and bytes Shift-JIS has no character for.
      {"0,na\xEFve,13\n", 1},
      {"0,\x85\x40\x85\x41\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(utf8(c.text));
    EXPECT_EQ(firstLineNotShiftJis(c.text), c.line);
  }

  // Every pair of half-width katakana, and every character whose bytes can
  // begin a UTF-8 character (half-width katakana c2-df, two-byte characters
  // e0xx-efxx with a second byte 80-bf) before every kana, every
  // half-width katakana and the first rows of kanji, one per line as names.
  std::vector<std::string> openers;
  std::vector<std::string> followers;
  std::string one;
  for (int a = 0xA1; a <= 0xDF; ++a) {
    followers.push_back(std::string(1, static_cast<char>(a)));
    if (a >= 0xC2) openers.push_back(followers.back());
  }
  for (int lead = 0x81; lead <= 0xEF; ++lead) {
    if (!kit::isLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const std::string ch{static_cast<char>(lead), static_cast<char>(trail)};
      if (!kit::toUtf8Strict(ch, one)) continue;
      if (lead >= 0xE0 && trail >= 0x80 && trail <= 0xBF) openers.push_back(ch);
      if (lead >= 0x82 && lead <= 0x89) followers.push_back(ch);
    }
  }
  ASSERT_GT(openers.size(), 500u);
  ASSERT_GT(followers.size(), 700u);
  std::string sweep;
  for (const std::string& a : openers)
    for (const std::string& b : followers) sweep += "0," + a + b + ",13\n";
  const int line = firstLineNotShiftJis(sweep);
  EXPECT_EQ(line, 0) << "line " << line;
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
