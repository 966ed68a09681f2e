// The names the map-object windows show: object types, movement kinds,
// attribute bits of things and persons, treasure kinds, containers,
// directions, and the eight door names of GameData/Editer/Memo/DoorName.csv;
// and the fields of a treasure word.
#pragma once

#include <array>
#include <string>

namespace mapobject_names {

inline constexpr std::array<const char*, 4> kTypes = {"物", "人", "扉", "宝"};
inline constexpr std::array<const char*, 4> kMoves = {"徒歩", "船　", "飛低", "飛高"};
inline constexpr std::array<const char*, 4> kAttributes = {"話すを透過", "押すと動く", "自分で歩く",
                                                           "足踏をする"};
inline constexpr std::array<const char*, 4> kTreasureKinds = {"道具", "魔物", "安全", "危険"};
inline constexpr std::array<const char*, 8> kContainers = {"宝箱", "床　", "つぼ", "ﾀﾝｽ ",
                                                           "タル", "井戸", "本棚", "壁袋"};
inline constexpr std::array<const char*, 4> kDirections = {"北", "西", "南", "東"};

inline constexpr char kDoorNamePath[] = "GameData/Editer/Memo/DoorName.csv";

// The eight door names: the first eight fields of DoorName.csv, each kept to
// one full-width character (two bytes); the full-width digits "０" to "７"
// when the file cannot be read.
std::array<std::string, 8> readDoorNames();

// The type's name, "" for a type outside 0..3.
std::string typeName(int type);

// The fields of a treasure word: content kind (bits 0-2), treasure index
// (bits 3-11; -1 when all nine are set), content id (bits 12-20), container
// (bits 21-24).
int treasureKind(int word);
int treasureIndex(int word);
int treasureContent(int word);
int treasureBox(int word);

// The treasure word with the fields a window shows replaced: the content
// kind (when one is chosen, kind >= 0: its two low bits), the index (nine
// bits) and the container (when one is chosen, box >= 0); the content id and
// every other bit kept.
int withTreasureFields(int word, int kind, int index, int box);

// A talk value as the boxes "話す" (not 0) and "向き変更" (bit 1) show it:
// kept as read while they show it so, else bit 0 for 話す and bit 1 for
// 向き変更.
int talkValue(int stored, bool talk, bool face);

}  // namespace mapobject_names
