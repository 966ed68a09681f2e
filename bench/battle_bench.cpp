// Cost of the battle on the bundled game: one battle frame while the party's
// command menu waits for input (drawn with the glyph sheets, the monsters and
// the windows, then presented), which must make no heap allocation; and one
// whole round of four members against eight monsters, from building the
// battle to the last turn, with the messages, waits and effects left out.
#include <benchmark/benchmark.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/battle_output.h"
#include "battle/battle_scene.h"
#include "battle/monster_party.h"
#include "data/data_tables.h"
#include "data/party_pointers.h"
#include "data/pc.h"
#include "data/player_party.h"
#include "field/encount_pattern.h"
#include "field/event_script.h"
#include "kit/graphics.h"
#include "kit/system.h"
#include "menus/battle_commands.h"
#include "shell/bitmap_font.h"
#include "shell/inside_settings.h"
#include "shell/screen_effect.h"
#include "support/fuzz_root.h"

#include "bench_support.h"

namespace {

class Silent : public BattleOutput {
 public:
  void print(std::string_view) override {}
  void waitKey() override {}
  void shake() override {}
  void doubleFlash() override {}
  void blink(int) override {}
  void playSound(Sound) override {}
};

// The bundled game in a temporary folder, its first book open with the four
// members of the roster walking.
struct World {
  test::FuzzRoot root{"battle-bench"};
  std::unique_ptr<PlayerParty> party;
  std::unique_ptr<EventScript> script;
  std::unique_ptr<BattleScene> scene;
  EncountPattern eightSlimes;
  Silent silent;

  World() {
    // The source tree as CMake names it (__FILE__ may be relative to the build).
    const std::filesystem::path source = HAKONIWA_SOURCE_DIR;
    std::filesystem::copy(source / "GameData", std::filesystem::path(root.path()) / "GameData",
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(source / "GameData/System/DefaultSave.csv",
                               std::filesystem::path(root.path()) / "GameData/save/save0.csv",
                               std::filesystem::copy_options::overwrite_existing);
    root.hb().setIdleReadLimit(LONG_MAX);
    kit::init();
    kit::setDrawTarget(kit::kBackBuffer);
    loadBitmapFonts();
    party = std::make_unique<PlayerParty>();
    setPartyPointers(party.get());
    readInsideSettings(party->getInsideSettings());
    buildDataTables();
    party->load(0);
    for (int id = 1; id < 4; ++id) party->addMember(id);
    script = std::make_unique<EventScript>(party.get());
    scene = std::make_unique<BattleScene>(*party, *script);
    // Slot 7 of a pattern: eight monsters of one kind by day.
    eightSlimes.setMonster(0, 7);
    eightSlimes.updateTimeFlags();
  }
  void standUp() {
    for (int i = 0; i < party->getMemberCount(); ++i) {
      PC& m = *party->getMember(i);
      m.revive(m.getMaxHp());
      m.setHp(m.getMaxHp());
    }
  }
};

World& world() {
  static World w;
  return w;
}

// One pass of the main loop in a battle phase: the keys, the screen cleared,
// the scene drawn, the phase's handler, the frame presented.
void battleFrame(World& w) {
  w.party->updateKeys();
  kit::clearDrawTarget();
  w.scene->Draw();
  w.scene->runPhase();
  ScreenEffect::getInstance().present();
}

void BM_BattleFrameWaitingForCommands(benchmark::State& state) {
  World& w = world();
  w.standUp();
  w.scene->setOutput(nullptr);
  w.scene->startRandomBattle(w.eightSlimes, false, false);
  w.scene->getBattleCommands().showMsg();
  w.scene->setMode(BattleScene::kRoundStart);
  battleFrame(w);
  if (w.party->getMode() != BattleScene::kInputCommand) state.SkipWithError("no command input");
  // A few frames first, so that the windows' images are made.
  for (int i = 0; i < 8; ++i) battleFrame(w);
  const long before = bench::allocations();
  bench::trapAllocations(true);
  for (auto _ : state) battleFrame(w);
  bench::trapAllocations(false);
  const long perFrame = (bench::allocations() - before) / std::max<long>(1, state.iterations());
  state.counters["allocs/frame"] = static_cast<double>(perFrame);
  state.counters["monsters"] = w.scene->getMonsterParty().getMonsterCount();
  if (perFrame != 0) state.SkipWithError("a frame waiting for input allocated memory");
  if (w.party->getMode() != BattleScene::kInputCommand) state.SkipWithError("the input ended");
}
BENCHMARK(BM_BattleFrameWaitingForCommands)->Unit(benchmark::kMicrosecond);

void BM_BattleBuildAndOneRound8Against4(benchmark::State& state) {
  World& w = world();
  w.scene->setOutput(&w.silent);
  int turns = 0;
  for (auto _ : state) {
    w.standUp();
    w.scene->startRandomBattle(w.eightSlimes, false, false);
    w.scene->getBattleCommands().showMsg();
    w.scene->setMode(BattleScene::kRoundStart);
    w.scene->runPhase();
    const int outside = w.party->getMemberCountOutside();
    for (int i = 0; i < outside; ++i) {
      PC& m = *w.party->getMember(i);
      m.setBattleCmd(0);
      m.setTarget(outside);
    }
    w.scene->setMode(BattleScene::kMonsterSelect);
    for (int step = 0; step < 20 && w.party->getMode() != BattleScene::kRoundStart; ++step) {
      if (w.party->getMode() == BattleScene::kAction) ++turns;
      w.scene->runPhase();
    }
    w.scene->endBattle(BattleScene::kFled);
  }
  state.counters["turns/round"] =
      static_cast<double>(turns) / static_cast<double>(std::max<long>(1, state.iterations()));
}
BENCHMARK(BM_BattleBuildAndOneRound8Against4)->Unit(benchmark::kMicrosecond);

}  // namespace
