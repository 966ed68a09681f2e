// The process-wide slot of one game table: built on first use by its load(),
// kept until the process ends or a test resets it. Nothing is built before
// the first call, so no table reads a file during static initialisation.
#pragma once

#include <memory>

template <class Table>
class TableInstance {
 public:
  // The table, built now if there is none yet. When load() ends the process
  // (a fatal box), the slot stays empty.
  static Table* get() {
    std::unique_ptr<Table>& s = slot();
    if (!s) {
      auto table = std::make_unique<Table>();
      table->load();
      s = std::move(table);
    }
    return s.get();
  }
  static bool exists() { return slot() != nullptr; }
  // Drops the table; the next get() reads it again (tests).
  static void reset() { slot().reset(); }

 private:
  static std::unique_ptr<Table>& slot() {
    static std::unique_ptr<Table> table;
    return table;
  }
};
