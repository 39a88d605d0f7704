// Two questions about placed symbols that the device parts and the type change ask: which
// connection of a device's symbol part lies at a cell, and whether a project symbol has
// the shape of a symbol of the qualified circuit symbol database.
#pragma once

#include <cstdint>

// The connection of symbol part `symbol` (1-based) of the current device whose point
// lies within 5/3 units of cell (column, row), the part's origin at (originColumn,
// originRow); the first in order, or -1.
int32_t FindSymbolConnectionAt(int32_t symbol, int32_t originColumn, int32_t originRow, int32_t column, int32_t row);

// 0 when the symbol frame `element` of the symbol database `unit` and frame
// `catalogueElement` of the qualified circuit symbol database compare as the same shape;
// 1 otherwise, or when that database is not available.
int32_t SymbolsSameShape(int32_t unit, int32_t element, int32_t catalogueElement);
