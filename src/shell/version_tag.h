// The version tag at the head of the map files the editors write
// ("KZRVer.8.14.3.11"), its parser and the comparison the map readers use to
// tell files written before the current format.
#pragma once

#include <array>
#include <string>
#include <string_view>

// "KZRVer.%d.%d.%d.%d" with the system's version 8, 14, 3, 11.
std::string getVersionTag();

// v[i] = atoi of the text right after the (i+1)-th '.' of the text. A part
// whose dot is missing reads as 0 (as do those after it); true when all four
// dots were found.
bool parseVersionTag(std::string_view text, std::array<int, 4>& v);

// True when the text holds no "KZRVer", or when its four numbers are lower
// than the reference's at the first place where they differ; false for equal
// versions.
bool isOlderVersion(std::string_view text, std::string_view reference);
