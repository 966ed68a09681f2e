// Random text through the tokenizer: every getter in an order the input picks,
// the reader pattern (lines, then fields of each line) and the internal
// settings reader on the input as its file.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "kit/files.h"
#include "kit/headless/headless_backend.h"
#include "support/fuzz_root.h"
#include "shell/data_warnings.h"
#include "shell/inside_settings.h"
#include "shell/shared_values.h"
#include "shell/text_string.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}


void checkField(const std::string& f, bool comma, bool space) {
  for (char c : f) {
    check(c != '\n' && c != '"' && c != '\0');
    check(!(comma && c == ',') && !(space && c == ' '));
  }
}

}  // namespace

extern "C" void fuzzSeeds(std::vector<std::string>* seeds) {
  seeds->push_back("a b,c\nd");
  seeds->push_back("x,,y\n\"ab\"c,1,TRUE\\n\r\n");
  seeds->push_back("4,入力\n1,防御\n0\n1,経験値\n500,x\n-1\n1000,den\n10*[Lv:m],5,10\nt,x\n0,x\n");
  seeds->push_back("ソ,表,ー[den]\n99999999999,-2147483649,t,f");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static test::FuzzRoot fuzzRoot("string-fuzz");
  kit::HeadlessBackend& hb = fuzzRoot.hb();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool comma = size > 0 && (data[0] & 1);
  const bool space = size > 0 && (data[0] & 2);

  // Getters in an order taken from the input; the cursor never runs away.
  String s(std::string_view{text});
  s.setDelimiter(String::kCommaDelimiter, comma);
  s.setDelimiter(String::kSpaceDelimiter, space);
  for (size_t step = 0; step < size * 2 + 8; ++step) {
    switch (data[step % (size ? size : 1)] % 9 + (size ? 0 : 5)) {
      case 0: s.getChar(); break;
      case 1: s.getCharStr(); break;
      case 2: s.getMbChar(); break;
      case 3: checkField(s.getToken(), comma, space); break;
      case 4: s.getInt(); break;
      case 5: s.getBool(); break;
      case 6: check(s.getLine().find('\n') == std::string::npos); break;
      case 7: if (step % 17 == 0) s.skipLines(step % 5); break;
      default: s.isEnd(); break;
    }
    check(s.cursor() <= s.length() + 1);
  }

  // The reader pattern: whole lines, then the fields of each one.
  String file(std::string_view{text});
  size_t lines = 0;
  while (!file.isEnd()) {
    String line(file.getLine());
    line.setDelimiter(String::kSpaceDelimiter, space);
    while (!line.isEnd()) checkField(line.getToken(), true, space);
    check(++lines <= size + 1);
  }

  // The settings reader never fails on a file that exists.
  // Written plainly: the kit's safe writer syncs to disk, far too slow here.
  fuzzRoot.put("GameData/System/InsideSettings.csv", text);
  InsideSettings settings;
  readInsideSettings(settings);
  check(getParalysisDefault() != 0);
  // Whatever the file holds, the game goes on with a base it can draw on.
  check(getDen() >= 1);
  // At most the settings' own box and, for a file that is not Shift-JIS
  // text, the encoding's; each an error box the game goes on after.
  const size_t encodingBoxes = firstLineNotShiftJis(text) != 0 ? 1 : 0;
  check(hb.boxes().size() <= 1 + encodingBoxes);
  for (const auto& box : hb.boxes()) check(box.title == "エラー");
  hb.clearBoxes();
  resetSharedValues();
  return 0;
}
