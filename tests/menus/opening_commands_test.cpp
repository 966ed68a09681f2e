// The title screen's opening menu on the bundled game, driven frame by frame
// as the opening loop drives it: which items the books allow, the book list,
// making a new book on the kana keyboard, playing, deleting and copying
// books, the per-book settings, and the boxes of what cannot go on.
#include "menus/opening_commands.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/job_list.h"
#include "data/pc.h"
#include "kit/files.h"
#include "menus/soft_keyboard_cmd.h"
#include "shell/draw_helpers.h"
#include "shell/game_fixture.h"

namespace {

using test::utf8;

constexpr int kUp = kit::key::Up;
constexpr int kDown = kit::key::Down;
constexpr int kRight = kit::key::Right;

class OpeningCommandsTest : public test::BundledGameTest {
 protected:
  void SetUp() override {
    BundledGameTest::SetUp();
    startUp();
  }
  void TearDown() override {
    menu_.reset();
    BundledGameTest::TearDown();
  }

  // Builds and opens the menu on the books as they are now.
  OpeningCommands& open() {
    menu_ = std::make_unique<OpeningCommands>();
    menu_->open();
    return *menu_;
  }
  OpeningCommands& menu() { return *menu_; }
  MetaCmd& window(int slot) { return *menu_->getCmd(slot); }

  // One frame of the opening loop with these keys held; the act's result.
  int frame(std::vector<int> keys) {
    rec().queueKeys(std::move(keys));
    party().updateKeys();
    drawBox(0, 0, 512, 480, kit::rgb(0, 0, 0), true);
    menu_->Draw();
    const int result = menu_->runActCmd();
    if (result == 0) ScreenEffect::getInstance().present();
    return result;
  }
  // The key down for a frame, then up for one (unless the game has started).
  int press(int key) {
    const int result = frame({key});
    return result != 0 ? result : frame({});
  }
  int pressAll(std::initializer_list<int> keys) {
    int result = 0;
    for (int key : keys) result = press(key);
    return result;
  }
  // The items of a window a player can choose now.
  std::vector<int> enabledItems(int slot) {
    std::vector<int> items;
    for (int i = 0; i < window(slot).getCmdNum(); ++i)
      if (window(slot).isEnable(i)) items.push_back(i);
    return items;
  }
  kit::Color frameColour() { return party().getFrameColor(); }
  // The boxes shown so far, UTF-8.
  std::vector<std::string> boxTexts() {
    std::vector<std::string> out;
    for (const auto& b : rec().boxes()) out.push_back(utf8(b.text));
    return out;
  }

 private:
  std::unique_ptr<OpeningCommands> menu_;
};

TEST_F(OpeningCommandsTest, MainMenuOffersWhatTheBooksAllow) {
  struct Case {
    std::vector<int> books;
    std::vector<int> items;
  } cases[] = {
      {{}, {2}},                  // only making a book
      {{1}, {0, 1, 2, 3, 4}},     // everything
      {{0, 2}, {0, 1, 2, 3, 4}},  // a free slot left
      {{0, 1, 2}, {0, 1, 4}},     // no free slot to make or copy into
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.books));
    for (int b = 0; b < 3; ++b) std::filesystem::remove(dir().path() / bookPath(b));
    for (int b : c.books) writeBook(b, "ゆう", 0);
    open();
    EXPECT_EQ(menu().getBookCount(), static_cast<int>(c.books.size()));
    EXPECT_EQ(enabledItems(OpeningCommands::kMainMenu), c.items);
    // The cursor starts on the first item offered, and the list shows only
    // what is offered.
    frame({});
    const char* first = c.items[0] == 0 ? "ぼうけんをする" : "ぼうけんのしょをつくる";
    EXPECT_TRUE(shows(back(), 128, 160, first, frameColour()));
  }
}

TEST_F(OpeningCommandsTest, BookListShowsNamesAndPlayTimes) {
  writeBook(1, "ゆう", (125 * 60 + 7) * 60000 + 59999);  // 125 h 7 min
  writeBook(2, "ミレイユ", 59 * 60000);
  open();
  EXPECT_EQ(utf8(menu().getBookName(1)), utf8("ゆう　　"));
  EXPECT_EQ(utf8(menu().getBookTime(1)), utf8("２５：０７"));  // only the last two hour digits
  EXPECT_EQ(utf8(menu().getBookTime(2)), utf8("００：５９"));
  EXPECT_EQ(menu().getBookName(0), "");
  EXPECT_EQ(menu().getBookTime(0), "");

  EXPECT_EQ(press(kDecide), 0);  // "ぼうけんをする"
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kPlayAct);
  MetaCmd& list = window(OpeningCommands::kSelectBook);
  EXPECT_TRUE(list.isVisible());
  EXPECT_EQ(enabledItems(OpeningCommands::kSelectBook), (std::vector<int>{1, 2}));
  EXPECT_EQ(utf8(list.getLabel(0)), utf8("２：ゆう　　　　２５：０７"));
  EXPECT_EQ(utf8(list.getLabel(1)), utf8("３：ミレイユ　　００：５９"));
  frame({});
  EXPECT_TRUE(shows(back(), 160 + 32, 192 + 32, "２：ゆう　　　　２５：０７", frameColour()));
}

TEST_F(OpeningCommandsTest, PlayingABookLoadsItAndAnUnreadableOneIsReported) {
  writeBook(0, "ゆう", 5000);
  dir().write(bookPath(1), "壊れた,本\n");
  open();
  EXPECT_EQ(pressAll({kDecide, kDown, kDecide}), 0);  // book 2 of the list: save1
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(rec().boxes()[0].title, "エラー");
  EXPECT_EQ(utf8(rec().boxes()[0].text),
            utf8("おきのどくですが\nぼうけんのしょ2は\nひらけませんでした\n\n"
                 "GameData/save/save1.csv 2行目がありません"))
      << "the menu's second book, and why";
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kPlayAct);  // the list stays

  EXPECT_EQ(pressAll({kUp, kDecide}), OpeningCommands::kLoaded);
  EXPECT_EQ(party().getSaveNo(), 0);
  EXPECT_EQ(utf8(party().getHeroName()), utf8("ゆう"));
  EXPECT_EQ(party().getPlayTime(), 5000);

  // Cancelling the list goes back to the main menu.
  open();
  EXPECT_EQ(pressAll({kDecide, kCancel}), 0);
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kMenuAct);
  EXPECT_FALSE(window(OpeningCommands::kSelectBook).isVisible());
}

TEST_F(OpeningCommandsTest, ANewBookIsNamedOnTheKeyboardAndWrittenThenLoaded) {
  writeBook(0, "ゆう", 0);
  open();
  // "ぼうけんのしょをつくる", then the second free slot: book 2.
  EXPECT_EQ(pressAll({kDown, kDown, kDecide}), 0);
  EXPECT_EQ(enabledItems(OpeningCommands::kSelectMakeBook), (std::vector<int>{1, 2}));
  EXPECT_EQ(pressAll({kDown, kDecide}), 0);
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kNameAct);
  EXPECT_EQ(menu().getSelectedBook(), 2);
  EXPECT_FALSE(window(OpeningCommands::kSelectMakeBook).isVisible());
  // "あ", "い", "う", "え": typing ends by itself at four characters.
  EXPECT_EQ(pressAll({kDecide, kRight, kDecide, kRight, kDecide, kRight}), 0);
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kNameAct);
  EXPECT_EQ(press(kDecide), 0);
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kSexAct);
  saveShot("opening_new_book");
  EXPECT_FALSE(dir().exists(bookPath(2)));
  // "おんな".
  EXPECT_EQ(pressAll({kDown, kDecide}), OpeningCommands::kLoaded);

  const std::string book = dir().read(bookPath(2));
  const size_t line2 = book.find('\n') + 1;
  EXPECT_EQ(utf8(book.substr(line2, book.find(',', line2) - line2)), utf8("あいうえ"));
  EXPECT_EQ(party().getSaveNo(), 2);
  EXPECT_EQ(utf8(party().getHeroName()), utf8("あいうえ"));
  EXPECT_TRUE(rec().boxes().empty());

  // The written book reads back as the new game.
  PlayerParty again;
  ASSERT_TRUE(again.load(2, PlayerParty::BookFailure::ErrorBox));
  EXPECT_EQ(utf8(again.getHeroName()), utf8("あいうえ"));
  ASSERT_NE(again.getPC(0), nullptr);
  EXPECT_EQ(utf8(again.getPC(0)->getName()), utf8("あいうえ"));
  EXPECT_EQ(again.getPC(0)->getSex(), 1);
  EXPECT_EQ(again.getGold(), party().getGold());
  EXPECT_EQ(again.getPCCount(), party().getPCCount());
}

TEST_F(OpeningCommandsTest, NameEntryBacksOutOnlyWhenEmpty) {
  open();
  EXPECT_EQ(pressAll({kDecide, kDecide}), 0);  // the only item, the first slot
  ASSERT_EQ(menu().getActCmd(), OpeningCommands::kNameAct);
  MetaCmd& keyboard = window(OpeningCommands::kSoftKeyboard);
  // The end key with nothing typed does nothing.
  keyboard.setCursor(SoftKeyboardCmd::kEndKey);
  EXPECT_EQ(press(kDecide), 0);
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kNameAct);
  // Cancel with a character typed deletes it; with nothing typed it leaves.
  keyboard.setCursor(0);
  press(kDecide);
  EXPECT_EQ(utf8(windowText(keyboard.getValuable("Str"))), utf8("あ"));
  press(kCancel);
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kNameAct);
  EXPECT_EQ(windowText(keyboard.getValuable("Str")), "");
  press(kCancel);
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kMenuAct);
  EXPECT_FALSE(keyboard.isVisible());

  // Cancelling the sex choice gives an empty name entry again.
  pressAll({kDecide, kDecide, kDecide, kDecide, kDecide, kDecide});
  ASSERT_EQ(menu().getActCmd(), OpeningCommands::kSexAct);
  press(kCancel);
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kNameAct);
  EXPECT_FALSE(window(OpeningCommands::kChoiceSex).isVisible());
  EXPECT_EQ(windowText(keyboard.getValuable("Str")), "");
  EXPECT_EQ(windowInt(keyboard.getValuable("Current")), 0);
  EXPECT_FALSE(dir().exists(bookPath(0)));
}

TEST_F(OpeningCommandsTest, DeletingAsksFirstAndRemovesOnlyTheBook) {
  writeBook(0, "ゆう", 3 * 3600000);
  dir().write(settingPath(0), "0,1,\\n\n4,\\n\n");
  open();
  // "ぼうけんのしょをけす" (the last item, one step up), the book.
  EXPECT_EQ(pressAll({kUp, kDecide, kDecide}), 0);
  MetaCmd& yesNo = window(OpeningCommands::kYesNo);
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kYesNo);
  EXPECT_EQ(yesNo.getCursor(), 1);  // "いいえ"
  MetaCmd& shown = window(OpeningCommands::kFileData);
  EXPECT_TRUE(shown.isVisible());
  EXPECT_EQ(utf8(shown.getLabel(0)), utf8("ぼうけんのしょ：１"));
  EXPECT_EQ(utf8(shown.getLabel(1)), utf8("ゆう　　　０３：００"));
  frame({});
  saveShot("opening_delete");
  EXPECT_TRUE(shows(back(), 128 + 32, 224 + 32, "ぼうけんのしょ：１", frameColour()));

  EXPECT_EQ(press(kDecide), 0);  // "いいえ"
  EXPECT_TRUE(dir().exists(bookPath(0)));
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kMenuAct);
  for (int w : {OpeningCommands::kSelectBook, OpeningCommands::kFileData, OpeningCommands::kYesNo})
    EXPECT_FALSE(window(w).isVisible()) << w;

  EXPECT_EQ(pressAll({kUp, kDecide, kDecide, kUp, kDecide}), 0);  // "はい"
  EXPECT_FALSE(dir().exists(bookPath(0)));
  EXPECT_TRUE(dir().exists(settingPath(0)));
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kMenuAct);
  EXPECT_EQ(enabledItems(OpeningCommands::kMainMenu), (std::vector<int>{2}));
}

TEST_F(OpeningCommandsTest, CopyingFillsTheChosenFreeSlot) {
  writeBook(1, "ゆう", 42);
  open();
  // "ぼうけんのしょをうつす", the book, then the second free slot: book 2.
  EXPECT_EQ(pressAll({kDown, kDown, kDown, kDecide, kDecide}), 0);
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kSelectMakeBook);
  EXPECT_EQ(enabledItems(OpeningCommands::kSelectMakeBook), (std::vector<int>{0, 2}));
  EXPECT_EQ(pressAll({kDown, kDecide}), 0);
  EXPECT_EQ(dir().read(bookPath(2)), dir().read(bookPath(1)));
  EXPECT_FALSE(dir().exists(bookPath(0)));
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kMenuAct);
  EXPECT_FALSE(window(OpeningCommands::kSelectBook).isVisible());
  EXPECT_FALSE(window(OpeningCommands::kSelectMakeBook).isVisible());
  EXPECT_EQ(menu().getBookCount(), 2);

  // Cancelling the slot copies nothing.
  EXPECT_EQ(pressAll({kDown, kDown, kDown, kDecide, kDecide, kCancel}), 0);
  EXPECT_FALSE(dir().exists(bookPath(0)));
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kMenuAct);
}

TEST_F(OpeningCommandsTest, SettingsAreEditedAndWrittenPerBook) {
  writeBook(0, "ゆう", 0);
  open();
  // "せっていをかえる", the book: the settings menu, no settings file yet.
  EXPECT_EQ(pressAll({kDown, kDecide, kDecide}), 0);
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kSetupAct);
  EXPECT_EQ(menu().getSelectedBook(), 0);

  // "コマンドいち": cycle the field memory 2 -> 0, then "おわる" writes.
  EXPECT_EQ(pressAll({kDecide, kDecide}), 0);
  MetaCmd& memory = window(OpeningCommands::kSetupMemCmd);
  EXPECT_EQ(utf8(memory.getLabel(0)), utf8("いどう　　しない"));
  frame({});
  saveShot("opening_settings");
  EXPECT_TRUE(shows(back(), 96 + 32, 128 + 32, "いどう　　しない", frameColour()));
  EXPECT_FALSE(dir().exists(settingPath(0)));
  EXPECT_EQ(pressAll({kDown, kDown, kDecide}), 0);
  EXPECT_EQ(dir().read(settingPath(0)), "0,2,\\n\n1,\\n\n");
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kSetupAct);
  EXPECT_FALSE(memory.isVisible());

  // A change left with cancel is not written, and the settings menu reads
  // the file again.
  EXPECT_EQ(pressAll({kDecide, kDecide, kDown, kDecide, kCancel}), 0);
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kSetupAct);
  EXPECT_EQ(dir().read(settingPath(0)), "0,2,\\n\n1,\\n\n");
  EXPECT_EQ(menu().getBookSetting().getFieldMemory(), 0);
  EXPECT_EQ(menu().getBookSetting().getBattleMemory(), 2);

  // "ひょうじそくど": the cursor on "８" for speed 1; "１" stores 8.
  EXPECT_EQ(pressAll({kDown, kDecide}), 0);
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kSpeedAct);
  EXPECT_EQ(window(OpeningCommands::kSetupMsgSpd).getCursor(), 7);
  EXPECT_EQ(pressAll({kRight, kDecide}), 0);
  EXPECT_EQ(dir().read(settingPath(0)), "0,2,\\n\n8,\\n\n");
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kSetupAct);
  EXPECT_EQ(pressAll({kDown, kDecide}), 0);
  EXPECT_EQ(window(OpeningCommands::kSetupMsgSpd).getCursor(), 0);
  // Cancelling the speed leaves the settings altogether.
  EXPECT_EQ(press(kCancel), 0);
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kMenuAct);
  for (int w :
       {OpeningCommands::kSelectBook, OpeningCommands::kSetup, OpeningCommands::kSetupMsgSpd})
    EXPECT_FALSE(window(w).isVisible()) << w;
  EXPECT_EQ(dir().read(settingPath(0)), "0,2,\\n\n8,\\n\n");
  // The books' settings reach the game only with the book.
  EXPECT_EQ(party().getSetting().getMsgSpeed(), 1);
}

// What the player can mend outside the game is said in a box naming it, and
// the title goes on: a slot or a save folder that cannot be written (the disk
// full, a plain file where the folder goes), and a
// keyboard layout without characters, on which no name could be finished.
TEST_F(OpeningCommandsTest, ABookThatCannotBeWrittenOrNamedIsSaidAndTheTitleGoesOn) {
  const std::filesystem::path saves = dir().path() / "GameData/save";
  const auto makeBookOne = [&] {
    open();
    // "ぼうけんのしょをつくる", slot 1, four characters, "おとこ".
    return pressAll({kDecide, kDecide, kDecide, kDecide, kDecide, kDecide, kDecide});
  };
  // The new book is written once, whole: the box of the book writer.
  kit::setWriteFailureAfter(0);
  EXPECT_EQ(makeBookOne(), 0);
  kit::setWriteFailureAfter(-1);
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{utf8("GameData/save/save0.csvに書き込めませんでした。")});
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kMenuAct);
  EXPECT_FALSE(window(OpeningCommands::kChoiceSex).isVisible());
  EXPECT_FALSE(dir().exists(bookPath(0)));

  std::filesystem::remove_all(saves);
  dir().write("GameData/save", "not a folder");
  rec().clearBoxes();
  EXPECT_EQ(makeBookOne(), 0);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{utf8(
                            "GameData/save\nのフォルダが作れないので、ぼうけんのしょ１に　"
                            "かきこめません。")});
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kMenuAct);

  // A copy onto a slot that cannot be written.
  std::filesystem::remove(saves);
  writeBook(0, "ゆう", 0);
  rec().clearBoxes();
  open();
  pressAll({kDown, kDown, kDown, kDecide, kDecide});
  kit::setWriteFailureAfter(0);
  EXPECT_EQ(press(kDecide), 0);
  kit::setWriteFailureAfter(-1);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{utf8(
                            "GameData/save/save1.csv\nに書き込めないので、ぼうけんのしょ２に　"
                            "かきこめません。")});
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kMenuAct);
  EXPECT_TRUE(dir().exists(bookPath(0)));
  EXPECT_FALSE(dir().exists(bookPath(1)));

  // An empty keyboard layout: the slot chosen, the box, the main menu.
  dir().write("GameData/System/InputCharacter.csv", "");
  rec().clearBoxes();
  open();
  EXPECT_EQ(pressAll({kDown, kDown, kDecide, kDecide}), 0);
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{utf8("GameData/System/InputCharacter.csv\nに　もじが　ないので、"
                                          "なまえを　いれられません。")});
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kMenuAct);
  EXPECT_FALSE(window(OpeningCommands::kSoftKeyboard).isVisible());
}

// Something in a book's slot that the game cannot read (a folder, a named
// pipe, a link that leads nowhere; for a player, a file the game may not
// read) takes the slot: it is listed as unreadable, a box names it where it
// cannot be used, nothing is ever written over it, and it can be deleted
// after the question.
TEST_F(OpeningCommandsTest, AnUnreadableSlotIsListedAsSuchAndNeverWrittenOver) {
  const std::filesystem::path slot = dir().path() / bookPath(0);
  struct Case {
    const char* what;
    std::function<void()> make;
    bool removable;
  };
  const std::vector<Case> cases = {
      {"a folder", [&] { std::filesystem::create_directories(slot / "inside"); }, false},
      {"a named pipe", [&] { ASSERT_EQ(::mkfifo(slot.c_str(), 0644), 0); }, true},
      {"a link to itself", [&] { std::filesystem::create_symlink(slot.filename(), slot); }, true},
  };
  const std::string unreadable = utf8(
      "GameData/save/save0.csv\nが読めないので、ぼうけんのしょ１は　つかえません。");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(slot);
    writeBook(1, "ゆう", 0);
    c.make();
    const auto stillThere = [&] {
      return std::filesystem::symlink_status(slot).type() != std::filesystem::file_type::not_found;
    };
    rec().clearBoxes();
    open();
    EXPECT_EQ(menu().getBookCount(), 2);
    EXPECT_TRUE(menu().bookUnreadable(0));
    EXPECT_EQ(enabledItems(OpeningCommands::kMainMenu), (std::vector<int>{0, 1, 2, 3, 4}));

    // Making a book: the slot is not offered, and a box says why.
    EXPECT_EQ(pressAll({kDown, kDown, kDecide}), 0);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{unreadable});
    EXPECT_EQ(enabledItems(OpeningCommands::kSelectMakeBook), (std::vector<int>{2}));
    EXPECT_EQ(pressAll({kDecide, kDecide, kDecide, kDecide, kDecide, kDecide}), OpeningCommands::kLoaded);
    EXPECT_TRUE(dir().exists(bookPath(2)));
    EXPECT_TRUE(stillThere());

    // Playing: listed as unreadable; chosen, the reader's box names the file.
    std::filesystem::remove(dir().path() / bookPath(2));
    rec().clearBoxes();
    open();
    frame({});  // the key that started the game is let go
    EXPECT_EQ(press(kDecide), 0);
    EXPECT_EQ(utf8(window(OpeningCommands::kSelectBook).getLabel(0)),
              utf8("１：よめない　　－－：－－"));
    EXPECT_EQ(press(kDecide), 0);
    EXPECT_EQ(boxTexts(),
              std::vector<std::string>{utf8("おきのどくですが\nぼうけんのしょ1は\nひらけませんでした\n\n"
                                            "GameData/save/save0.csvが開けません")});
    EXPECT_EQ(menu().getActCmd(), OpeningCommands::kPlayAct);

    // Copying from it: a box, and the list stays; copying into it: not offered.
    rec().clearBoxes();
    open();
    EXPECT_EQ(pressAll({kDown, kDown, kDown, kDecide, kDecide}), 0);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{unreadable});
    EXPECT_EQ(menu().getActCmd(), OpeningCommands::kSelectBook);  // the copy's book list
    rec().clearBoxes();
    EXPECT_EQ(pressAll({kDown, kDecide}), 0);  // book 2 onto a free slot
    EXPECT_EQ(boxTexts(), std::vector<std::string>{unreadable});
    EXPECT_EQ(enabledItems(OpeningCommands::kSelectMakeBook), (std::vector<int>{2}));
    EXPECT_EQ(press(kCancel), 0);
    EXPECT_TRUE(stillThere());

    // Deleting asks first; what cannot be removed is said.
    rec().clearBoxes();
    open();
    EXPECT_EQ(pressAll({kUp, kDecide, kDecide}), 0);
    EXPECT_EQ(utf8(window(OpeningCommands::kFileData).getLabel(1)), utf8("よめない　－－：－－"));
    EXPECT_EQ(press(kDecide), 0);  // "いいえ"
    EXPECT_TRUE(stillThere());
    EXPECT_EQ(pressAll({kUp, kDecide, kDecide, kUp, kDecide}), 0);  // "はい"
    EXPECT_EQ(stillThere(), !c.removable);
    if (c.removable) {
      EXPECT_TRUE(rec().boxes().empty());
      EXPECT_FALSE(menu().bookExists(0));
    } else {
      EXPECT_EQ(boxTexts(), std::vector<std::string>{utf8(
                                "GameData/save/save0.csv\nが消せないので、ぼうけんのしょ１を　けせません。")});
    }
  }
}

TEST_F(OpeningCommandsTest, ABrokenTemplateIsNamedAndTheSlotStaysFree) {
  dir().write("GameData/System/DefaultSave.csv",
              "主人公名,プ時,H_ID,死E,開E,G,馬,時,仲,FieldBGM,BattleBGM\n"
              "ゆうしゃ,0,0,,,abc,0,0,1,,,\\n\n");
  open();
  EXPECT_EQ(pressAll({kDecide, kDecide, kDecide, kDecide, kDecide, kDecide, kDecide}), 0);
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{utf8("おきのどくですが\nぼうけんのしょ1は\nひらけませんでした\n\n"
                                          "GameData/System/DefaultSave.csv 2行目: ゴールド「abc」は使えません")});
  EXPECT_EQ(menu().getActCmd(), OpeningCommands::kMenuAct);
  EXPECT_FALSE(dir().exists(bookPath(0)));
}

// A template whose hero the game cannot open (job 0 moved to a folder
// without the experience table its base of 0 reads): the new book is
// refused, and its slot is left as it was, free or holding what it held.
TEST_F(OpeningCommandsTest, ANewBookThatCannotBeOpenedLeavesItsSlotAsItWas) {
  std::string jobs = dir().read("GameData/PlayerCharacter/JobList.csv");
  const size_t row0 = jobs.find("\n0,Hero,");
  ASSERT_NE(row0, std::string::npos);
  jobs.replace(row0, 8, "\n0,Mage,");
  dir().write("GameData/PlayerCharacter/JobList.csv", jobs);
  JobList::resetInstance();
  writeBook(0, "いち", 0);
  writeBook(1, "に", 0);
  const std::string refused = utf8(
      "おきのどくですが\nぼうけんのしょ3は\nひらけませんでした\n\n"
      "GameData/System/DefaultSave.csv 10行目: GameData/PlayerCharacter/JobList.csvの2行目："
      "職業0「ゆうしゃ」のGameData/PlayerCharacter/Mage/ExpTable.csvがありません"
      "（Exp初項「0」が1より小さいので、この表を読みます）");
  // "ぼうけんのしょをつくる", slot 3 (the one free), four characters (the
  // fourth ends the name), then "おとこ" once beforeSex has run.
  const auto makeBookThree = [&](const std::function<void()>& beforeSex) {
    rec().clearBoxes();
    open();
    EXPECT_EQ(pressAll({kDown, kDown, kDecide, kDecide, kDecide, kDecide, kDecide, kDecide}), 0);
    ASSERT_EQ(menu().getActCmd(), OpeningCommands::kSexAct);
    beforeSex();
    EXPECT_EQ(press(kDecide), 0);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{refused});
    EXPECT_EQ(menu().getActCmd(), OpeningCommands::kMenuAct);
  };

  // Nothing stands in the slot while the box is up either: a game ended
  // then (the window closed, the process killed) leaves no book behind.
  bool slotTakenAtTheBox = false;
  rec().onBox = [&] { slotTakenAtTheBox = dir().exists(bookPath(2)); };
  makeBookThree([] {});
  rec().onBox = nullptr;
  EXPECT_FALSE(slotTakenAtTheBox);
  EXPECT_FALSE(dir().exists(bookPath(2)));
  open();
  EXPECT_EQ(menu().getBookCount(), 2);

  // A book that came into the slot while the name was typed stays byte for byte.
  std::string third;
  makeBookThree([&] {
    writeBook(2, "さん", 60000);
    third = dir().read(bookPath(2));
  });
  EXPECT_EQ(dir().read(bookPath(2)), third);
}

// The template is named as every other file is, with slashes, also in the
// boxes of the reader that looks it over.
TEST_F(OpeningCommandsTest, ATemplateSavedInUtf8IsNamedWithSlashes) {
  const std::string text = dir().read("GameData/System/DefaultSave.csv");
  // The hero's name "ゆうしゃ" written in UTF-8.
  dir().write("GameData/System/DefaultSave.csv",
              text.substr(0, text.find('\n') + 1) + "\xe3\x82\x86\xe3\x81\x86" +
                  text.substr(text.find(',', text.find('\n'))));
  open();
  pressAll({kDecide, kDecide, kDecide, kDecide, kDecide, kDecide, kDecide});
  ASSERT_FALSE(boxTexts().empty());
  EXPECT_EQ(boxTexts()[0].find(utf8("GameData/System/DefaultSave.csv\nの")), 0u) << boxTexts()[0];
}

TEST_F(OpeningCommandsTest, WhatCannotGoOnStopsTheProgram) {
  auto fatalText = [&](auto&& step) -> std::string {
    try {
      step();
    } catch (const kit::FatalExit&) {
      return rec().boxes().empty() ? "" : rec().boxes().back().text;
    }
    return "(went on)";
  };
  open();
  for (int act : {6, 14}) {
    SCOPED_TRACE(act);
    EXPECT_EQ(utf8(fatalText([&] { menu().setActCmd(act); })),
              utf8("OpeningCommands::setActCmdの引数がおかしいです"));
  }

  // The template is gone when a new book is made.
  std::filesystem::remove(dir().path() / "GameData/System/DefaultSave.csv");
  open();
  EXPECT_EQ(utf8(fatalText([&] {
              pressAll({kDecide, kDecide, kDecide, kDecide, kDecide, kDecide, kDecide});
            })),
            utf8("GameData/System/DefaultSave.csvの呼び出しに失敗しました"));
  EXPECT_FALSE(dir().exists(bookPath(0)));

  // The book to copy went away after it was chosen.
  writeBook(0, "ゆう", 0);
  open();
  pressAll({kDown, kDown, kDown, kDecide, kDecide});
  std::filesystem::remove(dir().path() / bookPath(0));
  EXPECT_EQ(utf8(fatalText([&] { press(kDecide); })), utf8("コピー元のファイルが開けません"));
  EXPECT_FALSE(dir().exists(bookPath(1)));
}

}  // namespace
