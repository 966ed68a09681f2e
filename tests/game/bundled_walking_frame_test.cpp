// A walking frame of the bundled game makes no heap allocation: the party
// walks back and forth in the town, step after step (the work after each
// step, the debug overlay printing the new place, the map drawn scrolling,
// the present), and once the first laps have warmed the kept buffers no frame
// may allocate. Allocations are counted through the sanitizer's hooks when
// the tests run under AddressSanitizer, through a replaced operator new
// otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "data/player_party.h"
#include "field/field.h"
#include "kit/input.h"
#include "support/script_world.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/allocator_interface.h>
#endif

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gCount{0};

void noteAllocation() {
  if (gCounting.load(std::memory_order_relaxed)) gCount.fetch_add(1, std::memory_order_relaxed);
}

#if defined(__SANITIZE_ADDRESS__)
void mallocHook(const volatile void*, size_t) { noteAllocation(); }
void freeHook(const volatile void*) {}
const bool gHooked = __sanitizer_install_malloc_and_free_hooks(mallocHook, freeHook) != 0;
#else
const bool gHooked = true;
#endif

// Heap allocations made while fn runs.
template <class Fn>
long allocationsDuring(Fn&& fn) {
  gCount = 0;
  gCounting = true;
  fn();
  gCounting = false;
  return gCount.load();
}

}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t n) {
  noteAllocation();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

TEST(WalkingFrame, StepsAcrossTheTownAllocateNothing) {
  ASSERT_TRUE(gHooked);
  test::ScriptWorld world("walking-frame");
  PlayerParty& party = world.party();
  ASSERT_TRUE(party.isDebugInfo()) << "the overlay prints at every step by default";
  // Four cells left and back, the arrow held: a lap of steps and scrolls.
  auto lap = [&] {
    for (int key : {kit::key::Left, kit::key::Right}) {
      for (int i = 0; i < 4 * 32; ++i) world.hb().queueKeys({key});
      while (world.hb().pendingInput() > 0) world.frame();
    }
  };
  const int startX = party.getX();
  lap();
  lap();
  ASSERT_EQ(party.getMode(), Field::kModeWalk);
  std::vector<int> xs;
  xs.reserve(4096);
  // The keys of three laps are queued first: queueing allocates.
  for (int i = 0; i < 3; ++i)
    for (int key : {kit::key::Left, kit::key::Right})
      for (int f = 0; f < 4 * 32; ++f) world.hb().queueKeys({key});
  const long allocations = allocationsDuring([&] {
    while (world.hb().pendingInput() > 0) {
      world.frame();
      xs.push_back(party.getX());
    }
  });
  EXPECT_EQ(allocations, 0);
  // It did walk: the party left its cell and came back to it.
  EXPECT_EQ(party.getMode(), Field::kModeWalk);
  EXPECT_NE(*std::min_element(xs.begin(), xs.end()), startX);
  EXPECT_EQ(party.getX(), startX);
}

}  // namespace
