// The blocks of the event-script language as the interpreter, the reader
// and the battle-action script's skipper see them: the words that open a
// block (each leaves a branch selector on the Div stack, at once or when its
// window or battle answers), the line that closes one, and the selector of a
// block skipped whole.
#pragma once

#include <string_view>
#include <vector>

namespace script_blocks {

// The selector of a block skipped whole: no "Div" line opens a branch of it,
// and its closing line takes it off the stack.
inline constexpr int kSkipWhole = -1;

// The words the block skipper takes for block openers: while a block is
// skipped, each of them opens a nested block that is skipped whole.
bool isOpener(std::string_view w0);
// The openers that leave a selector when they run (or wait for the one their
// window or battle gives): all but "Cmd", which the skipper counts but which
// pushes nothing.
bool leavesSelector(std::string_view w0);
// "Div" "-1", exactly: the line that closes a block.
inline bool isClosing(std::string_view w0, std::string_view w1) {
  return w0 == "Div" && w1 == "-1";
}

// After a line whose outcome the lines after it wait for (a "Fight" whose
// battle cannot start): the rest of the branch it stands in is skipped, and
// the script goes on after that block's closing line; outside any block, the
// rest of the event.
void skipRestOfBlock(std::vector<int>& divStack);

}  // namespace script_blocks
