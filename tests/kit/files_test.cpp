// The file wrapper: path mapping, text mode, safe writes.
#include "kit/files.h"
#include "kit/file_batch.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <thread>
#include <algorithm>
#include <filesystem>
#include <future>

#include "support/kit_fixture.h"

namespace {

// The Files tests read and write through the kit fixture's dir() folder; the FilePaths tests below
// only transform strings, so they need no folder.
class Files : public test::KitTest {};

// A CP932 trail byte can be 0x5C, the backslash code, so normalizeSlashes must step over the byte
// after a lead byte instead of turning it into a slash; a lead byte with nothing after it must be
// kept, not read past.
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
  // If ソ were not stored as the bytes 83 5C, the trail-byte cases above would not exercise that
  // path.
  EXPECT_EQ(std::string("ソ").substr(1), "\x5C");
}

TEST(FilePaths, PathsThatLeaveTheRootAreRefused) {
  std::vector<std::string> parts;
  // Refused: an empty path, absolute paths with either slash, any ".." even after real components,
  // "." followed by "..", and a lone lead byte.
  for (const char* bad : {"", "/etc/passwd", "\\etc\\passwd", "../x", "GameData/../../x",
                          "GameData\\..\\x", "a/./..", "\x81"}) {
    EXPECT_FALSE(kit::splitPath(bad, parts)) << bad;
  }
  // A leading "./", doubled slashes and a trailing slash add no components, so only the two real
  // names remain.
  ASSERT_TRUE(kit::splitPath("./GameData//save/", parts));
  EXPECT_EQ(parts, (std::vector<std::string>{"GameData", "save"}));
}

// Each path component is matched against the folder's entries without regard to case, and the
// CP932 name ソース町 must find its folder on disk.
TEST_F(Files, ComponentsMatchWithoutCaseAndCp932NamesMapToUtf8) {
  dir().write("GameData/System/InsideSettings.csv", "1\r\n2\n");
  dir().write("GameData/MAP/ソース町/MapData.txt", "x");
  std::string text;
  // Three spellings reach one file, and each read turns the CRLF in it into LF.
  for (const char* path : {"GameData/System/InsideSettings.csv", "GameData/system/insidesettings.CSV",
                           "gamedata\\SYSTEM\\InsideSettings.csv"}) {
    EXPECT_TRUE(kit::readTextFile(path, text)) << path;
    EXPECT_EQ(text, "1\n2\n");
  }
  EXPECT_TRUE(kit::fileExists("GameData/Map/ソース町/mapdata.txt"));
  // ソース is only a prefix of the folder name ソース町, so it must not match.
  EXPECT_FALSE(kit::fileExists("GameData/Map/ソース/mapdata.txt"));
  EXPECT_FALSE(kit::fileExists("GameData/Map"));  // a folder is not a file
  EXPECT_TRUE(kit::directoryExists("GameData/Map"));
}

TEST_F(Files, TextModeDropsOnlyCarriageReturnsBeforeLineFeeds) {
  // The explicit length 10 keeps every byte. Traced: "a\r\n" gives "a\n", the lone "\r" after b
  // stays, "\r\r\n" loses only its last "\r", and the final "\r" has no LF after it, so it stays.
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
  // The backslashes and the lower-case "save" still reach the existing Save folder, and the whole
  // old content is replaced.
  ASSERT_TRUE(kit::writeFileAtomic("GameData\\save\\save0.csv", "new\n"));
  EXPECT_EQ(dir().read("GameData/Save/save0.csv"), "new\n");  // the existing Save folder
  ASSERT_TRUE(kit::writeFileAtomic("GameData/save/setting0.csv", "s"));
  EXPECT_EQ(dir().read("GameData/Save/setting0.csv"), "s");
  // A write creates a missing file but never a missing folder, and a folder cannot be overwritten.
  EXPECT_FALSE(kit::writeFileAtomic("GameData/nofolder/x.csv", "s"));
  EXPECT_FALSE(kit::writeFileAtomic("GameData/Save", "s"));  // a folder
}

TEST_F(Files, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  dir().write("GameData/save/save1.csv", "precious");
  // This injects a failure partway into the write. It is switched off with -1 before the checks so
  // that later writes in this test are not affected.
  kit::setWriteFailureAfter(3);
  EXPECT_FALSE(kit::writeFileAtomic("GameData/save/save1.csv", "a much longer new content"));
  kit::setWriteFailureAfter(-1);
  EXPECT_EQ(dir().read("GameData/save/save1.csv"), "precious");
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir().path() / "GameData/save")) {
    (void)e;
    ++entries;
  }
  // One entry means that only the original file is left: the temporary from the failed write is
  // gone.
  EXPECT_EQ(entries, 1);
}

// A set of files whose second target cannot be replaced (a folder now
// stands there): the others are replaced all the same, the failed one is
// named, and no temporary file is left anywhere.
TEST_F(Files, ABatchReplacesEveryFileItCanAndNamesTheOnesItCannot) {
  const std::vector<std::string> paths = {"GameData/MAP/Mura/A.txt", "GameData/MAP/Mura/B.txt",
                                          "GameData/MAP/Mura/C.txt", "GameData/MAP/Mura/D.txt"};
  for (const std::string& p : paths) dir().write(p, "old");
  {
    kit::FileBatch batch;
    for (const std::string& p : paths) ASSERT_TRUE(batch.stage(p, "new " + p));
    // The target is swapped for a folder only after staging, so stage succeeds and only commit
    // meets the obstacle.
    std::filesystem::remove(dir().path() / paths[1]);
    dir().write(paths[1] + "/inside.txt", "kept");
    std::vector<std::string> unreplaced;
    // commit reports failure but still lists only the path it could not replace, and it leaves the
    // batch empty either way.
    EXPECT_FALSE(batch.commit(&unreplaced));
    EXPECT_EQ(unreplaced, std::vector<std::string>{paths[1]});
    EXPECT_TRUE(batch.empty());
  }
  // The other three files are replaced, and the folder that stands in B's place keeps its
  // contents.
  for (size_t i : {0u, 2u, 3u}) EXPECT_EQ(dir().read(paths[i]), "new " + paths[i]);
  EXPECT_EQ(dir().read(paths[1] + "/inside.txt"), "kept");
  // No ".tmp-" name is left, including the temporary staged for B.
  for (auto& e : std::filesystem::directory_iterator(dir().path() / "GameData/MAP/Mura"))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST_F(Files, CopyRemoveMakeAndList) {
  dir().write("GameData/System/DefaultSave.csv", "template");
  dir().write("GameData/save/save2.csv", "old");
  EXPECT_TRUE(kit::copyFile("GameData\\System\\DefaultSave.csv", "GameData/save/save2.csv"));
  EXPECT_EQ(dir().read("GameData/save/save2.csv"), "template");
  // A copy from a missing source fails and leaves the target as it was.
  EXPECT_FALSE(kit::copyFile("GameData/System/none.csv", "GameData/save/save2.csv"));
  EXPECT_EQ(dir().read("GameData/save/save2.csv"), "template");
  EXPECT_TRUE(kit::removeFile("GameData/SAVE/save2.csv"));
  EXPECT_FALSE(dir().exists("GameData/save/save2.csv"));
  EXPECT_FALSE(kit::removeFile("GameData/save/save2.csv"));
  // removeFile matches case-insensitively, fails on a file that is already gone, and does not
  // remove folders.
  EXPECT_FALSE(kit::removeFile("GameData/save"));
  EXPECT_TRUE(kit::makeDirectory("GameData/MAP"));
  // makeDirectory succeeds when the folder already exists, even under a different case, and no
  // second folder appears.
  EXPECT_TRUE(kit::makeDirectory("GameData/map"));  // already there, other case
  EXPECT_TRUE(kit::writeFileAtomic("GameData/Map/町.txt", "x"));
  std::vector<std::string> names;
  ASSERT_TRUE(kit::listDirectory("GameData", names));
  // Names come back with their case on disk, in byte order, so upper case sorts before lower case.
  EXPECT_EQ(names, (std::vector<std::string>{"MAP", "System", "save"}));
  // 町.txt was written through "Map" and is listed through "map", so both resolve to the one MAP
  // folder.
  ASSERT_TRUE(kit::listDirectory("GameData/map", names));
  EXPECT_EQ(names, (std::vector<std::string>{"町.txt"}));
}

TEST_F(Files, ANamedPipeIsNotAFileAndReadingItDoesNotWait) {
  std::filesystem::create_directories(dir().path() / "GameData/save");
  const std::string fifo = (dir().path() / "GameData/save/save1.csv").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Each read runs apart, so a read that waits for a writer fails the test
  // instead of hanging it; opening the writing end then lets it go.
  auto readsAtOnce = [&](const char* what, auto read) {
    // A read that blocks cannot hang the test: the wait below times out and records a failure.
    auto done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << what << " waits on a named pipe";
      // Opening the write end releases a reader blocked in open, so done.get() can return.
      const int w = ::open(fifo.c_str(), O_WRONLY);
      if (w >= 0) ::close(w);
    }
    return done.get();
  };
  std::string text;
  EXPECT_FALSE(readsAtOnce("readTextFile", [&] { return kit::readTextFile("GameData/save/save1.csv", text); }));
  EXPECT_FALSE(readsAtOnce("readBinaryFile", [&] { return kit::readBinaryFile("GameData/SAVE/save1.csv", text); }));
  EXPECT_FALSE(readsAtOnce("copyFile", [&] { return kit::copyFile("GameData/save/save1.csv", "GameData/save/save2.csv"); }));
  // A named pipe is not counted as a file, and the failed copy creates no target.
  EXPECT_FALSE(kit::fileExists("GameData/save/save1.csv"));
  EXPECT_FALSE(dir().exists("GameData/save/save2.csv"));
}

TEST_F(Files, AWriteRemovesTheTemporaryFilesAKilledWriteLeft) {
  dir().write("GameData/save/save0.csv", "old");
  // What writes killed between making the temporary file and the rename leave,
  // next to names that only look alike.
  const std::vector<std::string> stale = {"save0.csv.tmp-Ab12Cd", "save0.csv.tmp-000000"};
  // Judging by these names, only the target's own name followed by ".tmp-" and exactly six letters
  // or digits counts as a stale temporary.
  const std::vector<std::string> kept = {"save0.csv.tmp-Ab12C", "save0.csv.tmp-Ab12Cde",
                                         "save1.csv.tmp-Ab12Cd", "save0.csv.tmp-Ab-2Cd",
                                         "xsave0.csv.tmp-Ab12Cd"};
  for (const auto& name : stale) dir().write("GameData/save/" + name, "half a boo");
  for (const auto& name : kept) dir().write("GameData/save/" + name, "someone else's");
  // This folder matches the stale pattern but is not a regular file, so the write must leave it
  // alone.
  std::filesystem::create_directories(dir().path() / "GameData/save/save0.csv.tmp-Folder");

  ASSERT_TRUE(kit::writeFileAtomic("GameData/save/save0.csv", "new"));
  EXPECT_EQ(dir().read("GameData/save/save0.csv"), "new");
  for (const auto& name : stale) EXPECT_FALSE(dir().exists("GameData/save/" + name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(dir().exists("GameData/save/" + name)) << name;
  EXPECT_TRUE(std::filesystem::is_directory(dir().path() / "GameData/save/save0.csv.tmp-Folder"));

  // A save whose process is really killed mid-write (the file size limit
  // ends it with SIGXFSZ after four bytes), then a normal save.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The core limit of zero keeps the killed child from dumping core. The four-byte size limit
    // raises SIGXFSZ as soon as the write goes past four bytes.
    const rlimit none{0, 0}, four{4, 4};
    ::setrlimit(RLIMIT_CORE, &none);
    ::setrlimit(RLIMIT_FSIZE, &four);
    kit::writeFileAtomic("GameData/save/save0.csv", "a book much longer than four bytes");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The child must be killed by the size limit, not exit normally, so that a half-written
  // temporary is really left behind.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
  // This counts regular files with the save0 temporary prefix, leaving out the kept look-alikes
  // and the folder.
  auto temporaries = [&] {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(dir().path() / "GameData/save")) {
      const std::string name = e.path().filename().string();
      const bool known = std::find(kept.begin(), kept.end(), name) != kept.end();
      n += !known && name.rfind("save0.csv.tmp-", 0) == 0 && e.is_regular_file();
    }
    return n;
  };
  // The killed write leaves exactly one temporary behind and does not touch the saved "new".
  ASSERT_EQ(temporaries(), 1);
  EXPECT_EQ(dir().read("GameData/save/save0.csv"), "new");
  ASSERT_TRUE(kit::writeFileAtomic("GameData/save/save0.csv", "newer"));
  // The next normal write clears the temporary left by the killed process.
  EXPECT_EQ(temporaries(), 0);
  EXPECT_EQ(dir().read("GameData/save/save0.csv"), "newer");
}

}  // namespace
