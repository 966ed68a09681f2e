// evalExpression: the small integer language of formulas and script
// conditions ("10*[Lv:m]" once its placeholders hold numbers, "[v1]>=3&&...").
// Literals, + - * / %, brackets, comparisons, && || and ?:, worked out on a
// table of tokens that is rewritten in place: innermost brackets first, and
// within a bracket one left-to-right pass per operator group, in this order:
// binary minus, * / %, +, a lone !, ==, !=, >=, >, <=, <, &&, ||, ?:.
// Bytes outside the language are ignored (they do not end a literal: "1 2" is
// 12). Unbalanced brackets show an "エラー" box and evaluation goes on with the
// tokens left in the table; evaluation costs time in the square of the length.
#pragma once

#include <string_view>

// The value of the text. An empty text (no tokens) yields -1; a leftover
// operator code can be the result ("(1" yields -8).
//
// A text of more than 1024 tokens (operands, markers, operators, brackets and
// the end token) is refused with the box "式が長すぎます" and yields 0; within
// that, any number of nested brackets and "?". A literal
// too large for 32 bits, and every result, saturates at +-2147483647; x / 0
// and x % 0 give 0; a ":" with no open "?" is passed over; the second byte of
// a two-byte character is never read as an operator. A lone "!" gives 1 when
// the operand on its left is 0, else 0.
int evalExpression(std::string_view text);
int evalExpression(const char* text);
