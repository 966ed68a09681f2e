// The macros of an event text: the call parsers, the user event files
// spliced into the text, the fall through the floor, and the order in which
// every expansion runs at a (re)load.
#include <algorithm>

#include "data/data_names.h"
#include "data/player_party.h"
#include "field/event_script.h"
#include "field/event_script_text.h"
#include "field/field_script_table.h"
#include "field/script_blocks.h"
#include "shell/data_file.h"
#include "shell/data_warnings.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"
#include "shell/text_replace.h"

namespace {

// A file is spliced for the lines it holds: a block it opens and leaves
// open would take in the lines of the script after the call (skipping them
// with a branch not taken). Each such block closes at the splice's end; the
// first opener left open is named once (the text is spliced anew at every
// start of the event).
void closeOpenBlocks(std::string& spliced, const std::vector<std::string>& lines,
                     std::string_view path, std::string_view file) {
  std::vector<size_t> open;  // the openers' line indexes
  for (size_t i = 0; i < lines.size(); ++i) {
    const ScriptWords words(lines[i]);
    if (script_blocks::isClosing(words.command(), words[1])) {
      // A closing line beyond the file's own blocks closes one of the
      // calling script's: it stays as written.
      if (!open.empty()) open.pop_back();
    } else if (script_blocks::leavesSelector(words.command())) {
      open.push_back(i);
    }
  }
  if (open.empty()) return;
  for (size_t k = 0; k < open.size(); ++k) spliced += "\nDiv -1";
  const size_t first = open.front();
  warnAboutFile(path, file, "block left open",
                std::string(path) + " の" + intToStr(static_cast<int>(first + 1)) + "行目の" +
                    ScriptWords(lines[first]).command() +
                    "のブロックを閉じる Div -1 の行がありません\nファイルの終わりで閉じます。");
}

// The call as the author wrote it, with its line in the event's text:
// "2行目の[EventFile Inn.txt]"; a call that a spliced file made is named as
// it stands.
std::string describeSpliceCall(std::string_view written, std::string_view arg) {
  std::string call = "[EventFile ";
  call += arg;
  call += "]";
  const size_t at = findText(written, call);
  if (at == std::string::npos) return call;
  const auto line = std::count(written.begin(), written.begin() + static_cast<long>(at), '\n') + 1;
  return intToStr(static_cast<int>(line)) + "行目の" + call;
}

// Whether every line spliced is blank.
bool splicesNothing(const std::string& spliced) {
  return spliced.find_first_not_of(" \t\n") == std::string::npos;
}

}  // namespace

void EventScript::expandMacros() {
  // Splices first, so that a spliced file may call any other macro.
  for (int splices = 0;; ++splices) {
    if (splices == kMaxSplices) {
      if (findText(text_, "[EventFile ") != std::string::npos) errorBox(kTooManySplicesText);
      break;
    }
    if (!expandEventFile()) break;
  }
  expandFallDown();
  expandInn3();
  expandShop3I();
  expandShop3W();
  expandThroneRoom();
  expandPub();
  expandResister();
  expandCloak3();
  expandChurch3();
  expandChurch4();
  expandChangeJob3();
  expandTriggers();
}

int EventScript::parseMacro(std::string& out, std::string_view keyword) {
  return parseMacroCall(text_, out, keyword);
}

int EventScript::parseMacroCall(std::string& text, std::string& out, std::string_view keyword) {
  std::string tag = "[";
  tag += keyword;
  const size_t at = script_text::findLast(text, tag);
  if (at == std::string::npos) return -1;
  const size_t close = script_text::findClosing(text, at + tag.size());
  if (close == std::string::npos) return 0;
  const std::string call = text.substr(at, close - at + 1);
  // The byte after the keyword separates it from the arguments, whatever it
  // is; a bare "[keyword]" has no argument text at all.
  int count = 0;
  for (size_t i = tag.size() + 1; i + 1 < call.size(); ++i) {
    const char c = call[i];
    if (c == ' ' || c == ',') {
      out += '\n';
      ++count;
    } else {
      out += c;
    }
  }
  replaceAll(text, call, tag + "]");
  return count;
}

int EventScript::parseFirstMacro(std::string& out, std::string_view keyword) {
  std::string tag = "[";
  tag += keyword;
  const size_t at = findText(text_, tag + " ");
  if (at == std::string::npos) return 0;
  const size_t close = findText(text_, "]", at);
  if (close == std::string::npos) return 0;
  const size_t argStart = at + tag.size() + 1;
  out += text_.substr(argStart, close - argStart);
  out += '\n';
  text_.replace(at, close - at, tag);
  return 1;
}

bool EventScript::expandEventFile() {
  std::string arg;
  if (!parseFirstMacro(arg, "EventFile")) return false;
  const std::string name = String(arg).getToken();
  std::string file;
  // The name comes from data: it may only name a file of the folder itself.
  // A call that splices nothing leaves nothing, not even an empty line (which
  // would stop the script with a box about an empty word), and the calls
  // after it are still spliced.
  if (!isSafeFileName(name, kMaxUserEventName)) {
    errorBox(kBadFileNameText + name);
    dropSpliceCall();
    return true;
  }
  bool tooLarge = false;
  const std::string path = kUserEventFolder + name;
  // A missing file and one that holds no line to splice (empty, or an
  // empty line before any other) are the same slip: the call splices
  // nothing and the script goes on after it, named once for the event
  // that calls it.
  const std::string call = describeSpliceCall(written_, arg.substr(0, arg.size() - 1));
  if (!readDataFile(path, file, &tooLarge)) {
    if (!tooLarge) {
      warnAboutFile(path, written_, "splice of a missing file",
                    std::string(kMissingFileText) + "\n" + path + "\n" + call +
                        "は何も差し込みません。");
    }
    dropSpliceCall();
    return true;
  }
  // The first line (an empty one adds nothing, not even an empty line),
  // then each next line after a line break, up to the first empty line.
  const std::vector<std::string> lines = script_text::splitLines(file);
  std::string spliced = lines.front();
  size_t end = 1;
  for (; end < lines.size() && !lines[end].empty(); ++end) {
    if (end > 1 || !spliced.empty()) spliced += "\n";
    spliced += lines[end];
  }
  if (splicesNothing(spliced)) {
    warnAboutFile(path, written_ + '\0' + file, "splice of nothing",
                  path + "\nには差し込む行がありません（最初の行から空の行までを差し込みます）。\n" +
                      call + "は何も差し込みません。");
    dropSpliceCall();
    return true;
  }
  closeOpenBlocks(spliced, {lines.begin(), lines.begin() + static_cast<long>(end)}, path, file);
  replaceFirst(text_, "[EventFile]", spliced);
  return true;
}

void EventScript::dropSpliceCall() {
  constexpr std::string_view kCall = "[EventFile]";
  const size_t at = findText(text_, kCall);
  if (at == std::string::npos) return;
  size_t begin = at;
  size_t end = at + kCall.size();
  const bool lineStart = at == 0 || text_[at - 1] == '\n';
  const bool lineEnd = end == text_.size() || text_[end] == '\n';
  if (lineStart && lineEnd) {
    // The call was the whole line: the line goes with it.
    if (end < text_.size()) {
      ++end;
    } else if (begin > 0) {
      --begin;
    }
  }
  text_.erase(begin, end - begin);
}

void EventScript::expandFallDown() {
  std::string args;
  if (parseMacro(args, "FallDown") < 1) return;
  std::vector<std::string> a = script_text::splitLines(args);
  a.resize(3);
  const std::string map = a[0].empty() ? party_->getMapName() : a[0];
  const std::string x = a[1].empty() ? intToStr(party_->getX()) : a[1];
  const std::string y = a[2].empty() ? intToStr(party_->getY()) : a[2];
  std::string out = "ViewConst 1\nMaskConst 1\nSpeed 8\nFallDownSound \n";
  // The walkers vanish one by one while the party steps on.
  for (int p = 0; p < PlayerParty::kWalkers; ++p) {
    out += formatStr("Invisible %d 1\n", p);
    out += formatStr("Walk %d 1\n", party_->getLeaderDir());
  }
  out += "ViewConst 0\nBlackOut\n";
  out += "ShiftTo " + map + " " + x + " " + y + "\n";
  out += "ClearEffect\nSpeedBack\nMaskConst 0";
  for (int p = 0; p < PlayerParty::kWalkers; ++p) out += formatStr("\nInvisible %d 0", p);
  replaceFirst(text_, "[FallDown]", out);
}
