// Cost of one field frame as the frame loop runs it (the work after a step,
// the 19 x 19 cells of the bundled town with its objects, the party and the
// mask layer, the field menu open over it, the present), and of a change to
// each bundled map and to a generated 256 x 256 map. A steady-state frame
// must make no heap allocation.
// The bundled GameData of the source tree (named at configure time, so the
// build folder may lie anywhere) is copied into a temporary folder (a new book
// is written there).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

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
  const fs::path data = fs::path(HAKONIWA_SOURCE_DIR) / "GameData";
  std::error_code ec;
  return fs::is_directory(data, ec) ? data : fs::path();
}

// The map of greatest size there is: 256 x 256, named by kWideMap.
constexpr char kWideMap[] = "Wide256";

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A grid file of 256 rows of 256 cells, the cell values from f(x, y).
template <class F>
std::string wideGrid(F f) {
  std::string text;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) text += static_cast<char>('0' + f(x, y));
    text += '\n';
  }
  return text;
}

// Writes the 256 x 256 map beside the bundled maps: the field's tile kinds,
// music, objects and events over a grid of every kind, with encounters and
// a mask layer of two areas.
void writeWideMap(const fs::path& maps) {
  const fs::path field = maps / "Field";
  const fs::path wide = maps / kWideMap;
  fs::create_directories(wide);
  for (const char* name : {"MetaData.csv", "MapEvent.txt", "MapObjectMap.txt"})
    fs::copy_file(field / name, wide / name, fs::copy_options::overwrite_existing);
  std::string param = readText(field / "MapParam.csv");
  param.replace(0, param.find(',', param.find(',', param.find(',') + 1) + 1), "5,256,256");
  const size_t maskLine = param.find("\n0,,,,,,");
  if (maskLine != std::string::npos)
    param.replace(maskLine, 9, "\n1,dark.bmp,dark.bmp,dark.bmp,dark.bmp,dark.bmp");
  writeText(wide / "MapParam.csv", param);
  writeText(wide / "MapData.txt", wideGrid([](int x, int y) { return (x / 7 + y / 5) % 10; }));
  writeText(wide / "MonsterMap.txt", wideGrid([](int x, int y) { return 1 + (x / 32 + y / 32) % 4; }));
  writeText(wide / "MapMask.txt", wideGrid([](int x, int y) { return (x / 64 + y / 64) % 2; }));
}

// The bundled maps (folders holding a tile grid), sorted, and the wide map.
std::vector<std::string> mapNames() {
  std::vector<std::string> names;
  const fs::path data = findGameData();
  std::error_code ec;
  if (data.empty() || !fs::is_directory(data / "Map", ec)) return names;
  for (const auto& entry : fs::directory_iterator(data / "Map", ec))
    if (fs::exists(entry.path() / "MapData.txt")) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  names.push_back(kWideMap);
  return names;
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
    writeWideMap(root / "GameData/Map");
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

// Milliseconds on the monotonic clock (<chrono> does not build with the
// program's execution character set).
double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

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
  // Time flows with every step, so a long walk sees the hours change: every
  // tile and roof is then drawn from another picture.
  s.field->getFieldMap()->setTimeFlow(true);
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
  long frames = 0, allocations = 0, hourChanges = 0;
  // The slowest frame that drew a new hour (every tile and roof in another picture).
  double slowestHourMs = 0;
  for (auto _ : state) {
    const int hour = s.party->getTime() / 32;
    const double start = nowMs();
    allocations += step();
    if (s.party->getTime() / 32 != hour) {
      ++hourChanges;
      slowestHourMs = std::max(slowestHourMs, nowMs() - start);
    }
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<long>(1, frames));
  state.counters["hour_changes"] = static_cast<double>(hourChanges);
  state.counters["hour_change_max_ms"] = slowestHourMs;
  if (s.party->getMode() != Field::kModeWalk) state.SkipWithError("the party stopped walking");
  if (allocations != 0) state.SkipWithError("a walking frame allocated memory");
}
BENCHMARK(BM_FieldWalkingFrame)->Unit(benchmark::kMicrosecond);

// A change from another map to the named one, as an exit or a script makes
// it: the map's files read, its tile and mask images and its music loaded.
// Every map is entered once before timing, as in a game played a while.
void changeMap(benchmark::State& state, const std::string& name) {
  FieldScene& s = scene();
  if (!s.ready) {
    state.SkipWithError("the bundled GameData was not found");
    return;
  }
  const std::string other = name == "Town" ? "Field" : "Town";
  // The first entry is reported apart: alone in a process (a filter naming
  // one map) it reads and decodes the map's images and music for the first time.
  const double start = nowMs();
  s.field->changeMap(name, 1, 1, false);
  state.counters["first_ms"] = nowMs() - start;
  if (s.field->getFieldMap()->getMapName() != name) {
    state.SkipWithError("the map did not load");
    return;
  }
  state.SetLabel(std::to_string(s.field->getFieldMap()->getWidth()) + "x" +
                 std::to_string(s.field->getFieldMap()->getHeight()));
  for (auto _ : state) {
    state.PauseTiming();
    s.field->changeMap(other, 1, 1, false);
    state.ResumeTiming();
    s.field->changeMap(name, 1, 1, false);
  }
}

const bool gChangeMapRegistered = [] {
  for (const std::string& name : mapNames()) {
    benchmark::RegisterBenchmark(("BM_ChangeMap/" + name).c_str(),
                                 [name](benchmark::State& state) { changeMap(state, name); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
