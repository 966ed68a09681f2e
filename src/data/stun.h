// Stun: the stun kinds of GameData/System/stun.csv, each with the three texts
// the battle shows: when a stun takes hold, when the target is already
// stunned (or resists), and when a stunned character loses its action.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct StunEntry {
  int id = 0;  // first cell; entries are addressed by row position
  std::string takeMsg;
  std::string noEffectMsg;
  std::string lostTurnMsg;
  int value = 0;  // fifth cell; kept, read by no rule
};

class Stun {
 public:
  static constexpr char kPath[] = "GameData/System/stun.csv";
  // The largest row count taken from a file; a larger (or a negative) one is
  // cut with an error box.
  static constexpr int kMaxCount = 9999;

  // The process-wide table, read on first use. A missing file is fatal
  // ("GameData/System/stun.csv\nが開けませんでした。").
  static Stun* getInstance();
  static void resetInstance();

  void load();
  // Line 1 starts with the row count N (the rest of the line is skipped);
  // then N lines, cells separated by commas and blanks: id, the three texts
  // (taken as written), value. Later cells and lines are not read; a missing
  // line gives an entry with empty texts and zeros.
  void parse(std::string_view text);

  int getCount() const { return static_cast<int>(entries_.size()); }
  // The entry at that row position; null outside 0 to count - 1.
  const StunEntry* getEntry(int kind) const;

 private:
  std::vector<StunEntry> entries_;
};
