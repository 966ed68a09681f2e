// Names read from data files that become one part of a path (a job's
// folder, a vehicle's image), checked before any file is opened with them,
// and texts cut to the width of a fixed field without splitting a two-byte
// character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// True for a name that can stand as a single path component below GameData:
// not empty, at most maxBytes long, valid CP932, and holding no '/', no
// backslash (a second byte 0x5C of a two-byte character is fine), no "..",
// and no control byte.
bool isSafeFileName(std::string_view name, size_t maxBytes);

// The text cut to at most maxBytes bytes, never in the middle of a two-byte
// character.
std::string cutText(std::string_view text, size_t maxBytes);

// The path of the first file every map folder needs (those a map change
// asks for before it enters the map, and a book's map must have) that the
// folder of the map under GameData/MAP/ lacks; "" when all are there.
std::string missingMapFile(std::string_view mapName);
