#include "shell/expression.h"

#include <climits>
#include <vector>

#include "kit/encoding.h"
#include "shell/message_boxes.h"

namespace {

// Token codes; operands are 0 or positive, a negative number is kNeg followed
// by its magnitude.
enum : int {
  kEnd = -1,
  kNeg = -2,
  kPlus = -3,
  kMinus = -4,
  kMul = -5,
  kDiv = -6,
  kMod = -7,
  kOpen = -8,
  kClose = -9,
  kAssign = -10,
  kEq = -11,
  kNe = -12,
  kNot = -13,
  kGe = -14,
  kLe = -15,
  kGt = -16,
  kLt = -17,
  kAnd = -21,
  kOr = -22,
  kBitAnd = -31,
  kBitOr = -32,
  kQuestion = -41,
  kColon = -42,
};

constexpr long long kLimit = INT_MAX;

// The most tokens (the end token included) an expression may have. Working
// out brackets and operators in place costs time in the square of the length,
// so a longer text is refused whole; the system's own texts use a few dozen.
constexpr long kMaxTokens = 1024;

long long clampValue(long long v) { return v > kLimit ? kLimit : (v < -kLimit ? -kLimit : v); }

class TokenTable {
 public:
  explicit TokenTable(std::string_view text) {
    t_.reserve(64);
    read(text);
  }

  long size() const { return static_cast<long>(t_.size()); }
  bool tooLong() const { return tooLong_; }

  // Takes out the innermost bracket pair and works out its content, as long
  // as there is one. Returns the start of the last evaluation: 0, or -1 after
  // a ")" without its "(".
  long resolveBrackets() {
    for (;;) {
      long open = -1;
      long close = -1;
      for (long p = 0; p < size(); ++p) {
        if (t_[p] == kOpen) open = p;
        if (t_[p] == kClose) {
          close = p;
          break;
        }
      }
      if (close >= 0) {
        if (open < 0) {
          errorBox(std::string_view("始まりの括弧が足りません"));
          return -1;
        }
        t_.erase(t_.begin() + close);
        t_.erase(t_.begin() + open);
        evalRange(open, close - 1);
        continue;
      }
      if (open >= 0) errorBox(std::string_view("対応する閉じ括弧がありません"));
      return 0;
    }
  }

  int result() const {
    if (t_.empty()) return kEnd;
    if (t_[0] == kNeg) return t_.size() > 1 ? -t_[1] : 0;
    return t_[0];
  }

  // Runs the thirteen passes over the tokens s .. e-1.
  void evalRange(long s, long e) {
    minusPass(s, e);
    binaryPass(s, e, kMul, kDiv, kMod);
    binaryPass(s, e, kPlus);
    binaryPass(s, e, kNot);
    binaryPass(s, e, kEq);
    binaryPass(s, e, kNe);
    binaryPass(s, e, kGe);
    binaryPass(s, e, kGt);
    binaryPass(s, e, kLe);
    binaryPass(s, e, kLt);
    binaryPass(s, e, kAnd);
    binaryPass(s, e, kOr);
    conditionalPass(s, e);
  }

 private:
  struct Replaced {
    long first;  // where the value now stands
    long width;  // 1, or 2 for a negative value
    long delta;  // change of the table's length
  };

  // Reading stops once the table is full; the end token is always kept room for.
  void push(int token) {
    if (static_cast<long>(t_.size()) >= kMaxTokens - 1 && token != kEnd) {
      tooLong_ = true;
      return;
    }
    t_.push_back(token);
  }

  void read(std::string_view text) {
    long long literal = 0;
    bool inLiteral = false;
    auto flush = [&] {
      if (inLiteral) push(static_cast<int>(literal));
      inLiteral = false;
      literal = 0;
    };
    for (size_t i = 0; i < text.size() && !tooLong_; ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c >= '0' && c <= '9') {
        literal = literal * 10 + (c - '0');
        if (literal > kLimit) literal = kLimit;
        inLiteral = true;
        continue;
      }
      if (kit::isLeadByte(c)) {  // a two-byte character: both bytes ignored
        ++i;
        continue;
      }
      const char next = i + 1 < text.size() ? text[i + 1] : ' ';
      int token = 0;
      auto pair = [&](char second, int both, int alone) {
        if (next == second) {
          ++i;
          return both;
        }
        return alone;
      };
      switch (c) {
        case '!': token = pair('=', kNe, kNot); break;
        case '&': token = pair('&', kAnd, kBitAnd); break;
        case '<': token = pair('=', kLe, kLt); break;
        case '=': token = pair('=', kEq, kAssign); break;
        case '>': token = pair('=', kGe, kGt); break;
        case '|': token = pair('|', kOr, kBitOr); break;
        case '+': token = kPlus; break;
        case '-': token = kMinus; break;
        case '*': token = kMul; break;
        case '/': token = kDiv; break;
        case '%': token = kMod; break;
        case '(': token = kOpen; break;
        case ')': token = kClose; break;
        case '?': token = kQuestion; break;
        case ':': token = kColon; break;
        default: continue;  // ignored, and the literal goes on
      }
      flush();
      // A minus first, or after any code but ")", is a sign.
      if (token == kMinus && (t_.empty() || (t_.back() < 0 && t_.back() != kClose))) token = kNeg;
      push(token);
    }
    flush();
    push(kEnd);
  }

  bool isNegAt(long p) const { return p >= 0 && p < size() && t_[p] == kNeg; }

  // The nearest operand at or left of p, negated when a marker stands before it.
  long long leftOperand(long p) const {
    for (p = p < size() ? p : size() - 1; p >= 0; --p) {
      if (t_[p] >= 0) return isNegAt(p - 1) ? -static_cast<long long>(t_[p]) : t_[p];
    }
    return 0;
  }

  // Position of the nearest operand at or right of p; -1 when there is none.
  long rightOperandPos(long p) const {
    for (p = p < 0 ? 0 : p; p < size(); ++p)
      if (t_[p] >= 0) return p;
    return -1;
  }

  long long rightOperand(long p) const {
    long q = rightOperandPos(p);
    if (q < 0) return 0;
    return isNegAt(q - 1) ? -static_cast<long long>(t_[q]) : t_[q];
  }

  // The left operand with its marker, the operator at op and the right
  // operand with its marker give way to the value. The positions are fixed
  // around the operator, whatever the operand searches passed over.
  Replaced replace(long op, long long value) {
    const long left = isNegAt(op - 2) ? 1 : 0;
    const long right = isNegAt(op + 1) ? 1 : 0;
    // Kept inside the table (it always holds at least one token).
    long first = op - 1 - left;
    long last = op + 1 + right;
    if (first < 0) first = 0;
    if (first > size() - 1) first = size() - 1;
    if (last > size() - 1) last = size() - 1;
    if (last < first) last = first;
    const long removed = last - first + 1;
    value = clampValue(value);
    t_.erase(t_.begin() + first, t_.begin() + last + 1);
    long width = 1;
    if (value < 0) {
      const int magnitude = static_cast<int>(-value);
      t_.insert(t_.begin() + first, {kNeg, magnitude});
      width = 2;
    } else {
      t_.insert(t_.begin() + first, static_cast<int>(value));
    }
    return Replaced{first, width, width - removed};
  }

  // Every binary minus becomes plus with its right operand negated. The scan
  // goes on with the next token, so a minus passed over by an earlier one's
  // operand search ("5-()-3") is turned as well and negates that operand again.
  void minusPass(long s, long& e) {
    for (long pos = s + 1; pos <= e - 2 && pos < size(); ++pos) {
      if (t_[pos] != kMinus) continue;
      t_[pos] = kPlus;
      const long q = rightOperandPos(pos + 1);
      if (q < 0) continue;
      if (isNegAt(q - 1)) {
        t_.erase(t_.begin() + (q - 1));
        --e;
      } else {
        t_.insert(t_.begin() + q, kNeg);
        ++e;
      }
    }
  }

  static long long compute(int op, long long a, long long b) {
    switch (op) {
      case kMul: return a * b;
      case kDiv: return b == 0 ? 0 : a / b;
      case kMod: return b == 0 ? 0 : a % b;
      case kPlus: return a + b;
      case kNot: return a == 0 ? 1 : 0;
      case kEq: return a == b;
      case kNe: return a != b;
      case kGe: return a >= b;
      case kGt: return a > b;
      case kLe: return a <= b;
      case kLt: return a < b;
      case kAnd: return a != 0 && b != 0;
      case kOr: return a != 0 || b != 0;
    }
    return 0;
  }

  void binaryPass(long s, long& e, int op1, int op2 = 0, int op3 = 0) {
    long pos = s + 1;
    while (pos <= e - 2 && pos < size()) {
      const int op = t_[pos];
      if (op != op1 && (op2 == 0 || op != op2) && (op3 == 0 || op != op3)) {
        ++pos;
        continue;
      }
      const long long a = leftOperand(pos - 1);
      const long long b = rightOperand(pos + 1);
      const Replaced r = replace(pos, compute(op, a, b));
      e += r.delta;
      pos = r.first + r.width;
    }
  }

  // Each ":" takes the nearest open "?": the condition is the operand left of
  // the "?", the branches the operands around the ":".
  void conditionalPass(long s, long& e) {
    std::vector<long> open;
    long pos = s < 0 ? 0 : s;
    auto forget = [&open](long from) {
      while (!open.empty() && open.back() >= from) open.pop_back();
    };
    while (pos <= e - 2 && pos < size()) {
      if (t_[pos] == kQuestion) {
        open.push_back(pos++);
        continue;
      }
      if (t_[pos] != kColon || open.empty()) {
        ++pos;
        continue;
      }
      const long q = open.back();
      open.pop_back();
      const long long condition = leftOperand(q - 1);
      const long long yes = leftOperand(pos - 1);
      const long long no = rightOperand(pos + 1);
      const Replaced branches = replace(pos, 0);
      e += branches.delta;
      forget(branches.first);
      const Replaced r = replace(q, condition != 0 ? yes : no);
      e += r.delta;
      forget(r.first);
      pos = r.first + r.width;
    }
  }

  std::vector<int> t_;
  bool tooLong_ = false;
};

}  // namespace

int evalExpression(std::string_view text) {
  TokenTable table(text);
  if (table.tooLong()) {
    errorBox(std::string_view("式が長すぎます"));
    return 0;
  }
  long start = table.resolveBrackets();
  table.evalRange(start, table.size());
  return table.result();
}

int evalExpression(const char* text) {
  return evalExpression(text ? std::string_view(text) : std::string_view());
}
