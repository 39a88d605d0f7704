// The graphics of a device's placed parts: a placed symbol drawn on its page, and the
// graphics of a placed box terminal entry regenerated and kept in the device element.
#pragma once

// Symbol row `row` (0-based) of the current apparatus, drawn where it is placed.
void ApparatusSymbolDraw(int row);
// Terminal entry `row` (0-based) of the current apparatus: its box graphics generated
// and stored as segment 252 + row of the device element.
void ApparatusSymbolGraphicsStore(int row);
