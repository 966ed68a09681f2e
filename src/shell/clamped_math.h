// Saturating arithmetic for the character values, the sums of macros and
// random draws, and the map cells: a sum that would leave the range of int
// stops at its end instead of wrapping, and a cell wraps round a looping map
// for any value, or is told apart from another the shorter way round it.
#pragma once

#include <climits>

// v brought into int, stopping at INT_MIN or INT_MAX.
inline int clampToInt(long long v) {
  return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

// a + b, saturating at INT_MIN and INT_MAX.
inline int addSaturating(long long a, long long b) { return clampToInt(a + b); }

// A true modulo: v brought into 0..n-1, as a cell is wrapped round a map of
// n cells that loops (a step off one edge enters at the other); for n of 0
// or less, v itself kept within int. Wide, so that a cell plus a step wraps
// without overflowing.
inline int wrapInto(long long v, int n) {
  if (n <= 0) return clampToInt(v);
  const long long r = v % n;
  return static_cast<int>(r < 0 ? r + n : r);
}

// A difference along a wrap-around axis of size units brought into the
// range nearest 0 (above -size/2, up to size/2): the way round the map that
// is shorter. d itself (kept within int) when size is not positive.
inline int nearestOnLoop(long long d, int size) {
  if (size <= 0) return clampToInt(d);
  const int r = wrapInto(d, size);
  return r > size / 2 ? r - size : r;
}
