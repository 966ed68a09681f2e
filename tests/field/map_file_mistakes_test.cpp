// An author's mistakes in the object-kind and placed-object files, which
// the readers read all the same: objects or kinds past the file's count and
// object lines short of their cells, each file named in one box with the
// line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "field/field_map.h"
#include "map_fixture.h"
#include "support/kit_fixture.h"

namespace {

using test::entryC;
using test::objectsC;
using test::record;
using test::utf8;

class MapFileMistakes : public test::KitTest {
 protected:
  void SetUp() override {
    test::KitTest::SetUp();
    test::writeMapCommon(dir());
    map_ = std::make_unique<FieldMap>();
    map_->parseMapObjectData(test::kKindsC, "k");
  }
  std::vector<std::string> boxTexts() {
    std::vector<std::string> out;
    for (const auto& b : hb().boxes()) out.push_back(utf8(b.text));
    return out;
  }
  std::unique_ptr<FieldMap> map_;
};

TEST_F(MapFileMistakes, ObjectsPastTheCountAndShortObjectLinesAreNamed) {
  const std::string count1 = record("KZRVer.8.14.3.11,") + record("1,");
  const struct {
    std::string text;
    int objects;
    std::vector<std::string> boxes;
  } cases[] = {
      {objectsC({entryC(0, 1, 1), entryC(1, 2, 2, 3, "Msg b\nEOF")}), 2, {}},
      // An object added without raising the count is not there.
      {count1 + entryC(0, 1, 1) + entryC(1, 2, 2, 3, "Msg b\nEOF"),
       1,
       {"o\n2行目の配置の数が1なので、5行目から後ろの行は読みません（3行）。"}},
      // A line short of its fourteen cells reads its missing cells as 0.
      {count1 + record("0,1,1,0,0,0,0,-1,0,-1,0,-1,") + "EOF\n",
       1,
       {"o\n3行目（1番目の配置（EventID 0））のセルが足りません（14個のところ12個）。"
        "足りないセルは0として読みます。"}},
      // Both in one box; an empty slot is no short line.
      {record("KZRVer.8.14.3.11,") + record("3,") + "-1\n" + record("0,1,1,") + "EOF\n" +
           record("0,1,1,") + "EOF\n" + entryC(0, 5, 5),
       3,
       {"o\n4行目（2番目の配置（EventID 1））のセルが足りません（14個のところ3個）。"
        "ほかに1個も足りません。足りないセルは0として読みます。\n"
        "2行目の配置の数が3なので、8行目から後ろの行は読みません（2行）。"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(utf8(c.text));
    hb().clearBoxes();
    map_->parseMapObject(c.text, "o");
    EXPECT_EQ(map_->getMapObjectCount(), c.objects);
    std::vector<std::string> expected;
    for (const std::string& b : c.boxes) expected.push_back(utf8(b));
    EXPECT_EQ(boxTexts(), expected);
  }
}

TEST_F(MapFileMistakes, KindsPastTheCountAreNamed) {
  const std::string kinds = std::string(test::kKindsC) + "いぬ,dog.bmp,1,1,0,1,1,0,0,1,0,-1,\\n\n";
  hb().clearBoxes();
  map_->parseMapObjectData(kinds, "k");
  EXPECT_EQ(map_->getKindCount(), 2);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{utf8(
                            "k\n2行目の種類数が2なので、6行目から後ろの行は読みません（1行）。")});
}

}  // namespace
