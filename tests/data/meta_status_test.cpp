// The status block: the clamps of its three kinds of block (base: no
// negatives, 255 / 999; effective: no negatives, 999 / 2048; modifier:
// negatives, 999 / 2048), the status codes and the box for an unknown one.
#include <gtest/gtest.h>

#include <string>

#include "data/meta_status.h"
#include "kit/headless/headless_backend.h"
#include "support/kit_fixture.h"

namespace {

MetaStatus baseBlock() { return MetaStatus(); }

MetaStatus effBlock() {
  MetaStatus m;
  m.raiseLimits();
  return m;
}

MetaStatus modifierBlock() {
  MetaStatus m;
  m.raiseLimits();
  m.setAllowNegative(true);
  return m;
}

struct ClampCase {
  int code;
  int value;
  int base, eff, modifier;  // stored values
};

TEST(MetaStatus, SettersClampByBlockKind) {
  const ClampCase cases[] = {
      {28, 300, 255, 300, 300},              // str above the base limit
      {23, -5, 0, 0, -5},                    // str negative: only a modifier keeps it
      {27, 1000, 255, 999, 999},             // luc past the raised limit
      {30, 256, 255, 256, 256},              // dex one past the base limit
      {11, 2048, 999, 2048, 2048},           // atk at the raised limit
      {12, 2049, 999, 2048, 2048},           // def one past it
      {14, 100000, 100000, 100000, 100000},  // ta has no upper limit
      {16, -7, 0, 0, -7},                    // crt negative
  };
  for (const ClampCase& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code) + " value " + std::to_string(c.value));
    MetaStatus base = baseBlock(), eff = effBlock(), mod = modifierBlock();
    base.setParam(c.code, c.value);
    eff.setParam(c.code, c.value);
    mod.setParam(c.code, c.value);
    EXPECT_EQ(base.getParam(c.code), c.base);
    EXPECT_EQ(eff.getParam(c.code), c.eff);
    EXPECT_EQ(mod.getParam(c.code), c.modifier);
  }
}

TEST(MetaStatus, NamedSettersReturnTheStoredValue) {
  MetaStatus base;
  EXPECT_EQ(base.setStr(300), 255);
  EXPECT_EQ(base.setAtk(-1), 0);
  EXPECT_EQ(base.setTa(-1), 0);
  // An add clamps the sum, not the addend.
  base.setDef(990);
  EXPECT_EQ(base.addDef(20), 999);
  EXPECT_EQ(base.addDef(-1000), 0);
  MetaStatus mod = modifierBlock();
  EXPECT_EQ(mod.addCrt(-3), -3);
  EXPECT_EQ(mod.addCrt(-3), -6);
}

TEST(MetaStatus, StatusCodesAddressTheTenValues) {
  MetaStatus m = effBlock();
  m.setValues(1, 2, 3, 4, 5, 6, 7, 8, 9);
  m.setCrt(10);
  // 23 to 27 and 28 to 32 both name str, con, dex, int, luc (in that order,
  // unlike the order of the fields).
  const int expected[][2] = {{11, 6}, {12, 7}, {14, 8}, {15, 9}, {16, 10},
                             {23, 1}, {24, 3}, {25, 2}, {26, 4}, {27, 5},
                             {28, 1}, {29, 3}, {30, 2}, {31, 4}, {32, 5}};
  for (const auto& e : expected) EXPECT_EQ(m.getParam(e[0]), e[1]) << "code " << e[0];
  m.addParam(29, 10);
  EXPECT_EQ(m.getCon(), 13);
  m.addParam(25, -2);
  EXPECT_EQ(m.getDex(), 0);
}

class MetaStatusBox : public test::KitTest {};

TEST_F(MetaStatusBox, UnknownCodeShowsTheBoxAndReadsZero) {
  MetaStatus m;
  m.setValues(1, 2, 3, 4, 5, 6, 7, 8, 9);
  for (int code : {13, 0, 17, 22, 33, -1}) {
    SCOPED_TRACE(code);
    hb().clearBoxes();
    EXPECT_EQ(m.getParam(code), 0);
    ASSERT_EQ(hb().boxes().size(), 1u);
    EXPECT_EQ(hb().boxes()[0].title, "エラー");
    EXPECT_EQ(hb().boxes()[0].text, "MetaStatus::getParam(int paramCD)\nparamCDの値が無効です");
  }
  // setParam ignores an unknown code silently; addParam reports it once.
  hb().clearBoxes();
  const MetaStatus before = m;
  m.setParam(13, 50);
  EXPECT_TRUE(hb().boxes().empty());
  m.addParam(13, 50);
  EXPECT_EQ(hb().boxes().size(), 1u);
  for (int code = 11; code <= 32; ++code) {
    if (MetaStatus::isParamCode(code)) {
      EXPECT_EQ(m.getParam(code), before.getParam(code));
    }
  }
}

TEST(MetaStatus, CopyAddAndClearKeepTheTargetBlocksLimits) {
  MetaStatus mod = modifierBlock();
  mod.setValues(-40, 500, 0, 0, 0, 2000, -3, 0, 0);
  MetaStatus base;
  base.copy(mod);
  EXPECT_EQ(base.getStr(), 0);
  EXPECT_EQ(base.getDex(), 255);
  EXPECT_EQ(base.getAtk(), 999);
  EXPECT_EQ(base.getDef(), 0);
  EXPECT_FALSE(base.isAllowNegative());
  EXPECT_EQ(base.getParamMax(), 255);

  MetaStatus eff = effBlock();
  eff.setValues(30, 0, 0, 0, 0, 1000, 0, 0, 0);
  eff.add(mod);
  EXPECT_EQ(eff.getStr(), 0);  // 30 - 40 stops at 0
  EXPECT_EQ(eff.getDex(), 500);
  EXPECT_EQ(eff.getAtk(), 2048);

  mod.clear();
  EXPECT_EQ(mod.getStr(), 0);
  EXPECT_EQ(mod.getAtk(), 0);
  EXPECT_TRUE(mod.isAllowNegative());
  EXPECT_EQ(mod.getAtkDefMax(), 2048);
}

}  // namespace
