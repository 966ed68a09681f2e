// The field scene in a test: a copy of the bundled GameData (tables, party,
// windows, the bundled Town and Field maps) with a party loaded from the
// bundled new-game book, plus small maps of the test's own whose every cell
// and object a test knows:
// - "Box": bounded 10 x 10, outside kind grass, exit to "Ring" at (3, 4),
//   a mask layer (value 1 in the top-right 3 x 3 corner, image m_one; value
//   0 elsewhere, image m_two), walls, sea, a damage floor, and objects: a
//   person, a counter with a person behind it, a door, a chest, a pushable
//   rock, a step-on plate and a hidden person.
// - "Ring": wrap-around 24 x 24 of grass whose time flows.
// - "Wild": wrap-around 21 x 21 where every step by day meets monsters
//   (below y 15 those of day-only and night-only patterns).
// The vehicle table is the test's own: a raft (boarded by walking on, sails
// the sea) and a cloud (boarded with the decide key, flies) on "Box", the
// bundled boat on "Town".
// Frames run as the frame loop runs them, with scripted keys. Every
// presented frame is watched: the scripts that have just started (before
// their first line runs) and the lines of the message window are recorded,
// and a wait for a key in the message window is answered with the decide key.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/player_party.h"
#include "field/field.h"
#include "kit/graphics.h"
#include "kit/input.h"
#include "map_fixture.h"
#include "menus/field_commands.h"
#include "menus/msg_cmd.h"
#include "game/entry.h"
#include "shell/game_fixture.h"
#include "shell/screen_effect.h"

namespace test {

// Colours of the solid tiles of the test maps.
inline constexpr uint32_t kGrass = 0x30A030;
inline constexpr uint32_t kWall = 0x808080;
inline constexpr uint32_t kSea = 0x2040C0;
inline constexpr uint32_t kSwamp = 0x605080;
inline constexpr uint32_t kMaskOne = 0xC02020;
inline constexpr uint32_t kMaskTwo = 0xE0E020;

// A 16 x 16 BMP of one colour.
inline std::string solidTile(uint32_t colour, int w = 16, int h = 16) {
  BmpSpec s;
  s.w = w;
  s.h = h;
  s.pixels.assign(static_cast<size_t>(w * h), colour);
  return buildBmp(s);
}

// One placed object of a generation-C object file.
struct PlacedObject {
  int kind = 0;
  int x = 0;
  int y = 0;
  int dir = 2;
  int ride = 0;
  int talk = 0;
  int search = 0;
  int item = -1;
  int attr = 0;
  int appear = -1;
  int appearOn = 0;
  int vanish = -1;
  int vanishOn = 0;
  std::string event = "EOF";
  std::string text() const {
    return record(std::to_string(kind) + "," + std::to_string(x) + "," + std::to_string(y) + "," +
                  std::to_string(dir) + "," + std::to_string(ride) + "," + std::to_string(talk) +
                  "," + std::to_string(search) + "," + std::to_string(item) + "," +
                  std::to_string(attr) + "," + std::to_string(appear) + "," +
                  std::to_string(appearOn) + "," + std::to_string(vanish) + "," +
                  std::to_string(vanishOn) + ",3,") +
           event + "\n";
  }
};

class FieldTest : public BundledGameTest {
 protected:
  // Object ids on "Box".
  enum BoxObject {
    kPerson,
    kCounter,
    kClerk,
    kDoor,
    kChest,
    kRock,
    kPlate,
    kHidden,
  };
  static constexpr int kDoorLock = 4;
  static constexpr int kUp = 0;
  static constexpr int kLeft = 1;
  static constexpr int kDown = 2;
  static constexpr int kRight = 3;

  // Vehicles of the test's vehicle table.
  enum TestVehicle { kRaft, kCloud, kBoat };

  // A script the field started, as it stood before its first line ran.
  struct Started {
    std::string event;  // the event text of the object it runs on
    std::string text;   // that text with its macros expanded
    int beginType = 0;
  };

  void SetUp() override {
    BundledGameTest::SetUp();
    writeTestMaps();
    dir().write("GameData/Vehicle/Vehicle.csv",
                "3,\\n\n名前,マップ,移動,乗り,遭遇,速さ,自走,\\n\n"
                "Raft,Box,2,0,1,4,0,\\n\nCloud,Box,8,1,0,8,0,\\n\nBoat,Town,4,0,0,2,0,\\n\n");
    dir().write("GameData/Vehicle/Raft.bmp", tileSheet(2, 4));
    dir().write("GameData/Vehicle/Cloud.bmp", tileSheet(2, 4));
    // The template's first vehicle is the bundled ship, owned and at home at
    // (12, 3) on the field; here it is the raft, whose map (Box) is 10 x 10:
    // at home at (2, 3), and not owned until a test parks it.
    std::string start = dir().read("GameData/System/DefaultSave.csv");
    const size_t ship = start.find("\n1,12,3,null,");
    ASSERT_NE(ship, std::string::npos);
    start.replace(ship, 13, "\n0,2,3,null,");
    dir().write("GameData/System/DefaultSave.csv", start);
    startUp();
    writeBook(0, "ゆう", 0);
    ASSERT_TRUE(party().load(0));
    rec().onFrame = [this](const kit::Surface&) { watchFrame(); };
    rec().onKeyRead = [this] { answerWaits(); };
  }
  void TearDown() override {
    field_.reset();
    BundledGameTest::TearDown();
  }

  // The field on a map with the party at (x, y) facing down; the mode is
  // walking.
  Field& open(const std::string& map, int x, int y) {
    field_ = std::make_unique<Field>(&party(), map);
    if (testCommands_) addTestCommands();
    field_->changeMap(map, x, y, false);
    party().setLeaderDir(kDown);
    field_->setMode(Field::kModeWalk);
    return *field_;
  }
  Field& field() { return *field_; }
  bool hasField() const { return field_ != nullptr; }
  FieldMap& map() { return *field_->getFieldMap(); }
  EventScript& script() { return *field_->getEventScript(); }

  // One pass of the frame loop in a field mode.
  void frame() {
    party().updateKeys();
    kit::clearDrawTarget();
    runFieldFrame(party(), *field_);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // A frame with the key down, then one with it up.
  void tap(int key) {
    rec().queueKeys({key});
    frame();
    rec().queueIdle(1);
    frame();
  }
  static int dirKey(int dir) {
    const int keys[] = {kit::key::Up, kit::key::Left, kit::key::Down, kit::key::Right};
    return keys[dir];
  }
  // Presses the direction and runs frames until the step has been handled
  // (at most 64).
  void step(int dir) {
    rec().queueKeys({dirKey(dir)});
    frame();
    for (int i = 0; i < 64 && party().getMoveState() != -1; ++i) frame();
    frame();  // the frame after the step: its arrival is handled
  }
  // Runs the script to its end (at most n frames); true when it ended.
  bool runScript(int n = 200) {
    for (int i = 0; i < n && field_->isScriptRunning(); ++i) frame();
    return !field_->isScriptRunning();
  }
  // Starts a script of core commands from text and runs it to its end.
  bool run(const std::string& text) {
    field_->runScriptText(text, Field::kBeginStep, 0);
    field_->setMode(Field::kModeScript);
    return runScript();
  }

  // A vehicle of the test's table parked at (x, y) of the current map and
  // owned, facing dir.
  void parkVehicle(int vehicle, int x, int y, int dir = 2) {
    Vehicle* v = party().getVehicleList().getVehicle(vehicle);
    v->setAvailable(true);
    v->setParkX(x);
    v->setParkY(y);
    v->setDirection(dir);
    party().getVehicleList().setMap(party().getMapName());
  }

  // A test-only "Msg" in place of the interpreter's: it keeps its text in
  // said() and opens no window, so a script runs to its end without a key
  // (the real command is exercised by the script and bundled-game tests).
  // Called before open, it is added to every field the test opens.
  void addTestCommands() {
    testCommands_ = true;
    if (!field_) return;
    ScriptTables& t = field_->getScriptTables();
    t.commands.add("Msg", [this](Field&, const ScriptWords& w) { said_.push_back(w[1]); });
  }
  const std::vector<std::string>& said() const { return said_; }

  const std::vector<Started>& started() const { return started_; }
  // The scripts started so far whose event text is text.
  int timesStarted(std::string_view text) const {
    int n = 0;
    for (const Started& s : started_) n += s.event == text ? 1 : 0;
    return n;
  }
  // How often a line of the message window came to read text (a line that
  // stays up counts once).
  int timesShown(std::string_view text) const {
    int n = 0;
    bool before = false;
    for (const auto& lines : windowLines_) {
      bool now = false;
      for (const std::string& line : lines) now = now || line == text;
      n += now && !before ? 1 : 0;
      before = now;
    }
    return n;
  }
  // While off, a wait for a key in the message window is left to the queue.
  void setAnswerWaits(bool on) { answerWaits_ = on; }

  // The screen pixel (RGB) shown last.
  static uint32_t shownAt(int x, int y) { return front().at(x, y) & 0xFFFFFF; }
  // The screen position of the top-left pixel of view offset (i, j).
  static int cellPixel(int offset) { return (offset + 8) * 32 - 16; }

  std::vector<std::string> boxTexts() const {
    std::vector<std::string> out;
    for (const auto& b : const_cast<FieldTest*>(this)->rec().boxes()) out.push_back(utf8(b.text));
    return out;
  }

  void writeTestMaps() {
    // The encounter patterns of the test maps (the bundled maps use the same
    // indexes): 1 (id 1) and 3 (id 5) meet monsters by day and by night, 5
    // (id 2) only by day, 6 (id 2) only by night.
    dir().write("GameData/MonsterData/encountpattern.csv",
                "7\n"
                "ID,slots,\\n\n"
                "0,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,none,\\n\n"
                "1,0,1,-1,-1,-1,2,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,plains,\\n\n"
                "3,1,2,3,-1,-1,4,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,hills,\\n\n"
                "5,4,5,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,sea,\\n\n"
                "7,3,4,5,-1,2,5,-1,-1,-1,-1,-1,-1,5,-1,-1,-1,island,\\n\n"
                "2,-1,-1,-1,-1,2,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,day,\\n\n"
                "2,-1,-1,-1,-1,-1,2,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,night,\\n\n");
    dir().write("GameData/Map/Image/MapChip/k_grass.bmp", solidTile(kGrass));
    dir().write("GameData/Map/Image/MapChip/k_wall.bmp", solidTile(kWall));
    dir().write("GameData/Map/Image/MapChip/k_sea.bmp", solidTile(kSea));
    dir().write("GameData/Map/Image/MapChip/k_swamp.bmp", solidTile(kSwamp));
    dir().write("GameData/Map/Image/MapChip/k_hours.bmp", tileSheet(2, 4));
    dir().write("GameData/Map/Image/Mask/m_one.bmp", solidTile(kMaskOne));
    dir().write("GameData/Map/Image/Mask/m_two.bmp", solidTile(kMaskTwo));
    dir().write("GameData/Map/Image/Object/t_man.bmp", tileSheet(2, 4));
    dir().write("GameData/Map/Image/Object/t_thing.bmp", solidTile(0x402010));
    dir().write("GameData/Map/Image/Object/t_box.bmp", tileSheet(2, 1));

    // Tile kinds: 0 grass, 1 wall, 2 sea, 3 damage floor (5), 4 the hours
    // (meets monsters at every step by day).
    const std::string kinds =
        "5\n"
        "k_grass.bmp,65,0,0,0,0,0,48,160,48,\\n\n"
        "k_wall.bmp,0,0,0,0,0,0,128,128,128,\\n\n"
        "k_sea.bmp,2,0,0,0,0,0,32,64,192,\\n\n"
        "k_swamp.bmp,65,0,0,5,0,0,96,80,128,\\n\n"
        "k_hours.bmp,65,1000,0,0,0,0,200,200,200,\\n\n";
    // Object kinds: person, counter, door, chest, rock (pushable), plate.
    const std::string objectKinds =
        "KZRVer.8.14.3.11,\\n\n6,\\n\n名前,画像,幅,高,Per,当,種,属,乗,話,調,具,\\n\n"
        "ひと,t_man.bmp,1,1,0,1,1,0,0,1,0,-1,\\n\n"
        "だい,t_thing.bmp,1,1,0,1,0,1,0,1,0,-1,\\n\n"
        "とびら,t_thing.bmp,1,1,0,1,2,0,0,0,0,-1,\\n\n"
        "はこ,t_box.bmp,1,1,0,1,3,0,0,0,1,-1,\\n\n"
        "いわ,t_thing.bmp,1,1,0,1,0,2,0,0,0,-1,\\n\n"
        "ゆか,t_thing.bmp,1,1,-1,1,0,0,1,0,0,-1,\\n\n";

    std::vector<PlacedObject> objects(8);
    objects[kPerson] = {0, 2, 6, 2, 0, 3, 0, -1, 0};
    objects[kPerson].event = "SubstituteX 0,11\nEOF";
    objects[kCounter] = {1, 5, 7, 2, 0, 1, 0, -1, 1};
    objects[kCounter].event = "SubstituteX 0,99\nEOF";
    objects[kClerk] = {0, 5, 8, 2, 0, 1, 0, -1, 0};
    objects[kClerk].event = "SubstituteX 0,22\nEOF";
    objects[kDoor] = {2, 8, 5, 2, 0, 0, 0, -1, kDoorLock};
    // Chest (facing up: its sheet has one row): content kind 0 (an item),
    // treasure index 3, item 2, container 0.
    objects[kChest] = {3, 1, 8, 0, 0, 0, 1, -1, 3 << 3 | 2 << 12};
    objects[kRock] = {4, 7, 7, 2, 0, 0, 0, -1, 2};
    objects[kPlate] = {5, 3, 3, 2, 1, 0, 0, -1, 0};
    objects[kPlate].event = "SubstituteX 1,5\nEOF";
    objects[kHidden] = {0, 0, 9, 2, 0, 1, 0, -1, 0, 10, 1};
    std::string placed = record("KZRVer.8.14.3.11,") + record(std::to_string(objects.size()) + ",");
    for (const PlacedObject& o : objects) placed += o.text();

    MapFolder box;
    box.param[0] = "0,10,10,,,NULL列,";
    box.param[4] = "0,Ring,3,4,0,";
    box.param[5] = "1,m_two.bmp,m_one.bmp,,,,";
    box.param[13] = ",";
    box.files = {
        {"MetaData.csv", kinds},
        {"MapData.txt",
         "0000000000\n0111000000\n0100000000\n0100022000\n0000000000\n"
         "0000300000\n0000000000\n0000000000\n0000000000\n0000000000\n"},
        {"MapMask.txt",
         "0000000111\n0000000111\n0000000111\n0000000000\n0000000000\n"
         "0000000000\n0000000000\n0000000000\n0000000000\n0000000000\n"},
        {"MetaMapObject.csv", objectKinds},
        {"MapObjectMap.txt", placed},
    };
    box.write(dir(), "Box");

    MapFolder ring;
    ring.param[0] = "1,24,24,,,NULL列,";
    ring.param[4] = "-1,,0,0,0,";
    ring.param[11] = "1,0,";
    ring.param[13] = ",";
    std::string grid;
    for (int y = 0; y < 24; ++y) grid += std::string(24, y == 5 ? '1' : '0') + "\n";
    ring.files = {{"MetaData.csv", kinds},
                  {"MapData.txt", grid},
                  {"MetaMapObject.csv", objectKinds},
                  {"MapObjectMap.txt", record("KZRVer.8.14.3.11,") + record("0,")}};
    ring.write(dir(), "Ring");

    MapFolder wild;
    wild.param[0] = "2,21,21,,,NULL列,";
    wild.param[1] = "1,";
    wild.param[4] = "-1,,0,0,0,";
    wild.param[13] = ",";
    std::string tiles;
    std::string monsters;
    for (int y = 0; y < 21; ++y) {
      tiles += std::string(21, '4') + "\n";
      // Pattern list entry 1 (id 1) on the left, entry 3 (id 5) from x 10;
      // from y 15 entry 5 (by day only) on the left, 6 (by night only) on
      // the right.
      monsters += y < 15 ? std::string(10, '1') + std::string(11, '3') + "\n"
                         : std::string(10, '5') + std::string(11, '6') + "\n";
    }
    wild.files = {{"MetaData.csv", kinds},
                  {"MapData.txt", tiles},
                  {"MonsterMap.txt", monsters},
                  {"MetaMapObject.csv", objectKinds},
                  {"MapObjectMap.txt", record("KZRVer.8.14.3.11,") + record("0,")}};
    wild.write(dir(), "Wild");
  }

 private:
  void watchFrame() {
    if (!field_) return;
    const EventScript& sc = *field_->getEventScript();
    const MapObject* object = sc.getEventObject();
    if (object && sc.getLineNumber() == 0 && field_->isScriptRunning()) {
      Started now{object->getEvent(), sc.getText(), sc.getBeginType()};
      const bool same = lastStartSeen_ && !started_.empty() && started_.back().text == now.text &&
                        started_.back().event == now.event;
      if (!same) started_.push_back(now);
      lastStartSeen_ = true;
    } else {
      lastStartSeen_ = false;
    }
    recordWindow();
  }
  // The lines of the message window, when they changed since the last look
  // (at every frame and every key read: a wait for a key presents nothing).
  void recordWindow() {
    const MsgCmd& m = field_->getFieldCommands()->getMsgCmd();
    std::array<std::string, 3> lines;
    // The field's own messages are typed into the window without showing it.
    if (m.isVisible() || m.getLineCount() > 0)
      for (int i = 0; i < 3; ++i) lines[static_cast<size_t>(i)] = m.getLine(i);
    if (windowLines_.empty() || windowLines_.back() != lines) windowLines_.push_back(lines);
  }
  // A read that leaves the queue empty while the message window stands
  // outside a menu: the next read presses the decide key.
  void answerWaits() {
    if (!field_) return;
    recordWindow();
    if (!answerWaits_ || rec().pendingInput() != 0) return;
    const int mode = party().getMode();
    if (mode == Field::kModeMenu || mode == Field::kModeChoice || mode == Field::kModeSetup) return;
    const MsgCmd& m = field_->getFieldCommands()->getMsgCmd();
    if (!m.isVisible() && m.getLineCount() == 0) return;
    rec().queueKeys({kDecide});
    rec().queueIdle(1);
  }

  std::unique_ptr<Field> field_;
  std::vector<std::string> said_;
  std::vector<Started> started_;
  bool lastStartSeen_ = false;
  std::vector<std::array<std::string, 3>> windowLines_;
  bool answerWaits_ = true;
  bool testCommands_ = false;
};

}  // namespace test
