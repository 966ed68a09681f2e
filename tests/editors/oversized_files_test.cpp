// Data files far larger than any real one (a wrong file copied in, a runaway
// tool): refused unread, with a box that names the file, before any time or
// memory goes into them. A map file ends the load as a missing one does; a
// table reads as missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/table_reader.h"
#include "editors/map_editers_fixture.h"
#include "shell/data_file.h"

namespace {

namespace ed = test::editers;

class OversizedFiles : public ed::MapEditerTest {
 protected:
  // Makes the file size bytes long without writing them (a sparse file).
  void grow(const std::string& path, long long size) {
    if (!dir().exists(path)) dir().write(path, "");
    std::filesystem::resize_file(dir().path() / path, static_cast<uintmax_t>(size));
  }
  static std::string tooLarge(const std::string& path) {
    return path + "\nは大きすぎるので読み込みません（16MBまで）。";
  }
};

TEST_F(OversizedFiles, AreRefusedWithABoxNamingThem) {
  ed::muraFolder().write(dir(), ed::kMura);
  for (const char* file : {"MapData.txt", "MapParam.csv", "MetaMapObject.csv", "DaytimeEvent.txt"}) {
    ed::muraFolder().write(dir(), ed::kMura);
    grow(std::string(ed::kMuraFolder) + file, kDataFileMax + 1);
    hb().clearBoxes();
    EXPECT_NE(test::fatalOf([] { load(); }), "") << file;
    ASSERT_FALSE(hb().boxes().empty()) << file;
    EXPECT_EQ(hb().boxes()[0].text, tooLarge(std::string("GameData/MAP/Mura/") + file));
  }

  const std::string table = "GameData/System/Table.csv";
  grow(table, kDataFileMax + 1);
  hb().clearBoxes();
  EXPECT_FALSE(readTableFile(table));
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(boxTexts()[0], tooLarge(table));

  grow(table, kDataFileMax);  // the bound itself is read
  const std::optional<std::string> text = readTableFile(table);
  ASSERT_TRUE(text);
  EXPECT_EQ(static_cast<long long>(text->size()), kDataFileMax);
}

}  // namespace
