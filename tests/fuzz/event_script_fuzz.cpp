// Random and mutated event texts through the event-script reader: macro
// expansion (user event files, among them one that splices itself and one
// written from the input, templates, treasure triggers with a trigger text
// file), then lines handed out with their placeholders while loops are
// pushed, stepped and jumped by the input. A leading control byte chooses
// the selections and a member's name, which may hold keys itself. Error
// boxes are fine; a crash, a hang or a fatal end is not.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/player_party.h"
#include "field/event_script.h"
#include "field/map_object.h"
#include "kit/files.h"
#include "kit/headless/headless_backend.h"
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

// The tables, a party of three with items and deposits, the user event and
// trigger files; removed when the run ends.
struct World {
  test::FuzzRoot root{"script-fuzz"};
  std::unique_ptr<PlayerParty> party;
  std::unique_ptr<EventScript> script;
  MapObject object;

  void put(const std::string& path, const std::string& bytes) const { root.put(path, bytes); }

  World() {
    setDen(1000);
    const std::string skill = "MP,0,1,spell,0,heal,3,30,,,,,,,,,0,0,0,0,0";
    put("GameData/Useable/SkillList.csv",
        "1,←\n" + row("0,いやし," + skill) + row("1,ほのお," + skill));
    std::string types = "ID,かな,部位,説明,漢字,\\n\n";
    for (int t = 0; t < 64; ++t) types += row(std::to_string(t) + ",しゅ,1,,");
    put("GameData/Useable/ItemTypeList.csv", types);
    const std::string use = ",,,3,item,0,heal,3,30,,,,,,,,,0,0,0,0,0,0,";
    put("GameData/Useable/ItemList.csv",
        "2,←\nheader\n" + row("0,やくそう,1,63,0,[den],,0,8,0,3" + use + "0,-1,,,,-1,,,,-1,,,") +
            row("1,つるぎ,1,63,0,[den],,0,8,4,0" + use + "10,-1,,,,-1,,,,-1,,,"));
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
    put("GameData/Vehicle/Vehicle.csv", "0,←\nheader\n");
    put("GameData/Map/TeleportList.csv", "0,←,0\nheader\n");
    put("GameData/MonsterData/MonsterParam.csv", "3,名前\n");
    put(std::string(EventScript::kUserEventFolder) + "Self.txt", "Msg s\n[EventFile Self.txt]\n");
    put(std::string(EventScript::kUserEventFolder) + "Inn.txt",
        "[Inn3 10,]\nMsg [Gold]\n\nMsg x\n");
    put(EventScript::kTrgEventPath, "header\n2\nMsg [Name:0]\nEOF\nMsg b\n\nMsg c\n");
    party = std::make_unique<PlayerParty>();
    party->allocRoster(3);
    for (int i = 0; i < 3; ++i) {
      party->getPC(i)->setJob(0);
      party->getPC(i)->setName("なまえ" + std::to_string(i));
      party->addMember(i);
    }
    party->getPC(1)->addItem(0);
    party->getPC(1)->addItem(1);
    party->addDeposit(1);
    party->setGold(12345);
    script = std::make_unique<EventScript>(party.get());
  }
  ~World() {
    script.reset();
    party.reset();
  }
};

World& world() {
  static World w;
  return w;
}

}  // namespace

extern "C" void fuzzSeeds(std::vector<std::string>* seeds) {
  for (const char* s : {
           "\x01Msg [Name:[F0]]\nFor 0 [MemberCountOutside] 1\nMsg [=[Gold]/1000*1000]\nNext\nEOF",
           "\x02[EventFile Self.txt]\n[EventFile Inn.txt]\n[EventFile ../x]\nEOF",
           "\x03[Inn3 10,]\n[Shop3I 0,1]\n[Shop3W 1 0,]\n[Church3 [Lv:m]*10,5,]\nEOF",
           "\x04[King3Keldain]\n[Pub]\n[Resister 0 1,]\n[Cloak3]\n[Church4]\n[ChangeJob3]\nEOF",
           "\x05[TrgItem 1 2 0 9 0]\n[TrgMonster 1 2 3 5 1]\n[TrgText 1 2 1 3 2]\nEOF",
           "\x06[FallDown ,5,7]\nMsg [?[loc:m]]ー[ItemName:[SelectItemID:1]]ゼ[=[=2]*[X0]\nEOF",
           "\x07Msg [TargetName][UserName][SkillUseMsg][TreasureContent][this:WCx]\nEOF",
       }) {
    seeds->push_back(s);
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& w = world();
  kit::HeadlessBackend& hb = w.root.hb();
  const uint8_t control = size > 0 ? data[0] : 0;
  const std::string text(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                         size > 0 ? size - 1 : 0);
  EventScript& script = *w.script;
  // Selections, in range and out of it.
  script.setSelectMember(control % 5 - 1);
  script.setTargetPCID(control % 7 - 2);
  script.setUserID(control % 4);
  script.setSelectItemPCID(control % 3);
  script.setSelectItem(control % 11 - 1);
  script.setSelectCloakItem(control % 3 - 1);
  script.setSelectJobID(control % 3);
  script.setSkillID(control % 5 - 2);
  script.setTargetItemID(control % 4 - 1);
  script.setX(control % 4, static_cast<int>(size));
  script.setInputWord(text.substr(0, 12));
  // A member's name from the input: it may hold keys of its own.
  w.party->getPC(0)->setName(control & 0x80 ? text.substr(0, 16) : "なまえ0");
  // Half the time the input also becomes a user event file.
  if (control & 0x40) w.put(std::string(EventScript::kUserEventFolder) + "Fuzz.txt", text);

  w.object.setEvent(control & 0x40 ? "[EventFile Fuzz.txt]\n" + text : text);
  script.start(&w.object, control % 4, 0);
  for (size_t i = 0; i < 24; ++i) {
    const std::string line = script.nextLine();
    const uint8_t op = i < text.size() ? static_cast<uint8_t>(text[i]) : 0;
    switch (op % 8) {
      case 0:
        script.pushFor(op % 3, op % 5, (op % 3) - 1);
        break;
      case 1:
        script.next();
        break;
      case 2:
        script.gotoLine(op % 40 - 4);
        break;
      case 3:
        if (op & 0x10) script.reload();
        break;
      default:
        break;
    }
    if (line == "EOF") break;
  }
  // The static parsers on the raw text.
  std::string copy = text;
  std::string args;
  EventScript::parseMacroCall(copy, args, control & 1 ? "Inn3" : "Church3");
  std::string tag;
  EventScript::getTagArg(text, "ItemName", tag);
  script.stop();
  // Boxes are answered OK and forgotten, so the run keeps no history.
  hb.clearBoxes();
  return 0;
}
