#include "bench_support.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <memory>
#include <new>

#include "data/data_tables.h"
#include "data/party_pointers.h"
#include "data/player_party.h"
#include "data/teleport_list.h"
#include "kit/files.h"
#include "kit/graphics.h"
#include "kit/headless/headless_backend.h"
#include "kit/system.h"
#include "shell/bitmap_font.h"
#include "shell/inside_settings.h"
#include "shell/screen_effect.h"
#include "shell/shared_values.h"

namespace {
std::atomic<long> gAllocations{0};
std::atomic<bool> gTrap{false};
}

// Counting replacements of the global allocation functions (malloc-backed).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (gTrap.load(std::memory_order_relaxed)) __builtin_trap();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace bench {

long allocations() { return gAllocations.load(std::memory_order_relaxed); }

void trapAllocations(bool on) {
  static const bool wanted = [] {
    const char* v = std::getenv("HAKONIWA_BENCH_TRAP_ALLOC");
    return v && v[0] == '1';
  }();
  gTrap.store(on && wanted, std::memory_order_relaxed);
}

void reportAllocations(benchmark::State& state, long before, bool mustBeNone) {
  const double perFrame = static_cast<double>(allocations() - before) /
                          static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["allocs/frame"] = perFrame;
  if (mustBeNone && perFrame != 0) state.SkipWithError("a steady frame allocated memory");
}

namespace {

struct World {
  std::unique_ptr<PlayerParty> party;
  kit::Backend* kit = nullptr;

  // A fresh headless kit with the glyph sheets and the screen effects, on
  // the source tree's files.
  void startKit() {
    if (chdir(HAKONIWA_SOURCE_DIR) != 0) std::abort();
    kit::setFileRoot(".");
    kit::HeadlessBackend& backend = kit::useHeadlessBackend();
    // Benchmarks read keys for far longer than a test would.
    backend.setIdleReadLimit(LONG_MAX);
    kit = &backend;
    loadBitmapFonts();
    ScreenEffect::resetInstance();
    ScreenEffect::getInstance().setVSync(1);
  }

  // Everything another benchmark's world may have reset or replaced: the kit,
  // the file root, the data tables, the party pointers, and the party itself
  // (its members hold pointers into the item table built anew here).
  void restart() {
    setPartyPointers(nullptr);
    party.reset();
    resetDataTables();
    resetSharedValues();
    startKit();
    buildParty();
  }

  World() {
    startKit();
    buildParty();
  }

  void buildParty() {
    party = std::make_unique<PlayerParty>();
    readInsideSettings(party->getInsideSettings());
    buildDataTables();
    PlayerParty& p = *party;
    static const char* const kNames[] = {"ゆうしゃ", "ミレイユ", "ポロン", "トルネコ"};
    p.allocRoster(4);
    for (int i = 0; i < 4; ++i) {
      PC* pc = p.getPC(i);
      pc->setName(kNames[i]);
      pc->setJob(0);
      pc->setLv(12);
      pc->setMaxHp(120 + 7 * i);
      pc->setHp(98 - 5 * i);
      pc->setMaxMp(40 + i);
      pc->setMp(31 + i);
      // A weapon, armour, a shield, a helmet and two herbs, all worn.
      for (int id : {16, 22, 24, 26, 0, 1}) pc->addItem(id);
      for (int slot = 0; slot < 4; ++slot) pc->equip(slot);
      p.addMember(i);
    }
    p.setHeroID(0);
    p.setGold(1234);
    // Places to fly to, for the destination windows.
    for (int i = 0; i < p.getTeleportList().getNum(); ++i) p.getTeleportList().setRegistered(i, true);
    p.setMode(1);
    setPartyPointers(party.get());
  }
};

}  // namespace

PlayerParty& bundledWorld() {
  static World world;
  // Another benchmark installed its own backend (the real window, a game on
  // a copy of the files) and may have reset the process's tables when it
  // ended: start anew.
  if (kit::backend() != world.kit) world.restart();
  kit::setDrawTarget(kit::kBackBuffer);
  return *world.party;
}

}  // namespace bench
