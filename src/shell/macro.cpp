/*
 * Expands the macro language of data texts by plain text replacement: first "[den]", then each
 * named constant in table order, then each function in table order. For each function,
 * getMacroArgs collects the arguments of a call, and replaceAll writes that one result over every
 * token of the function's name. As a result, within one expansion every token of rand, MinMax or a
 * margin function gets the same drawn value.
 */
#include "shell/macro.h"

#include <vector>

#include "shell/clamped_math.h"
#include "shell/random_helpers.h"
#include "shell/shared_values.h"
#include "shell/text_format.h"
#include "shell/text_replace.h"

namespace {

struct Constant {
  const char* token;
  int value;
};

// In the order in which they are replaced.
const Constant kConstants[] = {
    {"[tp_atk]", 11},  {"[tp_def]", 12},   {"[tp_str]", 28}, {"[tp_dex]", 30},
    {"[tp_con]", 29},  {"[tp_int]", 31},   {"[tp_luc]", 32}, {"[tp_ta]", 14},
    {"[tp_er]", 15},   {"[tp_crt]", 16},   {"[sleep]", 0},   {"[paralysis]", 1},
    {"[poison]", 2},   {"[seal]", 4},      {"[fog]", 5},     {"[panic]", 3},
    {"[stun]", 6},     {"[trans]", 7},     {"[curse]", 8},   {"[attack]", 1},
    {"[useitem]", 2},  {"[spell]", 3},     {"[breath]", 4},  {"[dance]", 5},
    {"[sing]", 6},
};

int arg(const std::vector<std::string>& args, size_t i) {
  return i < args.size() ? strToInt(args[i]) : 0;
}

// A random number from v - m to v + m.
int randomAround(long long v, long long m) { return randomBetween(clampToInt(v + m), clampToInt(v - m)); }

std::string percentOf(const std::vector<std::string>& a) {
  return intToStr(percentOfDen(arg(a, 0)));
}

std::string randRange(const std::vector<std::string>& a) {
  return intToStr(randomBetween(arg(a, 0), arg(a, 1)));
}

std::string marginByPoint(const std::vector<std::string>& a) {
  return intToStr(randomAround(arg(a, 0), arg(a, 1)));
}

// The margin is v * rate / base, where base is the third argument or den when that argument is 0.
// For example, v 100, rate 10, base 0 and den 1000 give m = 1, so the result is a number from 99
// to 101. The division truncates toward zero.
std::string marginByRate(const std::vector<std::string>& a) {
  const long long v = arg(a, 0);
  long long base = arg(a, 2);
  if (base == 0) base = getDen();
  const long long m = base == 0 ? 0 : v * arg(a, 1) / base;  // no base at all: no margin
  return intToStr(randomAround(v, m));
}

std::string toWide(const std::vector<std::string>& a) { return intToWide(arg(a, 0), 0); }

std::string toNarrow(const std::vector<std::string>& a) { return intToStr(arg(a, 0)); }

struct Function {
  const char* name;
  const char* token;
  std::string (*value)(const std::vector<std::string>&);
};

// In the order in which they are handled.
const Function kFunctions[] = {
    {"percent", "[percent]", percentOf},
    {"rand", "[rand]", randRange},
    {"MinMax", "[MinMax]", randRange},
    {"marginOfErrorByPoint", "[marginOfErrorByPoint]", marginByPoint},
    {"marginOfErrorByRate", "[marginOfErrorByRate]", marginByRate},
    {"stow", "[stow]", toWide},
    {"wtos", "[wtos]", toNarrow},
};

}  // namespace

std::string& expandMacro(std::string& text) {
  replaceAll(text, "[den]", intToStr(getDen()));
  for (const Constant& c : kConstants) replaceAll(text, c.token, intToStr(c.value));
  std::vector<std::string> args;
  for (const Function& f : kFunctions) {
    // A negative return skips this function, and its tokens stay as written.
    if (getMacroArgs(text, f.name, args) < 0) continue;
    replaceAll(text, f.token, f.value(args));
  }
  return text;
}

int macroToInt(std::string_view text) {
  std::string copy(text);
  return strToInt(expandMacro(copy));
}
