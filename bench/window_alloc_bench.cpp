// Heap allocations of a steady menu frame: every state of the field menus and
// of the title's opening menu is entered, left to settle, and then run frame
// after frame with no key pressed (the handler's input step, the window set
// drawn, the frame presented); the battle's command windows likewise. A
// steady frame must allocate nothing; the time per frame is reported too.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/monster_party.h"
#include "bench_support.h"
#include "data/player_party.h"
#include "field/event_script.h"
#include "kit/graphics.h"
#include "kit/system.h"
#include "menus/battle_commands.h"
#include "kit/headless/headless_backend.h"
#include "menus/field_commands.h"
#include "menus/msg_cmd.h"
#include "menus/opening_commands.h"

namespace {

// States the handler table has and that do not wait for a key inside the
// handler (the message state does).
bool runsInFrames(int state) { return state != 1 && state != 2 && state != 43; }

template <class Commands>
void runFrames(benchmark::State& state, Commands& commands, PlayerParty& party) {
  auto frame = [&] {
    party.updateKeys();
    commands.runActCmd();
    commands.Draw();
    kit::present();
  };
  for (int i = 0; i < 8; ++i) frame();
  const int act = commands.getActCmd();
  const long before = bench::allocations();
  bench::trapAllocations(true);
  for (auto _ : state) frame();
  bench::trapAllocations(false);
  bench::reportAllocations(state, before, false);
  state.SetLabel("act " + std::to_string(act));
}

void BM_FieldMenuSteadyFrame(benchmark::State& state) {
  PlayerParty& party = bench::bundledWorld();
  EventScript script(&party);
  FieldCommands commands(script);
  commands.open();
  commands.resetDivSelect();
  commands.addDivSelect(0, "はい");
  commands.addDivSelect(1, "いいえ");
  commands.clearShopList();
  for (int id : {0, 16, 22, 24}) commands.addShopList(id);
  const int s = static_cast<int>(state.range(0));
  if (s != FieldCommands::kMainCmd) commands.setActCmd(s);
  runFrames(state, commands, party);
  commands.close();
}

void fieldStates(benchmark::internal::Benchmark* b) {
  for (int s = 0; s < FieldCommands::kSlots; ++s)
    if (runsInFrames(s)) b->Arg(s);
}
BENCHMARK(BM_FieldMenuSteadyFrame)->ArgName("state")->Apply(fieldStates)->MinTime(0.05);

void BM_OpeningMenuSteadyFrame(benchmark::State& state) {
  PlayerParty& party = bench::bundledWorld();
  OpeningCommands commands;
  commands.open();
  const int act = static_cast<int>(state.range(0));
  if (act != OpeningCommands::kMenuAct) commands.setActCmd(act);
  runFrames(state, commands, party);
}
BENCHMARK(BM_OpeningMenuSteadyFrame)
    ->ArgName("act")
    ->Arg(OpeningCommands::kMenuAct)
    ->Arg(OpeningCommands::kPlayAct)
    ->Arg(OpeningCommands::kMakeSlotAct)
    ->Arg(OpeningCommands::kNameAct)
    ->Arg(OpeningCommands::kSexAct)
    ->Arg(OpeningCommands::kSetupAct)
    ->Arg(OpeningCommands::kMemoryAct)
    ->Arg(OpeningCommands::kSpeedAct)
    ->MinTime(0.05);

// The message window waiting for a key: the frames of its blinking cursor.
// Each round queues idle key reads and then the decide key, which ends the
// wait; only the frames inside the wait are counted.
void BM_MessageWaitFrame(benchmark::State& state) {
  PlayerParty& party = bench::bundledWorld();
  kit::HeadlessBackend& backend = *kit::headlessBackend();
  MsgCmd msg;
  msg.open();
  msg.print("はなしかけても　へんじがない。");
  constexpr int kFrames = 64;
  long allocated = 0;
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    backend.queueIdle(kFrames);
    backend.queueKeys({party.getDecideKey()});
    // The test backend's log of sounds (the click) would grow: keep it short.
    backend.sounds().clear();
    const long before = bench::allocations();
    state.ResumeTiming();
    msg.waitKey();
    state.PauseTiming();
    allocated += bench::allocations() - before;
    frames += kFrames + 1;
    state.ResumeTiming();
  }
  state.counters["allocs/frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_MessageWaitFrame)->MinTime(0.05);

void BM_BattleMenuSteadyFrame(benchmark::State& state) {
  PlayerParty& party = bench::bundledWorld();
  MonsterParty monsters;
  monsters.makeEvent(0);
  BattleCommands commands(monsters);
  commands.open();
  commands.startTurn();
  commands.setActCmd(static_cast<int>(state.range(0)));
  runFrames(state, commands, party);
}
BENCHMARK(BM_BattleMenuSteadyFrame)
    ->ArgName("state")
    ->Arg(0)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Arg(6)
    ->Arg(7)
    ->Arg(8)
    ->Arg(9)
    ->Arg(10)
    ->Arg(BattleCommands::kDiscardMemberState)
    ->MinTime(0.05);

}  // namespace
