// A minimal concrete character for tests of the Character rules: the two
// operations only party members and monsters answer are given empty answers.
#pragma once

#include <string_view>

#include "data/character.h"

namespace test {

class TestCharacter : public Character {
 public:
  int doCommand(std::string_view) override { return -1; }
  void* getObject(std::string_view) override { return nullptr; }
  // Level, maximum and current HP and MP in one call.
  void setVitals(int level, int maxHp, int hp, int maxMp, int mp) {
    setLv(level);
    setMaxHp(maxHp);
    setHp(hp);
    setMaxMp(maxMp);
    setMp(mp);
  }
};

}  // namespace test
