// Walking the bundled town and field through the real main loop makes no
// heap allocation once the walk is under way: every frame between two key
// reads is counted, over enough steps for the hour's tile images to change.
// Allocations are counted by the sanitizer's allocation hook where the
// address sanitizer is on (its own operator new and delete stay in place),
// and by a replaced global operator new otherwise; either counts only on
// this thread and only while the switch below is on.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "field/field.h"
#include "field/field_map.h"
#include "game/entry.h"
#include "game/bundled_menus_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime's allocator interface (its header is not
// installed with every compiler).
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*onMalloc)(const volatile void*, std::size_t), void (*onFree)(const volatile void*));
#endif

namespace {

thread_local bool tCounting = false;
std::atomic<long> gCounted{0};

void noteAllocation() {
  if (tCounting) gCounted.fetch_add(1, std::memory_order_relaxed);
}

#if defined(__SANITIZE_ADDRESS__)
void onMalloc(const volatile void*, size_t) { noteAllocation(); }
void onFree(const volatile void*) {}
const int gHooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
#endif

}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
// The library's other forms of new and delete go through these two.
void* operator new(std::size_t n) {
  noteAllocation();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

class BundledWalkAllocations : public test::BundledMenusGame {
 public:
  struct Walk {
    long frames = 0;       // frames counted
    long allocations = 0;  // allocations within them
    int steps = 0;         // cells the leader moved while counted
    int phases = 0;        // changes of the hour's tile images while counted
    bool leftTheWalk = false;
  };

 protected:
  // Plays book 0 (which stands the party on map at (x, y)): once the party
  // walks, the arrow keys are held in turn, three cells left and three back,
  // for `warmUp` key reads and then `counted` more, whose frames are counted.
  Walk walk(long warmUp, long counted) {
    int startX = 0, lastX = 0, lastPhase = 0;
    bool left = true;
    return count(warmUp, counted, [&](long reads, bool counting, Walk& w) {
      if (reads == 1) {
        gParty->setEncountersOff(true);
        startX = lastX = gParty->getX();
        lastPhase = gParty->getTimePhase();
      }
      if (counting) {
        if (gParty->getMode() != Field::kModeWalk) w.leftTheWalk = true;
        if (gParty->getX() != lastX) ++w.steps;
        if (gParty->getTimePhase() != lastPhase) ++w.phases;
        lastX = gParty->getX();
        lastPhase = gParty->getTimePhase();
      }
      if (w.leftTheWalk) return false;
      const int x = gParty->getX();
      if (left && x <= startX - 3) left = false;
      if (!left && x >= startX) left = true;
      if (rec().pendingInput() == 0) rec().queueKeys({left ? kit::key::Left : kit::key::Right});
      return true;
    });
  }

  // Plays book 0 until the party can walk, opens the field menu with one
  // press and, after `warmUp` more key reads with no key down, counts the
  // frames of `counted` reads with the menu standing open.
  Walk menuOpen(long warmUp, long counted) {
    return count(warmUp, counted, [&](long reads, bool counting, Walk& w) {
      if (reads == 1) rec().queueKeys({kDecide});
      if (counting && gParty->getMode() == Field::kModeWalk) w.leftTheWalk = true;  // menu closed
      return true;
    });
  }

 private:
  // Plays book 0. From the first key read at which the party stands walking
  // with no key queued, `step(reads, counting, walk)` runs at every read (it
  // queues keys; false ends the run); past `warmUp` reads the frame up to
  // the next read is counted, and the run ends after `counted` more.
  template <class Step>
  Walk count(long warmUp, long counted, Step step) {
    Walk w;
    rec().setIdleReadLimit(100000);
    rec().queueIdle(3);
    queuePresses({kDecide, kDecide, kDecide});
    long reads = 0;
    long total = 0;
    rec().onKeyRead = [&] {
      // The frame counted last ends here, at the next key read.
      if (tCounting) total += gCounted.exchange(0);
      tCounting = false;
      if (!gParty || !gameField()) return;
      if (reads == 0 &&
          (gParty->getMode() != Field::kModeWalk || rec().pendingInput() != 0))
        return;
      ++reads;
      const bool counting = reads > warmUp;
      if (!step(reads, counting, w) || reads > warmUp + counted) {
        queueClose();
        return;
      }
      if (counting) {
        ++w.frames;
        gCounted = 0;
        tCounting = true;
      }
    };
    run();
    tCounting = false;
    w.allocations = total;
    return w;
  }
};

void expectNoAllocation(const BundledWalkAllocations::Walk& w) {
  EXPECT_FALSE(w.leftTheWalk);
  EXPECT_GT(w.steps, 100) << "the party did not walk";
  EXPECT_EQ(w.allocations, 0) << "over " << w.frames << " frames, " << w.steps << " steps and "
                              << w.phases << " changes of the hour's images";
}

TEST_F(BundledWalkAllocations, WalkingTheTownAllocatesNothing) {
  writeBookOn("Town", 1, 10, 10, {});
  expectNoAllocation(walk(600, 6000));
}

// The field's time flows: the tiles of each hour come into view while counted.
TEST_F(BundledWalkAllocations, WalkingTheFieldAllocatesNothing) {
  writeBookOn("Field", 0, 9, 44, {});
  const Walk w = walk(600, 6000);
  EXPECT_GT(w.phases, 0);
  expectNoAllocation(w);
}

// The menu's windows and the party strip, redrawn from their kept pictures
// with the voicing marks of their titles put back, allocate nothing either.
TEST_F(BundledWalkAllocations, AFieldFrameWithTheMenuOpenAllocatesNothing) {
  writeBookOn("Town", 1, 10, 10, {});
  const Walk w = menuOpen(120, 600);
  EXPECT_FALSE(w.leftTheWalk) << "the menu was not open";
  EXPECT_GT(w.frames, 500);
  EXPECT_EQ(w.allocations, 0) << "over " << w.frames << " frames";
}

}  // namespace
