// MetaStatus: a block of the ten status values of a character (strength,
// agility, constitution, wisdom, luck, attack, defence, hit rate, evasion
// rate, critical rate) with its two upper limits and its rule on negative
// values. Every write goes through a setter that clamps, so a block never
// holds a value outside its own limits. A character keeps four of them
// (base, curse modifier, battle modifier, effective).
#pragma once

#include "shell/clamped_math.h"

// Status codes: the effect kinds (attribute_table.h) that name single values.
namespace status_code {
inline constexpr int kAtk = 11;
inline constexpr int kDef = 12;
inline constexpr int kTa = 14;
inline constexpr int kEr = 15;
inline constexpr int kCrt = 16;
// Strength to luck each have two codes: 23 to 27 and 28 to 32.
inline constexpr int kStr = 28;
inline constexpr int kCon = 29;
inline constexpr int kDex = 30;
inline constexpr int kInt = 31;
inline constexpr int kLuc = 32;
}  // namespace status_code

class MetaStatus {
 public:
  static constexpr int kParamMax = 255;
  static constexpr int kAtkDefMax = 999;
  static constexpr int kRaisedParamMax = 999;
  static constexpr int kRaisedAtkDefMax = 2048;

  // All ten values 0, negatives refused, limits 255 and 999.
  MetaStatus() = default;

  // Strength to luck: limited to paramMax. Attack and defence: limited to
  // atkDefMax. Hit, evasion and critical rates: no upper limit. Any of them:
  // 0 for a negative value unless the block allows negatives. Each returns
  // the stored value.
  int setStr(int v) { return str_ = limitParam(v); }
  int setDex(int v) { return dex_ = limitParam(v); }
  int setCon(int v) { return con_ = limitParam(v); }
  int setInt(int v) { return int_ = limitParam(v); }
  int setLuc(int v) { return luc_ = limitParam(v); }
  int setAtk(int v) { return atk_ = limitAtkDef(v); }
  int setDef(int v) { return def_ = limitAtkDef(v); }
  int setTa(int v) { return ta_ = limitLow(v); }
  int setEr(int v) { return er_ = limitLow(v); }
  int setCrt(int v) { return crt_ = limitLow(v); }

  int getStr() const { return str_; }
  int getDex() const { return dex_; }
  int getCon() const { return con_; }
  int getInt() const { return int_; }
  int getLuc() const { return luc_; }
  int getAtk() const { return atk_; }
  int getDef() const { return def_; }
  int getTa() const { return ta_; }
  int getEr() const { return er_; }
  int getCrt() const { return crt_; }

  // The setter with the current value + d, so the limits apply to the sum.
  int addStr(int d) { return setStr(addSaturating(str_, d)); }
  int addDex(int d) { return setDex(addSaturating(dex_, d)); }
  int addCon(int d) { return setCon(addSaturating(con_, d)); }
  int addInt(int d) { return setInt(addSaturating(int_, d)); }
  int addLuc(int d) { return setLuc(addSaturating(luc_, d)); }
  int addAtk(int d) { return setAtk(addSaturating(atk_, d)); }
  int addDef(int d) { return setDef(addSaturating(def_, d)); }
  int addTa(int d) { return setTa(addSaturating(ta_, d)); }
  int addEr(int d) { return setEr(addSaturating(er_, d)); }
  int addCrt(int d) { return setCrt(addSaturating(crt_, d)); }

  // Each value of the other block added through this block's setters, in
  // the order str, dex, con, int, luc, atk, def, ta, er, crt.
  void add(const MetaStatus& other);
  // Each value of the other block set through this block's setters; this
  // block's limits and negative rule stay.
  void copy(const MetaStatus& other);
  // Every value set to 0 through the setters.
  void clear();
  // Every value halved through its setter, rounded toward zero.
  void halve();
  // The nine setters in this order (the critical rate is left alone).
  void setValues(int str, int dex, int con, int intel, int luc, int atk, int def, int ta, int er);

  void setAllowNegative(bool on) { allowNegative_ = on; }
  bool isAllowNegative() const { return allowNegative_; }
  // paramMax 999 and atkDefMax 2048.
  void raiseLimits();
  int getParamMax() const { return paramMax_; }
  int getAtkDefMax() const { return atkDefMax_; }

  // The value of a status code (status_code above; 23 to 27 read as 28 to
  // 32). Any other code shows the "エラー" box
  // "MetaStatus::getParam(int paramCD)\nparamCDの値が無効です" and reads 0.
  int getParam(int code) const;
  // The setter of a status code; any other code is ignored.
  void setParam(int code, int v);
  // setParam(code, getParam(code) + d); an unknown code shows getParam's box.
  void addParam(int code, int d);

  // True when the code names one of the ten values.
  static bool isParamCode(int code);

 private:
  struct ParamSlot;
  // The field and setter of a status code; null for any other code.
  static const ParamSlot* paramSlot(int code);
  int limitLow(int v) const { return v < 0 && !allowNegative_ ? 0 : v; }
  int limitParam(int v) const { return v > paramMax_ ? paramMax_ : limitLow(v); }
  int limitAtkDef(int v) const { return v > atkDefMax_ ? atkDefMax_ : limitLow(v); }

  bool allowNegative_ = false;
  int str_ = 0;
  int dex_ = 0;
  int con_ = 0;
  int int_ = 0;
  int luc_ = 0;
  int atk_ = 0;
  int def_ = 0;
  int ta_ = 0;
  int er_ = 0;
  int crt_ = 0;
  int paramMax_ = kParamMax;
  int atkDefMax_ = kAtkDefMax;
};
