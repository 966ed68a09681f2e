// The object-kind file (a map's MetaMapObject.csv or the shared MOD.csv) and
// the placed-object files (Night.txt, DaytimeEvent.txt, MapObjectMap.txt):
// the version tag at their head picks one of three generations of layout.
// The readers themselves are FieldMap members (map_object_files.cpp).
#pragma once

#include <string>
#include <string_view>

// A: no tag or an old one; B: the treasure words are in the old layout;
// C: the layout the writers write.
enum class FileGeneration { A, B, C };

// The kind file's generation: older than "Ver.8.14.3.8" A, older than
// "Ver.8.14.3.11" B, else C.
FileGeneration kindFileGeneration(std::string_view firstField);
// The object file's: older than ".8.14.3.3" A, older than ".8.14.3.11" B, else C.
FileGeneration objectFileGeneration(std::string_view firstField);

// The first field of a file's text, cut to 39 bytes. A field that holds
// "KZRVer" without its four numbers is fatal (the box names the path).
std::string readVersionField(std::string_view text, std::string_view path);

// A treasure word from the old layout (kind bits 0-2, index 3-11, content
// 12-25, container 28-30) into the one read now (kind 0-2, index 3-11,
// content 12-20, container 21-24): old kind 1 becomes 0 (item), 3 becomes 1
// (monster), any other 2 (text) with no index (0x1FF).
int convertOldTreasureWord(int word);

// The event text of a treasure read from a generation-B object file.
inline constexpr char kOldTreasureEvent[] = "Msg しかし　なにも　みつからなかった。\nEOF";
