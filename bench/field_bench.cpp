// Cost of one field frame as the frame loop runs it (the work after a step,
// the 19 x 19 cells of the bundled town with its objects, the party and the
// mask layer, the field menu open over it, the present), and of a change to
// the largest bundled map. A steady-state frame must make no heap allocation.
// The bundled GameData is copied into a temporary folder (a new book is
// written there); it is looked for in the working folder and above it, then
// beside the program and above it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "bench_support.h"
#include "data/data_tables.h"
#include "data/party_pointers.h"
#include "data/player_party.h"
#include "field/field.h"
#include "kit/files.h"
#include "kit/graphics.h"
#include "kit/headless/headless_backend.h"
#include "kit/input.h"
#include "kit/system.h"
#include "shell/bitmap_font.h"
#include "game/entry.h"
#include "shell/inside_settings.h"
#include "shell/screen_effect.h"
#include "shell/shared_values.h"

namespace {

namespace fs = std::filesystem;

fs::path findGameData() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  for (fs::path start : {fs::current_path(), program.parent_path()}) {
    for (fs::path p = start; !p.empty(); p = p.parent_path()) {
      if (fs::is_directory(p / "GameData")) return p / "GameData";
      if (p == p.parent_path()) break;
    }
  }
  return {};
}

struct FieldScene {
  fs::path root;
  std::unique_ptr<PlayerParty> party;
  std::unique_ptr<Field> field;
  kit::Backend* kit = nullptr;
  bool ready = false;

  FieldScene() {
    const fs::path data = findGameData();
    if (data.empty()) return;
    char folder[] = "/tmp/hakoniwa-field-bench-XXXXXX";
    if (!mkdtemp(folder)) return;
    root = folder;
    fs::copy(data, root / "GameData", fs::copy_options::recursive);
    fs::create_directories(root / "GameData/save");
    fs::copy_file(root / "GameData/System/DefaultSave.csv", root / "GameData/save/save0.csv",
                  fs::copy_options::overwrite_existing);
    build();
  }
  // The kit, the tables, the party and the field made anew on the copy.
  void build() {
    ready = false;
    field.reset();
    setPartyPointers(nullptr);
    party.reset();
    resetDataTables();
    resetSharedValues();
    ScreenEffect::resetInstance();
    auto backend = std::make_unique<kit::HeadlessBackend>();
    backend->setIdleReadLimit(LONG_MAX);
    kit = backend.get();
    kit::setBackend(std::move(backend));
    kit::setFileRoot(root.string());
    kit::init();
    kit::setDrawTarget(kit::kBackBuffer);
    loadBitmapFonts();
    party = std::make_unique<PlayerParty>();
    setPartyPointers(party.get());
    readInsideSettings(party->getInsideSettings());
    ScreenEffect::getInstance().setVSync(getPacingSetting());
    buildDataTables();
    if (!party->load(0, PlayerParty::BookFailure::ErrorBox)) return;
    field = std::make_unique<Field>(party.get(), party->getMapName());
    field->changeMap(party->getMapName(), party->getX(), party->getY(), false);
    ready = true;
  }
  // Built again when another benchmark has put in a kit of its own since.
  void ensure() {
    if (!root.empty() && kit::backend() != kit) build();
    if (ready) kit::setFileRoot(root.string());
  }
  ~FieldScene() {
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
  }
  void frame() {
    party->updateKeys();
    kit::clearDrawTarget();
    runFieldFrame(*party, *field);
  }
  kit::HeadlessBackend& hb() { return *static_cast<kit::HeadlessBackend*>(kit); }
};

FieldScene& scene() {
  static FieldScene s;
  s.ensure();
  return s;
}

void BM_FieldFrameWithTheMenuOpen(benchmark::State& state) {
  FieldScene& s = scene();
  if (!s.ready) {
    state.SkipWithError("the bundled GameData was not found");
    return;
  }
  s.field->setMode(Field::kModeMenu);
  for (int i = 0; i < 120; ++i) s.frame();  // steady state: the menu drawn, the debug lines written
  const long before = bench::allocations();
  for (auto _ : state) s.frame();
  const long perFrame = (bench::allocations() - before) / std::max<long>(1, state.iterations());
  state.counters["allocs/frame"] = static_cast<double>(perFrame);
  if (perFrame != 0) state.SkipWithError("a steady-state field frame allocated memory");
}
BENCHMARK(BM_FieldFrameWithTheMenuOpen)->Unit(benchmark::kMicrosecond);

// Walking: the arrow keys held in turn, four cells left and four back, so
// the frames are steps, scrolls and the work after each step (with the debug
// overlay printing the new place, as it does by default).
void BM_FieldWalkingFrame(benchmark::State& state) {
  FieldScene& s = scene();
  if (!s.ready) {
    state.SkipWithError("the bundled GameData was not found");
    return;
  }
  s.build();  // no window left open by another benchmark
  if (!s.ready) {
    state.SkipWithError("the field did not load");
    return;
  }
  s.field->setMode(Field::kModeWalk);
  // Three cells left and back, the key of each frame queued before it
  // (queueing allocates; only the frame's own allocations are counted).
  const int startX = s.party->getX();
  bool left = true;
  auto step = [&]() -> long {
    const int x = s.party->getX();
    if (left && x <= startX - 3) left = false;
    if (!left && x >= startX) left = true;
    if (s.hb().pendingInput() == 0) s.hb().queueKeys({left ? kit::key::Left : kit::key::Right});
    const long before = bench::allocations();
    bench::trapAllocations(true);
    s.frame();
    bench::trapAllocations(false);
    return bench::allocations() - before;
  };
  for (int i = 0; i < 600; ++i) step();  // the first laps fill what the drawing keeps
  long frames = 0, allocations = 0;
  for (auto _ : state) {
    allocations += step();
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<long>(1, frames));
  if (s.party->getMode() != Field::kModeWalk) state.SkipWithError("the party stopped walking");
  if (allocations != 0) state.SkipWithError("a walking frame allocated memory");
}
BENCHMARK(BM_FieldWalkingFrame)->Unit(benchmark::kMicrosecond);

void BM_ChangeMapToTheLargestMap(benchmark::State& state) {
  FieldScene& s = scene();
  if (!s.ready) {
    state.SkipWithError("the bundled GameData was not found");
    return;
  }
  std::string largest;
  long cells = 0;
  for (const auto& entry : fs::directory_iterator(s.root / "GameData/Map")) {
    if (!fs::exists(entry.path() / "MapData.txt")) continue;
    const std::string name = entry.path().filename().string();
    s.field->changeMap(name, 0, 0, false);
    const long area = static_cast<long>(s.field->getFieldMap()->getWidth()) *
                      s.field->getFieldMap()->getHeight();
    if (area > cells) {
      cells = area;
      largest = name;
    }
  }
  state.SetLabel(largest);
  for (auto _ : state) s.field->changeMap(largest, 1, 1, false);
}
BENCHMARK(BM_ChangeMapToTheLargestMap)->Unit(benchmark::kMillisecond);

}  // namespace
