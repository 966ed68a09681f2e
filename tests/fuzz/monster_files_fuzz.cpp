// Random text through the monster parameter reader (every row applied to a
// monster, whose picture is there to be found) and the scripted battle
// pattern reader. A reader may show error boxes, and a picture name that is
// not the one on disk ends in the fatal box; nothing may crash, and what is
// read must stay within its bounds.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/monster_party.h"
#include "data/monster.h"
#include "kit/files.h"
#include "kit/headless/headless_backend.h"
#include "support/fuzz_root.h"
#include "shell/shared_values.h"
#include "support/image_builders.h"

extern "C" void fuzzSeeds(std::vector<std::string>* seeds) {
  std::string row =
      "0,スライム,m.bmp,1,8,0,9,4,4,900,20,1,2,0,125,S,0,0,0,-1,7,-2,1,-2,0,-2,0,-2,0";
  for (int e = 0; e < 32; ++e) row += e == 3 ? ",[den]/2" : ",0";
  seeds->push_back("2,名前,\\n\n" + row + ",ぷるぷる,\\n\n1,こうもり,m.bmp,2,12,6,,,,,,,,,,LL,\n");
  seeds->push_back("h1\nh2\n3,2,5,1,0,0\n1 4 2 -1\n6,1,2,3,4,5,1,2,8,8\n");
  seeds->push_back(
      "1,x,\\n\n0,a,m.bmp,1,1,0,1,1,1,1,1,1,150000,0,0,4L,0,1,0,99,1,-9,1,0,0,0,0,0,0\n");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The monster reader asks the skill table, and a monster needs its
  // picture: both come from files in a folder removed when the run ends.
  static test::FuzzRoot root("monsters-fuzz");
  static const bool ready = [] {
    test::BmpSpec spec;
    spec.w = 24;
    spec.h = 16;
    spec.pixels.assign(24 * 16, 0x406080);
    root.put("GameData/MonsterData/m.bmp", test::buildBmp(spec));
    root.put("GameData/Useable/SkillList.csv",
             "1\n0,a,MP,1,1,spell,0,dmg,3,,,,,,,,,,,,,,,\\n\n1,b,,,,,,,,\\n\n");
    return true;
  }();
  (void)ready;
  kit::HeadlessBackend& hb = root.hb();
  setDen(1000);
  const std::string text(reinterpret_cast<const char*>(data), size);

  for (int kind : {-1, 0, 1, 2}) {
    const MonsterRecord r = readMonsterRecord(text, kind);
    if (kind < 0 && !r.name.empty()) std::abort();
    if (monsterSizeOf(r.size, 24) < 1) std::abort();
    if (r.picture != "m.bmp") continue;  // any other name ends the program
    Monster m;
    m.loadFrom(text, kind);
    if (m.getGold() > Monster::kGoldMax || m.getSize() < 1 || m.getGraph() == -1) std::abort();
    int weights = 0;
    for (int i = 0; i < Monster::kActions; ++i) {
      const int a = m.getAction(i);
      if (a < -2 || a > 1) std::abort();
      weights += m.getWeight(i) > 0 ? 1 : 0;
    }
    if (weights == 0) std::abort();
  }

  for (int row : {-1, 0, 1, 5}) {
    MonsterParty::Groups groups{};
    const int n = MonsterParty::parseEventPattern(text, row, groups);
    if (n < 0 || n > MonsterParty::kMaxGroups) std::abort();
    for (int g = 0; g < n; ++g)
      if (groups[static_cast<size_t>(g)].count < 1) std::abort();
  }

  hb.clearBoxes();
  return 0;
}
