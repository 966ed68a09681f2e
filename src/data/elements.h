// The element names: element -1 is "無効" (no element), elements 0 to 31 are
// the 32 lines of GameData/System/Elements.csv ("id,name" or "id name").
#pragma once

#include <array>
#include <string>
#include <string_view>

class Elements {
 public:
  static constexpr int kCount = 32;
  static constexpr char kPath[] = "GameData/System/Elements.csv";

  // The process-wide table, read on first use. A missing file reports
  // nothing by itself: elements 0 to 31 then have empty names, and the rows
  // of the skill, item and monster tables that name one are named in their
  // own table's box (data/kind_refs.h).
  static Elements* getInstance();
  static void resetInstance();

  Elements();
  void load();
  // Reads the names from a whole file text.
  void parse(std::string_view text);

  // "無効" for -1, the file's name for 0 to 31, "" for any other index.
  const std::string& getName(int element) const;

  // Whether the file could be read, and how many of its lines name elements
  // (0 to 32): element e has a line when e is below it.
  bool hasFile() const { return hasFile_; }
  int getLineCount() const { return lineCount_; }

 private:
  std::array<std::string, kCount + 1> names_;  // slot e + 1 holds element e
  bool hasFile_ = false;
  int lineCount_ = 0;
};

// Elements::getInstance()->getName(element).
const std::string& getElementName(int element);
