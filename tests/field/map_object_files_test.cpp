// The object-kind and placed-object files: the version tag and the three
// generations of each, the old treasure words, the choice of the object file
// by time of day, the shared kind file, and the limits the readers refuse.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "field/event_script.h"
#include "field/field_map.h"
#include "field/map_object_files.h"
#include "kit/system.h"
#include "map_fixture.h"
#include "support/kit_fixture.h"

namespace {

using test::entryC;
using test::fatalOf;
using test::MapFolder;
using test::objectsC;
using test::record;
using test::utf8;

// Each test starts with the common map files written into the test folder and a fresh FieldMap in
// map_.
class MapObjectFiles : public test::KitTest {
 protected:
  void SetUp() override {
    test::KitTest::SetUp();
    test::writeMapCommon(dir());
    map_ = std::make_unique<FieldMap>();
  }
  // The generation-C texts the map editor's save-all writes from a map.
  static std::string writtenKinds(const FieldMap& m) {
    // Rebuilds a generation-C kind file from the map's getters, in the reader's column order:
    // version record, count record, a fixed header record, then per kind the name, image and ten
    // integers, each followed by a comma. Because the header is written here, a file read back
    // equal to this text must carry the same header row.
    std::string text = record("KZRVer.8.14.3.11,") +
                       record(std::to_string(m.getKindCount()) + ",") +
                       record("名前,画像,幅,高,Per,当,種,属,乗,話,調,具,");
    for (int i = 0; i < m.getKindCount(); ++i) {
      const MapObjectData& k = *m.getKind(i);
      const StartMethod& s = k.getStartMethod();
      std::string line = k.getName() + "," + k.getImageName() + ",";
      for (int v : {k.getWidth(), k.getHeight(), k.getEnterMask(), k.getHitMask(), k.getType(),
                    k.getAttr(), s.getRide(), s.getTalk(), s.getSearch(), s.getItem()})
        line += std::to_string(v) + ",";
      text += record(line);
    }
    return text;
  }
  // Rebuilds a generation-C object file: version and count records, then per slot either a bare
  // "-1" line or a record of fourteen integers followed by the event text. The fourteen are kind
  // id, initial x, y and direction, the four start methods, the word, the appear flag and switch,
  // the disappear flag and switch, and the day-and-night field.
  static std::string writtenObjects(const FieldMap& m) {
    std::string text =
        record("KZRVer.8.14.3.11,") + record(std::to_string(m.getMapObjectCount()) + ",");
    for (int i = 0; i < m.getMapObjectCount(); ++i) {
      const MapObject& o = *m.getMapObject(i);
      // An empty slot has no record and no event lines, which matches how the reader keeps it in
      // place with id -1.
      if (o.getId() == -1) {
        text += "-1\n";
        continue;
      }
      const StartMethod& s = o.getStartMethod();
      std::string line;
      for (int v : {o.getMOD()->getId(), o.getInitX(), o.getInitY(), o.getInitDir(), s.getRide(),
                    s.getTalk(), s.getSearch(), s.getItem(), o.getAttr(), o.getAppearFlag(),
                    o.isAppearOn() ? 1 : 0, o.getDisappearFlag(), o.isDisappearOn() ? 1 : 0,
                    o.getDayNight()})
        line += std::to_string(v) + ",";
      // The stored event ends in "EOF" with no newline, as ObjectsOfTheNewestGeneration shows, so
      // one is added to restore the file's last line.
      text += record(line) + o.getEvent() + "\n";
    }
    return text;
  }
  std::unique_ptr<FieldMap> map_;
};

// Old words keep the kind in bits 0-2, the index from bit 3 and the content from bit 12, with the
// box at bit 28. The new layout moves the box to bit 21. By the cases, old kind 1 becomes 0 and
// old 3 becomes 1. Old kinds 0 and 2 become kind 2 with the index forced to 0x1FF whatever it was
// (9 in the fourth case). Content keeps nine bits, so 600 becomes 600 - 512 = 88, and the box
// keeps three bits, so bits 28-31 all set give 7.
TEST_F(MapObjectFiles, OldTreasureWordsConvertFieldByField) {
  auto old = [](int kind, int index, int content, int box) {
    return kind | (index << 3) | (content << 12) | (box << 28);
  };
  auto now = [](int kind, int index, int content, int box) {
    return kind | (index << 3) | (content << 12) | (box << 21);
  };
  struct Case {
    int word, expected;
  } cases[] = {
      {old(1, 5, 20, 2), now(0, 5, 20, 2)},
      {old(2, 5, 20, 2), now(2, 0x1FF, 20, 2)},
      {old(3, 7, 600, 1), now(1, 7, 88, 1)},  // content kept to nine bits
      {old(0, 9, 3, 7), now(2, 0x1FF, 3, 7)},
      {old(1, 0x1FF, 0x3FFF, 7) | (1 << 31), now(0, 0x1FF, 0x1FF, 7)},
      {0, now(2, 0x1FF, 0, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(convertOldTreasureWord(c.word), c.expected) << c.word;
}

TEST_F(MapObjectFiles, TheTagPicksTheGeneration) {
  using G = FileGeneration;
  struct Case {
    const char* tag;
    G kinds, objects;
  } cases[] = {
      {"", G::A, G::A},
      {"12", G::A, G::A},
      {"KZRVer.8.14.3.2", G::A, G::A},
      {"KZRVer.8.14.3.3", G::A, G::B},
      {"KZRVer.8.14.3.7", G::A, G::B},
      {"KZRVer.8.14.3.8", G::B, G::B},
      {"KZRVer.8.14.3.10", G::B, G::B},
      {"KZRVer.8.14.3.11", G::C, G::C},
      {"KZRVer.8.15.0.0", G::C, G::C},
      {"KZRVer.9.0.0.0", G::C, G::C},
      {"KZRVer.8.13.9.99", G::A, G::A},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kindFileGeneration(c.tag), c.kinds) << c.tag;
    EXPECT_EQ(objectFileGeneration(c.tag), c.objects) << c.tag;
  }
  // readVersionField returns the first line's text up to its first comma.
  EXPECT_EQ(readVersionField("KZRVer.8.14.3.11,\\n\nrest", "f"), "KZRVer.8.14.3.11");
  // A long first field is cut: sixty characters before the comma come back as thirty-nine.
  EXPECT_EQ(readVersionField(std::string(60, 'x') + ",", "f"), std::string(39, 'x'));
  // Fields that carry the tag word without four dotted numbers right after it at their start are
  // fatal. The box names the path passed in and the field up to its comma.
  for (const char* tag : {"KZRVer,", "KZRVer.8.14.3,", "xKZRVer..."}) {
    EXPECT_EQ(fatalOf([&] { readVersionField(tag, "GameData/MAP/A/MetaMapObject.csv"); }),
              std::string("GameData/MAP/A/MetaMapObject.csv\nの版数が読めません: ") +
                  std::string(tag).substr(0, std::string(tag).find(',')))
        << tag;
  }
}

// kKindsC's kinds get ids from their position. A person sheet is cut two frames per direction, so
// getGraphAt(2, 1) is tile 2 * 2 + 1 = 5.
TEST_F(MapObjectFiles, KindsOfTheNewestGeneration) {
  map_->parseMapObjectData(test::kKindsC, "k");
  ASSERT_EQ(map_->getKindCount(), 2);
  const MapObjectData& man = *map_->getKind(0);
  EXPECT_EQ(man.getName(), "ひと");
  EXPECT_EQ(man.getImageName(), "man.bmp");
  EXPECT_EQ(man.getId(), 0);
  EXPECT_EQ(man.getType(), MapObjectData::kPerson);
  EXPECT_EQ(man.getAttr(), 8);
  EXPECT_EQ(man.getStartMethod().getTalk(), 3);
  EXPECT_EQ(man.getStartMethod().getItem(), -1);
  EXPECT_EQ(man.getHitMask(), 1);
  EXPECT_EQ(test::tileOf(man.getGraphAt(2, 1)), 5);
  const MapObjectData& box = *map_->getKind(1);
  EXPECT_EQ(box.getId(), 1);
  EXPECT_EQ(box.getStartMethod().getSearch(), 1);
  EXPECT_EQ(test::tileOf(box.getGraph(1)), 1);
  // A well-formed kind file raises no message box.
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(MapObjectFiles, OlderKindFilesConvertOrRebuildTheAttributeWord) {
  // Old kind 1 with box 1 at bit 28 converts to new kind 0 with the box at bit 21; index 5 and
  // content 12 stay put.
  const int oldWord = 1 | (5 << 3) | (12 << 12) | (1 << 28);
  const int newWord = 0 | (5 << 3) | (12 << 12) | (1 << 21);
  auto kindsTagged = [&](const char* tag) {
    return record(std::string(tag) + ",") + record("2,") + record("h") +
           record("はこ,box.bmp,1,1,0,1,3," + std::to_string(oldWord) + ",0,0,1,-1,") +
           record("ひと,man.bmp,1,1,0,1,1," + std::to_string(oldWord) + ",0,1,0,-1,");
  };
  map_->parseMapObjectData(kindsTagged("KZRVer.8.14.3.8"), "k");
  EXPECT_EQ(map_->getKind(0)->getAttr(), newWord);
  EXPECT_EQ(map_->getKind(1)->getAttr(), oldWord);  // not a treasure: as stored
  // Under generation C no word is converted.
  map_->parseMapObjectData(kindsTagged("KZRVer.8.14.3.11"), "k");
  EXPECT_EQ(map_->getKind(0)->getAttr(), oldWord);
  // Tagged 8.14.3.7: generation A, whose first line is the count: zero kinds.
  map_->parseMapObjectData(kindsTagged("KZRVer.8.14.3.7"), "k");
  EXPECT_EQ(map_->getKindCount(), 0);
  // Slot 0 still answers after a read of zero kinds, and its name is empty.
  EXPECT_EQ(map_->getKind(0)->getName(), "");

  // Generation A: image first, door key bits and four booleans, name last.
  map_->parseMapObjectData(
      "4\n"
      "skipped\n"
      "man.bmp,1,1,0,1,1,99,0,3,0,6,-1,t,false,true,1,むらびと\n"
      "one.bmp,1,1,0,1,2,99,0,0,0,6,-1,t,t,t,t,とびら\n"
      "box.bmp,1,1,0,1,3,77,0,0,1,6,4,t,t,t,t,たから\n"
      "one.bmp,1,1,-1,1,0,99,1,0,0,6,-1,f,TRUE,f,0,いし\n",
      "k");
  // The second line is skipped. Each of the four booleans that reads as true ("t", "true", "TRUE",
  // "1") sets one bit, in order from bit 0. So t,false,true,1 gives 1 + 4 + 8 = 13 here, and the
  // stone's f,TRUE,f,0 gives 2. Doors take the key column (6) and treasures the stored word (77)
  // instead.
  ASSERT_EQ(map_->getKindCount(), 4);
  EXPECT_EQ(map_->getKind(0)->getAttr(), 1 + 4 + 8);
  EXPECT_EQ(map_->getKind(0)->getName(), "むらびと");
  EXPECT_EQ(map_->getKind(0)->getStartMethod().getTalk(), 3);
  EXPECT_EQ(map_->getKind(1)->getAttr(), 6);   // a door: its key bits
  EXPECT_EQ(map_->getKind(2)->getAttr(), 77);  // a treasure: as stored
  EXPECT_EQ(map_->getKind(2)->getStartMethod().getItem(), 4);
  EXPECT_EQ(map_->getKind(3)->getAttr(), 2);
  EXPECT_EQ(map_->getKind(3)->getEnterMask(), -1);
  EXPECT_EQ(map_->getKind(3)->getStartMethod().getRide(), 1);
}

TEST_F(MapObjectFiles, KindFileLimits) {
  // The count is checked before any row is read: this file has no rows, yet 65 is fatal at once,
  // with the count in the message.
  std::string many = record("KZRVer.8.14.3.11,") + record("65,") + record("h");
  EXPECT_EQ(utf8(fatalOf([&] { map_->parseMapObjectData(many, "GameData/Map/MOD.csv"); })),
            utf8("GameData/Map/MOD.csv\nの種類は64個までです（65個あります）"));
  std::string sixtyFour = record("KZRVer.8.14.3.11,") + record("64,") + record("h");
  for (int i = 0; i < 64; ++i) sixtyFour += record("k,,1,1,0,1,0,0,0,0,0,-1,");
  // Exactly 64 kinds, each with an empty image name, read without complaint.
  map_->parseMapObjectData(sixtyFour, "k");
  EXPECT_EQ(map_->getKindCount(), 64);
  // A file that ends early gives the kinds it has and says so.
  map_->parseMapObjectData(
      record("KZRVer.8.14.3.11,") + record("3,") + record("h") + record("a,,1,1,0,1,0,0,0,0,0,-1,"),
      "GameData/Map/MOD.csv");
  // A short file is not fatal: the kinds read so far stay, and a box gives the expected and the
  // actual count.
  EXPECT_EQ(map_->getKindCount(), 1);
  ASSERT_EQ(hb().boxes().size(), 2u);  // the fatal box above, then this one
  EXPECT_EQ(hb().boxes()[1].text, "GameData/Map/MOD.csv\nには3個あるはずですが、1個しかありません");
  // A tag with too few numbers is fatal here too, naming the path "k" given to the reader.
  EXPECT_EQ(fatalOf([&] { map_->parseMapObjectData("KZRVer.8,\n", "k"); }),
            "k\nの版数が読めません: KZRVer.8");
}

// A kind whose picture does not load stands unseen: its file names the first
// such kind with its line and the size its sheet needs, once for the file.
TEST_F(MapObjectFiles, KindsWhosePictureCannotBeCutAreNamedOnce) {
  // Builds a generation-C kind file with its version, count and header records, so row i of the
  // list lands on file line i + 4.
  const auto kinds = [](const std::vector<std::string>& rows) {
    std::string text = record("KZRVer.8.14.3.11,") +
                       record(std::to_string(rows.size()) + ",") + record("h");
    for (const std::string& r : rows) text += record(r);
    return text;
  };
  const std::string path = "GameData/MAP/Town/MetaMapObject.csv";
  const struct {
    const char* what;
    std::vector<std::string> rows;
    std::string box;  // empty: none
  } cases[] = {
      {"pictures that fit, and none named",
       {"ひと,man.bmp,1,1,0,1,1,8,0,3,0,-1,", "いし,man.bmp,2,2,0,1,0,0,0,1,0,-1,",
        "カウンター,,1,1,0,1,0,1,0,1,0,-1,"},
       ""},
      {"a person on a chest's sheet",
       {"はこ,box.bmp,1,1,0,1,3,0,0,0,1,-1,", "ひと,box.bmp,1,1,0,1,1,8,0,3,0,-1,"},
       path + "\n5行目：種類1「ひと」の画像GameData/Map/Image/Object/box.bmpがないか、画像でないか、"
              "幅32・高さ64より小さいです。この種類の配置は見えないまま、そこにあります。"},
      {"a missing picture and a kind too large for its sheet",
       {"ひと,nobody.bmp,1,1,0,1,1,8,0,3,0,-1,", "ぞう,man.bmp,3,1,0,1,0,0,0,1,0,-1,"},
       path + "\n4行目：種類0「ひと」の画像GameData/Map/Image/Object/nobody.bmpがないか、画像でないか、"
              "幅32・高さ64より小さいです。ほかに1個の種類の画像も使えません。"
              "この種類の配置は見えないまま、そこにあります。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Boxes are cleared so each case counts only its own.
    hb().clearBoxes();
    const std::string text = kinds(c.rows);
    map_->parseMapObjectData(text, path);
    EXPECT_EQ(map_->getKindCount(), static_cast<int>(c.rows.size()));
    // The same file read a second time adds no box, so the count checked below stays at one or
    // zero.
    map_->parseMapObjectData(text, path);  // read again: named once
    std::vector<std::string> boxes;
    for (const auto& b : hb().boxes()) boxes.push_back(utf8(b.text));
    EXPECT_EQ(boxes, c.box.empty() ? std::vector<std::string>{} : std::vector{utf8(c.box)});
  }
}

TEST_F(MapObjectFiles, ObjectsOfTheNewestGeneration) {
  map_->parseMapObjectData(test::kKindsC, "k");
  // Record columns are in writtenObjects' order. An event runs up to a line that is exactly "EOF":
  // " EOF" with a leading space and "Msg EOFではない" do not end it. Ids follow slot position, so
  // after the "-1" slot the box is id 2.
  map_->parseMapObject(
      record("KZRVer.8.14.3.11,") + record("4,") + record("0,4,5,2,1,3,0,-1,12,7,1,9,0,2,") +
          "Init\nMsg こんにちは。\nEOF\n" + "-1\n" + record("1,7,3,0,0,0,1,-1,49192,-1,0,-1,1,3,") +
          "EOF\n" + record("0,1,1,1,0,0,0,5,0,-1,0,-1,0,1,") + "Msg EOFではない\n EOF\nEOF\n",
      "o");
  ASSERT_EQ(map_->getMapObjectCount(), 4);
  const MapObject& man = *map_->getMapObject(0);
  EXPECT_EQ(man.getId(), 0);
  EXPECT_EQ(man.getMOD(), map_->getKind(0));
  EXPECT_EQ(man.getX(), 4);
  EXPECT_EQ(man.getInitY(), 5);
  EXPECT_EQ(man.getDir(), 2);
  EXPECT_EQ(man.getInitDir(), 2);
  EXPECT_EQ(man.getStartMethod().getRide(), 1);
  EXPECT_EQ(man.getStartMethod().getTalk(), 3);
  EXPECT_EQ(man.getAttr(), 12);
  EXPECT_EQ(man.getAppearFlag(), 7);
  EXPECT_TRUE(man.isAppearOn());
  EXPECT_EQ(man.getDisappearFlag(), 9);
  EXPECT_FALSE(man.isDisappearOn());
  // A day-and-night field of 2 means night only.
  EXPECT_FALSE(man.isAppearDay());
  EXPECT_TRUE(man.isAppearNight());
  EXPECT_EQ(man.getEvent(), "Init\nMsg こんにちは。\nEOF");
  EXPECT_EQ(map_->getMapObject(1)->getId(), -1);  // an empty slot keeps its place
  const MapObject& box = *map_->getMapObject(2);
  EXPECT_EQ(box.getId(), 2);
  EXPECT_EQ(box.getAttr(), 49192);
  EXPECT_TRUE(box.isDisappearOn());
  EXPECT_EQ(box.getEvent(), "EOF");
  EXPECT_EQ(map_->getMapObject(3)->getId(), 3);
  EXPECT_EQ(map_->getMapObject(3)->getStartItem(), 5);
  EXPECT_EQ(map_->getMapObject(3)->getEvent(), "Msg EOFではない\n EOF\nEOF");
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(MapObjectFiles, OlderObjectFiles) {
  map_->parseMapObjectData(test::kKindsC, "k");
  const int oldWord = 1 | (5 << 3) | (12 << 12) | (1 << 28);
  // Generation B: a treasure has no text lines, gets the fixed text and a
  // converted word; the next line is the next entry.
  map_->parseMapObject(record("KZRVer.8.14.3.3,") + record("3,") +
                           record("1,2,2,0,0,0,1,-1," + std::to_string(oldWord) + ",-1,0,-1,0,3,") +
                           record("0,3,3,0,0,1,0,-1," + std::to_string(oldWord) + ",-1,0,-1,0,3,") +
                           "Msg あ\nEOF\n" + "-1\n",
                       "o");
  // The generation-B chest (kind 1) is followed directly by the next record, while the kind-0
  // entry reads its own "Msg あ" lines.
  ASSERT_EQ(map_->getMapObjectCount(), 3);
  EXPECT_EQ(map_->getMapObject(0)->getEvent(), "Msg しかし　なにも　みつからなかった。\nEOF");
  // The converted word is the same as in OldTreasureWordsConvertFieldByField: old kind 1 becomes 0
  // and the box moves from bit 28 to bit 21.
  EXPECT_EQ(map_->getMapObject(0)->getAttr(), 0 | (5 << 3) | (12 << 12) | (1 << 21));
  EXPECT_EQ(map_->getMapObject(1)->getEvent(), "Msg あ\nEOF");
  EXPECT_EQ(map_->getMapObject(1)->getAttr(), oldWord);
  EXPECT_EQ(map_->getMapObject(2)->getId(), -1);

  // Generation A: count first; door key and treasure word; appear/disappear
  // as booleans; five booleans; the day-and-night field last, the record end
  // marker there meaning both. Treasures have their text lines too (the
  // text treasure's block 0 is there).
  dir().write(EventScript::kTrgEventPath, "t\n1\nMsg a\nEOF\n");
  // Columns are: kind, x, y, direction, ride, talk, search, door key, item, treasure word, appear
  // flag and its boolean, disappear flag and its boolean, five booleans, day-and-night. The second
  // entry's last field is the record-end marker, so it reads as 3.
  map_->parseMapObject(
      "4\n"
      "0,1,2,3,0,1,0,6,-1,77,5,true,-1,f,true,t,false,t,f,1,\\n\n"
      "Msg はなす\nEOF\n"
      "-1\n"
      "1,4,4,0,0,0,1,6,-1,77,-1,0,-1,0,f,f,f,f,f,\\n\n"
      "EOF\n"
      "0,0,0,0,0,0,0,6,-1,77,-1,0,-1,0,f,f,f,f,f,2,\\n\n"
      "EOF\n",
      "o");
  ASSERT_EQ(map_->getMapObjectCount(), 4);
  const MapObject& man = *map_->getMapObject(0);
  EXPECT_EQ(man.getStartMethod().getTalk(), 2);  // the first boolean turns it to the talker
  // The five booleans true,t,false,t,f rebuild the word as 1 | 8.
  EXPECT_EQ(man.getAttr(), 1 | 8);
  EXPECT_EQ(man.getAppearFlag(), 5);
  EXPECT_TRUE(man.isAppearOn());
  EXPECT_FALSE(man.isDisappearOn());
  EXPECT_EQ(man.getDayNight(), 1);
  EXPECT_EQ(man.getEvent(), "Msg はなす\nEOF");
  EXPECT_EQ(map_->getMapObject(1)->getId(), -1);
  // Unlike generation B, a generation-A treasure's word is not converted.
  EXPECT_EQ(map_->getMapObject(2)->getAttr(), 77);  // a treasure keeps its word
  EXPECT_EQ(map_->getMapObject(2)->getDayNight(), 3);
  EXPECT_EQ(map_->getMapObject(3)->getDayNight(), 2);
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(MapObjectFiles, ObjectFilesThatEndEarlyOrNameMissingKinds) {
  map_->parseMapObjectData(test::kKindsC, "k");
  // Each case holds the file text, the objects kept, the last kept object's event and the one box
  // expected.
  struct Case {
    std::string text;
    int count;
    std::string lastEvent, box;
  } cases[] = {
      {objectsC({entryC(0, 1, 1, 3, "Msg a")}), 1, "Msg a\nEOF",
       "o\nの1番目の配置（EventID 0）のイベントが\"EOF\"で終わっていません"},
      {record("KZRVer.8.14.3.11,") + record("5,") + entryC(0, 1, 1), 1, "EOF",
       "o\nには5個あるはずですが、1個しかありません"},
      {record("KZRVer.8.14.3.11,") + record("2,") + record("0,1,1,0,0,0,0,-1,0,-1,0,-1,0,3,"), 1,
       "EOF", "o\nの1番目の配置（EventID 0）のイベントが\"EOF\"で終わっていません"},
      {"3\n0,1,1,0,0,0,0,0,-1,0,-1,0,-1,0,f,f,f,f,f,3\nMsg a\n", 1, "Msg a\nEOF",
       "o\nの1番目の配置（EventID 0）のイベントが\"EOF\"で終わっていません"},
      {record("KZRVer.8.14.3.11,") + record("2000000000,"), 0, "",
       "o\nには2000000000個あるはずですが、0個しかありません"},
  };
  for (const Case& c : cases) {
    hb().clearBoxes();
    map_->parseMapObject(c.text, "o");
    ASSERT_EQ(map_->getMapObjectCount(), c.count) << utf8(c.text);
    // With zero objects there is no last event to check.
    if (c.count) {
      EXPECT_EQ(map_->getMapObject(c.count - 1)->getEvent(), c.lastEvent);
    }
    ASSERT_EQ(hb().boxes().size(), 1u) << utf8(c.text);
    EXPECT_EQ(utf8(hb().boxes()[0].text), utf8(c.box));
  }
  // kKindsC has two kinds, so ids 2, -2 and 64 are all outside 0..1 and fatal. The second entry is
  // named as position 2, EventID 1.
  for (const char* kind : {"2", "-2", "64"}) {
    EXPECT_EQ(
        utf8(fatalOf([&] {
          map_->parseMapObject(objectsC({entryC(0, 0, 0), entryC(std::stoi(kind), 1, 1)}), "o");
        })),
        utf8(std::string("o\nの2番目の配置（EventID 1）の種類") + kind +
             "は範囲外です（種類は2個）"));
  }
}

// Treasures whose index is past the flags, or shared with another (only the
// first opened gives its content): one box names the objects, once per file.
TEST_F(MapObjectFiles, TreasuresPastTheFlagsOrSharingOneAreNamedInOneBox) {
  map_->parseMapObjectData(test::kKindsC, "k");
  // The index is masked to nine bits, so -1 becomes 0x1FF, which reads back as "no index".
  const auto chest = [](int index) { return entryC(1, 1, 1, 3, "EOF", (index & 0x1FF) << 3); };
  // Indexes 300 and 400 lie past 255: the first is named and the second only counted. Index 5 is
  // shared by entries 1 and 4; entry 2 also carries 5 << 3 but is kind 0, not a chest, so it is
  // left out. Index 6 at entries 7 and 8 is the second pair, and the repeated -1 is not a share.
  const std::string text = objectsC({chest(300), chest(5), entryC(0, 2, 2, 3, "EOF", 5 << 3),
                                     chest(-1), chest(5), chest(-1), chest(400), chest(6),
                                     chest(6), chest(255)});
  map_->parseMapObject(text, "o");
  ASSERT_EQ(map_->getMapObjectCount(), 10);
  EXPECT_EQ(map_->getMapObject(0)->getTreasureID(), 300);
  EXPECT_TRUE(map_->getMapObject(0)->isTreasureIDPastFlags());
  EXPECT_FALSE(map_->getMapObject(3)->isTreasureIDPastFlags());
  // 255 is the highest index still inside the flags.
  EXPECT_FALSE(map_->getMapObject(9)->isTreasureIDPastFlags());
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(utf8(hb().boxes()[0].text),
            utf8("o\n1番目の配置（EventID 0）の宝箱の番号300は0から255までにしてください"
                 "（-1は番号なし）。ほかに1個もあります。開けたことを覚えられないので、閉じたまま、"
                 "調べても何も見つかりません。\n"
                 "2番目の配置（EventID 1）と5番目の配置（EventID 4）の宝箱は同じ番号5を使っています。"
                 "ほかに1組もあります。開けた印は番号ごとなので、先に開けた方の中身しか手に入りません。"
                 "宝箱ごとに別の番号にしてください。"));
  // A second read of the same file adds no box.
  map_->parseMapObject(text, "o");
  EXPECT_EQ(hb().boxes().size(), 1u);
}

// An object whose first cell lies outside its map never shows in the map
// editor: one box names it and says how many more there are, once per file,
// on a bounded map and on a looping one alike; the last cell inside is no slip.
TEST_F(MapObjectFiles, ObjectsOutsideTheirMapAreNamedOnce) {
  // A first field of 0 gives a bounded map and -1 a looping one. Either way the map is 5 wide and
  // 4 high, so (4,3) is the last cell inside. (5,1), (1,-1) and (-7,9) are outside: the first of
  // these is named and the other two counted.
  for (const char* kind : {"0,Field,3,4,0,", "-1,Field,3,4,0,"}) {
    MapFolder f;
    f.param[4] = kind;
    f.files["MapObjectMap.txt"] =
        objectsC({entryC(0, 4, 3), entryC(0, 5, 1), entryC(0, 1, -1), entryC(0, -7, 9)});
    const std::string name = std::string("Edge") + (kind[0] == '-' ? "Loop" : "");
    f.write(dir(), name);
    hb().clearBoxes();
    map_->setMapData(name, 0);
    ASSERT_EQ(map_->getMapObjectCount(), 4);
    EXPECT_EQ(map_->getMapObject(1)->getX(), 5) << "the cell is kept as the file has it";
    ASSERT_EQ(hb().boxes().size(), 1u) << kind;
    EXPECT_EQ(utf8(hb().boxes()[0].text),
              utf8("GameData/MAP/" + name + "/MapObjectMap.txt\n"
                   "2番目の配置（EventID 1）のマス(5,1)はマップの外です（幅5、高さ4）。"
                   "ほかに2個もあります。マップの外の配置はマップエディタにも出ません。"
                   "マップの中に置いてください。"));
    // Entering the same map again leaves the box count at one.
    map_->setMapData(name, 0);
    EXPECT_EQ(hb().boxes().size(), 1u) << "named again on entering again";
  }
}

TEST_F(MapObjectFiles, TheTimeOfDayPicksTheObjectFile) {
  struct Case {
    const char* dayNight;  // line 13 of MapParam.csv
    bool day, night;       // DaytimeEvent.txt, Night.txt exist
    int time;
    int expectedX;  // 1 MapObjectMap.txt, 2 DaytimeEvent.txt, 3 Night.txt
  } cases[] = {
      {"0,1,", false, true, 150, 3}, {"0,1,", false, false, 150, 1}, {"0,1,", false, true, 100, 1},
      {"0,1,", true, true, 128, 3},  {"0,1,", true, true, 127, 1},   {"1,0,", true, true, 127, 2},
      {"1,0,", true, true, 128, 1},  {"1,1,", true, true, 0, 2},     {"1,1,", true, true, 223, 3},
      {"1,1,", false, false, 0, 1},  {"0,0,", true, true, 200, 1},
  };
  // n gives each case its own folder so no case sees another's files.
  int n = 0;
  for (const Case& c : cases) {
    MapFolder f;
    f.param[12] = c.dayNight;
    f.files["MapObjectMap.txt"] = objectsC({entryC(0, 1, 0)});
    if (c.day) f.files["DaytimeEvent.txt"] = objectsC({entryC(0, 2, 0)});
    if (c.night) f.files["Night.txt"] = objectsC({entryC(0, 3, 0)});
    const std::string name = "Map" + std::to_string(n++);
    f.write(dir(), name);
    map_->setMapData(name, c.time);
    ASSERT_EQ(map_->getMapObjectCount(), 1);
    EXPECT_EQ(map_->getMapObject(0)->getX(), c.expectedX) << c.dayNight << " " << c.time;
  }
  // At time 10 with the day switch on there is no day file, so the reader falls back to the main
  // file, which is missing. The Night.txt present here does not stand in for it, and the read is
  // fatal.
  MapFolder none;
  none.files.erase("MapObjectMap.txt");
  none.param[12] = "1,1,";
  none.files["Night.txt"] = objectsC({});
  none.write(dir(), "NoObjects");
  EXPECT_EQ(fatalOf([&] { map_->setMapData("NoObjects", 10); }),
            "FieldMap::setMapData \nMapObjectMap.txtが開けませんでした\n"
            "GameData/MAP/NoObjects/MapObjectMap.txt");
}

TEST_F(MapObjectFiles, TheSharedKindFileStandsInForAMissingOwnOne) {
  MapFolder f;
  f.files.erase("MetaMapObject.csv");
  f.write(dir(), "Shared");
  // With neither the map's own kind file nor GameData/Map/MOD.csv, the box names both.
  EXPECT_EQ(fatalOf([&] { map_->setMapData("Shared", 0); }),
            "MOD.csvが開けませんでした。\nGameData/Map/MOD.csv\n"
            "GameData/MAP/Shared/MetaMapObject.csvもありません");
  dir().write("GameData/Map/MOD.csv", record("KZRVer.8.14.3.11,") + record("1,") + record("h") +
                                          record("きょうつう,one.bmp,1,1,0,1,0,0,0,1,0,-1,"));
  // The shared kind's image is written so it loads without a box.
  dir().write("GameData/Map/Image/Object/one.bmp", test::tileSheet(1, 1));
  map_->setMapData("Shared", 0);
  EXPECT_FALSE(map_->hasOwnKinds());
  EXPECT_EQ(map_->getKindCount(), 1);
  EXPECT_EQ(map_->getKind(0)->getName(), "きょうつう");
  MapFolder own;
  own.write(dir(), "Own");
  // A default MapFolder carries its own MetaMapObject.csv, and reading it replaces the single
  // shared kind with two.
  map_->setMapData("Own", 0);
  EXPECT_TRUE(map_->hasOwnKinds());
  EXPECT_EQ(map_->getKindCount(), 2);
}

TEST_F(MapObjectFiles, WhatTheWriterWritesReadsBackTheSame) {
  // The third kind has no image, an enter mask of -1 and hit bits 9. Together with the empty slot,
  // these cover values the writer must give back byte for byte.
  const std::string kinds = record("KZRVer.8.14.3.11,") + record("3,") +
                            record("名前,画像,幅,高,Per,当,種,属,乗,話,調,具,") +
                            record("むらびと,man.bmp,1,1,0,1,1,12,0,3,0,-1,") +
                            record("たからばこ,box.bmp,1,1,0,1,3,49192,0,0,1,-1,") +
                            record("おおいし,,2,2,-1,9,0,2,5,0,0,17,");
  const std::string objects =
      objectsC({entryC(0, 4, 5, 1, "Init\nMsg こんにちは。\nEOF", 12), "-1\n",
                entryC(1, 7, 3, 3, "EOF", 49192), entryC(2, 0, 0, 2, "MoveTo Town,1,2\nEOF")});
  MapFolder f;
  f.files["MetaMapObject.csv"] = kinds;
  f.files["MapObjectMap.txt"] = objects;
  f.write(dir(), "Cave");
  map_->setMapData("Cave", 0);
  EXPECT_EQ(writtenKinds(*map_), kinds);
  EXPECT_EQ(writtenObjects(*map_), objects);
  // An older file read once is written in the newest layout, words converted.
  map_->parseMapObject(
      record("KZRVer.8.14.3.5,") + record("1,") +
          record("1,2,2,0,0,0,1,-1," + std::to_string(1 | (5 << 3) | (1 << 28)) + ",-1,0,-1,0,3,"),
      "o");
  EXPECT_EQ(writtenObjects(*map_),
            record("KZRVer.8.14.3.11,") + record("1,") +
                record("1,2,2,0,0,0,1,-1," + std::to_string(5 << 3 | (1 << 21)) + ",-1,0,-1,0,3,") +
                "Msg しかし　なにも　みつからなかった。\nEOF\n");
}

}  // namespace
