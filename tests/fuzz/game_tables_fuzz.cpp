// Random text through every game-table reader (elements, transformations,
// curses, barriers, skills, item types, items) and the field scripts of the
// things read. A reader may show error boxes; it must not crash, and what it
// reads must stay within its bounds.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/condition_tables.h"
#include "data/elements.h"
#include "data/item_list.h"
#include "data/item_type_list.h"
#include "data/skill_list.h"
#include "kit/files.h"
#include "kit/headless/headless_backend.h"
#include "support/fuzz_root.h"
#include "shell/shared_values.h"

extern "C" void fuzzSeeds(std::vector<std::string>* seeds) {
  seeds->push_back(
      "3\n0,ひのたま,MP,2,1,spell,1,dmg,0,12,,,[den],Msg あ\\n,,,0,percent[30],t,f,1,0,0,\\n\n");
  seeds->push_back(
      "2\nheader\n0,やくそう,1,63,0,[den],,0,8,0,3,,,3,item,0,heal,3,30,,,,,,,,,0,0,0,0,0,0,"
      "-1,,,,30,5,,,-1,,,\\n\n");
  seeds->push_back("ヘッダ\n2,←\n0,Msg かべ\\n,A,B,おわり,[spell],[den]/2,0,x,\\n\n\n1,2\n");
  seeds->push_back("開始,終了\nMsg へんしん\\n,,4,0,1,-1,1,3\n\nMsg,x\n");
  seeds->push_back("0 なし\n1,ほのお\r\n2 ソ\\n表\n");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The item reader asks the item types, which come from a file: give it one,
  // in a folder removed when the run ends.
  static test::FuzzRoot root("tables-fuzz");
  static const bool ready =
      (root.put("GameData/Useable/ItemTypeList.csv", "h\n0,a,1\n1,b,2\n"), true);
  (void)ready;
  kit::HeadlessBackend& hb = root.hb();
  setDen(1000);
  const std::string text(reinterpret_cast<const char*>(data), size);

  Elements elements;
  elements.parse(text);
  for (int e = -2; e <= Elements::kCount; ++e) elements.getName(e);

  Trans trans;
  trans.parse(text);
  for (int k = -1; k <= Trans::kKinds; ++k) {
    const int slot = trans.pickSlot(k);
    if (slot < -1 || slot >= Trans::kSlots) std::abort();
    trans.pickAction(k);
  }

  Curse curse;
  curse.parse(text);
  if (curse.getKindCount() < 0 || curse.getKindCount() > Curse::kKinds) std::abort();

  Barrior barrior;
  barrior.parse(text);
  if (barrior.getCount() < 0 || barrior.getCount() > Barrior::kKinds) std::abort();

  SkillList skills;
  skills.parse(text);
  if (skills.getSize() < 0 || skills.getSize() > SkillList::kMaxSize) std::abort();
  for (int id = -1; id <= skills.getSize() && id < 4; ++id) {
    const Skill* s = skills.getSkill(id);
    if (!s) std::abort();
    s->getFieldProc();
    s->getBattleUseMsg();
    s->checkSubEffect(false, true);
  }

  ItemTypeList types;
  types.parse(text);

  ItemList items;
  items.parse(text);
  for (int id = 0; id < items.getCount() && id < 4; ++id) {
    const Item* it = items.getItem(id);
    it->getFieldProc();
    it->consume(false);
    it->consume(true);
    it->getVanishMsg();
  }
  if (items.getItem(items.getCount())) std::abort();

  hb.clearBoxes();
  return 0;
}
