// Event scripts run through the real interpreter on the field's "Box" map,
// with the bundled game's party made of three walkers: ゆうしゃ (PC 0, the
// hero, male), ガンツ (PC 1, male せんし) and ミレイ (PC 2, female そうりょ),
// all level 1; ポロン (PC 3) waits at the tavern and PC ids 4 to 15 are free
// roster entries. The script runs frame by frame as the frame loop runs it;
// a window the script waits on is answered with scripted key presses.
#pragma once

#include <string>
#include <vector>

#include "data/pc.h"
#include "data/player_party.h"
#include "field/event_script.h"
#include "field/field.h"
#include "field_fixture.h"
#include "menus/field_commands.h"

namespace test {

class ScriptCommandTest : public FieldTest {
 protected:
  static constexpr int kDown = kit::key::Down;

  void SetUp() override {
    FieldTest::SetUp();
    open("Box", 4, 4);
    party().addMember(1);
    party().addMember(2);
  }

  PC& pc(int id) { return *party().getPC(id); }
  FieldCommands& commands() { return *field().getFieldCommands(); }

  // Starts the text as a step-on script (after any script left waiting is
  // dropped) and runs it until it ends or leaves the script mode.
  void start(const std::string& text, int beginType = Field::kBeginStep) {
    script().stop();
    party().setScriptWait(false);
    commands().close();
    field().runScriptText(text, beginType, 0);
    field().setMode(Field::kModeScript);
    settle();
  }
  bool waiting() { return party().getMode() == Field::kModeChoice && party().isScriptWait(); }
  // Frames while the script runs in the field's script mode (a window's
  // answer, a battle or the title take the game out of it).
  void settle() {
    for (int i = 0; i < 400 && field().isScriptRunning() && party().getMode() == Field::kModeScript;
         ++i) {
      frame();
    }
  }
  // Each key pressed in one frame and released in the next, then the script
  // runs on.
  void answer(const std::vector<int>& keys) {
    // A window takes keys once it has been on screen: a frame to show it.
    if (waiting()) {
      rec().queueIdle(1);
      frame();
    }
    for (int key : keys) tap(key);
    settle();
  }

  // Runs the lines followed by branches() and "EOF", answering the windows
  // with the keys; returns the branch taken (X0, 0 for none). shownWindow is
  // the window current when the script first waited (-3 when it never did).
  int branchOf(const std::string& lines, const std::vector<int>& keys) {
    script().setX(0, 0);
    start(lines + "\n" + branches() + "EOF");
    shownWindow = waiting() ? commands().getActCmd() : -3;
    answer(keys);
    return x(0);
  }
  int shownWindow = -3;

  // The lines that turn the selector of the block just opened into X0
  // (0 when no branch ran): "Div k" + "SubstituteX 0 k" for k = 1 to 7.
  static std::string branches() {
    std::string text;
    for (int k = 1; k <= 7; ++k)
      text += "Div " + std::to_string(k) + "\nSubstituteX 0 " + std::to_string(k) + "\n";
    return text + "Div -1\n";
  }
  int x(int i) { return script().getX(i); }
};

}  // namespace test
