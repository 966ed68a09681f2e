// The building of a battle's monsters: the makers of a random battle by the
// drawn slot of the encounter pattern, the scripted battle patterns, and the
// appearance (trimming to the screen, creating, naming, placing).
#include <algorithm>
#include <optional>

#include "battle/monster_party.h"
#include "data/character_action_draw.h"
#include "data/table_reader.h"
#include "field/encount_pattern.h"
#include "shell/clamped_math.h"
#include "shell/data_warnings.h"
#include "shell/message_boxes.h"
#include "shell/random_helpers.h"
#include "shell/screen_effect.h"
#include "shell/text_format.h"
#include "shell/text_string.h"

namespace {

// Slots of an encounter pattern and what they give.
constexpr int kMixedLast = 5;      // 0..5: mixed groups
constexpr int kPattern6 = 6;       // one monster, and seven of the time's kind
constexpr int kDayNightLast = 11;  // 7..11: eight of one kind
// Slots 10 and 11 give their eight only by day or only at night; slots 7 to 9 give theirs at
// either time.
constexpr int kDayOnlyEight = 10;
constexpr int kNightOnlyEight = 11;
// Slot 12 gives one monster; slots 13 and 14 hold an event pattern row, not a monster kind; slot
// 15 fills every group with one monster.
constexpr int kSingle = 12;
constexpr int kEventDay = 13;
constexpr int kEventNight = 14;
constexpr int kFour = 15;

// Draws of a random battle's slot after which the choice gives up.
constexpr int kMaxPatternTries = 1000;

// A mixed group's drawn slot 0..4: slot 4 stands for the time's slot (4 by
// day, 5 at night).
int mixedSlot(int k, bool daytime) { return k == 4 && !daytime ? 5 : k; }

// "Ａ" and the letters after it.
std::string wideCapital(int n) {
  std::string s = "Ａ";
  s[1] = static_cast<char>(static_cast<unsigned char>(s[1]) + n);
  return s;
}

}  // namespace

// --- random battles -------------------------------------------------------------------

const std::string& MonsterParty::makeRandom(const EncountPattern& pattern, bool daytime) {
  // appear runs even when no battle could be chosen; with no usable group it leaves the name
  // empty.
  chooseRandom(pattern, daytime);
  return appear();
}

bool MonsterParty::chooseRandom(const EncountPattern& pattern, bool daytime) {
  reset(pattern.getId());
  origin_ = pattern.describe();
  // First checks that some slot with a monster can be made at this time, so the retry loop is not
  // spent on a pattern that can never give a battle.
  bool possible = false;
  for (int s = 0; s < EncountPattern::kSlots && !possible; ++s)
    possible = pattern.getMonster(s) != -1 && canMake(pattern, s, daytime);
  bool made = false;
  // Each try draws a slot that holds a monster; a slot refused at this time (slot 10 at night, for
  // example) returns false and the next try draws again.
  for (int tries = 0; possible && !made && tries < kMaxPatternTries; ++tries)
    made = choosePattern(pattern, daytime);
  if (!made) {
    errorBox(formatStr("MonsterParty::makeRandom\n%sには%sに出るモンスターがいません",
                       pattern.describe(), daytime ? "昼" : "夜"));
    groupCount_ = 0;
  }
  // Drops groups whose kind is missing from the monster table, so the result can be false even
  // after a battle was made.
  keepKnownKinds();
  return usableGroups() > 0;
}

bool MonsterParty::canMake(const EncountPattern& pattern, int slot, bool daytime) {
  // Any mixed slot is makeable when slots 0 to 3 or the time's slot hold a monster: at night with
  // only slot 4 filled, k = 4 maps to slot 5, which is -1, so the answer is false.
  if (slot >= 0 && slot <= kMixedLast) {
    for (int k = 0; k < 5; ++k)
      if (pattern.getMonster(mixedSlot(k, daytime)) != -1) return true;
    return false;
  }
  if (slot == kDayOnlyEight || slot == kEventDay) return daytime;
  if (slot == kNightOnlyEight || slot == kEventNight) return !daytime;
  // Slots 6 to 9, 12 and 15 are makeable at any time; any slot above 15 is refused.
  return slot >= kPattern6 && slot <= kFour;
}

bool MonsterParty::choosePattern(const EncountPattern& pattern, bool daytime) {
  const int s =
      drawUntil(EncountPattern::kSlots, [&](int slot) { return pattern.getMonster(slot) != -1; });
  // A draw of -1 fails this try.
  if (s == -1) return false;
  // A drawn mixed slot only selects the mixed maker; makeMixed draws each group's own slot again.
  if (s <= kMixedLast) return makeMixed(pattern, daytime);
  if (s == kPattern6) {
    makePattern6(pattern, daytime);
    return true;
  }
  if (s <= kDayNightLast) return makeDayNight(pattern, s, daytime);
  switch (s) {
    case kSingle:
      makeSingle(pattern);
      return true;
    case kEventDay:
      return makeEventDay(pattern, daytime);
    case kEventNight:
      return makeEventNight(pattern, daytime);
    case kFour:
      makeFour(pattern);
      return true;
    default:
      fatalError("なぜ？");
  }
}

bool MonsterParty::makeMixed(const EncountPattern& pattern, bool daytime) {
  if (!canMake(pattern, 0, daytime)) return false;
  // The group count comes from countChance and is capped at kMaxGroups.
  groupCount_ = countChance(2, 3, kMaxGroups);
  for (int g = 0; g < groupCount_; ++g) {
    // canMake above ensures at least one slot qualifies; groups draw independently, so two groups
    // can share a kind.
    const int k =
        drawUntil(5, [&](int slot) { return pattern.getMonster(mixedSlot(slot, daytime)) != -1; });
    Group& group = groups_[static_cast<size_t>(g)];
    group.kind = pattern.getMonster(mixedSlot(k, daytime));
    group.count = countChance(2, 3, kMaxMonsters);
  }
  return true;
}

void MonsterParty::makePattern6(const EncountPattern& pattern, bool daytime) {
  groups_[0] = {pattern.getMonster(kPattern6), 1};
  groupCount_ = 1;
  // The seven join only when the pattern has a monster for this time of day.
  if (pattern.hasTimeMonster(daytime)) {
    groups_[1] = {pattern.selectMonster(daytime), 7};
    groupCount_ = 2;
  }
}

bool MonsterParty::makeDayNight(const EncountPattern& pattern, int slot, bool daytime) {
  // Returning false lets chooseRandom draw another slot.
  if ((slot == kDayOnlyEight && !daytime) || (slot == kNightOnlyEight && daytime)) return false;
  groups_[0] = {pattern.getMonster(slot), 8};
  groupCount_ = 1;
  return true;
}

void MonsterParty::makeSingle(const EncountPattern& pattern) {
  groups_[0] = {pattern.getMonster(kSingle), 1};
  groupCount_ = 1;
}

bool MonsterParty::makeEventDay(const EncountPattern& pattern, bool daytime) {
  if (!daytime) return false;
  // The slot's value is a row of the event pattern file; the text added here names the pattern and
  // slot in any warning.
  readEventPattern(pattern.getMonster(kEventDay), pattern.describe() + formatStr("の枠%d", kEventDay));
  return true;
}

bool MonsterParty::makeEventNight(const EncountPattern& pattern, bool daytime) {
  if (daytime) return false;
  readEventPattern(pattern.getMonster(kEventNight),
                   pattern.describe() + formatStr("の枠%d", kEventNight));
  return true;
}

void MonsterParty::makeFour(const EncountPattern& pattern) {
  // Every entry of groups_ gets one monster of slot 15's kind, and the count is set to kMaxGroups.
  for (Group& g : groups_) g = {pattern.getMonster(kFour), 1};
  groupCount_ = kMaxGroups;
}

// --- scripted battles -----------------------------------------------------------------

const std::string& MonsterParty::makeEvent(int row) {
  chooseEvent(row);
  return appear();
}

bool MonsterParty::chooseEvent(int row) {
  reset(0);
  return readEventPattern(row);
}

std::string MonsterParty::eventOrigin(int row) {
  return formatStr("%s のパターン%d", kEventPatternPath, row);
}

// A row that gives no monster (a random battle's event slot as much as a
// scripted battle) brings no battle: the reason comes once, the game goes on.
bool MonsterParty::readEventPattern(int row, std::string_view pointer) {
  // Set before reading, so the warnings below name the event row.
  origin_ = eventOrigin(row);
  std::string why;
  groupCount_ = readEventGroups(row, groups_, why);
  if (groupCount_ > 0) return true;
  // The file is read again only to pass its text to the warning.
  const std::optional<std::string> text = readTableFile(kEventPatternPath);
  if (!pointer.empty()) (why += "\n") += pointer;
  warnAboutFile(kEventPatternPath, text.value_or(std::string()),
                "no monster in " + origin_ + std::string(pointer),
                why + "\nこのせんとうは はじまりません。");
  return false;
}

void MonsterParty::keepKnownKinds() {
  const int usable = usableGroups();
  if (usable == 0) return;
  const std::string fileText = readRequiredTableFile(Monster::kPath, Monster::kMissingText);
  const int kept = keepKnownKinds(groups_, usable, fileText, origin_);
  // Only a pattern that names a missing kind loses groups.
  if (kept < usable) groupCount_ = kept;
}

// Compacts the known groups to the front, keeping their order, and warns once per missing group:
// kinds 3, 99, 5 with 99 missing become 3, 5, empty, and the method returns 2.
int MonsterParty::keepKnownKinds(Groups& groups, int count, std::string_view fileText,
                                 std::string_view origin) {
  int kept = 0;
  for (int g = 0; g < count; ++g) {
    const Group group = groups[static_cast<size_t>(g)];
    const MonsterRecord r = readMonsterRecord(fileText, group.kind);
    if (r.found) {
      groups[static_cast<size_t>(kept++)] = group;
      continue;
    }
    const std::string text =
        Monster::missingRowText(r, group.kind, origin) + "\nこのモンスターは出しません。";
    warnAboutFile(Monster::kPath, fileText, text, text);
  }
  // Clears the entries left behind by the compaction, up to count.
  for (int g = kept; g < count; ++g) groups[static_cast<size_t>(g)] = Group{};
  return kept;
}

bool MonsterParty::canMakeEvent(int row, std::string& why) {
  // Uses a local array, so checking a row leaves this party unchanged.
  Groups groups{};
  return readEventGroups(row, groups, why) > 0;
}

int MonsterParty::readEventGroups(int row, Groups& groups, std::string& why) {
  groups = Groups{};
  const std::optional<std::string> text = readTableFile(kEventPatternPath);
  if (!text) {
    why = std::string(kEventPatternPath) + "が開けませんでした。";
    return 0;
  }
  const int count = parseEventPattern(*text, row, groups);
  // The groups up to the first with a negative kind are fought.
  int usable = 0;
  while (usable < count && groups[static_cast<size_t>(usable)].kind >= 0) ++usable;
  int kept = 0;
  if (usable > 0) {
    const std::string table = readRequiredTableFile(Monster::kPath, Monster::kMissingText);
    kept = keepKnownKinds(groups, usable, table, eventOrigin(row));
  }
  if (kept == 0) {
    why = formatStr("%s の%d行目（パターン%d）に出せるモンスターがいません", kEventPatternPath,
                    addSaturating(row, 3), row);
    return 0;
  }
  // Only a row that names a missing kind loses groups.
  return kept < usable ? kept : count;
}

int MonsterParty::parseEventPattern(std::string_view text, int row, Groups& groups) {
  String file(text);
  file.getLine();
  file.getLine();  // two header lines
  for (int r = 0; r < row && !file.isEnd(); ++r) file.getLine();
  // A negative row, or one past the end of the file, parses an empty line and gives count 0.
  String cells(row < 0 || file.isEnd() ? std::string() : file.getLine());
  int count = 0;
  for (int i = 0; i < kMaxGroups; ++i) {
    Group& g = groups[static_cast<size_t>(i)];
    g.kind = cells.getInt();
    g.count = cells.getInt();
    // A group whose count is below 1 ends the row, although its kind is still written: cells 3 2 5
    // 0 give one group of two monsters of kind 3.
    if (g.count < 1) break;
    count = i + 1;
  }
  return count;
}

// --- appearance ---------------------------------------------------------------------------

const std::string& MonsterParty::appear() {
  // Zeroed because createMonsters counts upward from it.
  groupSize_.fill(0);
  if (usableGroups() > 0) {
    const std::string fileText = readRequiredTableFile(Monster::kPath, Monster::kMissingText);
    // Representatives are loaded first because fits() reads their sizes; trimming comes before
    // creation so only monsters that fit are loaded.
    loadRepresentatives(fileText);
    trimToFit();
    createMonsters(fileText);
  }
  nameMonsters();
  // Several groups take the generic name; one group of several monsters takes its group name plus
  // a suffix; a lone monster takes its own name.
  if (groupCount_ > 1) {
    name_ = "まもののむれ";
  } else if (getMonsterCount() > 1) {
    name_ = formatStr("%Sのむれ", getGroupName(0));
  } else if (getMonsterCount() == 1) {
    name_ = getGroupName(0);
  } else {
    name_.clear();  // a battle without monsters (reported by its maker)
  }
  placeMonsters();
  // Draws the party, then presents the screen, before the appearance text is built.
  Draw();
  ScreenEffect::getInstance().present();
  appearText_ = name_ + "が　あらわれた";
  return appearText_;
}

int MonsterParty::usableGroups() const {
  int g = 0;
  while (g < groupCount_ && groups_[static_cast<size_t>(g)].kind >= 0) ++g;
  return g;
}

void MonsterParty::loadRepresentatives(std::string_view fileText) {
  for (int g = 0; g < usableGroups(); ++g)
    protos_[static_cast<size_t>(g)].loadFrom(fileText, groups_[static_cast<size_t>(g)].kind,
                                             origin_);
}

// Takes one monster at a time from the groups in turn, starting with the
// last, until the row fits; group 0 keeps at least one. A single monster too
// wide for the row is reported and left as it is.
void MonsterParty::trimToFit() {
  // g walks the groups round-robin: with three groups it visits 2, 0, 1, 2 and so on.
  int g = groupCount_ - 1;
  while (!fits()) {
    // The loop stops when group 0 is down to one monster and every other group is empty, which
    // keeps it from spinning forever.
    bool atLeast = groups_[0].count <= 1;
    for (int i = 1; i < groupCount_; ++i)
      atLeast = atLeast && groups_[static_cast<size_t>(i)].count <= 0;
    if (atLeast) {
      errorBox(formatStr("MonsterParty\nモンスター%dが画面に入りきりません", groups_[0].kind));
      return;
    }
    Group& group = groups_[static_cast<size_t>(g)];
    if (group.count > 0) --group.count;
    // Group 0 taken from 1 to 0 is put back to 1, so its turns remove nothing once it reaches one.
    if (groups_[0].count < 1) groups_[0].count = 1;
    g = (g + 1) % groupCount_;
  }
}

bool MonsterParty::fits() const {
  long long width = 0;
  long long monsters = 0;
  for (int g = 0; g < usableGroups(); ++g) {
    const long long count = std::max(groups_[static_cast<size_t>(g)].count, 0);
    // Each monster takes its size plus one gap; the last gap is subtracted below. Two monsters of
    // size 4 give 10, that is 9 cells. long long keeps large counts from overflowing.
    width += (static_cast<long long>(protos_[static_cast<size_t>(g)].getSize()) + 1) * count;
    if (width - 1 > kRowCells) return false;
    monsters += count;
  }
  return monsters <= kMaxMonsters;
}

void MonsterParty::createMonsters(std::string_view fileText) {
  int slot = 0;
  for (int g = 0; g < usableGroups(); ++g) {
    const Group& group = groups_[static_cast<size_t>(g)];
    // The slot guard keeps creation within kMaxMonsters even if trimming stopped early.
    for (int i = 0; i < group.count && slot < kMaxMonsters; ++i) {
      Monster& m = monsters_[static_cast<size_t>(slot++)];
      m.loadFrom(fileText, group.kind, origin_);
      m.setGroup(g);
      ++groupSize_[static_cast<size_t>(g)];
    }
  }
}

// Monsters are matched by group name, not by group, so two groups with the same name share one
// numbering, in creation order.
void MonsterParty::nameMonsters() {
  const int count = getMonsterCount();
  for (int i = 0; i < count; ++i) {
    Monster& m = monsters_[static_cast<size_t>(i)];
    const std::string name = getGroupName(m.getGroup());
    int before = 0;
    int same = 0;
    for (int j = 0; j < count; ++j) {
      if (j == i || getGroupName(monsters_[static_cast<size_t>(j)].getGroup()) != name) continue;
      ++same;
      if (j < i) ++before;
    }
    // A name that no other monster shares is kept as it is.
    if (same == 0) continue;
    m.setName(name + wideCapital(before));
    m.setSameNameNo(before);
  }
}

int MonsterParty::getRowWidth() const {
  int width = 0;
  for (int i = 0; i < getMonsterCount(); ++i)
    width += monsters_[static_cast<size_t>(i)].getSize() + 1;
  // The trailing gap is dropped; an empty row gives -1, but placeMonsters returns before reading
  // it.
  return width - 1;
}

void MonsterParty::placeMonsters() {
  const int count = getMonsterCount();
  if (count == 0) return;
  // Each cell is 16 units wide, and the row is centered on 256: a row 9 cells wide starts at 256 -
  // 72 = 184.
  monsters_[0].setPos(256 - (16 * getRowWidth()) / 2, kRowY);
  for (int i = 1; i < count; ++i) {
    // Each next monster starts one 16-unit cell after the previous one's right edge.
    monsters_[static_cast<size_t>(i)].setPos(monsters_[static_cast<size_t>(i - 1)].getRight() + 16,
                                             kRowY);
  }
}
