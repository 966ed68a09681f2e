// Linked into the fuzz targets only when they are built for libFuzzer: edge
// coverage for code built by g++. g++ instruments every basic block with a
// call of __sanitizer_cov_trace_pc (-fsanitize-coverage=trace-pc), which
// libFuzzer no longer takes (its own definition stops the process; the build
// links a copy of its archive in which that definition is weak). Here each
// call site, known by its return address, is hashed onto one counter of an
// array that libFuzzer reads after every input as its inline 8-bit counters;
// a table of as many entries lets it count the covered sites ("cov:").
#include <cstddef>
#include <cstdint>

extern "C" {
void __sanitizer_cov_8bit_counters_init(uint8_t* start, uint8_t* stop);
void __sanitizer_cov_pcs_init(const uintptr_t* start, const uintptr_t* stop);
}

namespace {

// libFuzzer clears and scans the whole array after every input, which costs
// about as much as a short parser input itself at 2^18 counters: the build
// gives each target a size fitting the blocks it reaches (2^16 for a parser's
// few thousand, 2^18 for the tens of thousands a running game reaches, so that
// few of them share a counter).
#ifndef HAKONIWA_FUZZ_COUNTER_BITS
#define HAKONIWA_FUZZ_COUNTER_BITS 16
#endif
constexpr unsigned kBits = HAKONIWA_FUZZ_COUNTER_BITS;
constexpr size_t kSlots = size_t{1} << kBits;

alignas(4096) uint8_t counters[kSlots];

// libFuzzer's table entry: an address and flags (1: a function's entry). The
// addresses are the slot numbers: a slot stands for every site hashed onto it.
struct PcEntry {
  uintptr_t pc;
  uintptr_t flags;
};
PcEntry pcs[kSlots];

__attribute__((constructor, no_sanitize_coverage)) void registerCounters() {
  for (size_t i = 0; i < kSlots; ++i) pcs[i] = PcEntry{i + 1, 0};
  __sanitizer_cov_8bit_counters_init(counters, counters + kSlots);
  __sanitizer_cov_pcs_init(&pcs[0].pc, &pcs[0].pc + 2 * kSlots);
}

}  // namespace

extern "C" __attribute__((no_sanitize_coverage, no_sanitize("address", "undefined"))) void
__sanitizer_cov_trace_pc() {
  const auto pc = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
  // Fibonacci hashing: the top bits of the product mix every bit of the address.
  ++counters[(static_cast<uint64_t>(pc) * 0x9E3779B97F4A7C15ull) >> (64 - kBits)];
}
