// SkillList: the skills of GameData\Useable\SkillList.csv and the one plain
// attack. The first line holds N; skills 0 to N follow (N + 1 rows), while
// getSize reports N.
#pragma once

#include <string_view>
#include <vector>

#include "data/useable.h"

class SkillList {
 public:
  static constexpr char kPath[] = "GameData/Useable/SkillList.csv";
  // The largest N taken from a file; a larger (or a negative) one is cut
  // with an error box.
  static constexpr int kMaxSize = 9999;
  // Cells of a row.
  static constexpr int kCells = 23;

  // The process-wide table, read on first use; a missing file is fatal
  // ("GameData\Useable\SkillList.csvが開けませんでした。").
  static SkillList* getInstance();
  static void resetInstance();

  SkillList() = default;
  virtual ~SkillList() = default;
  void load();
  // Reads the table from a whole file text. Each row: id, name, the fifteen
  // shared cells (useable_reader.h), sub-effect chance, five flags. A skill
  // whose sub-effect names its own row loses it, with an error box.
  void parse(std::string_view text);

  int getSize() const { return size_; }
  // Skill id 0 to N; the plain attack for any negative id; null above N.
  Skill* getSkill(int id);
  const Skill* getSkill(int id) const;
  NormalAttack* getNormalAttack() { return &attack_; }

 private:
  int size_ = 0;
  std::vector<Skill> skills_;
  NormalAttack attack_;
};
