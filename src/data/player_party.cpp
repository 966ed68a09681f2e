// The party's construction and its plain state: money, the bank and the item
// storage, flags, the monster book, time, crossing points and settings.
#include "data/player_party.h"

#include "data/kind_refs.h"
#include "data/monster.h"
#include "data/table_check.h"
#include "data/table_reader.h"
#include "kit/graphics.h"
#include "kit/sound.h"
#include "kit/system.h"
#include "shell/clamped_math.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

namespace {

void fillTable(CharaGraphTable& table, int value) {
  for (auto& row : table) {
    for (int& handle : row) handle = value;
  }
}

bool isFlagIndex(int n) { return n >= 0 && n < PlayerParty::kFlagCount; }

}  // namespace

PlayerParty::PlayerParty() {
  keyNow_.fill(0);
  keyPrev_.fill(0);
  setKeyMap(kDefaultKeyMap);
  readMonsterKindCount();
  fillTable(casketGraph_, -1);
  fillTable(carriageFrontGraph_, -1);
  fillTable(carriageBackGraph_, -1);
  loadPartyGraph(kCasketPath, casketGraph_, "棺桶のグラフィックが読み込めませんでした");
  loadPartyGraph(kCarriageFrontPath, carriageFrontGraph_,
                 "馬車：前の部分のグラフィックが読み込めませんでした");
  loadPartyGraph(kCarriageBackPath, carriageBackGraph_,
                 "馬車：後の部分のグラフィックが読み込めませんでした");
  // The carriage can be reached but does not follow; the party walks.
  setCarriageLevel(1);
}

// The party owns its drawings of the coffin and the carriage and its music.
PlayerParty::~PlayerParty() {
  for (const CharaTable* table : {&casketGraph_, &carriageFrontGraph_, &carriageBackGraph_}) {
    for (const auto& row : *table) {
      for (int handle : row) kit::deleteGraph(handle);
    }
  }
  for (int handle : {fieldBgm_, mapBgm_, battleBgm_, eventBattleBgm_}) kit::deleteSound(handle);
}

// The first cell of the monster parameter file is the number of kinds; one
// defeat count is kept per kind.
void PlayerParty::readMonsterKindCount() {
  const std::string text = readRequiredTableFile(kMonsterParamPath, Monster::kMissingText);
  const std::string first = TableRow(TableLines(text).next(), Separators::CommaAndBlank).text();
  const int count = readTableCount(first, kMaxMonsterKinds, kMonsterParamPath, "モンスターの数");
  defeatCount_.assign(static_cast<size_t>(count), 0);
  // The rows are read one at a time as monsters appear: the file is looked
  // over whole here, once.
  checkTable(text, {.path = kMonsterParamPath,
                    .firstRowLine = 2,
                    .rows = count,
                    .end = TableEnd::Count,
                    .countName = "1行目のモンスター数",
                    // A battle still takes such a row by its place.
                    .pastCount = "後ろのモンスターは、たたかいには出ますが、"
                                 "モンスター図鑑にのらず、たおした数も残りません",
                    .cells = Monster::kCells,
                    // The name, the picture and the book's text.
                    .textCells = cellBits({1, 2, Monster::kCells - 1}),
                    .separators = Separators::CommaAndBlank},
             findMonsterKindSlips(text, count));
}

void PlayerParty::loadPartyGraph(const char* path, CharaTable& table, std::string_view failText) {
  loadCharaGraph(path, table);
  if (table[0][0] == -1) fatalError(failText);
}

// --- money, bank and storage -----------------------------------------------------

void PlayerParty::setGold(int gold) { gold_ = gold > kGoldMax ? kGoldMax : gold; }

void PlayerParty::addGold(int v) { setGold(addSaturating(gold_, v)); }

void PlayerParty::decGold(int v) { setGold(addSaturating(gold_, -static_cast<long long>(v))); }

void PlayerParty::addBankGold(int v) { bankGold_ = addSaturating(bankGold_, v); }

void PlayerParty::decBankGold(int v) {
  bankGold_ = addSaturating(bankGold_, -static_cast<long long>(v));
}

bool PlayerParty::addDeposit(int itemId) {
  if (depositCount_ >= kDepositCapacity) return false;
  deposit_[static_cast<size_t>(depositCount_++)] = itemId;
  return true;
}

bool PlayerParty::removeDeposit(int index) {
  if (index < 0 || index >= depositCount_) return false;
  for (int i = index; i + 1 < depositCount_; ++i) {
    deposit_[static_cast<size_t>(i)] = deposit_[static_cast<size_t>(i) + 1];
  }
  --depositCount_;
  return true;
}

int PlayerParty::getCloakItem(int place) const {
  if (place < 0 || place >= depositCount_) return -1;
  return deposit_[static_cast<size_t>(place)];
}

// --- flags, book, time and state ---------------------------------------------------

bool PlayerParty::getEventFlag(int n) const {
  return isFlagIndex(n) && eventFlags_[static_cast<size_t>(n)] != 0;
}

void PlayerParty::setEventFlag(int n, bool on) {
  if (isFlagIndex(n)) eventFlags_[static_cast<size_t>(n)] = on ? 1 : 0;
}

bool PlayerParty::getMOFlag(int n) const {
  return !isFlagIndex(n) || objectFlags_[static_cast<size_t>(n)] != 0;
}

void PlayerParty::setMOFlag(int n, bool on) {
  if (isFlagIndex(n)) objectFlags_[static_cast<size_t>(n)] = on ? 1 : 0;
}

int PlayerParty::getMonsDic(int monsterId) const {
  if (monsterId < 0 || monsterId >= getMonsNum()) return 0;
  return defeatCount_[static_cast<size_t>(monsterId)];
}

void PlayerParty::addDefeatCount(int monsterId) {
  if (monsterId < 0 || monsterId >= getMonsNum()) return;
  int& count = defeatCount_[static_cast<size_t>(monsterId)];
  count = addSaturating(count, 1);
}

// A time set out of range by a script or an editor comes back into 0 to 223.
int PlayerParty::advanceTime() {
  const long long next = (static_cast<long long>(timeOfDay_) + 1) % kDayLength;
  timeOfDay_ = static_cast<int>(next < 0 ? next + kDayLength : next);
  return timeOfDay_;
}

// The clock wraps at 2^32: the difference is taken modulo 2^32, as is the sum.
void PlayerParty::updatePlayTime() {
  const uint32_t now = kit::nowMs();
  playTime_ = static_cast<int>(static_cast<uint32_t>(playTime_) + (now - lastTick_));
  lastTick_ = now;
}

void PlayerParty::setIndoorPoint(std::string_view mapName, int mapId, int x, int y) {
  indoorPoint_ = LocatePoint(mapName, mapId, x, y);
}

void PlayerParty::setOutdoorPoint(std::string_view mapName, int mapId, int x, int y) {
  outdoorPoint_ = LocatePoint(mapName, mapId, x, y);
}

bool PlayerParty::stepHolyWalk() {
  if (holyWalkSteps_ == 1) {
    holyWalkSteps_ = 0;
    return true;
  }
  if (holyWalkSteps_ > 0) --holyWalkSteps_;
  return false;
}

bool PlayerParty::blinkMarker() {
  markerCounter_ = (markerCounter_ + 1) % 32;
  return markerCounter_ >= 16;
}

// --- settings ------------------------------------------------------------------------

bool PlayerParty::saveSetting(int book) { return setting_.save(book == -1 ? saveNo_ : book); }

bool PlayerParty::keepsDefendOnBack(int member) const {
  const PC* pc = getMember(member);
  return (pc && pc->getTurnFlag0()) || getInsideSecondFlag();
}
