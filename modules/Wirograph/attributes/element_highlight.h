// A logical element of the current page drawn again in the current draw mode and marked
// with the graphic base's designation marks: the main mark at the element's cell, the
// secondary ones at its further points (a terminal's partner, a symbol part's corners and
// side middles, a wire run's ends, a connection line's bends). The caller sets and resets
// the highlight mode and the screen output.
#pragma once

#include <cstdint>

// Redraws the symbol part whose origin lies in the cell.
void RasterSymbolCellRedraw(int32_t column, int32_t row);
void RasterElementHighlight(int32_t kind, int32_t position);
