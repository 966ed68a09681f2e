// Cost of a menu frame: 3, 10 or 40 windows drawn as the window sets draw
// them (every visible window inactive, the last one active on top), either
// from their kept pictures (nothing changed since the last frame) or fully
// redrawn (every window's content marked changed first). The windows cycle
// through the kinds the field menus show most: the command window, a bag, a
// member list, the gold window, the party status strip, the equipment
// window, the party-order window and the kana keyboard.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_support.h"
#include "data/player_party.h"
#include "kit/graphics.h"
#include "menus/equip_cmd.h"
#include "menus/meta_cmd.h"
#include "menus/mid_status_cmd.h"
#include "menus/soft_keyboard_cmd.h"
#include "menus/sort_party_cmd.h"

namespace {

std::unique_ptr<MetaCmd> makeWindow(int kind, int shift, PlayerParty& party) {
  std::unique_ptr<MetaCmd> w;
  switch (kind % 8) {
    case 0:
      w = std::make_unique<MetaCmd>();
      w->setCmd("MainCmd", 6, {"はなす", "じゅもん", "つよさ", "どうぐ", "そうび", "しらべる"});
      w->setTitle("コマンdo", 4);
      w->setPos(64 + shift, 32 + shift);
      w->setWidth(12);
      w->setHeight(8);
      w->setColumn(2);
      w->setColumnX(2, 0);
      w->setColumnX(7, 1);
      break;
    case 1:
      w = std::make_unique<MetaCmd>();
      w->setCmd("ItemBox", -1);
      w->setObject(&party.getMember(0)->getItemBox());
      w->setKind("ItemBox");
      w->setPos(288 - shift, 32 + shift);
      w->setWidth(12);
      w->setHeight(18);
      w->setColumn(1);
      w->setColumnX(2, 0);
      break;
    case 2:
      w = std::make_unique<MetaCmd>();
      w->setCmd("WhoUseItem", -1);
      w->setKind("MemberSel");
      w->setTitle("どうぐ", 3);
      w->setPos(128 + shift, 96);
      w->setWidth(10);
      w->setColumn(1);
      w->setColumnX(3, 0);
      break;
    case 3:
      w = std::make_unique<MetaCmd>();
      w->setCmd("GoldWnd", 1);
      w->setKind("GoldWnd");
      w->setPos(320 - shift, 32);
      w->setWidth(8);
      w->setHeight(4);
      w->setCursorMode(-1);
      break;
    case 4:
      w = std::make_unique<MidStatusCmd>();
      w->setCmd("MidStatus", -1);
      w->setKind("MidStatus");
      w->setPos(64, 96 + shift);
      w->setHeight(12);
      w->setColumn(-1);
      w->setColumnX(1, 0);
      break;
    case 5: {
      auto equip = std::make_unique<EquipCmd>();
      equip->setPos(288, 32);
      equip->setCmd("Equip", -1);
      equip->setKind("Equip");
      equip->setColumn(1);
      equip->setColumnX(2, 0);
      equip->open();
      equip->setValuable("TargetMember", 0);
      equip->setValuable("EquipType", shift % 5);
      equip->select(0);  // binds the member's bag
      w = std::move(equip);
      break;
    }
    case 6:
      w = std::make_unique<SortPartyCmd>();
      w->setCmd("SortParty", -1);
      w->setKind("SortParty");
      w->setPos(96, 160 + shift);
      w->setWidth(8);
      w->setColumn(1);
      w->setColumnX(2, 0);
      w->setObject(&party);
      break;
    default:
      w = std::make_unique<SoftKeyboardCmd>();
      w->setCmd("SoftKeyboard", -1);
      w->setKind("SoftKeyboard");
      w->setValuable("Str", std::string("ゆうしゃ"));
      w->setValuable("Current", 4);
      break;
  }
  w->open();
  return w;
}

std::vector<std::unique_ptr<MetaCmd>> makeWindows(int n) {
  PlayerParty& party = bench::bundledWorld();
  std::vector<std::unique_ptr<MetaCmd>> windows;
  for (int i = 0; i < n; ++i) windows.push_back(makeWindow(i, 8 * (i / 8), party));
  return windows;
}

void drawMenu(std::vector<std::unique_ptr<MetaCmd>>& windows, bool redraw) {
  for (size_t i = 0; i < windows.size(); ++i) {
    if (redraw) windows[i]->setDirty();
    windows[i]->Draw(i + 1 == windows.size());
  }
}

void BM_MenuFrame(benchmark::State& state) {
  auto windows = makeWindows(static_cast<int>(state.range(0)));
  const bool redraw = state.range(1) != 0;
  for (int i = 0; i < 3; ++i) drawMenu(windows, redraw);  // the pictures are made
  const long before = bench::allocations();
  for (auto _ : state) drawMenu(windows, redraw);
  bench::reportAllocations(state, before, false);
  state.SetLabel(redraw ? "fully redrawn" : "cached");
}
BENCHMARK(BM_MenuFrame)
    ->ArgNames({"windows", "redraw"})
    ->ArgsProduct({{3, 10, 40}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5);

}  // namespace

namespace {

// One window of each kind alone, from its kept picture or redrawn.
void BM_WindowKind(benchmark::State& state) {
  PlayerParty& party = bench::bundledWorld();
  auto w = makeWindow(static_cast<int>(state.range(0)), 0, party);
  const bool redraw = state.range(1) != 0;
  for (int i = 0; i < 3; ++i) w->Draw(true);
  const long before = bench::allocations();
  for (auto _ : state) {
    if (redraw) w->setDirty();
    w->Draw(true);
  }
  bench::reportAllocations(state, before, false);
  static const char* const kKinds[] = {"command", "bag",         "members",    "gold",
                                       "party strip", "equipment", "party order", "keyboard"};
  state.SetLabel(std::string(kKinds[state.range(0)]) + (redraw ? ", redrawn" : ", cached"));
}
BENCHMARK(BM_WindowKind)
    ->ArgNames({"kind", "redraw"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
