// The number of heap allocations made through operator new since the
// benchmark program started (the counting replacement lives in
// frame_bench.cpp), for the benchmarks that report allocations.
#pragma once

long allocationCount();
