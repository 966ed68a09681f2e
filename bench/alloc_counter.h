// The number of heap allocations the benchmark program has made so far (the
// counting allocation functions live in frame_bench.cpp).
#pragma once

long benchAllocationCount();
