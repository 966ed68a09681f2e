// A data check of the numbers the bundled game's scripts and maps hold: every
// item, scripted battle, event flag, treasure flag, map object and map cell
// that an event script, a facility call or a placed object names is one that
// the table or the map it names has. A number past its table shows a player
// an error box in the middle of play, far from where it was written.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_tables.h"
#include "data/item_list.h"
#include "field/event_script_triggers.h"
#include "field/field_map.h"
#include "field/map_object.h"
#include "kit/files.h"
#include "shell/inside_settings.h"
#include "shell/text_format.h"
#include "shell/text_string.h"
#include "support/data_fixture.h"

namespace {

using test::utf8;

constexpr int kDay = 40;
constexpr int kNight = 200;
constexpr int kFlags = 256;  // event flags and treasure flags alike
const char* const kMaps[] = {"Town", "Field", "Cave", "Tower"};

std::vector<std::string> split(std::string_view text, char by) {
  std::vector<std::string> out;
  size_t from = 0;
  while (from <= text.size()) {
    const size_t to = std::min(text.find(by, from), text.size());
    out.emplace_back(text.substr(from, to - from));
    from = to + 1;
  }
  return out;
}

// A plain decimal number (a placeholder or an expression is checked when it
// runs, not here).
bool literal(const std::string& word, int& value) {
  if (word.empty() || word.size() > 9) return false;
  size_t i = word[0] == '-' ? 1 : 0;
  if (i == word.size()) return false;
  for (size_t j = i; j < word.size(); ++j)
    if (word[j] < '0' || word[j] > '9') return false;
  value = std::stoi(word);
  return true;
}

// One script and the map it runs on (empty for the scripts of any map).
struct Script {
  std::string where;
  std::string text;
  std::string map;
};

class BundledScriptNumbers : public test::DataTest {
 protected:
  void SetUp() override {
    test::DataTest::SetUp();
    kit::setFileRoot(HAKONIWA_SOURCE_DIR);  // read only: nothing here writes
    InsideSettings settings;
    readInsideSettings(settings);
    buildDataTables();
    items_ = ItemList::getInstance()->getCount();
    battles_ = leadingCount("GameData/MonsterData/EventBattlePattern.csv");
    std::optional<String> triggers = String::fromFile("GameData/Map/TrgEvent.txt");
    ASSERT_TRUE(triggers.has_value());
    triggers->getLine();
    blocks_ = strToInt(triggers->getLine());
  }
  void TearDown() override {
    for (const auto& box : hb().boxes()) ADD_FAILURE() << utf8(box.title) << ": " << utf8(box.text);
    maps_.clear();
    resetDataTables();
    test::DataTest::TearDown();
  }
  static int leadingCount(const char* path) {
    std::optional<String> file = String::fromFile(path);
    EXPECT_TRUE(file.has_value()) << path;
    return file ? strToInt(file->getLine()) : 0;
  }
  FieldMap& map(const std::string& name) {
    std::unique_ptr<FieldMap>& m = maps_[name];
    if (!m) {
      m = std::make_unique<FieldMap>();
      m->setMapData(name, kDay);
    }
    return *m;
  }

  // Every bundled script: the placed objects' events by day and by night,
  // the start-up, revival and user events, and the trigger file's blocks.
  std::vector<Script> scripts() {
    std::vector<Script> out;
    for (const char* name : kMaps) {
      for (int time : {kDay, kNight}) {
        FieldMap m;
        m.setMapData(name, time);
        for (int i = 0; i < m.getMapObjectCount(); ++i) {
          const MapObject* o = m.getMapObject(i);
          if (o->getId() == -1) continue;
          out.push_back({std::string(name) + " object " + std::to_string(i), o->getEvent(), name});
        }
      }
    }
    for (const char* file : {"GameData/System/InitEvent/Start.txt",
                             "GameData/System/DeadResEvent/Revive.txt",
                             "GameData/System/InitEvent/King3Keldain.txt",
                             "GameData/System/DeadResEvent/King3Keldain.txt",
                             "GameData/System/UserEvent/Greeting.txt",
                             "GameData/System/UserEvent/Inn.txt"}) {
      std::string text;
      EXPECT_TRUE(kit::readTextFile(file, text)) << file;
      out.push_back({file, text, ""});
    }
    for (int b = 0; b < blocks_; ++b) {
      std::optional<String> reader = String::fromFile("GameData/Map/TrgEvent.txt");
      reader->getLine();
      std::string block;
      readTrgEventBlock(block, *reader, b);
      out.push_back({"TrgEvent.txt block " + std::to_string(b), block, ""});
    }
    return out;
  }

  void checkItem(const std::string& word) {
    int id;
    if (literal(word, id)) {
      EXPECT_TRUE(id >= 0 && id < items_) << "item " << id;
    }
  }
  void checkFlag(const std::string& word) {
    int n;
    if (literal(word, n)) {
      EXPECT_TRUE(n >= 0 && n < kFlags) << "flag " << n;
    }
  }
  void checkObject(const Script& s, const std::string& word) {
    int n;
    if (s.map.empty() || !literal(word, n)) return;
    FieldMap& m = map(s.map);
    EXPECT_TRUE(n >= 0 && n < m.getMapObjectCount() && m.getMapObject(n)->getId() != -1)
        << "object " << n;
  }
  // "Map,x,y": a map that loads, and a cell of it a walker may stand on.
  void checkPlace(const std::string& word) {
    const std::vector<std::string> parts = split(word, ',');
    ASSERT_GE(parts.size(), 3u) << word;
    ASSERT_TRUE(FieldMap::isValidMapName(parts[0])) << parts[0];
    int x, y;
    if (!literal(parts[1], x) || !literal(parts[2], y)) return;
    FieldMap& m = map(parts[0]);
    ASSERT_TRUE(x >= 0 && x < m.getWidth() && y >= 0 && y < m.getHeight()) << word;
    EXPECT_TRUE(m.canEnter(x, y, kDay, 1)) << word;
  }
  // The item ids of a facility call "[Shop3I 0,1,]" (a blank separates the
  // register office's characters).
  void checkItemList(std::string_view args) {
    for (const std::string& part : split(args, ' '))
      for (const std::string& id : split(part, ','))
        if (!id.empty()) checkItem(id);
  }

  void checkScript(const Script& s) {
    String lines{s.text};
    while (!lines.isEnd()) {
      const std::string line = lines.getLine();
      if (line == "EOF") break;
      SCOPED_TRACE(s.where + ": " + utf8(line));
      const std::vector<std::string> w = split(line, ' ');
      const std::string& cmd = w[0];
      auto arg = [&w](size_t i) { return i < w.size() ? w[i] : std::string(); };
      for (const char* macro : {"[Shop3I ", "[Shop3W ", "[Resister "}) {
        const std::string_view m = macro;
        if (line.rfind(m, 0) == 0) checkItemList(line.substr(m.size(), line.find(']') - m.size()));
      }
      if (cmd == "GetItem" || cmd == "DelItem" || cmd == "AddShopList") checkItem(arg(1));
      if (cmd == "AddItem") checkItem(arg(2));
      if (cmd == "Fight" || cmd == "FightDiv") {
        int row;
        if (literal(arg(1), row)) {
          EXPECT_TRUE(row >= 0 && row < battles_) << "battle " << row;
        }
      }
      if (cmd == "EventFlag_ON" || cmd == "EventFlag_OFF" || cmd == "OpenTreasure" ||
          cmd == "CloseTreasure")
        checkFlag(arg(1));
      if ((cmd == "If" || cmd == "ElseIf") && (arg(1) == "EventFlag" || arg(1) == "Treasure"))
        checkFlag(arg(2));
      if (cmd == "MOFlag_ON" || cmd == "MOFlag_OFF" ||
          ((cmd == "FlipHeads" || cmd == "FlipTails") && w.size() > 1))
        checkObject(s, arg(1));
      if (cmd == "FaceMO" && w.size() > 2) checkObject(s, arg(2));
      if (cmd == "MoveTo" || cmd == "WarpTo") checkPlace(arg(1));
    }
  }

  int items_ = 0;
  int battles_ = 0;
  int blocks_ = 0;
  std::map<std::string, std::unique_ptr<FieldMap>> maps_;
};

TEST_F(BundledScriptNumbers, ScriptsNameItemsBattlesFlagsObjectsAndPlacesThatExist) {
  ASSERT_GT(items_, 0);
  ASSERT_GT(battles_, 0);
  const std::vector<Script> all = scripts();
  EXPECT_GT(all.size(), 40u);
  for (const Script& s : all) checkScript(s);
}

TEST_F(BundledScriptNumbers, PlacedObjectsHoldTreasuresAndFlagsThatExist) {
  for (const char* name : kMaps) {
    for (int time : {kDay, kNight}) {
      FieldMap m;
      m.setMapData(name, time);
      for (int i = 0; i < m.getMapObjectCount(); ++i) {
        const MapObject* o = m.getMapObject(i);
        if (o->getId() == -1) continue;
        SCOPED_TRACE(std::string(name) + " object " + std::to_string(i));
        EXPECT_TRUE(o->getAppearFlag() >= -1 && o->getAppearFlag() < kFlags);
        EXPECT_TRUE(o->getDisappearFlag() >= -1 && o->getDisappearFlag() < kFlags);
        if (!o->isTreasure()) continue;
        const int content = o->getTreasureContent();
        switch (o->getTreasureKind()) {
          case 0: EXPECT_LT(content, items_) << "item"; break;
          case 1: EXPECT_LT(content, battles_) << "battle"; break;
          default: EXPECT_LT(content, blocks_) << "text block"; break;
        }
      }
    }
  }
}

}  // namespace
