// Cost of the event-script interpreter on plain commands: a script of
// 10,000 lines (variables, branches, loops, and the flag and gold commands
// when their family is built in) run to its end, one interpreter step at a
// time as the field runs it once a frame, on a running game (a copy of the
// bundled GameData). Reports executed commands per second and heap
// allocations per executed command.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_support.h"
#include "field/field.h"
#include "support/script_world.h"

namespace {

constexpr int kLines = 10000;

// Blocks of ten lines; each block executes 16 commands (the loop runs its
// body twice, the branch skips three lines for free).
std::string plainScript(Field& field) {
  const bool flags = field.getScriptTables().commands.has("EventFlag_ON");
  const bool gold = field.getScriptTables().commands.has("AddGold");
  std::string text;
  for (int i = 0; i < kLines / 10; ++i) {
    text += "SubstituteX 0,[X0]+1\n";
    text += flags ? "EventFlag_ON 5\n" : "SubstituteX 1,5\n";
    text += "For 0,2,1\n";
    text += "SubstituteX 2,[F0]*3\n";
    text += "Next\n";
    text += "Switch 2\n";
    text += "Div 1\n";
    text += gold ? "AddGold 1\n" : "SubstituteX 3,1\n";
    text += "Div 2\n";
    text += "Div -1\n";
  }
  return text + "EOF\n";
}

void BM_PlainScriptLines(benchmark::State& state) {
  test::ScriptWorld world("script-bench");
  Field& field = world.field();
  const std::string text = plainScript(field);
  long commands = 0;
  long allocations = 0;
  for (auto _ : state) {
    field.runScriptText(text, Field::kBeginStep, 0);
    field.setMode(Field::kModeScript);
    const long before = bench::allocations();
    while (field.isScriptRunning()) {
      field.interpretScript(false);
      ++commands;
    }
    allocations += bench::allocations() - before;
  }
  state.counters["commands/s"] =
      benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kIsRate);
  state.counters["allocs/command"] =
      static_cast<double>(allocations) / static_cast<double>(commands > 0 ? commands : 1);
  state.counters["lines"] = kLines;
}
BENCHMARK(BM_PlainScriptLines)->Unit(benchmark::kMillisecond);

}  // namespace
