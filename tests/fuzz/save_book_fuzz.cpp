// Random and mutated save books through the book reader, in a small world
// (one job, two items, two skills, one vehicle, two teleport destinations,
// three monster kinds). A book is either refused with the error box, the
// party left as it was, or taken whole; a book taken is written again, and
// what is written reads back and is written the same to the byte. Nothing
// may crash or end the program. Books given on the command line are inputs
// like any other: one that is refused is simply one more case.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/player_party.h"
#include "kit/files.h"
#include "kit/headless/headless_backend.h"
#include "kit/system.h"
#include "shell/shared_values.h"
#include "support/fuzz_root.h"
#include "support/image_builders.h"

namespace {

std::string sheet() {
  test::BmpSpec spec;
  spec.w = 32;
  spec.h = 64;
  spec.pixels = test::pixelsOf(32, 64, [](int x, int y) { return 0x204060u + x + 256u * y; });
  return test::buildBmp(spec);
}

std::string row(const std::string& cells) { return cells + ",\\n\n"; }

// Ends the run with the reason, so a finding says what broke.
[[noreturn]] void fail(const char* why) {
  std::fprintf(stderr, "save_book_fuzz: %s\n", why);
  std::abort();
}

// The world's files, in a folder removed when the run ends; the one party.
struct World {
  test::FuzzRoot root{"book-fuzz"};
  std::unique_ptr<PlayerParty> party;

  void put(const std::string& path, const std::string& bytes) const { root.put(path, bytes); }

  World() {
    setDen(1000);
    const std::string skill = "MP,0,1,spell,0,heal,3,30,,,,,,,,,0,0,0,0,0";
    put("GameData/Useable/SkillList.csv",
        "2,←\n" + row("0,いやし," + skill) + row("1,ほいみ," + skill) + row("2,よび," + skill));
    std::string types = "ID,かな,部位,説明,漢字,\\n\n";
    for (int t = 0; t < 64; ++t)
      types += row(std::to_string(t) + ",しゅ," + (t == 1 ? "2" : "1") + ",,");
    put("GameData/Useable/ItemTypeList.csv", types);
    const std::string use = ",,,3,item,0,heal,3,30,,,,,,,,,0,0,0,0,0,0,";
    put("GameData/Useable/ItemList.csv",
        "2,←\nheader\n" + row("0,やくそう,1,63,0,[den],,0,8,0,3" + use + "0,-1,,,,-1,,,,-1,,,") +
            row("1,つるぎ,2,63,0,[den],,0,8,0,0" + use + "10,-1,,,,-1,,,,-1,,,"));
    std::string jobs =
        "職業ID,フォルダ名,職業名,略名,退職可,一人前Lv,就職可能性別,Exp初項,倍率補正,コメント";
    jobs += ",\\n\n0,F0,せんし,せ,1,20,7,10,100,つよい";
    for (int t = 0; t < 64; ++t) jobs += ",3";
    put("GameData/PlayerCharacter/JobList.csv", jobs + ",\\n\n");
    put("GameData/PlayerCharacter/F0/0.bmp", sheet());
    put("GameData/PlayerCharacter/F0/SkillList.csv", "0,←,最大数\nLv,ID,誤差,\\n\n");
    put("GameData/PlayerCharacter/F0/GrowthParam.csv",
        "Lv,力,,体,,速,,賢,,運,,\\n\n" + row("99,1,0,1,0,1,0,1,0,1,0"));
    for (const char* name : {"Casket", "CarriageF", "CarriageB"}) {
      put(std::string("GameData/PlayerCharacter/") + name + ".bmp", sheet());
    }
    put("GameData/Vehicle/Vehicle.csv", "1,←\nheader\n" + row("Ship,Town,2,0,1,4,0"));
    put("GameData/Map/TeleportList.csv",
        "2,←,1\nheader\n" + row("まち,Town,8,10,12,3") + row("ほこら,Field,20,16,21,17"));
    put("GameData/MonsterData/MonsterParam.csv", "3,名前\n");
    // The maps books name, with their sizes (a book's cells must lie on
    // them): Town 30 x 20 and Cave 24 x 16 bounded, Field 48 x 32 looping.
    const std::pair<const char*, const char*> maps[] = {
        {"Town", "1,30,20,,,NULL列,\\n\n1,\n1,\n1,\n0,Field,10,15,0,\n"},
        {"Field", "0,48,32,,,NULL列,\\n\n1,\n1,\n1,\n-1,,0,0,0,\n"},
        {"Cave", "-1,24,16,,,NULL列,\\n\n1,\n1,\n1,\n2,Field,18,7,0,\n"}};
    for (const auto& [map, param] : maps) {
      put(std::string("GameData/MAP/") + map + "/MapParam.csv", param);
      for (const char* file : {"/MetaData.csv", "/MapData.txt"})
        put(std::string("GameData/MAP/") + map + file, "");
    }
    party = std::make_unique<PlayerParty>();
  }
  ~World() { party.reset(); }
  std::string book(int n) const {
    std::string text;
    if (!kit::readBinaryFile(PlayerParty::bookPath(n), text)) fail("a book just written is missing");
    return text;
  }
};

World& world() {
  static World w;
  return w;
}

}  // namespace

extern "C" void fuzzSeeds(std::vector<std::string>* seeds) {
  World& w = world();
  PlayerParty& party = *w.party;
  const size_t outside = seeds->size();  // seed files given on the command line
  // A lone hero, then a party of three with the carriage, items and flags.
  party.allocRoster(1);
  party.addMember(0);
  party.getPC(0)->setJob(0);
  party.getPC(0)->setLv(1);
  party.setLocation("Town", 1, 5, 5, false);
  if (!party.save(0)) fail("the lone hero's book is not written");
  seeds->push_back(w.book(0));

  party.allocRoster(6);
  party.setCarriage(true);
  for (int i = 0; i < 6; ++i) {
    party.getPC(i)->setJob(0);
    party.getPC(i)->setLv(1 + i);
    if (i != 5) party.addMember(i);
  }
  PC* pc = party.getPC(2);
  pc->addItem(0);
  pc->addItem(1);
  pc->equip(1);
  pc->getSkillFlags().setLearned(1, true);
  party.setHeroName("ゆうしゃ");
  party.setHeroID(2);
  party.setInitEvent("Start");
  party.setFieldBGM("field.ogg");
  party.setLocation("Cave", -3, 7, 8, false);
  party.setIndoorPoint("Cave", -3, 7, 8);
  party.setOutdoorPoint("Town", 1, 2, 2);
  party.getVehicleList().getVehicle(0)->setAvailable(true);
  party.getTeleportList().setRegistered(1, true);
  party.addDeposit(1);
  party.setEventFlag(200, true);
  party.setMOFlag(3, true);
  party.addDefeatCount(2);
  party.setAdvNote(true);
  if (!party.save(0)) fail("the party of five's book is not written");
  seeds->push_back(w.book(0));
  // The books built here must load; those from outside need not.
  for (size_t i = outside; i < seeds->size(); ++i) {
    w.put(PlayerParty::bookPath(0), (*seeds)[i]);
    if (!party.load(0, PlayerParty::BookFailure::ErrorBox)) fail("a book built as a seed does not load");
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& w = world();
  kit::HeadlessBackend& hb = w.root.hb();
  PlayerParty& party = *w.party;
  hb.clearBoxes();
  hb.consoleClear();
  w.put(PlayerParty::bookPath(0), std::string(reinterpret_cast<const char*>(data), size));
  const std::string heroBefore = party.getHeroName();
  const int rosterBefore = party.getPCCount();
  try {
    if (!party.load(0, PlayerParty::BookFailure::ErrorBox)) {
      // Refused: one box, the party untouched.
      if (hb.boxes().size() != 1) fail("a refused book showed other than one box");
      if (party.getHeroName() != heroBefore || party.getPCCount() != rosterBefore)
        fail("a refused book changed the party");
      return 0;
    }
    if (party.getMemberCount() < 1 || party.getMemberCountOutside() < 1 ||
        party.getMemberCountOutside() > PlayerParty::kMaxOutside ||
        party.getMemberCount() > party.getMaxMembers() || party.getPCCount() < 1 ||
        party.getPCCount() > PlayerParty::kMaxRoster) {
      fail("a book taken left member counts the game cannot reach");
    }
    // Every book taken can be written, read back and written the same.
    if (!party.save(1)) fail("a book taken cannot be written");
    if (!party.load(1, PlayerParty::BookFailure::ErrorBox)) fail("a book written does not read back");
    if (!party.save(2)) fail("a book read back cannot be written");
    if (w.book(1) != w.book(2)) fail("a book written twice differs");
  } catch (const kit::FatalExit&) {
    fail("a book ended the program");  // a bad book must never end the program
  }
  return 0;
}
