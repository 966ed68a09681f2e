// Random battle-action lines played against a small battle of the bundled
// game (four members against seven monsters of a scripted battle): the raw
// input as a script, or lines made from it with the interpreter's own words,
// numbers in and far out of range, expressions and Shift-JIS texts. Error
// boxes are fine; a crash, a sanitizer report, a hang or a table left out of
// shape is not.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_output.h"
#include "battle/battle_scene.h"
#include "battle/monster_party.h"
#include "data/data_tables.h"
#include "data/party_pointers.h"
#include "data/pc.h"
#include "data/player_party.h"
#include "field/event_script.h"
#include "kit/headless/headless_backend.h"
#include "kit/system.h"
#include "shell/inside_settings.h"
#include "support/fuzz_root.h"

namespace {

// Nothing shown, nothing waited for: the lines are played at full speed.
class Silent : public BattleOutput {
 public:
  void print(std::string_view) override {}
  void waitKey() override {}
  void shake() override {}
  void doubleFlash() override {}
  void blink(int) override {}
  void playSound(Sound) override {}
};

// The words of the battle-action script, a few unknown ones among them.
const char* const kWords[] = {
    "Void",     "If",        "Div",          "Msg",          "DeadMsg",    "AliveMsg",
    "HitSound", "CriticalSound", "DamageAction", "Blink",    "TakeBackSound", "SpellEffect",
    "WaitKey",  "Damage",    "MpDamage",     "Exile",        "Reflect",    "HealHP",
    "HealMP",   "DecHP",     "DecMP",        "Res",          "DelItem",    "DelItemLoc",
    "AtkUp",    "DefDown",   "StrRes",       "CrtUp",        "TaDown",     "LucRes",
    "Sleep",    "Paralysis", "Poison",       "Seal",         "Panic",      "Fog",
    "Stun",     "Trans",     "Curse",        "CurseToParam", "Barrior",    "Wakeup",
    "CureParalysis", "CurePoison", "CureSeal", "CureFog",    "CurePanic",  "CureTrans",
    "CureCurse", "Debarrior", "Escape",      "AddExp",       "AddGold",    "DecGold",
    "Switch",   "FightDiv",  "Nope",         "",
};
const char* const kNumbers[] = {"0",  "1",  "2",   "3",    "4",     "7",          "8",
                                "10", "11", "12",  "-1",   "-2",    "99",         "2147483647",
                                "-2147483648", "1+2", "[den]", "CT", "",    "\"5\"", "９"};
const char* const kTexts[] = {"あいう", "[TargetName]の　ソ表ー", "[UserName][tarID]",
                              "\x81", "x\x82", "ＡＢ　Ｃ"};

// A script of lines built from the bytes: a word, then up to four numbers or
// texts; some lines open with a tab.
std::string linesFrom(const uint8_t* data, size_t size) {
  std::string out;
  size_t i = 0;
  auto next = [&] { return i < size ? data[i++] : 0; };
  while (i < size) {
    const uint8_t head = next();
    if (head & 0x80) out += '\t';
    out += kWords[head % std::size(kWords)];
    const int args = next() % 5;
    for (int a = 0; a < args; ++a) {
      const uint8_t b = next();
      out += (b & 0x40) ? ',' : ' ';
      out += (b & 0x80) ? kTexts[b % std::size(kTexts)] : kNumbers[b % std::size(kNumbers)];
    }
    out += '\n';
  }
  return out;
}

struct World {
  test::FuzzRoot root{"battle-fuzz"};
  std::unique_ptr<PlayerParty> party;
  std::unique_ptr<EventScript> script;
  std::unique_ptr<BattleScene> scene;
  Silent silent;

  World() {
    // The bundled game's data, from the source tree (wherever the program runs).
    const std::filesystem::path source(HAKONIWA_SOURCE_DIR);
    std::filesystem::copy(source / "GameData", std::filesystem::path(root.path()) / "GameData",
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(source / "GameData/System/DefaultSave.csv",
                               std::filesystem::path(root.path()) / "GameData/save/save0.csv",
                               std::filesystem::copy_options::overwrite_existing);
    if (kit::init() == -1) std::abort();
    root.hb().setIdleReadLimit(50);
    party = std::make_unique<PlayerParty>();
    setPartyPointers(party.get());
    readInsideSettings(party->getInsideSettings());
    buildDataTables();
    if (!party->load(0)) std::abort();
    for (int id = 1; id < 4; ++id) party->addMember(id);
    script = std::make_unique<EventScript>(party.get());
    scene = std::make_unique<BattleScene>(*party, *script);
    scene->setOutput(&silent);
  }
  ~World() {
    scene.reset();
    script.reset();
    setPartyPointers(nullptr);
    party.reset();
  }

  // Four members standing again against the slimes, bats and wasps of
  // scripted battle 3 (made afresh now and then; otherwise only revived),
  // the turn order in table order.
  void newBattle(int actor) {
    for (int id = 0; id < 4; ++id) party->setMember(id, id);
    party->setMemberCount(4);
    party->setMemberNum(4);
    if (battles++ % 32 == 0) {
      script->setEventBattleId(3);
      scene->startEventBattle(false, actor & 1);
    }
    MonsterParty& monsters = scene->getMonsterParty();
    for (int i = 0; i < 4 + monsters.getMonsterCount(); ++i) {
      Character& c = i < 4 ? static_cast<Character&>(*party->getMember(i))
                           : *monsters.getMonster(i - 4);
      c.clearCondition();
      c.revive(c.getMaxHp());
      c.setHp(c.getMaxHp());
      c.setMp(c.getMaxMp());
      c.getEffStatus().setDex(0);
    }
    scene->setCombatants();
    scene->sortOrder();
    scene->setActorIndex(actor % scene->getCombatantCount());
    party->setMode(BattleScene::kAction);
  }
  int battles = 0;
};

World& world() {
  static World w;
  return w;
}

}  // namespace

extern "C" void fuzzSeeds(std::vector<std::string>* seeds) {
  for (const char* s : {
           "\x01If CT 9\nDiv 1\nMsg a\nDiv 2\nReflect 4\nDiv -1\nExile 0\nDamage 1 5\nExile 3 3\n",
           "\x03" "Damage 12 1\nHealHP -1 5\nDelItemLoc 0 9\nSeal 0 7 2\nFog 1 5 3\nStun 0 99\n",
           "\x05Trans 0 5 2\nCurse 0 -2\nBarrior 0 10 3\nDebarrior 0 -1\nBlink 8\nEscape 7\n",
           "\x06\tAtkUp 0 2147483647 3\nAtkDown 0 -2147483648 3\nCurseToParam 0 11 99999\n",
           "\x08Reflect -1\nReflect 5\nIf CT 0\nDiv 1\nReflect 0\nMsg b\nDiv -1\n",
       }) {
    seeds->push_back(s);
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& w = world();
  const uint8_t control = size > 0 ? data[0] : 0;
  w.newBattle(control >> 1);
  const std::string text =
      (control & 1) ? std::string(reinterpret_cast<const char*>(data) + (size > 0), size - (size > 0))
                    : linesFrom(data + (size > 0), size - (size > 0));
  w.scene->playScript(text);

  // The tables stay in shape, whatever the lines did.
  const int members = w.party->getMemberCount();
  const int count = w.scene->getCombatantCount();
  if (members < 1 || count < 1 || count > BattleScene::kMaxCombatants) std::abort();
  if (count != w.party->getMemberCountOutside() + w.scene->getMonsterParty().getMonsterCount())
    std::abort();
  for (int n = 0; n < count; ++n) {
    const Character* c = w.scene->getCombatant(n);
    if (!c || c->getHp() < 0 || c->getHp() > c->getMaxHp() || c->getMp() < 0) std::abort();
  }
  for (int i = 0; i < members; ++i) {
    if (w.party->getMember(i)->getItemCount() > 8) std::abort();
  }
  const int actor = w.scene->getActor();
  if (actor < -1 || actor >= count) std::abort();
  // The turn goes on from here as the battle would take it.
  w.scene->checkEnd();
  w.root.hb().clearBoxes();
  return 0;
}
