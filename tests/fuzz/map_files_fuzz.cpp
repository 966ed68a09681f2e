// Random text through the map file readers: MapParam.csv, MetaData.csv, the
// object-kind file and the placed-object file of every generation, and the
// encounter patterns. A reader may show error boxes or end with a fatal box
// (the headless kit throws it); it must not crash, and what it keeps must
// stay within the map's limits.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "field/encount_pattern.h"
#include "field/field_map.h"
#include "kit/files.h"
#include "kit/headless/headless_backend.h"
#include "support/fuzz_root.h"
#include "kit/system.h"

namespace {

const char kKinds[] =
    "KZRVer.8.14.3.11,\\n\n2,\\n\nh\\n\n"
    "ひと,,1,1,0,1,1,8,0,3,0,-1,\\n\nはこ,,2,2,0,9,3,0,0,0,1,-1,\\n\n";

template <class F>
void guarded(F f) {
  try {
    f();
  } catch (const kit::FatalExit&) {
  }
}

void failIf(bool failed, const char* what) {
  if (!failed) return;
  std::fprintf(stderr, "map_files_fuzz: %s\n", what);
  std::abort();
}
#define check(cond) failIf(!(cond), #cond)

// The cell one step past v; placed objects may sit at any int, so the step
// stops at the largest one instead of overflowing.
int stepPast(int v) { return v == std::numeric_limits<int>::max() ? v : v + 1; }

}  // namespace

extern "C" void fuzzSeeds(std::vector<std::string>* seeds) {
  seeds->push_back(kKinds);
  seeds->push_back(
      "KZRVer.8.14.3.11,\\n\n3,\\n\n0,4,5,2,1,3,0,-1,12,7,1,9,0,2,\\n\nInit\nMsg あ\nEOF\n-1\n"
      "1,7,3,0,0,0,1,-1,49192,-1,0,-1,1,3,\\n\nEOF\n");
  // An object at the far end of int: the harness's own steps must not overflow.
  seeds->push_back(
      "KZRVer.8.14.3.11,\\n\n1,\\n\n0,2147483647,2147483647,2,1,3,0,-1,12,7,1,9,0,2,\\n\nEOF\n");
  seeds->push_back("KZRVer.8.14.3.3,\\n\n1,\\n\n1,2,2,0,0,0,1,-1,268435497,-1,0,-1,0,3,\\n\n");
  seeds->push_back("2\n0,1,2,3,0,1,0,6,-1,77,5,true,-1,f,true,t,false,t,f,\\n\nMsg a\nEOF\n-1\n");
  seeds->push_back("2\nskip\nman.bmp,1,1,0,1,1,99,0,3,0,6,-1,t,f,t,1,ひと\n");
  seeds->push_back(
      "1,20,15,,,NULL列,\\n\n0,\\n\n1,\\n\n0,\\n\n0,Field,10,15,0,\\n\n1,a.bmp,../"
      "b,,,,\\n\n0,\\n\n0,\\n\n"
      "0,\\n\nまち,\\n\n0,\\n\n0,0,\\n\n0,1,\\n\nfield.ogg,\\n\n3,7,-1");
  seeds->push_back("2\ng.bmp,9,10,20,0,0,0,1,2,3,\nw.bmp,0\n");
  seeds->push_back("3\nID\n0,-1,-1,-1,-1,2,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,\n4,0,1\n");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A file root holding what a map object reads when it is built.
  static test::FuzzRoot root("maps-fuzz");
  static const bool ready = (root.put(kEncountPatternPath, "1\nh\n0,1,-1\n"), true);
  (void)ready;
  kit::HeadlessBackend& hb = root.hb();
  static FieldMap* map = new FieldMap();  // kept: its patterns are read once
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Lines as the readers see them: a NUL ends a line too.
  size_t lines = 1;
  for (char c : text) lines += c == '\n' || c == '\0';

  guarded([&] {
    map->parseMapParam(text, "p");
    check(map->getWidth() >= 1 && map->getWidth() <= FieldMap::kGridSize);
    check(map->getHeight() >= 1 && map->getHeight() <= FieldMap::kGridSize);
    check(static_cast<size_t>(map->getForbiddenCount()) <= size);
  });
  guarded([&] {
    map->parseMetaData(text, "m");
    check(map->getTileKindCount() >= 0 && map->getTileKindCount() <= FieldMap::kTileKinds);
  });
  for (const std::string& kinds : {std::string(kKinds), text}) {
    guarded([&] {
      map->parseMapObjectData(kinds, "k");
      check(map->getKindCount() >= 0 && map->getKindCount() <= FieldMap::kObjectKinds);
    });
    guarded([&] {
      map->parseMapObject(text, "o");
      check(static_cast<size_t>(map->getMapObjectCount()) <= lines);
      for (int i = 0; i < map->getMapObjectCount(); ++i) {
        const MapObject* o = map->getMapObject(i);
        if (o->getId() == -1) continue;
        check(o->getId() == i);
        check(o->getMOD() && o->getMOD()->getId() < map->getKindCount());
        const std::string& e = o->getEvent();
        check(e.size() >= 3 && e.compare(e.size() - 3, 3, "EOF") == 0);
        o->hitTest(o->getX(), o->getY());
        o->isOver(stepPast(o->getX()), stepPast(o->getY()));
      }
    });
  }
  const std::vector<EncountPattern> patterns = parseEncountPatterns(text);
  check(patterns.size() <= lines);
  hb.clearBoxes();
  return 0;
}
