// One press, one answer: the bundled game played through the real main loop
// with the keys a player's fingers give, frame by frame. A key held on after
// it answered a question does not also close the text that follows, and a
// press made before a question is on screen does not answer it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "field/field.h"
#include "game/entry.h"
#include "game/bundled_menus_fixture.h"
#include "menus/field_commands.h"
#include "menus/msg_cmd.h"
#include "menus/window_value.h"

namespace {

using test::utf8;

class BundledMenusKeys : public test::BundledMenusGame {};

// The counting girl's number window answered with X held 80 ms (five frames
// of 16 ms): the key stays down while "あたり！" is typed and the event ends,
// yet the words wait for a fresh press.
TEST_F(BundledMenusKeys, AKeyHeldAfterAnsweringANumberDoesNotCloseTheWordsAfterIt) {
  writeTownBook(22, 18);
  enum Step { kTalk, kTurn, kAnswer, kLook, kDone } step = kTalk;
  int ups = 0;
  std::string shownAfterAnswer;
  int modeAfterAnswer = -1;
  EXPECT_EQ(play([&] {
              switch (step) {
                case kTalk:
                  if (mode() != Field::kModeWalk) return rec().queueIdle(1);
                  hold(kit::key::S, 1);
                  step = kTurn;
                  return;
                case kTurn:
                  if (mode() != Field::kModeChoice ||
                      menus().getActCmd() != FieldCommands::kInputNumber)
                    return rec().queueIdle(1);
                  // Up until the ones read 7.
                  if (windowInt(menus().getCmd(FieldCommands::kInputNumber)->getValuable("Value")) != 7 &&
                      ups++ < 12) {
                    rec().queueIdle(3);
                    return hold(kit::key::Up, 1);
                  }
                  rec().queueIdle(3);
                  hold(kDecide, 5);
                  step = kAnswer;
                  return;
                case kAnswer:
                  rec().queueIdle(60);
                  step = kLook;
                  return;
                case kLook:
                  for (int n = 0; n < 3; ++n)
                    if (line(n) == utf8("＊「あたり！")) shownAfterAnswer = line(n);
                  modeAfterAnswer = mode();
                  hold(kDecide, 1);
                  rec().queueIdle(60);
                  step = kDone;
                  return;
                case kDone:
                  return;
              }
            }).code,
            0);
  EXPECT_EQ(shownAfterAnswer, utf8("＊「あたり！"));
  EXPECT_NE(modeAfterAnswer, Field::kModeWalk);
  EXPECT_EQ(gParty->getGold(), 157);
  EXPECT_EQ(mode(), Field::kModeWalk);
  EXPECT_TRUE(rec().boxes().empty());
}

// The elder's save question: X goes down in the frame the yes/no window
// first appears (the press was made while the question was being typed) and
// answers nothing; a press once the window is on screen answers it.
TEST_F(BundledMenusKeys, APressBeforeAQuestionIsOnScreenDoesNotAnswerIt) {
  writeTownBook(24, 11);
  const std::string question = utf8("　　きろくしても　よいかな？");
  enum Step { kTalk, kWords, kEarly, kAnswer, kDone } step = kTalk;
  std::string pressedFor;
  bool openAfterEarlyPress = false;
  bool savedEarly = true;
  EXPECT_EQ(play([&] {
              switch (step) {
                case kTalk:
                  if (mode() != Field::kModeWalk) return rec().queueIdle(1);
                  rec().queueKeys({kit::key::S});
                  step = kWords;
                  return;
                case kWords:
                  if (mode() == Field::kModeScript && line(2) == question) {
                    // The question's window was opened in this frame's
                    // script step: X goes down at the next read.
                    hold(kDecide, 1);
                    rec().queueIdle(20);
                    step = kEarly;
                    return;
                  }
                  // The words before it wait for a key: one press each.
                  if ((line(2) == utf8("　　わかものよ！") ||
                       line(2) == utf8("　　けいけんが　ひつようじゃ。")) &&
                      pressedFor != line(2)) {
                    pressedFor = line(2);
                    return rec().queueKeys({kDecide});
                  }
                  return rec().queueIdle(1);
                case kEarly:
                  openAfterEarlyPress = mode() == Field::kModeChoice &&
                                        menus().getActCmd() == FieldCommands::kYesNo;
                  savedEarly = dir().read(bookPath(0)).find(",King3Keldain,") != std::string::npos;
                  hold(kDecide, 1);
                  rec().queueIdle(120);
                  step = kAnswer;
                  return;
                case kAnswer:
                case kDone:
                  return;
              }
            }).code,
            0);
  EXPECT_TRUE(openAfterEarlyPress);
  EXPECT_FALSE(savedEarly);
  // The press made once the window was shown answered yes.
  EXPECT_NE(dir().read(bookPath(0)).find(",King3Keldain,"), std::string::npos);
}

}  // namespace
