// The texts of treasure containers and the reader of the trigger text file
// GameData/Map/TrgEvent.txt, used by the treasure-trigger macros of the
// event-script reader.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

class String;

// Container kinds 0 box, 1 ground, 2 pot, 3 chest of drawers, 4 barrel,
// 5 well, 6 bookshelf, 7 bag. A kind outside 0 to 7 has the ground's texts.
// The search message: the box's tells an unopened box (If Treasure with the
// treasure index) from an opened one.
std::string containerSearchMessage(int kind, int treasureIndex);
std::string containerEmptyMessage(int kind);
std::string containerMonsterMessage(int kind);

// The trigger text file after its first line: the count line, then the
// blocks, each a run of lines ended by "EOF", an empty line or the end of
// the file. The blocks a treasure can name are those below the count that
// the file holds: empty lines at its end hold no block.
struct TrgEventBlocks {
  int count = 0;
  std::vector<std::string> blocks;  // each line with its line break
  // False when the file could not be read (missing, or refused for its
  // size): it then holds no block, as an empty file.
  bool read = true;
  // What the file holds, for a box about a block it lacks:
  // "（数は4、ブロックは2個）", or "（ファイルがありません）".
  std::string describe() const;
  // Whether block n is one a treasure can name.
  bool has(int n) const {
    return n >= 0 && n < count && n < static_cast<int>(blocks.size());
  }
  // How many of the blocks from 0 a treasure can name.
  int usable() const { return std::max(0, std::min(count, static_cast<int>(blocks.size()))); }
};
TrgEventBlocks readTrgEventBlocks(String& reader);
// GameData/Map/TrgEvent.txt read whole. A file that cannot be read holds no
// block: its treasures are found empty and stay closed, as with an empty
// file, rather than opening for good on nothing.
TrgEventBlocks readTrgEventFile();

// Block number block of the trigger text file, read through reader after
// the file's first line: appends the block's lines to out and returns true;
// a block the file does not have (past the count, a negative number, or
// past the blocks written) gives the one line
// "Msg しかし　なにも　おこらなかった！" and false.
bool readTrgEventBlock(std::string& out, String& reader, int block);
