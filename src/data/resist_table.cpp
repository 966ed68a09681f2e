/*
 * Holds a kind plus per-element, per-action-type and extra resistance arrays. Every read or write
 * is bounds-checked: an index outside the table reads 0 and is never written.
 */
#include "data/resist_table.h"

#include <cstddef>

void ResistTable::reset(int kind) {
  // Passing -1 clears all three arrays but keeps the current kind.
  if (kind != -1) kind_ = kind;
  elementDefence_.fill(0);
  actResist_.fill(0);
  extra_.fill(0);
}

int ResistTable::getElementResist(int element) const {
  return element >= 0 && element < kElementCount
             ? elementDefence_[static_cast<std::size_t>(element)]
             : 0;
}

void ResistTable::setElementResist(int element, int value) {
  if (element >= 0 && element < kElementCount)
    elementDefence_[static_cast<std::size_t>(element)] = value;
}

void ResistTable::addElementResist(int element, int value) {
  // Goes through get and set, so an element outside 0 to 31 reads 0 and the sum is then dropped by
  // set.
  setElementResist(element, getElementResist(element) + value);
}

int ResistTable::getActResist(int type) const {
  return type >= 0 && type < kActTypeCount ? actResist_[static_cast<std::size_t>(type)] : 0;
}

void ResistTable::setActResist(int type, int value) {
  if (type >= 0 && type < kActTypeCount) actResist_[static_cast<std::size_t>(type)] = value;
}
