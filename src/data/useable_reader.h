// The cells that skill rows and item rows share, read in their order into a
// Useable: cost keyword, cost, use flags, action-type keyword, element,
// effect-kind keyword, target type, three effect parameters, success
// formula, use message, effect message, no-effect message, sub-effect, then
// the sub-effect chance and the five flags.
#pragma once

#include <string_view>

class TableRow;
class Useable;

// "MP" 9, "HP" 6, "Gold" 40; any other cell its leading number ("" is 0).
int parseCostKeyword(std::string_view cell);

// Reads the fifteen cells from the cost keyword to the sub-effect (an empty
// sub-effect cell gives -1).
void readUseableCells(TableRow& row, Useable& useable);
// Reads the sub-effect chance and the five flags: aim at first target, chain
// on no effect, chain after last target, repeat per target, the stored flag.
void readChainCells(TableRow& row, Useable& useable);
