/*
 * Fills a Useable from the cells that skill and item rows share. Each row call consumes one cell,
 * so the setter calls must keep the row's cell order; moving one line would shift every later
 * field.
 */
#include "data/useable_reader.h"

#include "data/attribute_table.h"
#include "data/table_reader.h"
#include "data/useable.h"
#include "shell/text_format.h"

int parseCostKeyword(std::string_view cell) {
  if (cell == "MP") return cost_type::kMp;
  if (cell == "HP") return cost_type::kHp;
  if (cell == "Gold") return cost_type::kGold;
  // Any text that is not a keyword goes to strToInt, so a numeric cell such as "12" gives cost
  // type 12.
  return strToInt(cell);
}

void readUseableCells(TableRow& row, Useable& u) {
  // row.text() advances the row, so the keyword cell sets the type and the following cell sets the
  // cost text.
  u.setCostType(parseCostKeyword(row.text()));
  u.setCost(row.text());
  u.setFlags(row.number());
  u.setActType(parseActType(row.text()));
  u.setElement(row.number());
  u.setEffectKind(AttributeTable::getInstance()->find(row.text()));
  u.setTargetType(row.number());
  for (int i = 0; i < Useable::kParamCount; ++i) u.setEffectParam(i, row.text());
  u.setSuccessFormula(row.text());
  u.setUseMsg(row.message());
  u.setEffectMsg(row.message());
  u.setNoEffectMsg(row.message());
  // An empty cell gives -1, which keeps "no sub-effect" apart from "0", a real skill id.
  const std::string sub = row.text();
  u.setSubEffect(sub.empty() ? -1 : strToInt(sub));
}

void readChainCells(TableRow& row, Useable& u) {
  u.setSubEffectChance(row.text());
  u.setAimAtFirstTarget(row.boolean());
  u.setChainOnNoEffect(row.boolean());
  u.setChainAfterLastTarget(row.boolean());
  u.setRepeatPerTarget(row.boolean());
  u.setStoredFlag(row.boolean());
}
