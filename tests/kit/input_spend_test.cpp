// A spent key: its press used up, it reads as up while it stays down, and
// counts again once released and pressed anew.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "kit/input.h"
#include "kit/system.h"
#include "support/kit_fixture.h"

namespace {

class InputSpend : public test::KitTest {};

TEST_F(InputSpend, ASpentKeyReadsUpUntilReleasedAndPressedAgain) {
  // Per read: the keys held, and what X and Z then read.
  struct Read {
    std::vector<int> held;
    int x;
    int z;
  };
  const std::vector<Read> reads = {
      {{kit::key::X, kit::key::Z}, 1, 1},  // X spent after this read
      {{kit::key::X, kit::key::Z}, 0, 1},  // still down: up for the game
      {{kit::key::X}, 0, 0},
      {{}, 0, 0},                          // released: the spending ends
      {{kit::key::X}, 1, 0},               // a new press counts
      {{kit::key::X}, 1, 0},
  };
  for (const Read& r : reads) hb().queueKeys(r.held);
  const uint32_t before = kit::keyReadCount();
  uint8_t keys[256];
  for (size_t i = 0; i < reads.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(kit::getKeyStates(keys));
    EXPECT_EQ(keys[kit::key::X], reads[i].x);
    EXPECT_EQ(keys[kit::key::Z], reads[i].z);
    if (i == 0) kit::spendKey(kit::key::X);
  }
  EXPECT_EQ(kit::keyReadCount() - before, reads.size());
  kit::spendKey(-1);  // outside the table: nothing
  kit::spendKey(256);
}

// A backend that always lands at the same address, as a new one may after
// the old one is freed.
struct SameSlotBackend : kit::HeadlessBackend {
  static void* operator new(size_t size) {
    EXPECT_LE(size, sizeof(slot));
    return slot;
  }
  static void operator delete(void*) {}
  alignas(std::max_align_t) static inline unsigned char slot[sizeof(kit::HeadlessBackend) + 256];
};

// Keys spent under one backend mean nothing to the next, wherever it lands.
TEST_F(InputSpend, ANewBackendStartsWithNoKeySpentEvenAtTheOldAddress) {
  uint8_t keys[256];
  kit::Backend* first = nullptr;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    kit::setBackend(nullptr);  // the old one goes before the new one is made
    auto owned = std::unique_ptr<SameSlotBackend>(new SameSlotBackend);
    SameSlotBackend& backend = *owned;
    kit::setBackend(std::move(owned));
    if (run == 0) first = kit::backend();
    EXPECT_EQ(kit::backend(), first);
    backend.queueKeys({kit::key::X});
    backend.queueKeys({kit::key::X});
    ASSERT_TRUE(kit::getKeyStates(keys));
    EXPECT_EQ(keys[kit::key::X], 1);
    kit::spendKey(kit::key::X);
    ASSERT_TRUE(kit::getKeyStates(keys));
    EXPECT_EQ(keys[kit::key::X], 0);
  }
  kit::setBackend(nullptr);
}

}  // namespace
