#include "menus/opening_commands.h"

#include <algorithm>
#include <optional>

#include "data/party_pointers.h"
#include "data/pc.h"
#include "data/player_party.h"
#include "kit/files.h"
#include "menus/soft_keyboard_cmd.h"
#include "menus/window_text.h"
#include "shell/data_file.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"
#include "shell/text_string.h"

namespace {

constexpr int kMillisPerHour = 3600000;
constexpr int kMillisPerMinute = 60000;
// A hero's name fills four full-width characters in the book list.
constexpr int kNameChars = 4;
constexpr int kMemoryValues = 3;
constexpr int kSpeedItems = 8;

// Whether a key of the name keyboard types a character (the delete and end
// keys type none).
bool canTypeName(const MetaCmd& keyboard) {
  for (int k = 0; k < keyboard.getCmdNum(); ++k) {
    if (k == SoftKeyboardCmd::kDeleteKey || k == SoftKeyboardCmd::kEndKey) continue;
    if (keyboard.isEnable(k) && !keyboard.getLabel(keyboard.countEnable(k)).empty()) return true;
  }
  return false;
}

}  // namespace

OpeningCommands::OpeningCommands() {
  scanBooks();
  setCmdNum(kWindows);
  setUpWindows();
}

OpeningCommands::~OpeningCommands() = default;

std::string OpeningCommands::bookFile(int book) { return formatStr(kBookPathFormat, book); }

const std::string& OpeningCommands::getBookName(int book) const {
  static const std::string none;
  return isBook(book) ? names_[static_cast<size_t>(book)] : none;
}

const std::string& OpeningCommands::getBookTime(int book) const {
  static const std::string none;
  return isBook(book) ? times_[static_cast<size_t>(book)] : none;
}

void OpeningCommands::setUpWindows() {
  window(kMainMenu).setCmd("MainMenu", 5,
                           {"ぼうけんをする", "せっていをかえる", "ぼうけんのしょをつくる",
                            "ぼうけんのしょをうつす", "ぼうけんのしょをけす"});

  MetaCmd& books = window(kSelectBook);
  books.setCmd("SelectBook", kBooks);
  labelBooks();
  books.setWidth(17);
  books.setColumnX(2, 0);
  books.setCursor(0);
  books.setPos(160, 192);

  MetaCmd& slots = window(kSelectMakeBook);
  slots.setCmd("SelectMakeBook", kBooks,
               {"ぼうけんのしょ　１", "ぼうけんのしょ　２", "ぼうけんのしょ　３"});
  enableFreeSlots();
  slots.setWidth(12);
  slots.setColumnX(2, 0);
  slots.setCursor(0);
  slots.setPos(160, 192);

  MetaCmd& keyboard = *changeCmd(kSoftKeyboard, "SoftKeyboard");
  keyboard.setCmd("SoftKeyboard", -1);
  keyboard.setKind("SoftKeyboard");
  keyboard.setValuable("StrLen", kNameChars);

  MetaCmd& sex = window(kChoiceSex);
  sex.setCmd("ChoiceSex", 2, {"おとこ", "おんな"});
  sex.setPos(320, 192);
  sex.setWidth(6);
  sex.setHeight(6);
  sex.setColumnX(2, 0);
  sex.setCursor(0);

  changeCmd(kFileData, "FileData");

  MetaCmd& yesNo = window(kYesNo);
  yesNo.setCmd("YesNo", 2, {"はい", "いいえ"});
  yesNo.setPos(320, 96);
  yesNo.setWidth(6);
  yesNo.setColumn(1);
  yesNo.setColumnX(2, 0);
  yesNo.setCursorMode(0);

  MetaCmd& setup = window(kSetup);
  setup.setCmd("Setup", 2, {"コマンドいち", "ひょうじそくど"});
  setup.setTitle("せっていへんこう", 2);
  setup.setPos(96, 96);
  setup.setWidth(12);
  setup.setColumn(1);
  setup.setColumnX(2, 0);
  setup.setCursorMode(0);

  MetaCmd& memory = window(kSetupMemCmd);
  memory.setCmd("SetupMemCmd", 3, {"いどう　", "せんとう", "おわる"});
  memory.setKind("SetupMemCmd");
  // The title edits the chosen book's settings, not the party's.
  memory.setObject(&bookSetting_);
  memory.setTitle("コマンドいち", 2);
  memory.setPos(96, 128);
  memory.setWidth(11);
  memory.setColumn(1);
  memory.setColumnX(2, 0);
  memory.setCursorMode(0);

  MetaCmd& speed = window(kSetupMsgSpd);
  speed.setCmd("SetupMsgSpd", kSpeedItems, {"１", "２", "３", "４", "５", "６", "７", "８"});
  speed.setTitle("ひょうじそくど", 2);
  speed.setPos(96, 160);
  speed.setWidth(18);
  speed.setHeight(4);
  speed.setColumn(kSpeedItems);
  for (int i = 0; i < kSpeedItems; ++i) speed.setColumnX(2 + 2 * i, i);
  speed.setCursorMode(0);
}

void OpeningCommands::open() {
  getMsgCmd().setX(1);
  setActCmd(kMenuAct);
}

void OpeningCommands::close() {}

int OpeningCommands::runActCmd() { return handler_ ? (this->*handler_)() : kStay; }

void OpeningCommands::setActCmd(int act) {
  AggregateCommand::setActCmd(act);
  switch (act) {
    case kMenuAct:
      prepareMainMenu();
      handler_ = &OpeningCommands::control;
      break;
    case kPlayAct:
      labelBooks();
      handler_ = &OpeningCommands::playBook;
      break;
    case kMakeSlotAct:
      offerFreeSlots();
      handler_ = &OpeningCommands::chooseMakeSlot;
      break;
    case kNameAct:
      handler_ = &OpeningCommands::inputName;
      break;
    case kSexAct:
      handler_ = &OpeningCommands::chooseSex;
      break;
    case kDeleteConfirmAct:
      prepareDeletion();
      handler_ = &OpeningCommands::confirmDeletion;
      break;
    case kSetupAct:
      // A book without a settings file keeps the values edited last.
      bookSetting_.load(selectedBook_);
      handler_ = &OpeningCommands::setup;
      break;
    case kMemoryAct:
      handler_ = &OpeningCommands::setupMemory;
      break;
    case kSpeedAct:
      window(kSetupMsgSpd).setCursor(kSpeedItems - bookSetting_.getMsgSpeed());
      handler_ = &OpeningCommands::setupSpeed;
      break;
    case kDeleteBookAct:
      labelBooks();
      handler_ = &OpeningCommands::chooseDeleteBook;
      break;
    case kCopyBookAct:
      labelBooks();
      AggregateCommand::setActCmd(kSelectBook);
      handler_ = &OpeningCommands::chooseCopyBook;
      break;
    case kCopyTargetAct:
      offerFreeSlots();
      AggregateCommand::setActCmd(kSelectMakeBook);
      handler_ = &OpeningCommands::chooseCopyTarget;
      break;
    case kSettingBookAct:
      labelBooks();
      AggregateCommand::setActCmd(kSelectBook);
      handler_ = &OpeningCommands::chooseSettingBook;
      break;
    default:
      fatalError(kBadAct);
  }
}

int OpeningCommands::scanBooks() {
  bookCount_ = 0;
  for (int i = 0; i < kBooks; ++i) {
    const auto b = static_cast<size_t>(i);
    exists_[b] = false;
    unreadable_[b] = false;
    names_[b].clear();
    times_[b].clear();
    const std::string path = PlayerParty::bookPath(i);
    std::optional<String> file = String::fromFile(path, TextCheck::None);
    if (!file) {
      // Whatever stands in the slot (a file the game may not read, a folder,
      // a pipe, a link that leads nowhere) takes it: nothing is written over it.
      std::string host;
      if (!kit::resolvePath(path, kit::PathUse::Existing, host)) continue;
      exists_[b] = unreadable_[b] = true;
      ++bookCount_;
      names_[b] = kUnreadableName;
      times_[b] = kUnreadableTime;
      continue;
    }
    exists_[b] = true;
    ++bookCount_;
    // Cells of the game line: the hero's name (which may hold blanks), then
    // the play time in milliseconds.
    file->setDelimiter(String::kSpaceDelimiter, false);
    file->skipLines(1);
    names_[b] = window::padWide(file->getToken(), kNameChars);
    const int ms = std::max(file->getInt(), 0);
    times_[b] = formatStr("%s：%s", intToWide(ms / kMillisPerHour, -2),
                          intToWide(ms / kMillisPerMinute % 60, -2));
  }
  return bookCount_;
}

void OpeningCommands::prepareMainMenu() {
  MetaCmd& menu = window(kMainMenu);
  menu.setEnableAll(true);
  scanBooks();
  if (bookCount_ == 0) {
    // Only making a book is offered.
    for (int item : {0, 1, 3, 4}) menu.setEnable(item, false);
  } else if (bookCount_ == kBooks) {
    // No free slot to make or copy a book into.
    menu.setEnable(2, false);
    menu.setEnable(3, false);
  }
  menu.setPos(96, 128);
  menu.setWidth(14);
  menu.setColumnX(2, 0);
  menu.setCursor(0);
}

void OpeningCommands::labelBooks() {
  static constexpr const char* kNumbers[kBooks] = {"１：", "２：", "３："};
  MetaCmd& books = window(kSelectBook);
  for (int i = 0; i < kBooks; ++i) {
    const auto b = static_cast<size_t>(i);
    books.setLabel(i, std::string(kNumbers[b]) + names_[b] + "　　" + times_[b]);
    books.setEnable(i, exists_[b]);
  }
}

void OpeningCommands::enableFreeSlots() {
  MetaCmd& slots = window(kSelectMakeBook);
  for (int i = 0; i < kBooks; ++i) slots.setEnable(i, !exists_[static_cast<size_t>(i)]);
}

void OpeningCommands::offerFreeSlots() {
  enableFreeSlots();
  for (int i = 0; i < kBooks; ++i) sayUnreadable(i);
}

bool OpeningCommands::sayUnreadable(int book) {
  if (!bookUnreadable(book)) return false;
  errorBoxF(kSlotUnreadable, PlayerParty::bookPath(book), book + 1);
  return true;
}

void OpeningCommands::prepareDeletion() {
  if (!isBook(selectedBook_)) return;
  MetaCmd& shown = window(kFileData);
  // The play time first: the name sets the window up around it.
  shown.setValuable("playtime", getBookTime(selectedBook_));
  shown.setValuable(getBookName(selectedBook_), selectedBook_);
  shown.setVisible(true);
  AggregateCommand::setActCmd(kYesNo);
  window(kYesNo).setCursor(1);  // "いいえ"
}

void OpeningCommands::backToMenu(std::initializer_list<int> windows) {
  for (int w : windows) window(w).close();
  setActCmd(kMenuAct);
}

int OpeningCommands::control() {
  switch (window(kMainMenu).select(-1)) {
    case MetaCmd::kNothing:
    case MetaCmd::kCancelled:
      break;
    case 0:
      setActCmd(kPlayAct);
      window(kSelectBook).open();
      break;
    case 1:
      setActCmd(kSettingBookAct);
      window(kSelectBook).open();
      break;
    case 2:
      setActCmd(kMakeSlotAct);
      break;
    case 3:
      setActCmd(kCopyBookAct);
      break;
    case 4:
      setActCmd(kDeleteBookAct);
      window(kSelectBook).open();
      break;
    default:
      fatalError(kBadChoice);
  }
  return kStay;
}

int OpeningCommands::playBook() {
  const int r = window(kSelectBook).select(-1);
  if (r == MetaCmd::kNothing) return kStay;
  selectedBook_ = r;
  if (r == MetaCmd::kCancelled) {
    backToMenu({kSelectBook});
    return kStay;
  }
  if (!isBook(r)) return kStay;
  // A book that cannot be read is reported and the list stays: the player
  // can choose another.
  return gParty->load(r, PlayerParty::BookFailure::ErrorBox) ? kLoaded : kStay;
}

int OpeningCommands::chooseMakeSlot() {
  const int r = window(kSelectMakeBook).select(-1);
  if (r == MetaCmd::kNothing) return kStay;
  selectedBook_ = r;
  if (r == MetaCmd::kCancelled) {
    backToMenu({kSelectMakeBook});
  } else if (isBook(r)) {
    window(kSelectMakeBook).close();
    if (!canTypeName(window(kSoftKeyboard))) {
      // A layout file without characters: no name could ever be finished.
      errorBox(kNoCharacters);
      setActCmd(kMenuAct);
      return kStay;
    }
    window(kSoftKeyboard).setValuable("reset", {});
    setActCmd(kNameAct);
  }
  return kStay;
}

int OpeningCommands::inputName() {
  const int r = window(kSoftKeyboard).select(-1);
  // The keyboard backs out only with nothing typed; the end key with nothing
  // typed answers 0, which does nothing.
  if (r == MetaCmd::kCancelled) {
    backToMenu({kSoftKeyboard});
  } else if (r > 0) {
    setActCmd(kSexAct);
  }
  return kStay;
}

int OpeningCommands::chooseSex() {
  const int r = window(kChoiceSex).select(-1);
  if (r == MetaCmd::kNothing) return kStay;
  if (r == MetaCmd::kCancelled) {
    window(kChoiceSex).close();
    window(kSoftKeyboard).setValuable("reset", {});
    setActCmd(kNameAct);
    return kStay;
  }
  return makeBook(r);
}

bool OpeningCommands::saveFolderReady(int book) {
  if (kit::directoryExists(PlayerParty::kSaveFolder) ||
      kit::makeDirectory(PlayerParty::kSaveFolder))
    return true;
  errorBoxF(kFolderUnwritable, PlayerParty::kSaveFolder, book + 1);
  return false;
}

bool OpeningCommands::writeBookFile(int book, const std::string& text) {
  if (!saveFolderReady(book)) return false;
  const std::string path = bookFile(book);
  if (!kit::writeFileAtomic(path, text)) {
    errorBoxF(kSlotUnwritable, path, book + 1);
    return false;
  }
  return true;
}

int OpeningCommands::makeBook(int sex) {
  if (!isBook(selectedBook_)) return kStay;
  std::string blank;
  if (!readDataFile(PlayerParty::kDefaultSavePath, blank)) fatalError(kTemplateFailed);
  // Nothing goes into the slot before the new book is whole: it is read
  // from the template's text (so that what is wrong with it is said of the
  // template), named and sexed, then written in one piece. A template the
  // game cannot open, a name a book cannot hold or a slot that cannot be
  // written leaves the slot as it was, and the title goes on.
  const auto giveUp = [&] {
    backToMenu({kChoiceSex, kSoftKeyboard});
    return kStay;
  };
  if (!saveFolderReady(selectedBook_)) return giveUp();
  PlayerParty& party = *gParty;
  if (!party.loadTemplate(selectedBook_, blank, PlayerParty::BookFailure::ErrorBox))
    return giveUp();
  const std::string name = windowText(window(kSoftKeyboard).getValuable("Str"));
  party.setHeroName(name);
  if (PC* hero = party.getPC(0)) {
    hero->setName(name);
    hero->setSex(sex);
  }
  if (!party.save(selectedBook_)) return giveUp();
  return kLoaded;
}

int OpeningCommands::confirmDeletion() {
  const int r = window(kYesNo).select(-1);
  if (r == MetaCmd::kNothing) return kStay;
  // Only the book goes; its settings file stays. What cannot be removed (a
  // folder in the slot) is said.
  if (r == 0 && isBook(selectedBook_) && !kit::removeFile(bookFile(selectedBook_)))
    errorBoxF(kSlotUndeletable, PlayerParty::bookPath(selectedBook_), selectedBook_ + 1);
  backToMenu({kSelectBook, kFileData, kYesNo});
  return kStay;
}

int OpeningCommands::setup() {
  switch (window(kSetup).select(-1)) {
    case MetaCmd::kNothing:
      break;
    case 0:
      setActCmd(kMemoryAct);
      break;
    case 1:
      setActCmd(kSpeedAct);
      break;
    case MetaCmd::kCancelled:
      backToMenu({kSelectBook, kSetup});
      break;
    default:
      errorBox(kNotBuilt);
      setActCmd(kSetupAct);
  }
  return kStay;
}

int OpeningCommands::setupMemory() {
  MetaCmd& memory = window(kSetupMemCmd);
  switch (memory.select(-1)) {
    case MetaCmd::kNothing:
      break;
    case 0:
      bookSetting_.setFieldMemory((bookSetting_.getFieldMemory() + 1) % kMemoryValues);
      memory.setDirty();  // the label shows the new value
      break;
    case 1:
      bookSetting_.setBattleMemory((bookSetting_.getBattleMemory() + 1) % kMemoryValues);
      memory.setDirty();
      break;
    case 2:  // "おわる"
      bookSetting_.save(selectedBook_);
      memory.close();
      setActCmd(kSetupAct);
      break;
    case MetaCmd::kCancelled:
      // Nothing is written; the settings menu reads the file again.
      memory.close();
      setActCmd(kSetupAct);
      break;
    default:
      break;
  }
  return kStay;
}

int OpeningCommands::setupSpeed() {
  const int r = window(kSetupMsgSpd).select(-1);
  if (r == MetaCmd::kNothing) return kStay;
  if (r == MetaCmd::kCancelled) {
    backToMenu({kSelectBook, kSetup, kSetupMsgSpd});
    return kStay;
  }
  bookSetting_.setMsgSpeed(r);
  bookSetting_.save(selectedBook_);
  window(kSetupMsgSpd).close();
  setActCmd(kSetupAct);
  return kStay;
}

int OpeningCommands::chooseBookThen(int act, Readable readable) {
  const int r = window(kSelectBook).select(-1);
  if (r == MetaCmd::kNothing) return kStay;
  selectedBook_ = r;
  if (r == MetaCmd::kCancelled) {
    backToMenu({kSelectBook});
  } else if (isBook(r)) {
    if (readable == Readable::Only && sayUnreadable(r)) return kStay;
    setActCmd(act);
  }
  return kStay;
}

int OpeningCommands::chooseDeleteBook() { return chooseBookThen(kDeleteConfirmAct); }

int OpeningCommands::chooseCopyBook() { return chooseBookThen(kCopyTargetAct, Readable::Only); }

int OpeningCommands::chooseCopyTarget() {
  const int r = window(kSelectMakeBook).select(-1);
  if (r == MetaCmd::kNothing) return kStay;
  if (r != MetaCmd::kCancelled && isBook(r) && isBook(selectedBook_)) {
    // A free slot: nothing is overwritten. A book that cannot be read is
    // fatal; a slot that cannot be written is said, and the title goes on.
    std::string book;
    if (!readDataFile(bookFile(selectedBook_), book, nullptr, TextCheck::None))
      fatalError(kCopyFailed);
    writeBookFile(r, book);
  }
  backToMenu({kSelectMakeBook, kSelectBook});
  return kStay;
}

int OpeningCommands::chooseSettingBook() { return chooseBookThen(kSetupAct); }
