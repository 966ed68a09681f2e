// The file wrapper: path mapping, text mode, safe writes.
#include "kit/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/kit_fixture.h"

namespace {

class Files : public test::KitTest {};

TEST(FilePaths, BackslashesBecomeSlashesButTrailBytesStay) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"GameData\\save\\save0.csv", "GameData/save/save0.csv"},
      {"GameData/Map\\ソ\\x", "GameData/Map/ソ/x"},  // ソ is 83 5C
      {"表\\示", "表/示"},                            // 表 is 95 5C
      {"a\\\\b", "a//b"},
      {"\x83", "\x83"},  // a lone lead byte at the end
  };
  for (const Case& c : cases) EXPECT_EQ(kit::normalizeSlashes(c.in), c.out) << test::utf8(c.in);
  EXPECT_EQ(std::string("ソ").substr(1), "\x5C");
}

TEST(FilePaths, PathsThatLeaveTheRootAreRefused) {
  std::vector<std::string> parts;
  for (const char* bad : {"", "/etc/passwd", "\\etc\\passwd", "../x", "GameData/../../x",
                          "GameData\\..\\x", "a/./..", "\x81"}) {
    EXPECT_FALSE(kit::splitPath(bad, parts)) << bad;
  }
  ASSERT_TRUE(kit::splitPath("./GameData//save/", parts));
  EXPECT_EQ(parts, (std::vector<std::string>{"GameData", "save"}));
}

TEST_F(Files, ComponentsMatchWithoutCaseAndCp932NamesMapToUtf8) {
  dir().write("GameData/System/InsideSettings.csv", "1\r\n2\n");
  dir().write("GameData/MAP/ソース町/MapData.txt", "x");
  std::string text;
  for (const char* path : {"GameData/System/InsideSettings.csv", "GameData/system/insidesettings.CSV",
                           "gamedata\\SYSTEM\\InsideSettings.csv"}) {
    EXPECT_TRUE(kit::readTextFile(path, text)) << path;
    EXPECT_EQ(text, "1\n2\n");
  }
  EXPECT_TRUE(kit::fileExists("GameData/Map/ソース町/mapdata.txt"));
  EXPECT_FALSE(kit::fileExists("GameData/Map/ソース/mapdata.txt"));
  EXPECT_FALSE(kit::fileExists("GameData/Map"));  // a folder is not a file
  EXPECT_TRUE(kit::directoryExists("GameData/Map"));
}

TEST_F(Files, TextModeDropsOnlyCarriageReturnsBeforeLineFeeds) {
  dir().write("t.txt", std::string("a\r\nb\rc\r\r\n\r", 10));
  std::string text, bytes;
  ASSERT_TRUE(kit::readTextFile("t.txt", text));
  EXPECT_EQ(text, "a\nb\rc\r\n\r");
  ASSERT_TRUE(kit::readBinaryFile("t.txt", bytes));
  EXPECT_EQ(bytes.size(), 10u);
  EXPECT_FALSE(kit::readTextFile("missing.txt", text));
}

TEST_F(Files, WritesReplaceWholeFilesAndCreateNewOnesInExistingFolders) {
  dir().write("GameData/Save/save0.csv", "old");
  ASSERT_TRUE(kit::writeFileAtomic("GameData\\save\\save0.csv", "new\n"));
  EXPECT_EQ(dir().read("GameData/Save/save0.csv"), "new\n");  // the existing Save folder
  ASSERT_TRUE(kit::writeFileAtomic("GameData/save/setting0.csv", "s"));
  EXPECT_EQ(dir().read("GameData/Save/setting0.csv"), "s");
  EXPECT_FALSE(kit::writeFileAtomic("GameData/nofolder/x.csv", "s"));
  EXPECT_FALSE(kit::writeFileAtomic("GameData/Save", "s"));  // a folder
}

TEST_F(Files, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  dir().write("GameData/save/save1.csv", "precious");
  kit::setWriteFailureAfter(3);
  EXPECT_FALSE(kit::writeFileAtomic("GameData/save/save1.csv", "a much longer new content"));
  kit::setWriteFailureAfter(-1);
  EXPECT_EQ(dir().read("GameData/save/save1.csv"), "precious");
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir().path() / "GameData/save")) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(Files, CopyRemoveMakeAndList) {
  dir().write("GameData/System/DefaultSave.csv", "template");
  dir().write("GameData/save/save2.csv", "old");
  EXPECT_TRUE(kit::copyFile("GameData\\System\\DefaultSave.csv", "GameData/save/save2.csv"));
  EXPECT_EQ(dir().read("GameData/save/save2.csv"), "template");
  EXPECT_FALSE(kit::copyFile("GameData/System/none.csv", "GameData/save/save2.csv"));
  EXPECT_EQ(dir().read("GameData/save/save2.csv"), "template");
  EXPECT_TRUE(kit::removeFile("GameData/SAVE/save2.csv"));
  EXPECT_FALSE(dir().exists("GameData/save/save2.csv"));
  EXPECT_FALSE(kit::removeFile("GameData/save/save2.csv"));
  EXPECT_FALSE(kit::removeFile("GameData/save"));
  EXPECT_TRUE(kit::makeDirectory("GameData/MAP"));
  EXPECT_TRUE(kit::makeDirectory("GameData/map"));  // already there, other case
  EXPECT_TRUE(kit::writeFileAtomic("GameData/Map/町.txt", "x"));
  std::vector<std::string> names;
  ASSERT_TRUE(kit::listDirectory("GameData", names));
  EXPECT_EQ(names, (std::vector<std::string>{"MAP", "System", "save"}));
  ASSERT_TRUE(kit::listDirectory("GameData/map", names));
  EXPECT_EQ(names, (std::vector<std::string>{"町.txt"}));
}

}  // namespace
