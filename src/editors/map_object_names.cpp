/*
 * Gives the map-object windows their door names, read from a data file or else the full-width
 * digits, a bounds-checked type name, and getters and a setter that pack and unpack the fields of
 * a treasure word by shift and mask.
 */
#include "editors/map_object_names.h"

#include <optional>

#include "data/data_names.h"
#include "shell/data_file.h"
#include "shell/text_string.h"

namespace mapobject_names {

std::array<std::string, 8> readDoorNames() {
  std::array<std::string, 8> names;
  std::string text;
  // An unreadable file gives the digit names rather than empty ones; a readable one fills all
  // eight names from its tokens in order.
  if (!readDataFile(kDoorNamePath, text)) {
    const char* digits[] = {"０", "１", "２", "３", "４", "５", "６", "７"};
    for (size_t i = 0; i < names.size(); ++i) names[i] = digits[i];
    return names;
  }
  String file(text);
  for (std::string& name : names) name = cutText(file.getToken(), 2);
  return names;
}

std::string typeName(int type) {
  return type >= 0 && type < static_cast<int>(kTypes.size()) ? kTypes[static_cast<size_t>(type)]
                                                             : "";
}

int treasureKind(int word) { return word & 7; }

int treasureIndex(int word) {
  // Nine bits, 3 to 11; e.g. word 0xFF8 gives 0x1FF, which reads as -1.
  const int index = (word >> 3) & 0x1FF;
  return index == 0x1FF ? -1 : index;
}

int treasureContent(int word) { return (word >> 12) & 0x1FF; }

int treasureBox(int word) { return (word >> 21) & 0xF; }

int withTreasureFields(int word, int kind, int index, int box) {
  if (kind >= 0) word = (word & ~0x3) | (kind & 0x3);
  // The index is always written; -1 masks to 0x1FF, which treasureIndex reads back as -1.
  word = (word & ~(0x1FF << 3)) | (index & 0x1FF) << 3;
  if (box >= 0) word = (word & ~(0xF << 21)) | (box & 0xF) << 21;
  return word;
}

int talkValue(int stored, bool talk, bool face) {
  // E.g. stored 5 with 話す ticked and 向き変更 not is kept as 5, so bits the boxes do not show survive.
  if ((stored != 0) == talk && ((stored & 2) != 0) == face) return stored;
  return (talk ? 1 : 0) | (face ? 2 : 0);
}

}  // namespace mapobject_names
