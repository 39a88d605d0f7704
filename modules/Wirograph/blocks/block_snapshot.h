// The selected rectangle of a page taken out into the block snapshot (its cells moved
// to column 0, row 0 with every link that leaves it cut, and its drawing records), and
// the block built from the snapshot.
#pragma once

#include <cstdint>

#include "blocks/block_work.h"

namespace circuit {

// The bus links that leave the block through its right column or its bottom row taken
// off with their bus-wire marks; a wire-end mark left without its link is no longer
// occupied, and a cell without a stop mark loses its fourth word.
void BlockEdgeBusLinksDrop(BlockPlanes& planes, int32_t lastColumnIndex, int32_t lastRowIndex);
// Cuts the wire polylines (graphic types 800000-800127) of the current record buffer at
// the edges of the cell rectangle: what lies outside goes, a wire that leaves and comes
// back becomes one polyline per run inside.
void BlockWireCut(int32_t firstColumn, int32_t firstRow, int32_t lastColumn, int32_t lastRow);
// How far beyond a block its drawing records are taken: 1.5 times the drawing's
// connection mark size, so that elements reaching in by their marks come along.
double BlockTakeMargin();
// Fills the snapshot planes and the two block record buffers from the selection; does
// nothing for a selection on another page (unless it is a stretch selection).
void TakeBlockFromSelection();
// The snapshot taken from the page and copied into the block planes for the block's
// rows and columns, with the block's size; the block's graphics go into the block
// record buffers.
void BuildBlockFromSelection();

}  // namespace circuit
