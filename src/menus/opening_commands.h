// OpeningCommands: the windows of the title screen's opening menu. From the
// main menu the player starts an adventure from one of the three save books,
// makes a new book (the hero's name typed on the kana keyboard, then a sex
// chosen), copies or deletes a book, or changes a book's settings (command
// cursor memory and message speed). The opening loop draws the set and runs
// its current act once per frame until the act reports that a game is
// loaded into the party.
#pragma once

#include <array>
#include <initializer_list>
#include <string>

#include "data/setting.h"
#include "menus/aggregate_command.h"

class OpeningCommands : public AggregateCommand {
 public:
  static constexpr int kBooks = 3;
  static constexpr int kWindows = 10;
  // Window slots.
  enum Window {
    kMainMenu,
    kSelectBook,
    kSelectMakeBook,
    kSoftKeyboard,
    kChoiceSex,
    kFileData,
    kYesNo,
    kSetup,
    kSetupMemCmd,
    kSetupMsgSpd,
  };
  // Acts. Act 6 has no handler of its own: deleting runs in act 5 with the
  // yes/no window current.
  enum Act {
    kMenuAct = 0,
    kPlayAct = 1,
    kMakeSlotAct = 2,
    kNameAct = 3,
    kSexAct = 4,
    kDeleteConfirmAct = 5,
    kSetupAct = 7,
    kMemoryAct = 8,
    kSpeedAct = 9,
    kDeleteBookAct = 10,
    kCopyBookAct = 11,
    kCopyTargetAct = 12,
    kSettingBookAct = 13,
  };
  // runActCmd's results.
  static constexpr int kStay = 0;
  static constexpr int kLoaded = 1;

  static constexpr char kBookPathFormat[] = "GameData/save/save%d.csv";
  static constexpr char kBadAct[] = "OpeningCommands::setActCmdの引数がおかしいです";
  static constexpr char kBadChoice[] = "OpeningCommands::control()でありえない選択がされました。";
  static constexpr char kNotBuilt[] = "その機能はまだ実装されていない！";
  static constexpr char kCopyFailed[] = "コピー元のファイルが開けません";
  static constexpr char kTemplateFailed[] =
      "GameData/System/DefaultSave.csvの呼び出しに失敗しました";
  // A book that cannot be written where it goes: the folder, or the slot's
  // file (and the book's number).
  static constexpr char kFolderUnwritable[] =
      "%s\nのフォルダが作れないので、ぼうけんのしょ%Dに　かきこめません。";
  static constexpr char kNoCharacters[] =
      "GameData/System/InputCharacter.csv\nに　もじが　ないので、なまえを　いれられません。";
  static constexpr char kSlotUnwritable[] =
      "%s\nに書き込めないので、ぼうけんのしょ%Dに　かきこめません。";
  // Something stands in a book's slot that cannot be read as a book (a file
  // the game may not read, a folder, a named pipe ...): the slot is taken,
  // listed with kUnreadableName, and never written over; the player may
  // delete it (after the usual question).
  static constexpr char kSlotUnreadable[] =
      "%s\nが読めないので、ぼうけんのしょ%Dは　つかえません。";
  static constexpr char kSlotUndeletable[] = "%s\nが消せないので、ぼうけんのしょ%Dを　けせません。";
  static constexpr char kUnreadableName[] = "よめない";
  static constexpr char kUnreadableTime[] = "－－：－－";

  // Default book settings, the books scanned, the ten windows set up.
  OpeningCommands();
  ~OpeningCommands() override;

  // Base part (opens window act when act is a slot), then the act's
  // preparation and handler. An act without a handler is fatal.
  void setActCmd(int act) override;
  // The current act's handler: 0 stay on the title, 1 a game is loaded.
  int runActCmd() override;
  // The message window to x 1; act 0.
  void open() override;
  // Nothing: the opening loop destroys the set when a game starts.
  void close() override;

  // Reads the hero's name and play time of each book; returns how many exist.
  int scanBooks();

  // A slot holds a book, or something that is not readable as one.
  bool bookExists(int book) const { return isBook(book) && exists_[book]; }
  // The slot holds something the game cannot read.
  bool bookUnreadable(int book) const { return isBook(book) && unreadable_[book]; }
  // The hero's name padded to four characters; "" for a missing book.
  const std::string& getBookName(int book) const;
  // Hours "：" minutes, two full-width digits each; "" for a missing book.
  const std::string& getBookTime(int book) const;
  int getBookCount() const { return bookCount_; }
  int getSelectedBook() const { return selectedBook_; }
  const Setting& getBookSetting() const { return bookSetting_; }

  // "GameData\save\save<book>.csv".
  static std::string bookFile(int book);

 private:
  using Handler = int (OpeningCommands::*)();
  static bool isBook(int book) { return book >= 0 && book < kBooks; }

  void setUpWindows();
  // Act 0's set-up: the books rescanned, the items that have nothing to work
  // on disabled, the window placed with its cursor on the first item.
  void prepareMainMenu();
  // Window 1: "１：" name "　　" time per book; the existing books enabled.
  void labelBooks();
  // Window 2: the slots without a book enabled.
  void enableFreeSlots();
  // The same when the player is to choose a slot: a box also names each slot
  // taken by something unreadable, so the player knows why it is not offered.
  void offerFreeSlots();
  // The box of kSlotUnreadable for the book; true when it was shown.
  bool sayUnreadable(int book);
  // Window 5 shows the chosen book, the yes/no window opens on "いいえ".
  void prepareDeletion();
  // Act 4's choice: the template loaded, named and sexed, then written into
  // the chosen slot. 1 when the game starts; 0 (back at the main menu, the
  // slot as it was) when the new book cannot be read or written.
  int makeBook(int sex);
  // The save folder is there or made; false after a box naming it.
  bool saveFolderReady(int book);
  // Writes a book's file whole into its slot, the save folder made when it
  // is missing. False, after a box naming the folder or the slot, when it
  // cannot be written.
  bool writeBookFile(int book, const std::string& text);
  // Leaves for the main menu after closing the windows given.
  void backToMenu(std::initializer_list<int> windows);
  MetaCmd& window(int slot) { return *getCmd(slot); }

  // Window 1's choice: the book chosen goes on to act, cancel to the menu.
  // With Readable::Only, a slot that holds no readable book is said in a box
  // and the list stays.
  enum class Readable { Any, Only };
  int chooseBookThen(int act, Readable readable = Readable::Any);

  // The act handlers.
  int control();
  int playBook();
  int chooseMakeSlot();
  int inputName();
  int chooseSex();
  int confirmDeletion();
  int setup();
  int setupMemory();
  int setupSpeed();
  int chooseDeleteBook();
  int chooseCopyBook();
  int chooseCopyTarget();
  int chooseSettingBook();

  std::array<bool, kBooks> exists_{};
  std::array<bool, kBooks> unreadable_{};
  std::array<std::string, kBooks> names_;
  Setting bookSetting_;
  std::array<std::string, kBooks> times_;
  int bookCount_ = 0;
  int selectedBook_ = -1;
  Handler handler_ = nullptr;
};
