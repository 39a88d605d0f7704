// The routines the block placement, the block move and the stretch move share: the
// occupancy tests, the block planes written into the page, the block's drawing records
// placed with fresh label numbers, the connection words along the block's links and
// the new numbers of its page connectors.
#pragma once

#include <cstdint>

namespace circuit {

constexpr int32_t kLabelFamilyA = 28000;
constexpr int32_t kLabelFamilyB = 30000;
constexpr int32_t kLabelsPerFamily = 64;

// Old label number -> new one for the two families (index 1-64; 0 = unchanged).
struct LabelRenumbering {
  int32_t a[kLabelsPerFamily + 1] = {};
  int32_t b[kLabelsPerFamily + 1] = {};
};

int32_t BlockAreaOccupied(int32_t firstColumn, int32_t bottomRow, int32_t lastColumn, int32_t topRow);
int32_t StretchAreaOccupied(int32_t mask, int32_t left, int32_t bottom, int32_t right, int32_t top);
// Block cell (j, i) goes to page cell (left + j, top + i); with the edge flag the last
// column and row keep the page's own links that leave them.
void BlockPlanesWrite(int32_t edge, int32_t left, int32_t top);
// The placed cells take a mounting place and position the field has: a place the
// field lacks becomes the page's first cell's, a position on an undefined place 0, a
// defined place's position 0 becomes 1, and an unnamed position slot gets its default
// name (the place table is then written). 1 when a slot was named.
int32_t BlockCellsPlaceAssign(int32_t firstColumn, int32_t bottomRow, int32_t lastColumn, int32_t topRow);
// The mounting places' names and frames of the page erased, before the cells under
// them change.
void BlockFieldNamesErase();
void BlockEdgeLinksClear(int32_t firstColumn, int32_t firstRow, int32_t lastColumn, int32_t lastRow, int32_t erase);
int32_t NewElementNumbersForCode253(int32_t firstColumn, int32_t bottomRow, int32_t lastColumn, int32_t topRow);

// The label numbers of the records of the current buffer, by family (index 1-64).
void LabelNumbersUsed(bool usedA[kLabelsPerFamily + 1], bool usedB[kLabelsPerFamily + 1]);
// The block's labels given the first numbers the page does not use, in the block
// record buffer; false when a family ran out (message 108 shown, the rest keep theirs).
bool BlockLabelsRenumber(LabelRenumbering& map);
// The terminal cells of the block planes follow the renumbered labels.
void BlockPlaneLabelsRenumber(const LabelRenumbering& map);
// The block's records placed into the page at the transformation, labels renumbered.
void BlockGraphicsPlace(double x, double y, double angle);

// The selected block taken off its page: with `removeSymbols` its symbols leave their
// devices; its cells keep only their mounting place bits, the links crossing its border
// are cut and its potential signs go with their rows; the drawn wires crossing its
// border and its drawing records go as one undo step. With `erase` all of it is also
// erased from the screen and the virtual display; without, nothing is drawn (a page
// that is not shown).
void ClearBlockArea(int32_t removeSymbols, int32_t erase);

// The page cells of the smallest rectangle holding both copied into the block planes.
void SelectionPlanesSnapshot(int32_t drawMode, int32_t c1, int32_t r1, int32_t c2, int32_t r2, int32_t c3, int32_t r3,
                             int32_t c4, int32_t r4);

}  // namespace circuit
