// MonsterParty: the monsters of one battle. It builds them at each battle
// start, from the encounter pattern of the party's cell and the time of day
// for a random battle or from a row of the scripted battle patterns, trims
// the groups to what fits on the screen, names and places the monsters and
// writes the appearance text. During the battle it answers how many monsters
// there are and which are alive, picks the monster of a group to hit, lets
// every monster choose its action, heals the regenerating ones and keeps the
// experience and gold the battle wins.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/monster.h"

class EncountPattern;
class PlayerParty;

class MonsterParty {
 public:
  static constexpr int kMaxGroups = 4;
  static constexpr int kMaxMonsters = 8;
  // The monster row's width in 16-pixel cells.
  static constexpr int kRowCells = 28;
  static constexpr int kGoldMax = 99999;
  static constexpr int kRowY = 288;
  static constexpr char kEventPatternPath[] = "GameData/MonsterData/EventBattlePattern.csv";

  // A group wanted for the battle: its monster kind and how many of it.
  struct Group {
    int kind = 0;
    int count = 0;
  };
  using Groups = std::array<Group, kMaxGroups>;

  // No monster, no group, empty texts.
  MonsterParty();
  MonsterParty(const MonsterParty&) = delete;
  MonsterParty& operator=(const MonsterParty&) = delete;

  // --- building a battle ---------------------------------------------------------
  // A random battle: reset with the pattern's id as the escape level, a slot
  // of the pattern drawn (and drawn again while its maker fails at this time
  // of day), then appear. A pattern none of whose slots can give monsters at
  // this time gives no monster, with an error box. Returns the appearance text.
  const std::string& makeRandom(const EncountPattern& pattern, bool daytime);
  // A scripted battle from row r of the scripted battle patterns; escape
  // level 0 (it cannot be escaped). Returns the appearance text.
  const std::string& makeEvent(int row);
  // The groups of makeRandom and makeEvent without their appearance: true
  // when some monster is left to fight. Kinds the monster table has no row
  // for are left out, each with an error box (once); a scripted battle
  // pattern row that gives no monster (readEventGroups) brings none, with
  // the reason in an error box (once).
  bool chooseRandom(const EncountPattern& pattern, bool daytime);
  bool chooseEvent(int row);
  // Trims, creates, names and places the chosen monsters, draws them and
  // writes the appearance text.
  const std::string& appear();
  // Whether row r of the scripted battle patterns gives a monster to fight
  // (readEventGroups decides); when not, why, naming the file (the caller
  // shows it).
  static bool canMakeEvent(int row, std::string& why);
  // Row r of the scripted battle patterns as a battle takes it: its groups,
  // the kinds the monster table lacks left out (each named in an error box
  // once). Returns the group count; 0, with why naming the file (and the
  // row), when no monster is left: the file cannot be read, the row is empty
  // or past the file's end, or the table has none of its kinds. The one
  // decision behind canMakeEvent, chooseEvent and the event slots of a
  // random battle.
  static int readEventGroups(int row, Groups& groups, std::string& why);
  // Pools 0, the escape level, no treasure holder, every group (0, 0) with
  // no monster made, no remembered target. The group count stays.
  void reset(int escapeLevel);
  // Releases the pictures of the representatives and the monsters.
  void clearMonsters();

  // Row r (from 0) of a scripted battle pattern file's text: up to four
  // (kind, count) pairs into groups; a pair whose count is below 1 ends the
  // row (its values are still stored). Returns the number of groups, 0 for a
  // row the text lacks.
  static int parseEventPattern(std::string_view text, int row, Groups& groups);

  // --- counts and records ----------------------------------------------------------
  // The monsters made for the groups of this battle.
  int getMonsterCount() const;
  int getGroupCount() const { return groupCount_; }
  // Null outside 0 to 7.
  Monster* getMonster(int slot);
  const Monster* getMonster(int slot) const;
  // Monsters made for the group; 0 outside 0 to 3.
  int getGroupSize(int group) const;
  // The kind and count wanted for the group (after trimming); (0, 0) outside.
  Group getGroup(int group) const;
  // The group's representative (its name and picture size serve the group);
  // null outside 0 to 3.
  const Monster* getGroupProto(int group) const;
  // A copy of the representative's name; "" outside 0 to 3.
  std::string getGroupName(int group) const;
  // "まもののむれ", a group name with "のむれ", or the one monster's name.
  const std::string& getName() const { return name_; }
  // The name text and "が　あらわれた".
  const std::string& getAppearText() const { return appearText_; }
  int getEscapeLevel() const { return escapeLevel_; }
  void setEscapeLevel(int level) { escapeLevel_ = level; }
  int getTreasureHolder() const { return treasureHolder_; }
  void setTreasureHolder(int slot) { treasureHolder_ = slot; }
  // The monster at the treasure holder's slot when it is one in use; else null.
  const Monster* getChestMonster() const;

  // --- pools ---------------------------------------------------------------------
  void addExp(int value);
  void setExp(int value) { exp_ = value; }
  int getExp() const { return exp_; }
  // Kept within 0 and 99,999.
  void setGold(int value);
  void addGold(int value);
  // That monster's gold, added without the cap; nothing for a slot not in use.
  void addGoldOf(int slot);
  int getGold() const { return gold_; }

  // --- living monsters -------------------------------------------------------------
  int getLivingCount() const;
  int countLiving() const { return getLivingCount(); }
  int getLivingCountInGroup(int group) const;
  bool isAllDown() const { return getLivingCount() == 0; }

  // --- targets -------------------------------------------------------------------
  // The slot of the (n + 1)-th living monster of the group in slot order (a
  // negative n: the first); -1 when there is none.
  int findLiving(int group, int n) const;
  // A living monster of the group drawn at random and remembered as the
  // group's target; -1 when none lives.
  int pickTarget(int group);
  // The remembered target while it lives, else pickTarget.
  int getTargetInGroup(int group);
  // The slot of the group's first monster; -1 when none of it lives.
  int getFirstOfGroup(int group) const;

  // --- each round ------------------------------------------------------------------
  // Each monster's turn-order value.
  void prepareSpeed();
  // Each monster clears its round state and chooses its action; the target
  // of an action aimed at its own side is drawn among the groups.
  void selectActs(PlayerParty& party);
  // Each living monster regains its HP per round.
  void regenerate();

  // --- screen ----------------------------------------------------------------------
  // The living monsters.
  void Draw() const;
  // That monster blinks; nothing for a slot not in use.
  void blinkMonster(int slot) const;

 private:
  // The makers of a random battle: false when the drawn slot cannot give
  // monsters at this time of day.
  bool choosePattern(const EncountPattern& pattern, bool daytime);
  bool makeMixed(const EncountPattern& pattern, bool daytime);
  void makePattern6(const EncountPattern& pattern, bool daytime);
  bool makeDayNight(const EncountPattern& pattern, int slot, bool daytime);
  void makeSingle(const EncountPattern& pattern);
  bool makeEventDay(const EncountPattern& pattern, bool daytime);
  bool makeEventNight(const EncountPattern& pattern, bool daytime);
  void makeFour(const EncountPattern& pattern);
  // Whether the slot's maker can give monsters at this time of day.
  static bool canMake(const EncountPattern& pattern, int slot, bool daytime);
  // The groups of row r (readEventGroups); false, with the reason in a box
  // once, when it gives no monster. pointer names what named the row (an
  // encounter pattern's slot), for the box.
  bool readEventPattern(int row, std::string_view pointer = {});
  // Leaves out the groups whose kind the table lacks.
  void keepKnownKinds();
  // The first count groups without those whose kind the monster table
  // (fileText) lacks, each named in an error box once; the groups kept.
  static int keepKnownKinds(Groups& groups, int count, std::string_view fileText,
                            std::string_view origin);
  static std::string eventOrigin(int row);
  // The groups actually in the battle: the first groupCount up to the first
  // with a negative kind.
  int usableGroups() const;
  void loadRepresentatives(std::string_view fileText);
  void trimToFit();
  bool fits() const;
  void createMonsters(std::string_view fileText);
  void nameMonsters();
  // The row's width in cells: each monster's width plus one, minus one.
  int getRowWidth() const;
  void placeMonsters();
  bool inUse(int slot) const { return slot >= 0 && slot < getMonsterCount(); }
  bool isGroup(int group) const { return group >= 0 && group < kMaxGroups; }

  int escapeLevel_ = 0;
  int gold_ = 0;
  int exp_ = 0;
  std::string name_;
  Groups groups_{};
  std::array<Monster, kMaxMonsters> monsters_;
  int groupCount_ = 0;
  std::array<Monster, kMaxGroups> protos_;
  std::array<int, kMaxGroups> groupSize_{};
  std::array<int, kMaxGroups> target_{};
  std::string appearText_;
  // Where this battle's monster kinds came from (the encounter or scripted
  // battle pattern), named when a kind cannot be loaded.
  std::string origin_;
  int treasureHolder_ = -1;
};
