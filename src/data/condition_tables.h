// The tables of the lasting battle states: transformation kinds (Trans.csv),
// curse kinds (Curse.csv) and barrier kinds (Barrior.csv), ten kinds each,
// with the messages the battle shows and the formulas it evaluates. A missing
// file leaves its table empty and reports nothing by itself: a skill or item
// that names a kind a table lacks is named in its own table's box
// (data/kind_refs.h), and its use does nothing. Every accessor checks its
// kind (kinds come from data): outside 0 to 9 a text reads "", a number 0 and
// an action -1.
#pragma once

#include <array>
#include <string>
#include <string_view>

class Trans {
 public:
  static constexpr int kKinds = 10;
  static constexpr int kSlots = 5;
  static constexpr char kPath[] = "GameData/System/Trans.csv";

  static Trans* getInstance();
  static void resetInstance();
  void load();
  // Header line, then one kind per line until an empty line: start message,
  // end message, then five slots of (action, side flag, weight). An empty
  // message cell reads as one line end.
  void parse(std::string_view text);

  // Whether the file could be read.
  bool hasFile() const { return hasFile_; }
  int getKindCount() const { return kindCount_; }
  const std::string& getStartMsg(int kind) const;
  const std::string& getEndMsg(int kind) const;
  // A slot drawn by the kind's weights (index i with chance weight[i] / sum);
  // -1, without a draw, for a kind outside 0..9 or weights that sum to 0 or less.
  int pickSlot(int kind) const;
  // The action (a skill id) of a drawn slot; -1 when pickSlot finds none,
  // which the skill table reads as the plain attack.
  int pickAction(int kind) const;
  int getAction(int kind, int slot) const;  // -1 outside the table
  int getSide(int kind, int slot) const;    // 0 (monsters) outside the table
  int getWeight(int kind, int slot) const;  // 0 outside the table

 private:
  struct Slot {
    int action = 0;
    int side = 0;
    int weight = 0;
  };
  struct Kind {
    std::string startMsg;
    std::string endMsg;
    std::array<Slot, kSlots> slots;
  };
  const Kind* kindAt(int kind) const;
  const Slot* slotAt(int kind, int slot) const;

  std::array<Kind, kKinds> kinds_;
  int kindCount_ = 0;
  bool hasFile_ = false;
};

class Curse {
 public:
  static constexpr int kKinds = 10;
  static constexpr char kPath[] = "GameData/System/Curse.csv";

  static Curse* getInstance();
  static void resetInstance();
  void load();
  // Header line, then one kind per line until an empty line: start message,
  // cure message, chance formula, act message and two kept texts.
  void parse(std::string_view text);

  bool hasFile() const { return hasFile_; }
  int getKindCount() const { return kindCount_; }
  const std::string& getStartMsg(int kind) const;
  const std::string& getCureMsg(int kind) const;
  // The formula whose absolute value is the chance (against den) that the
  // curse acts before its holder's action; a negative value cancels the action.
  const std::string& getChance(int kind) const;
  const std::string& getActMsg(int kind) const;
  // The fifth and sixth texts (index 0, 1): kept, used by no rule.
  const std::string& getSpareText(int kind, int index) const;

 private:
  static constexpr int kTexts = 6;
  const std::string& textAt(int kind, int index) const;
  std::array<std::array<std::string, kTexts>, kKinds> texts_;
  int kindCount_ = 0;
  bool hasFile_ = false;
};

class Barrior {
 public:
  static constexpr int kKinds = 10;
  static constexpr char kPath[] = "GameData/System/Barrior.csv";

  static Barrior* getInstance();
  static void resetInstance();
  void load();
  // Header line; line 2 starts with the kind count; then one kind per line
  // until an empty line: id (ignored), raise message, first and second
  // reaction messages, end message, action-type keyword, first and second
  // reaction formulas, a kept text. Every text cell is unescaped.
  void parse(std::string_view text);

  // The kinds in use are 0 to count - 1: the count written in the file, kept
  // within 0 and the number of kinds actually read (a count above them is
  // named in the file's box).
  bool hasFile() const { return hasFile_; }
  int getCount() const { return count_; }
  int getWrittenCount() const { return writtenCount_; }
  const std::string& getStartMsg(int kind) const;
  const std::string& getMsgA(int kind) const;
  const std::string& getMsgB(int kind) const;
  const std::string& getEndMsg(int kind) const;
  const std::string& getFormulaA(int kind) const;
  const std::string& getFormulaB(int kind) const;
  const std::string& getSpareText(int kind) const;
  // The action type the barrier answers to; -1 outside the table.
  int getActType(int kind) const;

 private:
  struct Kind {
    std::string startMsg, msgA, msgB, endMsg, formulaA, formulaB, spare;
    int actType = 0;
  };
  const Kind* kindAt(int kind) const;
  const std::string& textOf(int kind, std::string Kind::*field) const;

  std::array<Kind, kKinds> kinds_;
  int count_ = 0;
  int writtenCount_ = 0;
  bool hasFile_ = false;
};
