// Random text through the macro expander and the macro-call extraction.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/headless/headless_backend.h"
#include "shell/macro.h"
#include "shell/shared_values.h"
#include "shell/text_replace.h"

extern "C" void fuzzSeeds(std::vector<std::string>* seeds) {
  for (const char* s :
       {"percent[50]", "rand[6:1]+rand[6:1]", "10+rand[5:2]*3", "marginOfErrorByRate[200:10:0]",
        "marginOfErrorByPoint[2147483647:2147483647]", "stow[-12]wtos[007]", "[tp_luc]+[poison]",
        "percent[[den]]", "ー[den]ビand[1]", "MinMax[1:2:3:4", "rand[]]]][[[", "[rand][percent]"})
    seeds->push_back(s);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kit::HeadlessBackend& hb = kit::useHeadlessBackend();
  std::string text(reinterpret_cast<const char*>(data), size);
  // den from the input, including 0 and negative values.
  int den = 0;
  if (size >= 2) den = static_cast<int16_t>(data[0] | (data[1] << 8)) * 7;
  setDen(den);
  std::string expanded = text;
  expandMacro(expanded);
  macroToInt(text);
  // A call split out by hand: the text keeps its other bytes.
  std::string copy = text;
  std::vector<std::string> args;
  const std::string name = size > 3 ? text.substr(2, data[2] % 6) : "rand";
  if (getMacroArgs(copy, name, args) < 0 && copy != text) std::abort();
  if (!hb.boxes().empty()) std::abort();  // the expander shows no boxes
  resetSharedValues();
  return 0;
}
