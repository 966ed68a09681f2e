// A data set at the edge of int: in a copy of the GameData tree, every cell
// of every table and setting (each .csv file) that holds a whole number is
// set to one value, INT_MAX or INT_MIN, as an author's number box lets one
// type. The cells that count the rows or cells of a file (the first cell of
// ItemList.csv, a map's width and height, a book's roster size ...) keep
// their values, so every file keeps its shape.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test {

// The .csv files below gameData (a GameData folder), as paths below it with
// '/' ("Useable/ItemList.csv"), in name order.
std::vector<std::string> tableFiles(const std::filesystem::path& gameData);

// Sets the whole-number cells of one of those files to value, its shape
// cells excepted; true when the file changed.
bool setExtremeValues(const std::filesystem::path& gameData, const std::string& file, int value);

// The same for every table file but those named in keep; returns the files
// changed.
std::vector<std::string> setExtremeValues(const std::filesystem::path& gameData, int value,
                                          const std::vector<std::string>& keep);

}  // namespace test
