// TurnCounter: the turns left of a character's timed battle effects, in four
// groups (timed modifiers, conditions, seals, barriers), each counter with an
// over flag that reports, for one countdown, that its effect has just run out.
#pragma once

#include <array>
#include <cstddef>

class TurnCounter {
 public:
  // Timed modifiers: 0 atk, 1 def, 2 str, 3 con, 4 dex, 5 int, 6 luc, 7 ta,
  // 8 er, 9 crt.
  static constexpr int kBuffCount = 10;
  static constexpr int kCondCount = 9;      // condition codes
  static constexpr int kSealCount = 7;      // action types
  static constexpr int kBarriorCount = 10;  // barrier kinds

  TurnCounter() = default;

  // Every counter to 0; the over flags keep their values.
  void reset();
  // For every counter of the four groups: one above 0 drops by one and its
  // over flag becomes true exactly when it is now 0; any other counter stays
  // and its flag becomes false. An effect set for n >= 1 turns reports its
  // end after the n-th countdown, once.
  void countDown();

  // Setters ignore an index outside their group; getters read 0 (and false)
  // there. The battle sets a seal's counter from the turns of its line.
  void setBuffTurn(int index, int turns);
  void setCondTurn(int code, int turns);
  void setSealTurn(int actType, int turns);
  void setBarriorTurn(int kind, int turns);
  int getBuffTurn(int index) const;
  int getCondTurn(int code) const;
  int getSealTurn(int actType) const;
  int getBarriorTurn(int kind) const;
  bool isBuffOver(int index) const;
  bool isCondOver(int code) const;
  bool isSealOver(int actType) const;
  bool isBarriorOver(int kind) const;

 private:
  template <size_t N>
  struct Group {
    std::array<int, N> turns{};
    std::array<bool, N> over{};
    void reset() { turns.fill(0); }
    void countDown();
    void set(int i, int t) {
      if (i >= 0 && i < static_cast<int>(N)) turns[static_cast<size_t>(i)] = t;
    }
    int get(int i) const {
      return i >= 0 && i < static_cast<int>(N) ? turns[static_cast<size_t>(i)] : 0;
    }
    bool isOver(int i) const {
      return i >= 0 && i < static_cast<int>(N) && over[static_cast<size_t>(i)];
    }
  };

  Group<kBuffCount> buff_;
  Group<kCondCount> cond_;
  Group<kSealCount> seal_;
  Group<kBarriorCount> barrier_;
};
