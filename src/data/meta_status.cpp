/*
 * Combines whole status blocks and maps status codes to their fields. Every write, including add,
 * copy, clear and halve, goes through this block's clamping setters. The result therefore always
 * respects this block's limits and negative rule, whatever the other block holds.
 */
#include "data/meta_status.h"

#include "shell/clamped_math.h"
#include "shell/message_boxes.h"

void MetaStatus::add(const MetaStatus& o) {
  addStr(o.str_);
  addDex(o.dex_);
  addCon(o.con_);
  addInt(o.int_);
  addLuc(o.luc_);
  addAtk(o.atk_);
  addDef(o.def_);
  addTa(o.ta_);
  addEr(o.er_);
  addCrt(o.crt_);
}

void MetaStatus::copy(const MetaStatus& o) {
  // setValues leaves out the critical rate, so it is copied separately.
  setValues(o.str_, o.dex_, o.con_, o.int_, o.luc_, o.atk_, o.def_, o.ta_, o.er_);
  setCrt(o.crt_);
}

// Only values change; the limits and the negative flag of this block stay as they are.
void MetaStatus::clear() { copy(MetaStatus()); }

void MetaStatus::halve() {
  // Integer division truncates, so when negatives are allowed -5 becomes -2.
  setStr(str_ / 2);
  setDex(dex_ / 2);
  setCon(con_ / 2);
  setInt(int_ / 2);
  setLuc(luc_ / 2);
  setAtk(atk_ / 2);
  setDef(def_ / 2);
  setTa(ta_ / 2);
  setEr(er_ / 2);
  setCrt(crt_ / 2);
}

void MetaStatus::setValues(int str, int dex, int con, int intel, int luc, int atk, int def, int ta,
                           int er) {
  setStr(str);
  setDex(dex);
  setCon(con);
  setInt(intel);
  setLuc(luc);
  setAtk(atk);
  setDef(def);
  setTa(ta);
  setEr(er);
}

void MetaStatus::raiseLimits() {
  // Stored values are not re-clamped; the new limits apply from the next write.
  paramMax_ = kRaisedParamMax;
  atkDefMax_ = kRaisedAtkDefMax;
}

// The field and the setter a status code names.
struct MetaStatus::ParamSlot {
  int MetaStatus::*field;
  int (MetaStatus::*set)(int);
};

// Codes 23 to 27 and 28 to 32 both name str, con, dex, int, luc.
const MetaStatus::ParamSlot* MetaStatus::paramSlot(int code) {
  static const ParamSlot kAtkDef[] = {{&MetaStatus::atk_, &MetaStatus::setAtk},
                                      {&MetaStatus::def_, &MetaStatus::setDef}};
  static const ParamSlot kRates[] = {{&MetaStatus::ta_, &MetaStatus::setTa},
                                     {&MetaStatus::er_, &MetaStatus::setEr},
                                     {&MetaStatus::crt_, &MetaStatus::setCrt}};
  static const ParamSlot kParams[] = {{&MetaStatus::str_, &MetaStatus::setStr},
                                      {&MetaStatus::con_, &MetaStatus::setCon},
                                      {&MetaStatus::dex_, &MetaStatus::setDex},
                                      {&MetaStatus::int_, &MetaStatus::setInt},
                                      {&MetaStatus::luc_, &MetaStatus::setLuc}};
  // Codes 11 and 12 map to entries 0 and 1. Code 13 is not a status code.
  if (code == status_code::kAtk || code == status_code::kDef) return &kAtkDef[code - 11];
  // Codes 14, 15 and 16 map to entries 0, 1 and 2.
  if (code >= status_code::kTa && code <= status_code::kCrt) return &kRates[code - 14];
  // Both 23 and 28 give entry 0 (str), and both 27 and 32 give entry 4 (luc).
  if (code >= 23 && code <= 32) return &kParams[(code - 23) % 5];
  return nullptr;
}

bool MetaStatus::isParamCode(int code) { return paramSlot(code) != nullptr; }

int MetaStatus::getParam(int code) const {
  if (const ParamSlot* slot = paramSlot(code)) return this->*slot->field;
  errorBox("MetaStatus::getParam(int paramCD)\nparamCDの値が無効です");
  return 0;
}

void MetaStatus::setParam(int code, int v) {
  if (const ParamSlot* slot = paramSlot(code)) (this->*slot->set)(v);
}

// addSaturating keeps the sum from overflowing. For an unknown code, getParam shows its box and
// reads 0, then setParam ignores the code.
void MetaStatus::addParam(int code, int d) { setParam(code, addSaturating(getParam(code), d)); }
