// Builders of the monster files for tests: rows of the monster parameter
// table as named cells, a flat-coloured picture per row, the scripted battle
// pattern file, and a party fixture that can also present frames (the
// monsters' appearance and blinking do).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "battle/monster_party.h"
#include "data/monster.h"
#include "data/party_fixture.h"
#include "shell/screen_effect.h"
#include "support/bundled_assets.h"
#include "support/image_builders.h"

namespace test {

// One row of MonsterParam.csv: 62 cells and the marker. The picture is
// written by writeMonsterTable at pictureWidth x pictureHeight.
struct MonsterRow {
  std::string id = "0";
  std::string name = "スライム";
  std::string picture = "m0.bmp";
  std::string level = "1", hp = "10", mp = "0", atk = "5", def = "3", agi = "4";
  std::string hit = "900", eva = "10", exp = "2", gold = "3", treasure = "0", rate = "0";
  std::string size = "S";
  std::string tag = "0", pattern = "0", regen = "0";
  // (action, weight) x 5.
  std::array<std::string, 10> actions = {"-1", "1", "-2", "0", "-2", "0", "-2", "0", "-2", "0"};
  std::array<std::string, 32> elements = [] {
    std::array<std::string, 32> e;
    e.fill("0");
    return e;
  }();
  std::string book = "せつめい";
  int pictureWidth = 16;
  int pictureHeight = 16;

  std::string csv() const {
    std::vector<std::string> cells = {id,   name, picture, level,   hp,   mp,   atk,
                                      def,  agi,  hit,     eva,     exp,  gold, treasure,
                                      rate, size, tag,     pattern, regen};
    cells.insert(cells.end(), actions.begin(), actions.end());
    cells.insert(cells.end(), elements.begin(), elements.end());
    cells.push_back(book);
    std::string line;
    for (const std::string& c : cells) line += c + ",";
    return line + "\\n\n";
  }
};

// A row of kind k: id k, picture "m<k>.bmp", the given name.
inline MonsterRow monsterRow(int kind, std::string name, std::string size = "S") {
  MonsterRow r;
  r.id = std::to_string(kind);
  r.name = std::move(name);
  r.picture = "m" + std::to_string(kind) + ".bmp";
  r.size = std::move(size);
  return r;
}

// The colour every pixel of row k's picture has.
inline uint32_t monsterColour(int kind) {
  return 0x204060u + 0x100810u * static_cast<uint32_t>(kind);
}

inline std::string monsterPicture(int w, int h, uint32_t colour) {
  BmpSpec spec;
  spec.w = w;
  spec.h = h;
  spec.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), colour);
  return buildBmp(spec);
}

// Writes MonsterParam.csv (header with the row count) and each row's picture.
inline void writeMonsterTable(const TempDir& dir, const std::vector<MonsterRow>& rows) {
  std::string text = std::to_string(rows.size()) + ",名前,画像,\\n\n";
  for (size_t k = 0; k < rows.size(); ++k) {
    text += rows[k].csv();
    dir.write(std::string(Monster::kFolder) + rows[k].picture,
              monsterPicture(rows[k].pictureWidth, rows[k].pictureHeight,
                             monsterColour(static_cast<int>(k))));
  }
  dir.write(Monster::kPath, text);
}

// EventBattlePattern.csv: two header lines, then one line per row of cells.
inline std::string eventPatternCsv(const std::vector<std::vector<int>>& rows) {
  std::string out = std::to_string(rows.size()) + ",←,パターン数,\\n\n種類1,数1,\\n\n";
  for (const auto& r : rows) {
    for (int v : r) out += std::to_string(v) + ",";
    out += "\\n\n";
  }
  return out;
}

// Each CP932 text as UTF-8 (for comparisons with readable failures).
template <class Texts>
Texts utf8All(Texts texts) {
  Texts out;
  for (const std::string& t : texts) out.insert(out.end(), utf8(t));
  return out;
}

// A party fixture whose monsters can appear and blink: the blend mask the
// screen effects need is in place.
class MonsterTest : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    ScreenEffect::resetInstance();
    copyBundled(dir(), {"GameData/EffectData/BlendGraph.bmp"});
  }
  void TearDown() override {
    ScreenEffect::resetInstance();
    PartyTest::TearDown();
  }
  void writeEventPatterns(const std::vector<std::vector<int>>& rows) {
    dir().write(MonsterParty::kEventPatternPath, eventPatternCsv(rows));
  }
};

}  // namespace test
