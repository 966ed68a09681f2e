// Random text through the expression evaluator, as written and after the
// macro expander, with bracket error boxes recorded by the headless kit.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/headless/headless_backend.h"
#include "shell/expression.h"
#include "shell/macro.h"
#include "shell/shared_values.h"

extern "C" void fuzzSeeds(std::vector<std::string>* seeds) {
  for (const char* s : {"1+2*3", "2-3*4", "-3*-3", "(1==1)+(2!=2)", "2*3==6?10:20", "1?0?5:6:7",
                        "((2+3)*(4-1))", "(1", "1)", "10*[Lv:m]", "1:2?3:4", "5/0%0",
                        "3>=3&&2<1||1", "0ポ|1", "99999999999*-99999", "!0!1",
                        "5-()-3", "5-)-3"})
    seeds->push_back(s);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kit::HeadlessBackend& hb = kit::useHeadlessBackend();
  std::string text(reinterpret_cast<const char*>(data), size);
  const int a = evalExpression(text);
  if (a == INT_MIN) std::abort();  // results saturate at +-INT_MAX
  setDen(size > 0 ? data[0] * 10 : 0);
  expandMacro(text);
  const int b = evalExpression(text);
  if (b == INT_MIN) std::abort();
  // Only the two bracket boxes exist, each shown at most once per evaluation.
  if (hb.boxes().size() > 2) std::abort();
  for (const auto& box : hb.boxes())
    if (box.kind != kit::BoxKind::Ok) std::abort();
  hb.clearBoxes();
  resetSharedValues();
  return 0;
}
