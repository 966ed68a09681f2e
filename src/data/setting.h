// Setting: the settings kept beside each save book in
// "GameData/save/setting%d.csv": the command-cursor memory of the field and
// of the battle menus and the message speed.
#pragma once

#include <string>

class Setting {
 public:
  static constexpr int kBookCount = 3;
  static constexpr char kFolder[] = "GameData/save";

  // "GameData/save/setting<book>.csv".
  static std::string pathOf(int book);

  // Reads book's settings file: line 1 the field and battle memories, line 2
  // the message speed (through storeMsgSpeed). A missing file, or a book
  // outside 0 to 2, leaves the values as they are.
  void load(int book);
  // Writes "%d,%d,\n" and "%d,\n" (each with the two characters backslash
  // and n before the line break) safely. False, with an error box, when the
  // file cannot be written (the old file then stays) or the book is outside
  // 0 to 2.
  bool save(int book) const;

  // 0 no memory, 1 the page, 2 the item.
  int getFieldMemory() const { return fieldMemory_; }
  void setFieldMemory(int memory) { fieldMemory_ = memory; }
  int getBattleMemory() const { return battleMemory_; }
  void setBattleMemory(int memory) { battleMemory_ = memory; }
  // Characters typed per step less one: 0 to 8.
  int getMsgSpeed() const { return msgSpeed_; }
  // A negative speed is stored as 0, one above 8 as 3.
  void storeMsgSpeed(int speed);
  // Item i of the speed window ("１" to "８") stores the speed 8 - i.
  void setMsgSpeed(int choice);

 private:
  int fieldMemory_ = 2;
  int battleMemory_ = 2;
  int msgSpeed_ = 1;
};
