// The texts of treasure containers and the reader of the trigger text file
// GameData/Map/TrgEvent.txt, used by the treasure-trigger macros of the
// event-script reader.
#pragma once

#include <string>

class String;

// Container kinds 0 box, 1 ground, 2 pot, 3 chest of drawers, 4 barrel,
// 5 well, 6 bookshelf, 7 bag. A kind outside 0 to 7 has the ground's texts.
// The search message: the box's tells an unopened box (If Treasure with the
// treasure index) from an opened one.
std::string containerSearchMessage(int kind, int treasureIndex);
std::string containerEmptyMessage(int kind);
std::string containerMonsterMessage(int kind);

// Block number block of the trigger text file, read through reader after
// the file's first line: the next line holds the block count; blocks follow,
// each a run of lines ended by "EOF", an empty line or the end of the file.
// Appends the block's lines, each with its line break, to out; a block that
// the count does not have (a negative number too) gives the one line
// "Msg しかし　なにも　おこらなかった！".
void readTrgEventBlock(std::string& out, String& reader, int block);
