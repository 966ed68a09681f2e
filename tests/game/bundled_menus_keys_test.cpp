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

class BundledMenusKeys : public test::BundledMenusGame {
 protected:
  // What the player saw a second after answering.
  struct AfterAnswer {
    bool wordsShown = false;
    int mode = -1;
  };
  // Talks to the person in front of (x, y). Once `asked` says the question
  // is on screen, `answer` queues the keys of the answer at each read until
  // it says it is done (its last key held 80 ms, five frames of 16 ms).
  // A second later it looks for the words in the window, then closes them
  // with one fresh press.
  AfterAnswer answerAndLook(int x, int y, const std::function<bool()>& asked,
                            const std::function<bool()>& answer, const std::string& words) {
    writeTownBook(x, y);
    enum Step { kTalk, kAsked, kAnswered, kLook, kDone } step = kTalk;
    AfterAnswer seen;
    EXPECT_EQ(play([&] {
                switch (step) {
                  case kTalk:
                    if (mode() != Field::kModeWalk) return rec().queueIdle(1);
                    hold(kit::key::S, 1);
                    step = kAsked;
                    return;
                  case kAsked:
                    if (!asked()) return rec().queueIdle(1);
                    if (answer()) step = kAnswered;
                    return;
                  case kAnswered:
                    rec().queueIdle(60);
                    step = kLook;
                    return;
                  case kLook:
                    for (int n = 0; n < 3; ++n)
                      if (line(n) == words) seen.wordsShown = true;
                    seen.mode = mode();
                    hold(kDecide, 1);
                    rec().queueIdle(60);
                    step = kDone;
                    return;
                  case kDone:
                    return;
                }
              }).code,
              0);
    return seen;
  }
};

// The counting girl's number window answered with X held 80 ms: the key
// stays down while "あたり！" is typed and the event ends, yet the words wait
// for a fresh press.
TEST_F(BundledMenusKeys, AKeyHeldAfterAnsweringANumberDoesNotCloseTheWordsAfterIt) {
  int ups = 0;
  const AfterAnswer seen = answerAndLook(
      22, 18,
      [] {
        return mode() == Field::kModeChoice && menus().getActCmd() == FieldCommands::kInputNumber;
      },
      [&] {
        // Up until the ones read 7.
        if (windowInt(menus().getCmd(FieldCommands::kInputNumber)->getValuable("Value")) != 7 &&
            ups++ < 12) {
          rec().queueIdle(3);
          hold(kit::key::Up, 1);
          return false;
        }
        rec().queueIdle(3);
        hold(kDecide, 5);
        return true;
      },
      utf8("＊「あたり！"));
  EXPECT_TRUE(seen.wordsShown);
  EXPECT_NE(seen.mode, Field::kModeWalk);
  EXPECT_EQ(gParty->getGold(), 157);
  EXPECT_EQ(mode(), Field::kModeWalk);
  EXPECT_TRUE(rec().boxes().empty());
}

// The townswoman's yes/no question answered with Z (cancel: no) held 80 ms:
// the words of her answer wait for a fresh press too.
TEST_F(BundledMenusKeys, ACancelHeldAfterAnsweringAQuestionDoesNotCloseTheWordsAfterIt) {
  const AfterAnswer seen = answerAndLook(
      4, 10,
      [] { return mode() == Field::kModeChoice && menus().getActCmd() == FieldCommands::kYesNo; },
      [this] {
        rec().queueIdle(3);
        hold(kCancel, 5);
        return true;
      },
      utf8("＊「そう……　ざんねんだわ。"));
  EXPECT_TRUE(seen.wordsShown);
  EXPECT_NE(seen.mode, Field::kModeWalk);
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
