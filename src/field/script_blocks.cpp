/*
 * The opener words sit in one table that isOpener searches in order. leavesSelector takes that
 * table minus "Cmd", and skipRestOfBlock marks the innermost selector.
 */
#include "field/script_blocks.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::string_view kOpeners[] = {
    "If",          "ElseIf",       "Switch",    "YesNo",         "DivSelect",
    "InputNumber", "InputWord",    "Select",    "MemberSelect1", "ItemSelect1",
    "SelectJob",   "Shop",         "Pub",       "Cloak",         "DeleteMember",
    "Church",      "ChangeJobDiv", "DelMember", "FightDiv",      "Cmd",
    "Map"};

}  // namespace

namespace script_blocks {

bool isOpener(std::string_view w0) {
  return std::find(std::begin(kOpeners), std::end(kOpeners), w0) != std::end(kOpeners);
}

bool leavesSelector(std::string_view w0) { return w0 != "Cmd" && isOpener(w0); }

void skipRestOfBlock(std::vector<int>& divStack) {
  // With no open block, a kSkipWhole entry is pushed. Otherwise the innermost selector is
  // overwritten, so that block's closing line still pops it.
  if (divStack.empty()) {
    divStack.push_back(kSkipWhole);
  } else {
    divStack.back() = kSkipWhole;
  }
}

}  // namespace script_blocks
