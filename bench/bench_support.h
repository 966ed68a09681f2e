// Shared by the benchmarks: a count of heap allocations (the global operator
// new is replaced in bench_support.cpp) and the bundled game loaded as the
// game loads it, on the headless kit, for benchmarks of menus and windows.
#pragma once

#include <benchmark/benchmark.h>

class PlayerParty;

namespace bench {

// Calls of the global operator new so far.
long allocations();

// Sets the "allocs/frame" counter from the allocations since before; when
// mustBeNone, a frame that allocated fails the benchmark.
void reportAllocations(benchmark::State& state, long before, bool mustBeNone = true);

// Between these calls an allocation stops the program (SIGTRAP) when the
// environment has HAKONIWA_BENCH_TRAP_ALLOC=1, so a debugger shows where a
// steady frame allocates.
void trapAllocations(bool on);

// The bundled GameData of the source tree (the working directory becomes the
// source folder), a fresh headless kit with the glyph sheets, the data
// tables and a party of four members carrying and wearing equipment. Built
// on the first call; later calls only put the kit's draw target back.
PlayerParty& bundledWorld();

}  // namespace bench
