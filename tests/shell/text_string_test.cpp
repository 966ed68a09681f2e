#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/data_file.h"
#include "shell/text_string.h"
#include "support/kit_fixture.h"

namespace {

using Fields = std::vector<std::string>;

// Every field up to the end of the text.
Fields allFields(String& s) {
  Fields out;
  while (!s.isEnd()) out.push_back(s.getToken());
  return out;
}

struct FieldCase {
  std::string text;
  bool spaceDelimiter;
  Fields fields;
};

TEST(StringTokens, FieldsUpToTheEnd) {
  const FieldCase cases[] = {
      {"a b,c\nd", true, {"a", "b", "c", "d"}},
      {"a b,c\nd", false, {"a b", "c", "d"}},
      {"x,,y", true, {"x", "", "y"}},
      {"1,2", true, {"1", "2"}},
      {"\"ab\"c,\"\"\"\"", true, {"abc", ""}},
      {"a\r\nb", true, {"a\r", "b"}},  // CR is an ordinary byte
      {"ソ,表 ゾ", true, {"ソ", "表", "ゾ"}},  // trail bytes 0x5C, 0x5D pass through
      {std::string("a\0b,c", 5), true, {"a", "b", "c"}},  // a NUL ends a field
      {std::string("\0a,b", 4), true, {"", "a", "b"}},    // even the first byte
      {"", true, {}},
  };
  for (const FieldCase& c : cases) {
    String s(std::string_view{c.text});
    s.setDelimiter(String::kSpaceDelimiter, c.spaceDelimiter);
    EXPECT_EQ(allFields(s), c.fields) << test::utf8(c.text);
    EXPECT_EQ(s.getToken(), "") << "past the end";
  }
}

TEST(StringTokens, CommaDelimiterOffAndSetTextKeepsFlags) {
  String s("a,b c");
  s.setDelimiter(String::kCommaDelimiter, false);
  EXPECT_EQ(s.getToken(), "a,b");
  s.setText("p,q r");
  EXPECT_EQ(s.getToken(), "p,q");
  EXPECT_EQ(s.getToken(), "r");
}

TEST(StringTokens, IntsAndBools) {
  String ints("12abc,-7,,2147483648,-99999999999, 5");
  EXPECT_EQ(ints.getInt(), 12);
  EXPECT_EQ(ints.getInt(), -7);
  EXPECT_EQ(ints.getInt(), 0);
  EXPECT_EQ(ints.getInt(), INT_MAX);
  EXPECT_EQ(ints.getInt(), INT_MIN);
  EXPECT_EQ(ints.getInt(), 0);  // the blank ends an empty field
  EXPECT_EQ(ints.getInt(), 5);
  // A cell that is a lone sign reads as 0.
  String signs("-,+,\"-\",-3");
  EXPECT_EQ(signs.getInt(), 0);
  EXPECT_EQ(signs.getInt(), 0);
  EXPECT_EQ(signs.getInt(), 0);
  EXPECT_EQ(signs.getInt(), -3);

  const std::pair<const char*, bool> bools[] = {
      {"t", true},      {"TRUE", true},  {"true", true},  {"5", true},   {"-1", true},
      {"f", false},     {"FALSE", false}, {"false", false}, {"0", false}, {"", false},
      {"True", false},  {"False", false}, {"yes", false},  {"\"t\"", true},
  };
  for (const auto& [text, expected] : bools) {
    String s(text);
    EXPECT_EQ(s.getBool(), expected) << text;
  }
}

TEST(StringLines, LinesThenEmptyForEver) {
  String s("ab\ncd");
  EXPECT_EQ(s.getLine(), "ab");
  EXPECT_EQ(s.getLine(), "cd");
  EXPECT_EQ(s.getLine(), "");
  EXPECT_EQ(s.getLine(), "");

  String t("h1\nh2\nrow,1\n\nlast");
  t.getToken();
  EXPECT_EQ(t.skipLines(2), 0);  // from the start, whatever was read
  EXPECT_EQ(t.getLine(), "row,1");
  EXPECT_EQ(t.getLine(), "");  // an empty line
  EXPECT_EQ(t.getLine(), "last");
  EXPECT_TRUE(t.isEnd());

  // A field stops at the line end and consumes it: a following getLine reads
  // the whole next line.
  String u("5\nnext line\nafter");
  EXPECT_EQ(u.getInt(), 5);
  EXPECT_EQ(u.getLine(), "next line");
  EXPECT_EQ(u.getLine(), "after");
}

TEST(StringChars, TerminatorOnceThenZero) {
  String s("aあ");
  EXPECT_EQ(s.getChar(), 'a');
  EXPECT_EQ(s.getMbChar(), "あ");
  EXPECT_TRUE(s.isEnd());
  EXPECT_EQ(s.cursor(), 3u);
  EXPECT_EQ(s.getChar(), 0);  // the terminator, once
  EXPECT_EQ(s.cursor(), 4u);
  EXPECT_EQ(s.getChar(), 0);
  EXPECT_EQ(s.cursor(), 4u);
  EXPECT_EQ(s.getCharStr(), "");
  EXPECT_EQ(s.getMbChar(), "");
  s.rewind();
  EXPECT_EQ(s.getCharStr(), "a");
}

TEST(StringEmpty, NoTextAndEmptyText) {
  String none;
  EXPECT_FALSE(none.hasText());
  EXPECT_TRUE(none.isEnd());
  EXPECT_EQ(none.getLine(), "");
  EXPECT_EQ(none.getToken(), "");
  EXPECT_EQ(none.getInt(), 0);
  EXPECT_FALSE(none.getBool());
  String nullText(static_cast<const char*>(nullptr));
  EXPECT_FALSE(nullText.hasText());

  String empty("");
  EXPECT_TRUE(empty.hasText());
  EXPECT_EQ(empty.getChar(), 0);
  EXPECT_EQ(empty.getLine(), "");
  EXPECT_EQ(empty.getToken(), "");
}

class StringFile : public test::KitTest {};

TEST_F(StringFile, ReaderPatternOverACrLfFile) {
  // Windows line ends and the record marker the writers put at each line end.
  dir().write("GameData/System/Table.csv",
              "id,name,flag\r\n1,やくそう,TRUE,\\n\r\n2,どくけし,f,\\n\r\n");
  std::optional<String> file = String::fromFile("GameData\\system\\table.csv");
  ASSERT_TRUE(file);
  file->skipLines(1);
  std::vector<std::string> names;
  std::vector<bool> flags;
  for (;;) {
    String line(file->getLine());
    if (line.text().empty()) break;
    EXPECT_EQ(line.getInt(), static_cast<int>(names.size()) + 1);
    names.push_back(line.getToken());
    flags.push_back(line.getBool());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"やくそう", "どくけし"}));
  EXPECT_EQ(flags, (std::vector<bool>{true, false}));
}

TEST_F(StringFile, MissingFileIsReported) {
  EXPECT_FALSE(String::fromFile("GameData/none.csv"));
  String s("kept");
  EXPECT_FALSE(s.setTextFromFile("GameData/none.csv"));
  EXPECT_EQ(s.getToken(), "kept");
  dir().write("GameData/empty.csv", "");
  std::optional<String> empty = String::fromFile("GameData/empty.csv");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->isEnd());
  EXPECT_EQ(empty->getLine(), "");
}

// A file far larger than any the game has is refused unread, with the box
// that names it, as a missing one would be.
TEST_F(StringFile, AFileFarTooLargeIsRefusedWithABox) {
  const std::string path = "GameData/System/Huge.csv";
  dir().write(path, "1,2,3\n");
  std::filesystem::resize_file(dir().path() / path, static_cast<uintmax_t>(kDataFileMax + 1));
  EXPECT_FALSE(String::fromFile(path));
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(hb().boxes()[0].text, path + "\nは大きすぎるので読み込みません（16MBまで）。");
}

}  // namespace
