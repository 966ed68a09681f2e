// The map editor's save-all: the files of a map folder written back byte for
// byte, edits surviving a save and a new load, older generations of the kind
// and object files saved in the current form, "No" writing nothing, failed
// writes and values a file cannot carry leaving the old files whole, the
// object file the objects came from, the shared kind file, and the panel
// toggle.
#include "editors/map_writers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "editors/map_editers_fixture.h"
#include "kit/files.h"
#include "kit/system.h"
#include "support/bundled_assets.h"

namespace {

namespace ed = test::editers;
using ed::kMura;
using ed::kMuraFolder;
using map_writers::SaveResult;
using test::record;

// Each test starts from the Mura folder written fresh under kMura, loads it through the fixture,
// and saves through map_writers, so no test sees files changed by another.
class MapWriters : public ed::MapEditerTest {
 protected:
  void SetUp() override {
    MapEditerTest::SetUp();
    ed::muraFolder().write(dir(), kMura);
  }
  // saveAll asks a question before writing, so the answer must be queued first; Yes lets the save
  // go ahead, and No is expected to give Declined with nothing written.
  SaveResult saveAll(const FieldMap& m, kit::BoxAnswer answer = kit::BoxAnswer::Yes) {
    hb().queueBoxAnswer(answer);
    return map_writers::saveAll(m);
  }
};

TEST_F(MapWriters, AnUnchangedMapIsWrittenBackByteForByte) {
  // Snapshot of the folder's files by name, compared file by file after the save.
  const auto before = folderFiles();
  auto m = load(100);  // by day: the day file
  ASSERT_EQ(saveAll(*m), SaveResult::Saved);
  // Exactly one box, the save question; any error box raised by the save would make the count two
  // or more.
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(hb().boxes()[0].title, "かくにん");
  EXPECT_EQ(hb().boxes()[0].text, "へんしゅうの　けっかを　\nほぞんしますか？");
  const auto after = folderFiles();
  // The same number of files: the save neither dropped a file nor left a new one behind.
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [name, bytes] : before)
    EXPECT_EQ(after.at(name), bytes) << name << ":\n" << test::utf8(after.at(name));
}

TEST_F(MapWriters, EditsSurviveASaveAndANewLoadAndASecondSaveIsTheSame) {
  auto m = load(200);  // by night: the night file
  m->setCellKind(4, 3, 1);
  m->setMaskValue(0, 0, 2);
  m->setEncountIndex(2, 0, 9);
  m->setMaskUsed(false);  // the layer's values are kept all the same
  m->setMaskName(2, "x.bmp");
  m->setFloorName("ちか２");
  m->setExitType(1);
  m->setNightEvent(true);
  m->clearForbidden();
  // Every cell edited above, such as (4,3) and (2,0), has x below 6 and y below 4, so the 6 x 4
  // resize keeps each of them.
  m->resize(6, 4);
  m->getKind(0)->setName("むらびと");
  m->setKindCount(4);  // a kind the list editor added, still empty
  MapObject& night = *m->getMapObject(0);
  night.setEvent("Init\nMsg \"よる\"の　あいさつ\nEOF");
  night.setAppearFlag(200);
  night.setAppearOn(true);
  const int added = m->addMapObject();
  MapObject& chest = *m->getMapObject(added);
  chest.setMOD(m->getKind(1));
  chest.setInitX(5);
  chest.setInitY(1);
  chest.setAttr(ed::treasureWord(3, 0x1FF, 300, 7));
  chest.setEvent("Init\nEOF");
  // Taken before the save: a fresh load of the saved files must describe the map exactly this way,
  // so each edit above has to survive the files.
  const std::string expected = ed::describe(*m);

  ASSERT_EQ(saveAll(*m), SaveResult::Saved);
  const auto first = folderFiles();
  // The map was loaded at time 200, so its objects go to the night file; the day file must still
  // hold what SetUp wrote.
  EXPECT_EQ(first.at("DaytimeEvent.txt"), ed::muraFolder().files.at("DaytimeEvent.txt"))
      << "the day file is not touched";
  auto again = load(200);
  EXPECT_EQ(ed::describe(*again), expected);
  ASSERT_EQ(saveAll(*again), SaveResult::Saved);
  // The reloaded map saved again gives the same bytes, so a save followed by a load and a save is
  // stable, not merely readable.
  EXPECT_EQ(folderFiles(), first);
}

// An object the author placed and saved before giving it any event, and
// one whose text lacks its closing line, are written with "EOF", so that the
// objects after them are read as objects again, not as their event text.
TEST_F(MapWriters, EventTextsAreClosedWithEOFSoTheObjectsAfterThemStay) {
  auto m = load(100);
  const int count = m->getMapObjectCount();
  // Adds an object of kind 0 at (x, 1) with the given event text and returns its index; the checks
  // below read the objects back by these same indices after the reload.
  const auto place = [&](const char* event, int x) {
    const int id = m->addMapObject();
    MapObject& o = *m->getMapObject(id);
    o.setMOD(m->getKind(0));
    o.setInitX(x);
    o.setInitY(1);
    o.setEvent(event);
    return id;
  };
  const int bare = place("", 1);
  const int open = place("Init\nMsg あ", 2);
  const int last = place("Init\nMsg い\nEOF", 3);
  ASSERT_EQ(saveAll(*m), SaveResult::Saved);
  auto again = load(100);
  // Three more objects than before: had an unclosed event swallowed the lines after it, fewer
  // objects would come back.
  ASSERT_EQ(again->getMapObjectCount(), count + 3);
  EXPECT_EQ(again->getMapObject(bare)->getEvent(), "EOF");
  EXPECT_EQ(again->getMapObject(open)->getEvent(), "Init\nMsg あ\nEOF");
  EXPECT_EQ(again->getMapObject(last)->getEvent(), "Init\nMsg い\nEOF");
  // The last object's x comes back as 3, so the lines after the unclosed event were read as an
  // object again.
  EXPECT_EQ(again->getMapObject(last)->getInitX(), 3);
}

TEST_F(MapWriters, EncounterAreasOutliveTheirSwitchBeingOff) {
  const std::string areas = ed::muraFolder().files.at("MonsterMap.txt");
  {
    auto m = load();
    // Turning encounters off must not drop the area grid from MonsterMap.txt.
    m->setEncount(false);
    ASSERT_EQ(saveAll(*m), SaveResult::Saved);
  }
  {
    auto m = load();  // the next start: encounters off
    ASSERT_FALSE(m->isEncount());
    EXPECT_EQ(m->getEncountIndex(1, 2), 2) << "the areas are read all the same";
    // A second save, with encounters still off and an unrelated cell edited, must also leave the
    // areas file byte for byte as it was.
    m->setCellKind(0, 0, 1);
    ASSERT_EQ(saveAll(*m), SaveResult::Saved);
  }
  EXPECT_EQ(dir().read(std::string(kMuraFolder) + "MonsterMap.txt"), areas);
  auto m = load();
  // Switching encounters back on shows the areas that were kept: 1 at (1,1) and 2 at (2,2).
  m->setEncount(true);
  EXPECT_EQ(m->getEncountIndex(1, 1), 1);
  EXPECT_EQ(m->getEncountIndex(2, 2), 2);
}

TEST_F(MapWriters, OlderGenerationsAreSavedInTheCurrentForm) {
  struct Case {
    const char* what;
    std::string kinds, objects;
  };
  // Generation A: a count line, a header line, then one comma-separated line per kind.
  const std::string kindsA =
      "2\nheader\n"
      "man.bmp,1,1,0,1,1,0,0,1,0,0,-1,t,f,t,f,ひと,\n"
      "box.bmp,1,1,0,1,3,1234,0,0,1,0,-1,f,f,f,f,はこ,\n";
  // Object file A holds a count of 3; the entries with a kind are each followed by event text
  // ending in EOF, while the "-1," entry has no event lines after it.
  const std::string objectsA =
      "3\n"
      "0,1,1,2,0,1,0,0,-1,0,-1,f,-1,f,t,f,t,f,f,\\n,\nInit\nMsg A\nEOF\n"
      "-1,\n"
      "1,3,2,0,0,0,1,0,-1,777,-1,f,-1,f,f,f,f,f,f,1,\nInit\nEOF\n";
  // Old treasure layout: kind bits 0-2, index 3-11, content 12-25, container 28-30.
  const int oldWord = 1 | (5 << 3) | (20 << 12) | (2 << 28);
  // Generation B wraps each line with record() and opens with a version line ahead of the count.
  const std::string kindsB =
      record("KZRVer.8.14.3.8,") + record("2,") + record("名前,画像,") +
      record("ひと,man.bmp,1,1,0,1,1,8,0,3,0,-1,") +
      record("はこ,box.bmp,1,1,0,1,3," + std::to_string(oldWord) + ",0,0,1,-1,");
  const std::string objectsB =
      record("KZRVer.8.14.3.3,") + record("2,") + record("0,1,1,2,0,1,0,-1,0,-1,0,-1,0,3,") +
      "Init\nMsg B\nEOF\n" +
      record("1,3,2,0,0,0,1,-1," + std::to_string(oldWord) + ",-1,0,-1,0,3,");
  // Each generation is written as folder "Old" with only its kind and object files replaced, then
  // loaded by day and described for the checks below.
  for (const Case& c : {Case{"A", kindsA, objectsA}, Case{"B", kindsB, objectsB}}) {
    test::MapFolder f;
    f.files["MetaMapObject.csv"] = c.kinds;
    f.files["MapObjectMap.txt"] = c.objects;
    f.write(dir(), "Old");
    const std::string folder = "GameData/Map/Old/";
    auto m = load(100, "Old");
    const std::string loaded = ed::describe(*m);
    const auto before = folderFiles(folder);

    // Declining the question gives Declined and leaves every file of the folder as it was.
    EXPECT_EQ(saveAll(*m, kit::BoxAnswer::No), SaveResult::Declined);
    EXPECT_EQ(folderFiles(folder), before) << c.what << ": No writes nothing";

    ASSERT_EQ(saveAll(*m), SaveResult::Saved) << c.what;
    // After Yes, both files start with the current version line, whichever generation they were
    // read from.
    for (const char* file : {"MetaMapObject.csv", "MapObjectMap.txt"})
      EXPECT_EQ(dir().read(folder + file).rfind("KZRVer.8.14.3.11,\\n\n", 0), 0u) << c.what << file;
    // Loading the rewritten files gives the same description as the old ones did, so the
    // conversion loses nothing.
    EXPECT_EQ(ed::describe(*load(100, "Old")), loaded) << c.what;
  }
}

TEST_F(MapWriters, WhatCannotBeWrittenLeavesTheOldFilesWhole) {
  const auto before = folderFiles();
  {
    auto m = load(100);
    m->setCellKind(0, 0, 1);
    kit::setWriteFailureAfter(3);  // the disk is full
    EXPECT_EQ(saveAll(*m), SaveResult::Failed);
    // -1 turns the write failure off again before the folder is read back and before the next save
    // in this test.
    kit::setWriteFailureAfter(-1);
    EXPECT_EQ(folderFiles(), before);
    // The question, then one box per file that could not be written.
    ASSERT_EQ(hb().boxes().size(), 7u);
    EXPECT_EQ(hb().boxes()[1].text, "GameData/MAP/Mura/MapData.txtに書き込めませんでした。");
  }
  hb().clearBoxes();
  {
    // An encounter index whose character is a line end, and a kind name with
    // a blank in it (it would split into two fields).
    auto m = load(100);
    // '\n' - '0' is 10 - 48 = -38, the value the box names at (1,1); the file stores this index as
    // a character, and that character would be a line end.
    m->setEncountIndex(1, 1, '\n' - '0');
    // Kind 2's name has a full-width blank and is accepted; only kind 1's plain blank is named in
    // a box.
    m->getKind(2)->setName("てつの　とびら");
    m->getKind(1)->setName("た から");
    m->setFloorName("ちか２");
    // Failed, yet per file: only the two files holding values they cannot carry are kept as
    // before, while MapParam.csv with the new floor name is written.
    EXPECT_EQ(saveAll(*m), SaveResult::Failed);
    auto after = folderFiles();
    EXPECT_EQ(after.at("MonsterMap.txt"), before.at("MonsterMap.txt"));
    EXPECT_EQ(after.at("MetaMapObject.csv"), before.at("MetaMapObject.csv"));
    EXPECT_NE(after.at("MapParam.csv"), before.at("MapParam.csv")) << "the other files are written";
    // The question, then the encounter value, then kind 1's name.
    ASSERT_EQ(hb().boxes().size(), 3u);
    EXPECT_NE(hb().boxes()[1].text.find("(1,1)の値-38"), std::string::npos);
    EXPECT_NE(hb().boxes()[2].text.find("種類1の名前「た から」"), std::string::npos);
  }
}

TEST_F(MapWriters, AFileThatCannotBeWrittenDropsTheWholeSave) {
  const auto before = folderFiles();
  auto m = load(100);
  m->setCellKind(0, 0, 1);
  m->setFloorName("ちか２");
  kit::setWriteFailureAfter(40);  // the grids (24 bytes) fit, the other files do not
  EXPECT_EQ(saveAll(*m), SaveResult::Failed);
  kit::setWriteFailureAfter(-1);
  EXPECT_EQ(folderFiles(), before) << "no file of the set is replaced";
  for (const auto& entry : std::filesystem::directory_iterator(dir().path() / kMuraFolder))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
        << entry.path() << ": a temporary file stays";
  // The question comes first, MetaMapObject.csv's failure second, and the note that no file was
  // replaced last.
  ASSERT_EQ(hb().boxes().size(), 5u);
  EXPECT_EQ(hb().boxes()[1].text, "GameData/MAP/Mura/MetaMapObject.csvに書き込めませんでした。");
  EXPECT_EQ(hb().boxes()[4].text, "ほかのファイルも書き込みませんでした（どれも前のままです）。");
}

TEST_F(MapWriters, ObjectsGoBackToTheFileTheyWereLoadedFor) {
  struct Case {
    const char* what;
    bool day, night;
    bool dayFile;
    int loadTime, reloadTime;  // reloadTime -1: none
    const char* target;
  };
  const Case cases[] = {
      {"read by day, the editor's time now night", false, true, true, 100, -1, "MapObjectMap.txt"},
      {"reloaded for the night", false, true, true, 100, 200, "Night.txt"},
      {"day events on, no day file yet", true, true, false, 100, -1, "DaytimeEvent.txt"},
      {"night time, night events off", true, false, true, 200, -1, "MapObjectMap.txt"},
  };
  for (const Case& c : cases) {
    test::MapFolder f = ed::muraFolder();
    f.param[12] = std::to_string(c.day) + "," + std::to_string(c.night) + ",";
    if (!c.dayFile) f.files.erase("DaytimeEvent.txt");
    // Erasing the day file from f only keeps it from being written; this also removes the copy the
    // case before left on disk.
    kit::removeFile(std::string(kMuraFolder) + "DaytimeEvent.txt");  // from the case before
    f.write(dir(), kMura);
    auto m = load(c.loadTime);
    // Reloading at time 200 replaces the objects with those read for the night, so the save must
    // write them to Night.txt.
    if (c.reloadTime >= 0) m->reloadMapObject(kMura, c.reloadTime);
    m->getMapObject(0)->setEvent("Init\nMsg へんしゅうした\nEOF");
    const auto before = folderFiles();
    ASSERT_EQ(saveAll(*m), SaveResult::Saved) << c.what;
    auto after = folderFiles();
    // Checks every file after the save: the target holds the edit, each file that was already
    // there is unchanged, and any other new file fails the test.
    for (const auto& [name, bytes] : after) {
      if (name == c.target)
        EXPECT_NE(bytes.find("へんしゅうした"), std::string::npos) << c.what;
      else if (before.count(name))
        EXPECT_EQ(bytes, before.at(name)) << c.what << ": " << name;
      else
        ADD_FAILURE() << c.what << ": " << name << " made";
    }
    // The target must exist after the save, which in the third case means DaytimeEvent.txt was
    // created.
    EXPECT_TRUE(after.count(c.target)) << c.what;
  }
}

TEST_F(MapWriters, SharedKindsGoBackToTheSharedFile) {
  test::MapFolder f;
  // With no kind file of its own, the map reads GameData/Map/MOD.csv, and hasOwnKinds reports
  // false.
  f.files.erase("MetaMapObject.csv");
  f.write(dir(), "Hara");
  dir().write("GameData/Map/MOD.csv", ed::kMuraKinds);
  auto m = load(100, "Hara");
  ASSERT_FALSE(m->hasOwnKinds());
  m->getKind(0)->setName("たびびと");
  ASSERT_EQ(saveAll(*m), SaveResult::Saved);
  // The renamed kind is written back to the shared file, and the map's folder gets no kind file of
  // its own.
  EXPECT_NE(dir().read("GameData/Map/MOD.csv").find("たびびと,man.bmp,"), std::string::npos);
  EXPECT_FALSE(dir().exists("GameData/Map/Hara/MetaMapObject.csv"));
  EXPECT_FALSE(dir().exists("GameData/MAP")) << "the folder is found whatever its case";
}

TEST_F(MapWriters, EveryBundledMapIsWrittenBackByteForByte) {
  namespace fs = std::filesystem;
  // The bundled maps are copied over the test folder, so each load below reads the shipped files.
  const fs::path source = test::sourceFile("GameData/Map");
  fs::copy(source, dir().path() / "GameData/Map",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  test::copyBundled(dir(), {"GameData/MonsterData/encountpattern.csv"});
  std::vector<std::string> maps;
  for (const auto& entry : fs::directory_iterator(source))
    if (fs::exists(entry.path() / "MapParam.csv")) maps.push_back(entry.path().filename().string());
  std::sort(maps.begin(), maps.end());
  ASSERT_EQ(maps, (std::vector<std::string>{"Cave", "Field", "Tower", "Town"}))
      << "a new map folder: add its files to the list below";
  for (const std::string& name : maps) {
    for (int time : {40, 200}) {  // by day and by night: each object file
      auto m = load(time, name.c_str());
      ASSERT_EQ(saveAll(*m), SaveResult::Saved) << name << " at " << time;
    }
  }
  // Each bundled file must come back byte for byte after the saves, found again by its path
  // relative to the source root.
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), test::sourceFile(""));
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(dir().read(relative.generic_string()), bytes) << relative;
  }
  // The grid files a map folder lacks are made, with every cell 0.
  std::vector<std::string> made;
  // Any file in a saved map folder that the source folder lacks was created by the save.
  for (const std::string& name : maps) {
    for (const auto& entry : fs::directory_iterator(dir().path() / "GameData/Map" / name)) {
      const fs::path relative = fs::path(name) / entry.path().filename();
      if (!fs::exists(source / relative)) made.push_back(relative.generic_string());
    }
  }
  std::sort(made.begin(), made.end());
  EXPECT_EQ(made, (std::vector<std::string>{"Field/MapMask.txt", "Tower/MapMask.txt",
                                            "Tower/MonsterMap.txt", "Town/MonsterMap.txt"}));
  for (const std::string& file : made) {
    const std::string text = dir().read("GameData/Map/" + file);
    // A created grid file holds only '0' characters and line ends, and is not empty.
    EXPECT_EQ(text.find_first_not_of("0\n"), std::string::npos) << file;
    EXPECT_FALSE(text.empty()) << file;
  }
  // Two saves per map, each asking once, make 8 boxes for the 4 maps; any error box would push the
  // count higher.
  EXPECT_EQ(hb().boxes().size(), 2 * maps.size()) << "the questions only";
}

TEST_F(MapWriters, AMapNotLoadedIsNotSaved) {
  // A FieldMap that was never loaded gives Failed, with an error box recorded after the question.
  FieldMap empty;
  EXPECT_EQ(saveAll(empty), SaveResult::Failed);
  ASSERT_EQ(hb().boxes().size(), 2u);
  EXPECT_EQ(hb().boxes()[1].title, "エラー");
}

}  // namespace
