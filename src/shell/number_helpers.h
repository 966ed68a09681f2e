// Small integer functions shared by the rules, the windows and the editors.
#pragma once

// -1 when negative, 0 when 0, 1 when positive.
int getSign(int value);
// The n-th decimal digit (n = 0 ones, 1 tens, ...): value divided by 10 n
// times, truncating, then the remainder by 10 (negative for a negative value).
int getDigit(int value, int n);
// base multiplied n times onto 1 (1 when n <= 0); wraps at 32 bits.
int powInt(int base, int n);
// a / b (truncating) plus 1 when the remainder is not 0; 0 when b is 0.
int divCeil(int a, int b);
// (i + n) % n: brings an index one step outside 0..n-1 back inside; 0 when n is 0.
int wrapIndex(int i, int n);
