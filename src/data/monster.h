// Monster: a combatant loaded from one row of the monster parameter file:
// its values and element defences, its picture and place on the battle
// screen, what it yields when defeated, the HP it regains each round, and up
// to five weighted actions from which it draws one each round together with
// a target (a party member, favouring the front or the rear, or a monster
// group of its own side).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/character.h"

class MonsterParty;
class PlayerParty;

// One row of the monster parameter file as read, before it is applied.
struct MonsterRecord {
  static constexpr int kActions = 5;
  static constexpr int kElements = 32;
  int id = 0;
  std::string name;
  std::string picture;
  int level = 0;
  int maxHp = 0;
  int maxMp = 0;
  int attack = 0;
  int defence = 0;
  int agility = 0;
  int hit = 0;
  int evasion = 0;
  int exp = 0;
  int gold = 0;
  int treasure = 0;
  int treasureRate = 0;
  std::string size;
  int tag = 0;
  int targetPattern = 0;
  int hpRegen = 0;
  std::array<int, kActions> actions{};
  std::array<int, kActions> weights{};
  std::array<std::string, kElements> elementFormulas;
  std::string bookText;
  // Where the row stands: its line (counted from 1), and whether the file
  // has a row there at all.
  int line = 0;
  bool found = false;
};

// Row kind of a whole monster parameter file: line kind + 2, its cells split
// at commas and blanks. A kind below 0 or past the last line, and the cells a
// short row lacks, read as 0 and "".
MonsterRecord readMonsterRecord(std::string_view fileText, int kind);

// The size cell in 16-pixel columns: "S" 2, "M" 4, "ML" 5, "L" 6, "LL" 8,
// "3L" 13, "4L" 28 (exact); another text whose number is 1 or more gives that
// number; otherwise the picture's width divided by 8, rounded up.
int monsterSizeOf(std::string_view cell, int pictureWidth);

class Monster : public Character {
 public:
  static constexpr char kPath[] = "GameData/MonsterData/MonsterParam.csv";
  // Cells of a row of the file.
  static constexpr int kCells = 62;
  static constexpr char kFolder[] = "GameData/MonsterData/";
  // The fatal box when the parameter file cannot be opened: the game's own
  // words, then the file on a line of its own.
  static constexpr char kMissingText[] =
      "MonsterParamが開けませんでした。\nGameData/MonsterData/MonsterParam.csv";
  static constexpr int kGoldMax = 99999;
  static constexpr int kActions = MonsterRecord::kActions;
  // Raw actions: nothing, the plain attack; 0 and above a skill id.
  static constexpr int kActNothing = -2;
  static constexpr int kActAttack = -1;
  // The longest picture file name, in bytes.
  static constexpr size_t kMaxPictureName = 128;

  // Side 1, tag 0, no picture, not defending.
  Monster();
  // Releases the picture.
  ~Monster() override;

  // --- virtual operations of Character ---------------------------------------
  // A monster has no commands and no objects.
  int doCommand(std::string_view) override { return -1; }
  void* getObject(std::string_view) override { return nullptr; }
  int getID() const override { return id_; }
  // Turns the round's raw choice into a battle command: -2 becomes 4
  // (nothing), -1 becomes 0 with the plain attack, a skill id s becomes
  // command 1 with cmdIndex s; then Character::setAct. A monster stepped over
  // (-4) is left as it is. Call it once per setCommand.
  bool setAct(int myIndex, PlayerParty& party, MonsterParty& monsters) override;

  // --- loading -----------------------------------------------------------------
  // Loads row kind of the monster parameter file into this monster. A missing
  // file is fatal (kMissingText). A picture that cannot be loaded or whose
  // name is not a plain file name is drawn as a grey outlined box of the
  // monster's width, with an error box once for the picture file
  // (pictureFailureText); a kind the file has no row for is drawn so too,
  // with an error box once for the kind (missingRowText).
  void load(int kind);
  // The picture's path and "モンスターのグラフィックの読み込みに失敗しました",
  // then the parameter file's row and origin (where the kind came from, such
  // as an encounter pattern) on a line of its own when it is not empty; for a
  // kind the file has no row for, missingRowText.
  static std::string pictureFailureText(const MonsterRecord& r, int kind,
                                        std::string_view origin);
  // That the parameter file has no row for the kind (naming the line it
  // would stand on), then origin on a line of its own when it is not empty.
  static std::string missingRowText(const MonsterRecord& r, int kind, std::string_view origin);
  // The same from the file's whole text.
  void loadFrom(std::string_view fileText, int kind, std::string_view origin = {});
  // Releases the picture; image -1.
  void deleteGraph();

  // --- drawing -------------------------------------------------------------------
  // A living monster (HP 1 or more) at double size, bottom-left corner at
  // (x, y), pure black transparent; a dead one is not drawn.
  void Draw() const;
  // Four times: a black box over the picture's place, 80 ms, a frame
  // presented, the picture (dead or alive), 80 ms, a frame presented.
  void blink() const;
  void setPos(int x, int y) {
    x_ = x;
    y_ = y;
  }
  int getX() const { return x_; }
  int getY() const { return y_; }
  int getRight() const { return x_ + 16 * size_; }
  int getSize() const { return size_; }
  int getGraph() const { return image_; }

  // --- battle --------------------------------------------------------------------
  void setGroup(int group) { group_ = group; }
  int getGroup() const { return group_; }
  void setSameNameNo(int n) { sameNameNo_ = n; }
  int getSameNameNo() const { return sameNameNo_; }
  int getGold() const { return gold_; }
  int getTreasure() const { return treasure_; }
  int getTreasureRate() const { return treasureRate_; }
  int getHpRegen() const { return hpRegen_; }
  std::string getBookText() const { return bookText_; }
  int getTargetPattern() const { return targetPattern_; }
  int getAction(int slot) const;
  int getWeight(int slot) const;

  // This round's choice: not defending, third turn flag off, the action
  // record reset; an action slot drawn by the weights becomes the battle
  // command (the raw choice); its target is 0 for nothing, a party member
  // for an action aimed at the monster's opponents (setCommandTTB for target
  // pattern 1 or 2, else setCommandTTF), and otherwise the first member
  // count outside the carriage + randomTo(monsterCount - 1). A target of -1
  // is reported and the monster is stepped over this round (command -4).
  void setCommand(PlayerParty& party, int monsterCount);
  // The action slot drawn by the weights into the battle command.
  void selectAct();
  // A living member outside the carriage drawn with the weights 4, 3, 2, 1
  // (front) or 1, 2, 3, 4 (rear) in party order; -1 is reported when there
  // is none.
  void setCommandTTF(PlayerParty& party);
  void setCommandTTB(PlayerParty& party);

 private:
  // fileText: the table r was read from (its slips are named once for it).
  void apply(const MonsterRecord& r, int kind, std::string_view origin, std::string_view fileText);
  void loadPicture(const MonsterRecord& r, int kind, std::string_view origin);
  void setCommandWeighted(PlayerParty& party, const int* weights, const char* failText);

  int id_ = 0;
  int gold_ = 0;
  int treasure_ = 0;
  int treasureRate_ = 0;
  std::array<int, kActions> actions_{};
  std::array<int, kActions> weights_{};
  int hpRegen_ = 0;
  int size_ = 0;
  int x_ = 0;
  int y_ = 0;
  int image_ = -1;
  int group_ = 0;
  int sameNameNo_ = 0;
  int targetPattern_ = 0;
  std::string bookText_;
};
