// Random text through the stun table reader: it may show error boxes; it must
// not crash, and every entry it reports must be readable and cut from the input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/stun.h"
#include "kit/headless/headless_backend.h"

extern "C" void fuzzSeeds(std::vector<std::string>* seeds) {
  seeds->push_back(
      "2,ID,かかった\n0,[TargetName]は　しびれた！,すでに,うごけない,0,\\n\n1,a b,c\n");
  seeds->push_back("-5\n0,a,b,c,1\n");
  seeds->push_back("9999\n");
  seeds->push_back("3 x\n\n\n0,ソ\\n表,,,7\n");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kit::HeadlessBackend& hb = kit::useHeadlessBackend();
  const std::string text(reinterpret_cast<const char*>(data), size);
  Stun table;
  table.parse(text);
  size_t bytes = 0;
  for (int kind = -1; kind <= table.getCount(); ++kind) {
    if (const StunEntry* e = table.getEntry(kind)) {
      bytes += e->takeMsg.size() + e->noEffectMsg.size() + e->lostTurnMsg.size();
    }
  }
  // The texts are cut from the input: together they cannot be longer.
  if (bytes > size) std::abort();
  hb.clearBoxes();
  return 0;
}
