// Bus wires on the page's logical raster: a named straight run of links with the style
// bit and the bus wire's number + 1 in link word bits 8-15, broken at the frames of
// mounting places. The drawing command (10031/13023) with its two points and the name
// placed after them, the name labels (10104), the change of a run's bus wire (10108),
// the run through a cell and its picture, and the two direction modes of the drawing
// command (row kept, column kept), kept in the module settings' "BusWire" section.
// Command 10034 lists the bus wires and 31720-31723 set the direction modes
// (commands.h).
#pragma once

#include <cstdint>

#include "raster/raster_command_ids.h"
#include "tarvo_export.h"
#include "win32.h"

namespace raster {

constexpr int32_t kBusWireCommand = IDM_RASTER_BUS_WIRE_DRAW;
constexpr int32_t kBusWireNotAllowed = 383;
constexpr int32_t kBusWireNameOnConnection = 370;

struct BusWireCommandState {
  int32_t startColumn = 0, startRow = 0;
  int32_t endColumn = 0, endRow = 0;
  // The name goes between the start cell's point and the point of the cell before the
  // end.
  double nameFirst[2] = {}, nameLast[2] = {};
  int32_t horizontal = 1;
  double lastRubberX = 0;
  // Direction modes, and what was read, so that only a change is written back.
  int32_t rowKept = 1, columnKept = 1;
  int32_t readRowKept = 1, readColumnKept = 1;
  int32_t optionBits = 0;
};
BusWireCommandState& BusWireCommand();

// The bus wire drawing commands draw (0-254).
int32_t& CurrentBusWire();

void BusWireCommandStart();  // 10031 and 13023
void BusWireStart();
int32_t BusWireChoose(HWND owner);
void BusWireOrderWarning(HWND owner);
// Lays the run of the current bus wire between the two cells (one row or one column);
// 0 done, 1 refused (module error 383 when its last piece is blocked).
int32_t BusWireLay(int32_t firstColumn, int32_t firstRow, int32_t lastColumn, int32_t lastRow);
// The end cell of the second point put in line with the start by the direction modes.
void BusWireEndAlign(int32_t startColumn, int32_t startRow, int32_t* endColumn, int32_t* endRow);

extern "C" TARVO_EXPORT int32_t KorVezetekKapcsolat(void);
extern "C" TARVO_EXPORT void KorVezetekRubber(int32_t flags);
extern "C" TARVO_EXPORT void KorVezetekNevRubber(int32_t flags);
extern "C" TARVO_EXPORT int32_t UjKorVezetekNev(void);

// Name labels (part code 255) on a bus wire.
void BusWireNameStart();
int32_t BusWireNamePick(void);
void BusWireNameMark(int32_t column, int32_t row);
void BusWireNameUnmark(int32_t column, int32_t row);

// Another bus wire for a run.
void BusWireChangeStart();
int32_t BusWireChangePick(void);
int32_t BusWireChangeRun(int32_t column, int32_t row, int32_t highlight);
void BusWireRunRenumber(int32_t firstColumn, int32_t lastColumn, int32_t firstRow, int32_t lastRow);

// The straight bus wire run through a cell: its bounds and its bus wire index.
int32_t RasterWireRunExtent(int32_t column, int32_t row, int32_t* firstColumn, int32_t* lastColumn,
                            int32_t* firstRow, int32_t* lastRow);
// The raster wire lines of a straight run of cells, with the labels on it.
void BusWireRunDraw(int32_t drawMode, int32_t column, int32_t lastColumn, int32_t row, int32_t lastRow);

// Direction modes: which 0 row kept, 1 column kept.
void BusWireModeSet(int32_t which, int32_t on);
int32_t BusWireModeBits();
void BusWireModesLoadSave(int32_t load);

}  // namespace raster
