// The box placement command 13020 and the box resize command 13032 with their rubber
// bands, and the box device dialog of a box without device picked on the raster.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "tarvo_export.h"
#include "ui/wirograph_command_ids.h"

constexpr int32_t kBoxPlaceCommand = IDM_WIROGRAPH_BOX_PLACE;
constexpr int32_t kBoxResizeCommand = IDM_WIROGRAPH_BOX_RESIZE;

// The resize edge codes.
enum BoxEdge : int32_t { kBoxInside = 0, kBoxEdgeLeft = 1, kBoxEdgeRight = 2, kBoxEdgeTop = 3, kBoxEdgeBottom = 4,
                         kBoxNoEdge = 255 };

struct BoxCommandState {
  int32_t command = kBoxPlaceCommand;
  int32_t rubberMode = 0;  // 0 placement, 1 resize
  int32_t edge = kBoxNoEdge;
};
BoxCommandState& BoxCommand();

void BoxPlaceCommand();
void BoxResizeCommand();
extern "C" TARVO_EXPORT void DobozRubber(int32_t flags);
extern "C" TARVO_EXPORT int32_t DobozKeszulekRogzit(void);
void BoxResizeRubber(int32_t flags);
int32_t BoxResizePick();
void BoxResizeRubberFrame(int32_t flags);
int32_t BoxResizeApply();

// The rows of a new box from its two corner rows: at least 3 apart, kept on the page.
void BoxRowsOrder(int32_t* firstRow, int32_t* secondRow);

// The edge of a box rectangle (left, bottom, right, top cells) at a cell.
int32_t BoxEdgeAt(int32_t column, int32_t row, int32_t left, int32_t bottom, int32_t right, int32_t top);
// The rectangle of a resize of the working box from the edge and the cursor cell.
struct BoxRect {
  int32_t left = 0, bottom = 0, right = 0, top = 0;
};
BoxRect BoxResizeLimits(int32_t edge, int32_t column, int32_t row);
// The terminals of the working box after a move of its edge from `before` to `after`;
// returns how many fall off the box (their records are cleared only with `apply`).
int32_t BoxResizeTerminals(int32_t edge, const BoxRect& before, const BoxRect& after, bool apply);
// True after message 385 when a wire reaches the outer sides of the strips a growing box
// takes where none of its working terminals (already moved with the edge) stands.
bool BoxGrownSidesConflict(const BoxRect& before, const BoxRect& after);
// The four sides of a new box: a wire that reaches a side cell where the box has no
// terminal is refused with message 385; true on conflict.
bool BoxEdgeConflict(const BoxRect& box);

void BoxRubberDraw();
void BoxRubberCellMarks(double x0, double y0, double x1, double y1);
void BoxDesignationPreview(double x0, double y0, double x1, double y1, uint8_t designationFlags, uint8_t tableFlags);
void BoxEdgeLinksRedraw(int32_t firstColumn, int32_t lastRow, int32_t lastColumn, int32_t firstRow, int32_t side);
// The drawn wires that ended at a terminal's old cell (`before[i]`) moved to end at its
// new cell (`after[i]`); a terminal off the box on either side (-1) is skipped.
void BoxMovedTerminalsWireEndsShift(const std::vector<std::pair<int32_t, int32_t>>& before,
                                    const std::vector<std::pair<int32_t, int32_t>>& after);
// The drawn wires that ended at the two outer cells of each column (side 2, -2) or row
// (side 1, -1) of a strip a shrinking box gave up: joined across it, or removed when only
// one side has one.
void BoxFreedStripWiresRejoin(const BoxRect& strip, int32_t side);
// Why a cell may not be covered by a box: 0 it may, else the blocked-cell colour kind
// (1 another mounting place, 2 flag bit 1, 3 occupied, marked or a wire runs through).
int32_t BoxCellBlocked(int32_t column, int32_t row, int32_t firstPlace, bool resize);

// The box device dialog for the box without device at the cell; 0 none or cancelled.
int32_t BoxRasterEdit(int32_t column, int32_t row, int32_t highlight);
