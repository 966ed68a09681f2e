// Event scripts run through the real interpreter, frame by frame, on the
// headless backend, with a transcript of the messages, windows and boxes
// they show (see ScriptRunTest).
#pragma once

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/player_party.h"
#include "field/field.h"
#include "field/map_fixture.h"
#include "kit/input.h"
#include "kit/sound.h"
#include "menus/field_commands.h"
#include "menus/msg_cmd.h"
#include "menus/soft_keyboard_cmd.h"
#include "game/entry.h"
#include "shell/game_fixture.h"

namespace test {

// Scripts run through the real interpreter as the frame loop runs them, on a
// copy of the bundled GameData with the party of a new book (ゆうしゃ, PC 0,
// alone in the party; ガンツ, ミレイ and ポロン, PCs 1 to 3, in the roster)
// and two maps of the fixture's own, with a teleport list of two entries
// (0: Stage (3, 3); 1: Hall (2, 2)):
// - "Stage": outdoors (id 0), 10 x 10 of grass, time standing at its own
//   value, teleport and escape allowed, floor name "ちか１", a mask layer
//   (value 1 in the top-left 3 x 3 corner); objects: 0 a person at (2, 8)
//   whose event sets X0 to 77, 1 a chest holding an item at (5, 6), 2 a chest
//   holding a monster at (7, 7), 3 a person at (8, 2) whose event a test
//   sets, 4 a plate at (4, 4) stepped on foot whose event sets X3 to 33.
// - "Hall": inside a building (id -1), 6 x 6, time flowing, neither teleport
//   nor escape, no floor name, no music of its own (the party's field piece).
// The field opens on Stage with the party at (5, 5) facing down, walking.
//
// Keys: a test lists the answers of choice windows with answer(); each frame
// that finds the field waiting for a choice takes the next key (pressed after
// an idle read). Every key wait inside a command (a "WaitKey", a message that
// waits, the end of an event that wrote a message) is answered by the
// decide key. A choice window left without answers keeps waiting, and run()
// gives up at its frame limit and returns false.
//
// The transcript (CP932 like the texts of the tests, one entry per event, in
// frame order; test::utf8 makes it readable): "msg:<line>" for each line
// typed into the message window, "window:<slot>" each time a window of the
// field menus becomes the active one, "box:<title>:<text>" for each message
// box. Lines are read off the message window after each frame, so a line
// typed and cleared within one frame is not seen.
class ScriptRunTest : public BundledGameTest {
 protected:
  enum StageObject { kThrowTarget, kItemChest, kMonsterChest, kPerson, kPlate };
  static constexpr int kUp = kit::key::Up;
  static constexpr int kDown = kit::key::Down;
  static constexpr int kLeft = kit::key::Left;
  static constexpr int kRight = kit::key::Right;
  static constexpr int kCheck = kit::key::S;
  // A frame of answer() with no key.
  static constexpr int kIdle = 0;
  static constexpr int kNone = -1;

  void SetUp() override {
    BundledGameTest::SetUp();
    writeStage();
    startUp();
    writeBook(0, "ゆうしゃ", 0);
    ASSERT_TRUE(party().load(0));
    rec().setIdleReadLimit(5000);
    rec().onKeyRead = [this] { feedKeyWait(); };
    reopen();
  }
  void TearDown() override {
    rec().onKeyRead = nullptr;
    field_.reset();
    BundledGameTest::TearDown();
  }
  // A new field on Stage at (5, 5) facing down, walking, with nothing
  // recorded yet (the party and the files stay as they are): for tables of
  // cases in one test.
  void reopen() {
    field_.reset();
    field_ = std::make_unique<Field>(&party(), "Stage");
    field_->changeMap("Stage", 5, 5, false);
    party().setLeaderDir(2);
    party().setScriptWait(false);
    field_->setMode(Field::kModeWalk);
    answers_.clear();
    transcript_.clear();
    shown_.clear();
    lastAct_ = AggregateCommand::kNoAct;
    rec().clearBoxes();
    boxesSeen_ = 0;
  }
  // Everything built anew (after a fatal box has ended the kit).
  void restart() {
    TearDown();
    SetUp();
  }

  Field& field() { return *field_; }
  FieldMap& map() { return *field_->getFieldMap(); }
  EventScript& script() { return *field_->getEventScript(); }
  FieldCommands& commands() { return *field_->getFieldCommands(); }
  MetaCmd& window(int slot) { return *commands().getCmd(slot); }

  // Keys answering the choice windows, one per frame (kIdle: a frame with no key).
  void answer(std::initializer_list<int> keys) { answers_.insert(answers_.end(), keys); }
  void answer(const std::vector<int>& keys) {
    answers_.insert(answers_.end(), keys.begin(), keys.end());
  }

  // Starts the text as the field starts its own scripts (begin type 0, mode 12).
  void start(const std::string& text) {
    field_->runScriptText(text, Field::kBeginStep, 0);
    field_->setMode(Field::kModeScript);
  }
  // One pass of the frame loop.
  void frame() {
    inStep_ = false;
    int taken = kNone;
    if (party().getMode() == Field::kModeChoice && !answers_.empty()) {
      const int key = answers_.front();
      answers_.pop_front();
      taken = key;
      rec().queueIdle(1);
      if (key == kIdle) {
        rec().queueIdle(1);
      } else {
        rec().queueKeys({key});
      }
      party().updateKeys();
    }
    party().updateKeys();
    inStep_ = true;
    kit::clearDrawTarget();
    runFieldFrame(party(), *field_);
    inStep_ = false;
    // A window drawn for the first time in this frame took no key: the
    // answer goes to the next frame.
    if (taken != kNone && field_->getFieldCommands()->isActNewThisUpdate())
      answers_.push_front(taken);
    observe();
    ++frames_;
  }
  // Frames until the script has ended (at most max); true when it ended.
  bool runToEnd(int max = 300) {
    for (int i = 0; i < max && field_->isScriptRunning(); ++i) frame();
    return !field_->isScriptRunning();
  }
  // start, then runToEnd.
  bool run(const std::string& text, int max = 300) {
    start(text);
    return runToEnd(max);
  }
  // Frames until the script waits on a choice window; its slot, or -1 when
  // the script ended or never waited.
  int waitChoice() {
    for (int i = 0; i < 600 && field_->isScriptRunning(); ++i) {
      if (party().getMode() == Field::kModeChoice && party().isScriptWait())
        return field_->getFieldCommands()->getActCmd();
      frame();
    }
    return -1;
  }
  // The keys, each taken by a frame of its own.
  void give(std::initializer_list<int> keys) {
    answer(keys);
    for (int i = 0; i < 100 && pendingAnswers() > 0; ++i) frame();
    frame();
  }
  // The labels the window lists, UTF-8.
  std::vector<std::string> listed(int slot) {
    MetaCmd& w = *field_->getFieldCommands()->getCmd(slot);
    std::vector<std::string> out;
    for (int k = 0; k < w.countEnable(); ++k) out.push_back(utf8(w.getLabel(k)));
    return out;
  }
  // The window's cursor on the listed label, then decide.
  void choose(int slot, const std::string& label) {
    const std::vector<std::string> labels = listed(slot);
    const auto at = std::find(labels.begin(), labels.end(), label);
    ASSERT_NE(at, labels.end()) << label;
    field_->getFieldCommands()->getCmd(slot)->setCursor(static_cast<int>(at - labels.begin()));
    give({kDecide});
  }
  // The bundled register office ("[Resister]") up to its job window: yes,
  // a name of the keyboard's key at nameKey, then the end key. The slot the
  // script then waits on (the job window, if all went as it should).
  int registerUpToTheJobWindow(int nameKey = 0) {
    start("[Resister]\nEOF");
    if (waitChoice() != FieldCommands::kYesNo) return -1;
    give({kDecide});
    if (waitChoice() != FieldCommands::kInputWord) return -1;
    MetaCmd& keyboard = window(FieldCommands::kInputWord);
    keyboard.setCursor(nameKey);
    give({kDecide});
    keyboard.setCursor(SoftKeyboardCmd::kEndKey);
    give({kDecide});
    return waitChoice();
  }
  // Frames run so far.
  int frames() const { return frames_; }
  // Answers given with answer() that no frame has taken yet.
  size_t pendingAnswers() const { return answers_.size(); }

  const std::vector<std::string>& transcript() const { return transcript_; }
  // The "msg:" entries without their tag.
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const std::string& e : transcript_)
      if (e.rfind("msg:", 0) == 0) out.push_back(e.substr(4));
    return out;
  }
  // The entry a box with this title and text makes.
  static std::string boxEntry(std::string_view title, std::string_view text) {
    return "box:" + std::string(title) + ":" + std::string(text);
  }
  // The file names of the sounds played so far, in order (loops included).
  std::vector<std::string> playedSounds() {
    std::map<int, std::string> names;
    std::vector<std::string> out;
    for (const kit::SoundEvent& e : rec().sounds().events()) {
      if (e.op == kit::SoundOp::Load) {
        names[e.handle] = e.path.substr(e.path.find_last_of("/\\") + 1);
      } else if (e.op == kit::SoundOp::Play) {
        out.push_back(names[e.handle]);
      }
    }
    return out;
  }
  // The Div stack as it stands.
  std::vector<int> divStack() { return script().getDivStack(); }

 private:
  // A key wait inside a command found no key: the decide key comes next.
  void feedKeyWait() {
    if (!inStep_) return;
    if (fedDecide_) {
      if (rec().pendingInput() == 0) fedDecide_ = false;
      return;
    }
    if (rec().pendingInput() != 0) return;
    rec().queueKeys({kDecide});
    fedDecide_ = true;
  }

  // The message lines typed since the last look, the window made active and
  // the boxes shown.
  void observe() {
    const MsgCmd& msg = commands().getMsgCmd();
    std::vector<std::string> now;
    for (int i = 0; i < msg.getLineCount(); ++i) now.push_back(msg.getLine(i));
    if (msg.getLineCount() == MsgCmd::kLines)
      now = {msg.getLine(0), msg.getLine(1), msg.getLine(2)};
    // The fewest new lines that explain the window: the lines kept from
    // before stand at its top (scrolled up by the new ones).
    size_t fresh = now.size();
    for (size_t k = 0; k <= now.size(); ++k) {
      const size_t kept = now.size() - k;
      if (kept > shown_.size()) continue;
      if (std::equal(now.begin(), now.begin() + static_cast<long>(kept),
                     shown_.end() - static_cast<long>(kept))) {
        fresh = k;
        break;
      }
    }
    for (size_t i = now.size() - fresh; i < now.size(); ++i) transcript_.push_back("msg:" + now[i]);
    shown_ = now;
    const int act = commands().getActCmd();
    if (act >= 0 && act != lastAct_) transcript_.push_back("window:" + std::to_string(act));
    lastAct_ = act;
    const auto& boxes = rec().boxes();
    for (; boxesSeen_ < boxes.size(); ++boxesSeen_)
      transcript_.push_back(boxEntry(boxes[boxesSeen_].title, boxes[boxesSeen_].text));
  }

  void writeStage() {
    writeMapCommon(dir());
    dir().write("GameData/Map/Image/Mask/mk.bmp", tileSheet(1, 1));
    dir().write(
        "GameData/Map/TeleportList.csv",
        record("2,←,3,") + record("名前,マップ,X,Y,ShipX,ShipY,BalloonX,BalloonY,BoatX,BoatY,") +
            record("のはら,Stage,3,3,0,0,0,0,0,0,") + record("やかた,Hall,2,2,0,0,0,0,0,0,"));
    MapFolder stage;
    stage.param[0] = "0,10,10,,,NULL列,";
    stage.param[1] = "0,";
    stage.param[3] = "1,";
    stage.param[4] = "0,Stage,0,0,0,";
    stage.param[5] = "1,mk.bmp,,,,,";
    stage.param[11] = "0,0,";
    std::string grid;
    std::string mask;
    for (int y = 0; y < 10; ++y) {
      grid += std::string(10, '0') + "\n";
      mask += (y < 3 ? std::string("111") : std::string("000")) + std::string(7, '0') + "\n";
    }
    stage.files["MapData.txt"] = grid;
    stage.files["MapMask.txt"] = mask;
    stage.files["MapObjectMap.txt"] =
        objectsC({entryC(0, 2, 8, 3, "SubstituteX 0,77\nEOF"),
                  entryC(1, 5, 6, 3, "EOF", 0 | 3 << 3 | 2 << 12),
                  entryC(1, 7, 7, 3, "EOF", 1 | 4 << 3), entryC(0, 8, 2, 3, "EOF"),
                  record("0,4,4,0,1,0,0,-1,0,-1,0,-1,0,3,") + "SubstituteX 3,33\nEOF\n"});
    stage.write(dir(), "Stage");

    MapFolder hall;
    hall.param[0] = "-1,6,6,,,NULL列,";
    hall.param[1] = "0,";
    hall.param[2] = "0,";
    hall.param[3] = "0,";
    hall.param[4] = "0,Stage,0,0,0,";
    hall.param[9] = ",";
    hall.param[11] = "1,0,";
    hall.param[13] = ",";
    std::string small;
    for (int y = 0; y < 6; ++y) small += std::string(6, '0') + "\n";
    hall.files["MapData.txt"] = small;
    hall.write(dir(), "Hall");
  }

  std::unique_ptr<Field> field_;
  std::deque<int> answers_;
  bool inStep_ = false;
  bool fedDecide_ = false;
  std::vector<std::string> transcript_;
  std::vector<std::string> shown_;
  int lastAct_ = AggregateCommand::kNoAct;
  size_t boxesSeen_ = 0;
  int frames_ = 0;
};

}  // namespace test
