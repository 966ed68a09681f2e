// The save books: the whole game state written as one text in a fixed order
// of lines, and read back by line counts. A book is outside input: it is read
// whole and checked (counts, ids, slots, directions, names that become paths,
// every line and cell in its place) before the party takes any of it, and a
// book is written only when it reads back.
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "data/data_names.h"
#include "data/item_list.h"
#include "data/job_list.h"
#include "data/player_party.h"
#include "data/skill_list.h"
#include "data/table_reader.h"
#include "field/map_destination.h"
#include "kit/encoding.h"
#include "kit/files.h"
#include "kit/system.h"
#include "shell/data_file.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

namespace {

constexpr char kUnreadable[] = "おきのどくですが\nぼうけんのしょ%dは\nひらけませんでした";
constexpr char kMarker[] = "\\n";

// The fixed lines of a book.
constexpr char kGameHeader[] = "主人公名,プ時,H_ID,死E,開E,G,馬,時,仲,FieldBGM,BattleBGM";
constexpr char kVehicleHeader[] = "所有権,X,Ｙ,乗り,物デ,ー,タ,null";
constexpr char kTeleportHeader[] = "テ,レ,ポ,ー,ト,先,リ,ス,ト,";
constexpr char kEventHeader[] = "E,v,e,n,t,F,l,a,g,";
constexpr char kObjectHeader[] = "宝,箱,F,l,a,g,";
constexpr char kMapWord[] = "再開Map";
constexpr char kBankWord[] = "預";
constexpr char kMonsterBookWord[] = "M,D,i,c,";
// Books of old keep the filler "Eve" where the adventure note's flag is
// read, so they load without it; this program writes the flag before it.
constexpr char kNoteFiller[] = "Eve,nt,,N,o,t,e,";
constexpr char kLastFiller[] = "予,定,地,";

// A map's grids are 256 x 256: the leader's cell and the crossing points
// must lie on them.
constexpr int kMapCells = 256;
constexpr int kSexes = 3;
constexpr int kStatusCells = 5;
constexpr int kBagSlots = ItemBox::kCapacity;
// Equipment kinds 2 to 6: weapon, armour, shield, helmet, accessory.
constexpr int kFirstEquipKind = 2;
constexpr int kEquipKinds = 5;
// A name typed on the kana keyboard is at most ten bytes; a script may give a
// longer one, but no window shows more than this.
constexpr size_t kMaxPersonName = 64;
// Levels a registered character can have; a free roster entry (no job) has 0.
constexpr int kTopLevel = Job::kTopLevel;
constexpr int kFlagsPerLine = 16;
constexpr int kFlagLines = PlayerParty::kFlagCount / kFlagsPerLine;

bool isBook(int book) { return book >= 0 && book < PlayerParty::kBookCount; }


// A person's name: valid Shift-JIS without control bytes, of a length a
// window can show; empty is allowed (a free roster entry has no name).
bool isPersonName(std::string_view name) {
  if (name.size() > kMaxPersonName) return false;
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  std::string utf8;
  return kit::toUtf8Strict(name, utf8);
}

// What is wrong with a book, for the debug console.
struct BadBook {
  std::string reason;
};

// Why a book from source is refused, as the boxes and the console say it.
std::string refusalReason(std::string_view source, const BadBook& bad) {
  return std::string(source) + " " + bad.reason;
}

// The lines of a book, counted; a book that ends early is bad.
class BookLines {
 public:
  explicit BookLines(std::string_view text) : lines_(text) {}
  std::string next() {
    ++number_;
    if (lines_.atEnd()) throw BadBook{intToStr(number_) + "行目がありません"};
    return lines_.next();
  }
  void skip() { next(); }
  int number() const { return number_; }

 private:
  TableLines lines_;
  int number_ = 0;
};

// The cells of one line, separated by commas only (names may hold blanks).
class BookRow {
 public:
  explicit BookRow(BookLines& lines)
      : line_(lines.number() + 1), row_(lines.next(), Separators::Comma) {}
  // A line already taken, with its number.
  BookRow(int number, const std::string& line) : line_(number), row_(line, Separators::Comma) {}

  std::string text() { return row_.text(); }
  std::string personName(std::string_view what) {
    std::string cell = row_.text();
    if (!isPersonName(cell)) fail(what, cell);
    return cell;
  }
  int number(std::string_view what) {
    const std::string cell = row_.text();
    if (!isWholeNumber(cell)) fail(what, cell);
    return strToInt(cell);
  }
  int numberIn(std::string_view what, int low, int high) {
    const int v = number(what);
    if (v < low || v > high) fail(what, intToStr(v));
    return v;
  }
  bool flag(std::string_view what) { return number(what) != 0; }
  // A cell of a run whose length follows the game's tables or the book
  // (learned skills, destinations, defeat counts, the storage): nothing once
  // the run has ended, at the line's end or at its record marker. A book
  // written before the author added a row has one cell fewer than the table.
  std::optional<int> runNumber(std::string_view what) {
    const std::string cell = row_.text();
    if (cell.empty() || cell == kMarker) return std::nullopt;
    if (!isWholeNumber(cell)) fail(what, cell);
    return strToInt(cell);
  }
  // A name that becomes part of a path: empty only where allowed, else one
  // safe path component.
  std::string name(std::string_view what, size_t maxBytes, bool allowEmpty) {
    std::string cell = row_.text();
    if (cell.empty() ? !allowEmpty : !isSafeFileName(cell, maxBytes)) fail(what, cell);
    return cell;
  }
  void skip(int cells = 1) { row_.skip(cells); }
  [[noreturn]] void failBecause(std::string_view why) const {
    throw BadBook{intToStr(line_) + "行目: " + std::string(why)};
  }
  [[noreturn]] void fail(std::string_view what, std::string_view cell) const {
    throw BadBook{intToStr(line_) + "行目: " + std::string(what) + "「" + quoteForBox(cell) +
                  "」は使えません"};
  }

 private:
  int line_;
  TableRow row_;
};

// A cell of a book may not hold what separates cells and lines (nor what
// the reader drops or stops at). Whatever a book cell reads as passes.
bool isCellText(std::string_view text) {
  for (char c : text) {
    if (c == ',' || c == '"' || c == '\n' || c == '\0') return false;
  }
  return true;
}

// The book text, cell by cell.
class BookWriter {
 public:
  void line(std::string_view fixed) { (out_ += fixed) += '\n'; }
  BookWriter& cell(std::string_view text) {
    (out_ += text) += ',';
    return *this;
  }
  BookWriter& cell(int value) { return cell(intToStr(value)); }
  BookWriter& flag(bool value) { return cell(value ? 1 : 0); }
  BookWriter& cells(std::string_view fixed) {
    out_ += fixed;
    return *this;
  }
  void end() { out_ += '\n'; }
  void endMarked() { (out_ += kMarker) += '\n'; }
  const std::string& text() const { return out_; }

 private:
  std::string out_;
};

// "名前,...,消," then the bag columns 0 to 7, the equipment columns, the skill
// columns 0 to 73 and "NULL": fixed text, whatever the tables hold.
std::string rosterHeader() {
  std::string out = "名前,Lv,EXP,MHP,MMP,HP,MP,力,体,早,賢,運,力,体,早,賢,運,性,職,酒,消,";
  for (int i = 0; i < 8; ++i) out += intToStr(i) + ",";
  out += "武,鎧,盾,頭,装,";
  for (int i = 0; i < 74; ++i) out += intToStr(i) + ",";
  return out + "NULL";
}

std::array<int, kStatusCells> statusCells(const MetaStatus& s) {
  return {s.getStr(), s.getCon(), s.getDex(), s.getInt(), s.getLuc()};
}

void setStatusCells(MetaStatus& s, const std::array<int, kStatusCells>& v) {
  s.setStr(v[0]);
  s.setCon(v[1]);
  s.setDex(v[2]);
  s.setInt(v[3]);
  s.setLuc(v[4]);
}

}  // namespace

struct PlayerParty::BookData {
  struct Walker {
    int x = 0;
    int y = 0;
    int dir = 0;
  };
  struct Member {
    std::string name;
    int level = 0, exp = 0, maxHp = 0, maxMp = 0, hp = 0, mp = 0;
    std::array<int, kStatusCells> growth{};
    std::array<int, kStatusCells> bonus{};
    int sex = 0;
    int job = -1;
    bool inPub = false;
    bool deletable = false;
    std::vector<int> items;
    std::array<int, kEquipKinds> equipped{};
    std::vector<bool> learned;
  };
  struct Parked {
    bool available = false;
    int x = 0;
    int y = 0;
  };

  std::string heroName;
  int playTime = 0;
  int heroId = 0;
  std::string deadResEvent;
  std::string initEvent;
  int gold = 0;
  bool carriage = false;
  int time = 0;
  std::string fieldBgm;
  std::string battleBgm;
  int outside = 0;
  std::vector<int> members;
  std::vector<Walker> walkers;
  int facing = 0;
  std::string mapName;
  int mapId = 0;
  LocatePoint indoor;
  LocatePoint outdoor;
  std::vector<Member> roster;
  std::vector<Parked> vehicles;
  std::vector<bool> registered;
  int bankGold = 0;
  std::vector<int> deposit;
  std::array<bool, kFlagCount> eventFlags{};
  std::array<bool, kFlagCount> objectFlags{};
  bool monsterBook = false;
  std::vector<int> defeats;
  bool advNote = false;
};

std::string PlayerParty::bookPath(int book) { return formatStr("GameData/save/save%d.csv", book); }

// --- reading ---------------------------------------------------------------------

namespace {

// The shape of a book's map; the row fails when the map cannot be entered.
MapShape mapShapeOf(const BookRow& row, const std::string& name) {
  MapShape shape;
  if (!readMapShape(name, shape).empty()) row.fail("マップ名", name);
  return shape;
}

// A cell of a book on its map: wrapped round a looping map, whatever int it
// is, as walking brings it round; the row fails for a cell outside a bounded
// map, which the party could not leave.
void placeOnBookMap(const BookRow& row, const std::string& map, const MapShape& shape, int& x,
                    int& y) {
  const int givenX = x, givenY = y;
  if (!placeOnMap(shape, x, y)) row.failBecause(cellOutsideText(map, shape, givenX, givenY));
}

// A walker's cell on the party's map: the leader's, and on a looping map
// every walker's, as placeOnBookMap places it; a follower's on a bounded
// map within the grids (it stands where the leader stood).
void placeWalkerOnBookMap(const BookRow& row, bool leader, const std::string& map,
                          const MapShape& shape, int& x, int& y) {
  if (leader || shape.loop) {
    placeOnBookMap(row, map, shape, x, y);
    return;
  }
  if (x < 0 || x >= kMapCells) row.fail("X", intToStr(x));
  if (y < 0 || y >= kMapCells) row.fail("Y", intToStr(y));
}

LocatePoint readPoint(BookRow row) {
  std::string name = row.name("マップ名", LocatePoint::kMaxMapName, true);
  MapShape shape;
  if (!name.empty()) shape = mapShapeOf(row, name);
  const int id = row.number("マップID");
  // A point on no map keeps a cell of the grids.
  int x = name.empty() ? row.numberIn("X", 0, kMapCells - 1) : row.number("X");
  int y = name.empty() ? row.numberIn("Y", 0, kMapCells - 1) : row.number("Y");
  if (!name.empty()) placeOnBookMap(row, name, shape, x, y);
  return LocatePoint(name, id, x, y);
}

}  // namespace

PlayerParty::BookData PlayerParty::readBook(std::string_view text) const {
  BookData b;
  BookLines lines(text);
  lines.skip();

  BookRow game(lines);
  b.heroName = game.personName("主人公の名前");
  b.playTime = game.number("プレイ時間");
  b.heroId = game.number("主人公");
  b.deadResEvent = game.name("復活イベント", kMaxEventName, true);
  b.initEvent = game.name("開始イベント", kMaxEventName, true);
  b.gold = game.number("ゴールド");
  b.carriage = game.flag("馬車");
  // A time of day out of its range comes back into 0 to 223.
  b.time = ((game.number("時刻") % kDayLength) + kDayLength) % kDayLength;
  const int rosterCount = game.numberIn("登録人数", 1, kMaxRoster);
  if (b.heroId < 0 || b.heroId >= rosterCount) game.fail("主人公", intToStr(b.heroId));
  b.fieldBgm = game.name("フィールドの曲", kMaxBgmName, true);
  b.battleBgm = game.name("戦闘の曲", kMaxBgmName, true);

  BookRow members(lines);
  b.outside = members.numberIn("馬車の外の人数", 0, kMaxOutside);
  for (int i = 0; i < kMaxMembers; ++i) {
    const int id = members.numberIn("仲間", -1, rosterCount - 1);
    if (id == -1) break;
    if (std::find(b.members.begin(), b.members.end(), id) != b.members.end())
      members.fail("同じ仲間", intToStr(id));
    b.members.push_back(id);
  }
  // Without the carriage only the four who walk can be members.
  const int most = b.carriage ? kMaxMembers : kMaxOutside;
  if (b.members.empty() || b.outside > static_cast<int>(b.members.size()) ||
      static_cast<int>(b.members.size()) > most) {
    members.fail("仲間の数", intToStr(static_cast<int>(b.members.size())));
  }
  // The walkers' cells are placed once their map is read.
  const int leaderLine = lines.number() + 1;
  for (int i = 0; i < b.outside; ++i) {
    BookRow walker(lines);
    BookData::Walker w;
    w.x = walker.number("X");
    w.y = walker.number("Y");
    w.dir = walker.numberIn("向き", 0, 3);
    b.walkers.push_back(w);
  }
  b.facing = BookRow(lines).numberIn("向き", 0, 3);
  // The leader always walks: a book with nobody outside the carriage has its
  // first member walk, as the game brings a carriage member out.
  if (b.outside == 0) b.outside = 1;

  BookRow map(lines);
  b.mapName = map.name("マップ名", LocatePoint::kMaxMapName, false);
  const MapShape shape = mapShapeOf(map, b.mapName);
  b.mapId = map.number("マップID");
  // The leader's cell is the party's place on that map.
  for (size_t i = 0; i < b.walkers.size(); ++i) {
    BookData::Walker& w = b.walkers[i];
    placeWalkerOnBookMap(BookRow(leaderLine + static_cast<int>(i), ""), i == 0, b.mapName, shape,
                         w.x, w.y);
  }
  b.indoor = readPoint(BookRow(lines));
  b.outdoor = readPoint(BookRow(lines));

  lines.skip();
  const JobList* jobs = JobList::getInstance();
  const ItemList* items = ItemList::getInstance();
  const int skills = SkillList::getInstance()->getSize();
  const auto isItem = [items](int id) { return items->getItem(id) != nullptr; };
  for (int i = 0; i < rosterCount; ++i) {
    BookRow row(lines);
    BookData::Member m;
    m.name = row.personName("名前");
    m.level = row.numberIn("レベル", 0, kTopLevel);
    m.exp = row.numberIn("経験値", 0, std::numeric_limits<int>::max());
    m.maxHp = row.number("最大HP");
    m.maxMp = row.number("最大MP");
    m.hp = row.number("HP");
    m.mp = row.number("MP");
    for (int& v : m.growth) v = row.number("成長");
    for (int& v : m.bonus) v = row.number("ボーナス");
    m.sex = row.numberIn("性別", 0, kSexes - 1);
    m.job = row.numberIn("職業", -1, jobs->getCount() - 1);
    // A registered character is at level 1 or more; only a free entry, which
    // has no job, is at 0.
    if (m.job != -1 && m.level == 0) row.fail("レベル", "0");
    // The member must be drawn in its job: the picture of its sex must be
    // there, be an image and be large enough; and the job's files a member
    // reads (at once, or at a level-up) must be there.
    if (m.job != -1) {
      std::string problem = jobs->pictureProblem(m.job, m.sex);
      if (problem.empty()) {
        const std::string files = jobs->filesProblem(m.job);
        // Named with the job's line, where the experience base is.
        if (!files.empty())
          problem = std::string(JobList::kPath) + formatStr("の%d行目：", m.job + 2) + files;
      }
      if (!problem.empty()) row.failBecause(problem);
    }
    m.inPub = row.flag("酒場");
    if (m.inPub && m.job == -1) row.fail("酒場にいる職業", "-1");
    m.deletable = row.flag("削除可");
    // The bag closes up over its empty places; the worn columns name places
    // of the line as written, so each is followed to where its item went.
    std::array<int, kBagSlots> heldAt;
    for (int s = 0; s < kBagSlots; ++s) {
      heldAt[static_cast<size_t>(s)] = -1;
      const int id = row.number("どうぐ");
      if (id == -1) continue;
      if (!isItem(id)) row.fail("どうぐ", intToStr(id));
      heldAt[static_cast<size_t>(s)] = static_cast<int>(m.items.size());
      m.items.push_back(id);
    }
    for (int k = 0; k < kEquipKinds; ++k) {
      int& slot = m.equipped[static_cast<size_t>(k)];
      const int place = row.numberIn("装備", -1, kBagSlots - 1);
      slot = place == -1 ? -1 : heldAt[static_cast<size_t>(place)];
      if (place != -1 && slot == -1)
        row.failBecause(formatStr("装備がどうぐの場所%d（0から）を指していますが、そこは空きです", place));
      // Column k holds an item of equipment kind 2 + k, or nothing.
      if (slot != -1 && items->getItem(m.items[static_cast<size_t>(slot)])->getKind() != kFirstEquipKind + k)
        row.fail("装備", intToStr(m.items[static_cast<size_t>(slot)]));
    }
    for (int s = 0; s < skills; ++s) {
      const std::optional<int> v = row.runNumber("じゅもん");
      if (!v) break;
      m.learned.push_back(*v != 0);
    }
    b.roster.push_back(std::move(m));
  }
  for (int id : b.members) {
    if (b.roster[static_cast<size_t>(id)].job == -1) {
      throw BadBook{"職業のない仲間「" + intToStr(id) + "」は使えません"};
    }
  }

  // One line per vehicle, up to the teleport header: a book written before
  // the author added a vehicle has fewer lines (the new one keeps its
  // defaults), one written before a vehicle was removed has more (ignored).
  lines.skip();
  for (;;) {
    const int number = lines.number() + 1;
    const std::string line = lines.next();
    if (line.compare(0, sizeof kTeleportHeader - 1, kTeleportHeader) == 0) break;
    BookRow row(number, line);
    BookData::Parked p;
    p.available = row.flag("乗り物");
    p.x = row.number("X");
    p.y = row.number("Y");
    if (static_cast<int>(b.vehicles.size()) >= vehicles_.getCount()) continue;
    // Where an owned vehicle is parked on its own map (one not owned is
    // never drawn nor boarded).
    const Vehicle& v = *vehicles_.getVehicle(static_cast<int>(b.vehicles.size()));
    std::string outside;
    if (p.available && !placeVehicleOnMap(v.getName(), v.getMapName(), p.x, p.y, outside))
      row.failBecause(outside);
    b.vehicles.push_back(p);
  }

  BookRow teleports(lines);
  for (int i = 0; i < teleports_.getNum(); ++i) {
    const std::optional<int> v = teleports.runNumber("テレポート");
    if (!v || *v == -1) break;
    b.registered.push_back(*v != 0);
  }

  BookRow bank(lines);
  b.bankGold = bank.number("預金");
  BookRow storage(lines);
  for (int i = 0; i < kDepositCapacity; ++i) {
    const std::optional<int> id = storage.runNumber("預けたどうぐ");
    if (!id || *id == -1) break;
    if (!isItem(*id)) storage.fail("預けたどうぐ", intToStr(*id));
    b.deposit.push_back(*id);
  }

  for (auto* flags : {&b.eventFlags, &b.objectFlags}) {
    lines.skip();
    for (int r = 0; r < kFlagLines; ++r) {
      BookRow row(lines);
      for (int c = 0; c < kFlagsPerLine; ++c)
        (*flags)[static_cast<size_t>(r * kFlagsPerLine + c)] = row.flag("フラグ");
    }
  }

  b.monsterBook = BookRow(lines).flag("モンスター図鑑");
  BookRow defeats(lines);
  for (int k = 0; k < getMonsNum(); ++k) {
    const std::optional<int> v = defeats.runNumber("倒した数");
    if (!v) break;
    if (*v < 0) defeats.fail("倒した数", intToStr(*v));
    b.defeats.push_back(*v);
  }
  // The adventure note's flag: a number first on its line; the filler of
  // older books reads as not owned.
  const std::string note = BookRow(lines).text();
  b.advNote = isWholeNumber(note) && strToInt(note) != 0;
  lines.skip();
  return b;
}

bool PlayerParty::load(int book, BookFailure onFailure) {
  if (!isBook(book)) return takeBook(book, std::nullopt, "", onFailure);
  return takeBook(book, readTableFile(bookPath(book), TextCheck::None), bookPath(book), onFailure);
}

bool PlayerParty::loadTemplate(int book, std::string_view text, BookFailure onFailure) {
  return takeBook(book, std::string(text), kit::normalizeSlashes(kDefaultSavePath), onFailure);
}

std::string PlayerParty::savedBookProblem(int book) const {
  if (!isBook(book) || !kit::fileExists(bookPath(book))) return std::string();
  const std::optional<std::string> text = readTableFile(bookPath(book), TextCheck::None);
  return text ? bookProblem(*text, bookPath(book)) : std::string();
}

std::string PlayerParty::templateProblem() const {
  std::string text;
  if (!readDataFile(kDefaultSavePath, text)) return std::string();
  return bookProblem(text, kit::normalizeSlashes(kDefaultSavePath));
}

std::string PlayerParty::bookProblem(std::string_view text, std::string_view source) const {
  try {
    readBook(text);
  } catch (const BadBook& bad) {
    return refusalReason(source, bad);
  }
  return std::string();
}

bool PlayerParty::takeBook(int book, const std::optional<std::string>& text,
                           std::string_view source, BookFailure onFailure) {
  std::optional<BookData> data;
  std::string reason;
  if (!isBook(book)) {
    reason = "ぼうけんのしょ" + intToStr(book) + "はありません";
  } else if (text) {
    try {
      data = readBook(*text);
    } catch (const BadBook& bad) {
      reason = refusalReason(source, bad);
    }
  } else {
    reason = std::string(source) + "が開けません";
  }
  if (!data) {
    // The title menu numbers the books from 1 (book 0 is "１："): the box
    // does the same, and says why, so that an author can mend the book or
    // the data it refers to.
    kit::consolePrint(reason);
    const std::string boxText = formatStr(kUnreadable, book + 1) + "\n\n" + reason;
    if (onFailure == BookFailure::Fatal) fatalError(boxText);
    errorBox(boxText);
    return false;
  }
  saveNo_ = book;
  applyBook(*data);
  setting_.load(book);
  return true;
}

void PlayerParty::applyBook(const BookData& b) {
  heroName_ = b.heroName;
  playTime_ = b.playTime;
  heroId_ = b.heroId;
  deadResEvent_ = b.deadResEvent;
  initEvent_ = b.initEvent;
  setGold(b.gold);
  carriageOwned_ = b.carriage;
  timeOfDay_ = b.time;
  allocRoster(static_cast<int>(b.roster.size()));
  setFieldBGM(b.fieldBgm);
  setBattleBGM(b.battleBgm);

  for (size_t i = 0; i < b.members.size(); ++i) setMember(static_cast<int>(i), b.members[i]);
  setMemberCount(static_cast<int>(b.members.size()));
  setMemberNum(b.outside);
  for (size_t i = 0; i < b.walkers.size(); ++i) {
    walkerX_[i] = b.walkers[i].x;
    walkerY_[i] = b.walkers[i].y;
    walkerDir_[i] = b.walkers[i].dir;
  }
  walkerDir_[kWalkers] = b.facing;

  // The vehicles are placed before the map is entered, so that the map's
  // parked list holds those this book owns. Every vehicle starts from how a
  // new run has it, so nothing of a book loaded earlier in this run stays:
  // one the book has no line for (added to the table after it was written)
  // is not owned and waits at its home.
  for (int i = 0; i < vehicles_.getCount(); ++i) {
    Vehicle* v = vehicles_.getVehicle(i);
    v->resetToStart();
    if (static_cast<size_t>(i) >= b.vehicles.size()) continue;
    const BookData::Parked& parked = b.vehicles[static_cast<size_t>(i)];
    v->setAvailable(parked.available);
    v->setParkX(parked.x);
    v->setParkY(parked.y);
  }
  // Entering the map gathers the members on the leader: of the walking
  // positions only the leader's cell and step direction remain.
  setLocation(b.mapName, b.mapId, getX(), getY(), false);
  indoorPoint_ = indoorPointLoaded_ = b.indoor;
  outdoorPoint_ = outdoorPointLoaded_ = b.outdoor;
  restartMap_ = mapName_;
  restartX_ = getX();
  restartY_ = getY();
  setX(getX());
  setY(getY());

  for (size_t i = 0; i < b.roster.size(); ++i) {
    const BookData::Member& m = b.roster[i];
    PC* pc = getPC(static_cast<int>(i));
    pc->setName(m.name);
    pc->setLv(m.level);
    pc->setExp(m.exp);
    pc->setMaxHp(m.maxHp);
    pc->setMaxMp(m.maxMp);
    pc->setHp(m.hp);
    pc->setMp(m.mp);
    setStatusCells(pc->getGrowthStatus(), m.growth);
    setStatusCells(pc->getBonusStatus(), m.bonus);
    pc->setSex(m.sex);
    if (m.job != -1) pc->setJob(m.job);
    pc->setInPub(m.inPub);
    pc->setDeletable(m.deletable);
    for (int id : m.items) pc->addItem(id);
    for (int slot : m.equipped) {
      if (slot != -1) pc->equip(slot);
    }
    for (size_t s = 0; s < m.learned.size(); ++s) {
      pc->getSkillFlags().setLearned(static_cast<int>(s), m.learned[s]);
    }
    pc->calcStatus();
  }

  for (int i = 0; i < teleports_.getNum(); ++i) {
    const size_t k = static_cast<size_t>(i);
    teleports_.setRegistered(i, k < b.registered.size() && b.registered[k]);
  }
  bankGold_ = b.bankGold;
  depositCount_ = static_cast<int>(b.deposit.size());
  for (size_t i = 0; i < b.deposit.size(); ++i) deposit_[i] = b.deposit[i];
  for (size_t i = 0; i < kFlagCount; ++i) {
    eventFlags_[i] = b.eventFlags[i] ? 1 : 0;
    objectFlags_[i] = b.objectFlags[i] ? 1 : 0;
  }
  hasMonsterBook_ = b.monsterBook;
  std::fill(defeatCount_.begin(), defeatCount_.end(), 0);
  for (size_t k = 0; k < b.defeats.size(); ++k) defeatCount_[k] = b.defeats[k];
  advNoteOwned_ = b.advNote;
}

// --- writing ---------------------------------------------------------------------

std::string PlayerParty::bookText() const {
  BookWriter w;
  w.line(kGameHeader);
  w.cell(heroName_).cell(playTime_).cell(heroId_).cell(deadResEvent_).cell(initEvent_);
  w.cell(gold_).flag(carriageOwned_).cell(timeOfDay_).cell(getPCCount());
  w.cell(fieldBgmName_).cell(battleBgmName_).endMarked();

  w.cell(outsideCount_);
  for (int i = 0; i < memberCount_; ++i) w.cell(getMember(i)->getID());
  w.cell(-1).cell("NULL").end();
  for (size_t i = 0; i < static_cast<size_t>(outsideCount_); ++i) {
    w.cell(walkerX_[i]).cell(walkerY_[i]).cell(walkerDir_[i]).endMarked();
  }
  w.cell(walkerDir_[kWalkers]).endMarked();
  w.cell(mapName_).cell(mapId_).cell(kMapWord).endMarked();
  for (const LocatePoint* p : {&indoorPoint_, &outdoorPoint_}) {
    w.cell(p->getMapName()).cell(p->getMapID()).cell(p->getX()).cell(p->getY()).endMarked();
  }

  w.line(rosterHeader());
  for (const auto& pc : roster_) {
    w.cell(pc->getName()).cell(pc->getLv()).cell(pc->getExp());
    w.cell(pc->getMaxHp()).cell(pc->getMaxMp()).cell(pc->getHp()).cell(pc->getMp());
    for (int v : statusCells(pc->getGrowthStatus())) w.cell(v);
    for (int v : statusCells(pc->getBonusStatus())) w.cell(v);
    w.cell(pc->getSex()).cell(pc->getJob().getID()).flag(pc->isInPub()).flag(pc->isDeletable());
    const ItemBox& bag = pc->getItemBox();
    for (int s = 0; s < kBagSlots; ++s) w.cell(bag.getItemID(s));
    for (int k = 0; k < kEquipKinds; ++k) w.cell(bag.findEquipped(kFirstEquipKind + k));
    const SkillFlags& learned = pc->getSkillFlags();
    for (int s = 0; s < learned.getSize(); ++s) w.flag(learned.isLearned(s));
    w.end();
  }

  w.line(kVehicleHeader);
  for (int i = 0; i < vehicles_.getCount(); ++i) {
    const Vehicle* v = vehicles_.getVehicle(i);
    w.flag(v->isAvailable()).cell(v->getParkX()).cell(v->getParkY()).cell("null").end();
  }
  w.line(kTeleportHeader);
  for (int i = 0; i < teleports_.getNum(); ++i) w.flag(teleports_.isRegistered(i));
  w.endMarked();
  w.cell(bankGold_).cell(kBankWord).end();
  for (int i = 0; i < depositCount_; ++i) w.cell(deposit_[static_cast<size_t>(i)]);
  w.cell(-1).endMarked();

  w.line(kEventHeader);
  for (int r = 0; r < kFlagLines; ++r) {
    for (int c = 0; c < kFlagsPerLine; ++c)
      w.flag(eventFlags_[static_cast<size_t>(r * kFlagsPerLine + c)] != 0);
    w.endMarked();
  }
  w.line(kObjectHeader);
  for (int r = 0; r < kFlagLines; ++r) {
    for (int c = 0; c < kFlagsPerLine; ++c)
      w.flag(objectFlags_[static_cast<size_t>(r * kFlagsPerLine + c)] != 0);
    w.endMarked();
  }
  w.flag(hasMonsterBook_).cells(kMonsterBookWord).endMarked();
  for (int count : defeatCount_) w.cell(count);
  w.endMarked();
  w.flag(advNoteOwned_).cells(kNoteFiller).endMarked();
  w.cells(kLastFiller).endMarked();
  return w.text();
}

std::string PlayerParty::unsavableText() const {
  std::vector<std::pair<const char*, std::string>> texts = {
      {"主人公の名前", heroName_},
      {"復活イベント", deadResEvent_},
      {"開始イベント", initEvent_},
      {"フィールドの曲", fieldBgmName_},
      {"戦闘の曲", battleBgmName_},
      {"マップ名", mapName_},
      {"マップ名", indoorPoint_.getMapName()},
      {"マップ名", outdoorPoint_.getMapName()}};
  for (const auto& pc : roster_) texts.emplace_back("名前", pc->getName());
  for (const auto& [what, text] : texts) {
    if (!isCellText(text)) return std::string(what) + "「" + quoteForBox(text) + "」は書き込めません";
  }
  return "";
}

bool PlayerParty::save(int book) const {
  const std::string path = bookPath(book);
  if (!isBook(book)) {
    errorBox(path + "\nぼうけんのしょ" + intToStr(book) + "はありません。");
    return false;
  }
  const std::string text = bookText();
  // A book is written only when it reads back as it is.
  std::string problem = unsavableText();
  if (problem.empty()) {
    try {
      readBook(text);
    } catch (const BadBook& bad) {
      problem = bad.reason;
    }
  }
  if (!problem.empty()) {
    errorBox(path + "\nぼうけんのしょに　かきこめません。\n" + problem);
    return false;
  }
  kit::makeDirectory("GameData");  // a fresh game may have no save folder yet
  kit::makeDirectory(kSaveFolder);
  if (!writeTextFile(path, text)) {
    errorBox(path + "に書き込めませんでした。");
    return false;
  }
  return true;
}
