// The wire command of a circuit page (10030, 13022): the user clicks raster points one
// after another; the wire runs horizontally, vertically or in single diagonal steps,
// starts on a pin, a terminal or a wire, may bend at free cells and ends on a pin, on a
// wire or at a free point, which gets a page connector. Nothing reaches the raster
// before the wire is committed. The wire delete command (10117) beside it.
// A wire that ends on a wire gets the terminal its placing preset chooses.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

// Messages of the module's string table.
constexpr int32_t kWireStartPrompt = 597;
constexpr int32_t kWireNextPrompt = 598;
constexpr int32_t kWireDeletePrompt = 367;
constexpr int32_t kWireOnElement = 381;
constexpr int32_t kWireStartFree = 382;
constexpr int32_t kWireNoFreeEnd = 288;

// The terminal chosen for a wire end that meets another wire; type -1 none.
struct WireTerminalChoice {
  int32_t type = -1;
  int32_t strip = 0;
  int32_t options = 0;
};

struct WireCommandState {
  int32_t startColumn = 0, startRow = 0;
  int32_t endColumn = 0, endRow = 0;
  WireTerminalChoice startTerminal, endTerminal;
  int32_t freeEnd = 0;
  int32_t cableMode = -1;  // "CableMode" of "LogicalWireCable", read at the first commit
};
WireCommandState& WireCommand();

// The new point against the previous one: a diagonal is always one raster step, else the
// piece keeps the previous point's x (vertical) or y (horizontal).
void SnapWirePoint(double previousX, double previousY, double* x, double* y);
// Whether a wire may end freely at the cell: no bus wire, no terminal, not occupied.
bool IsFreeWireEnd(int32_t column, int32_t row);
// The terminals chosen for the two ends, placed at their cells.
void WireEndTerminalsPlace(int32_t startColumn, int32_t startRow, int32_t endColumn, int32_t endRow);
// Lays the work polyline's pieces into the raster, places the chosen terminals and the
// cable marks along the wire.
void WireCommit(int32_t startColumn, int32_t startRow, int32_t endColumn, int32_t endRow);
// The page connector at the free end of the wire, turned towards its last piece.
void WirePageConnectorPlace(int32_t column, int32_t row);

void WireConnectionStart();
// The rubber band from the last point to the snapped cursor point: the raster path the
// piece would take where the cell may be reached, and the straight line.
void WireRubberDraw(double startX, double startY, double endX, double endY);
// Whether the command loop offers the line end: the point input's floating menu is on.
bool WireFinishOffered();
// The wire ended where its last point is: committed with a page connector at that end.
void WireFinish();
extern "C" TARVO_EXPORT int32_t VezetekKapcsolat(void);
extern "C" TARVO_EXPORT void VezetekRubber(int32_t flags);

// The wire delete command: the wire through the picked cell, between its two stops,
// removed after the question.
void WireDeleteStart();
int32_t WireDeletePick(void);
void WireDelete(int32_t column, int32_t row);
// The delete at a picked cell (and its point): a wire through it, or the single link
// between two neighbouring pins; anything else beeps.
void WireDeleteAt(int32_t column, int32_t row, double x, double y);
// The single link from the pin at the cell to a neighbouring pin, removed after the
// question; false when the cell has no such link.
bool PinToPinLinkDelete(int32_t column, int32_t row, double x, double y);

// The terminal where a wire end meets another wire: 0 with the choice (type -1 when the
// preset asks for none), 1 when the user refused.
int32_t WireEndTerminalChoose(int32_t column, int32_t row, WireTerminalChoice* choice);
