// Drawing the logical page of the current page over its drawing: wires, terminals
// with their dots and numbers, bridges, bus-wire names, potential signs, cross
// references, cable marks, page connectors, box outlines, place designations and
// frames. Everything goes through the installed output operations, so printers and
// exporters draw the same page with their own.
#pragma once

#include <cstdint>

#include "grafik_record.h"

namespace logical {

void LogicalPageRedrawScreen();
// The page's overlays after a redraw with the output operations that `install` puts in
// place, the page marks on `markTarget`: each pass only while no user input waits, in
// the difference colour when the difference display asks for it; `afterFieldNames` draws
// a module's own marks between the field names and the cells.
void LogicalPageRedrawWith(void (*install)(), int8_t markTarget, void (*afterFieldNames)() = nullptr);
void LogicalPageDraw(int32_t mode);
void LogicalPageDrawMarkedCells(int32_t mode);

// One cell of the page as the cell drawing hands it to a caller's own cell drawer.
struct LogicalCellDrawRecord {
  int32_t mode = 0;           // the draw target (0-3) in the low byte
  int32_t* element = nullptr;  // the cell's element number: the drawer may redirect it
  double angle = 0;           // the drawing angle of the cell's turn
  int32_t column = 0, row = 0;
  int32_t option = 0;         // the symbol's own drawing variant (its turn)
};
// A caller's drawer for the origin cells of part code 0 (plain symbols and boxes): 1 when
// it has drawn the cell itself, 0 to let the cell drawing go on with the element
// number the record then holds.
using LogicalCellDrawProc = int32_t (*)(const LogicalCellDrawRecord* cell);
// The marked cells as LogicalPageDrawMarkedCells draws them, each origin cell of part
// code 0 offered to `drawer` first (none: the same as LogicalPageDrawMarkedCells).
void LogicalPageDrawMarkedCellsWith(int32_t mode, LogicalCellDrawProc drawer);
void LogicalPageDrawFieldNames(int32_t mode, int32_t reload);
void LogicalCellRedraw(int32_t mode, int32_t column, int32_t row);
// The "%i/%i" cross reference of a wire end at the cell, when the page shows cross
// references: kind 0 at a run's start, 2 at its end; direction 1 down, 2 across. A
// terminal cell or a cell without a target has none.
void LogicalCellDrawCrossReference(int32_t mode, int32_t column, int32_t row, int32_t kind, int32_t direction);
// The place name of a place identifier cell, as the page's field names show it.
void LogicalCellDrawFieldName(int32_t mode, int32_t column, int32_t row);
// The cable and core marking of a cable mark cell, when the page shows cable marks.
void LogicalCellDrawCableCore(int32_t mode, int32_t column, int32_t row);
// A page connector cell with its target text, decoded from the cell's words.
void LogicalCellDrawPageConnector(int32_t mode, int32_t column, int32_t row);
void LogicalCellDrawPair(int32_t mode, int32_t column, int32_t row);
void LogicalCellDraw(int32_t mode, int32_t column, int32_t row, int32_t halfSelector);
// A terminal not yet in the grid, as the placement's rubber band shows it.
void LogicalTerminalDrawPreview(int32_t mode, int32_t column, int32_t row, int32_t type, int32_t number,
                                int32_t flags, int32_t numberSwitch);
// A terminal drawn at a point rather than a cell, as samples show it: its dot of symbol
// code `symbol`, a text beside it (its number, or its strip's name after it) by the text
// placement 0-3 and turn, and the catalogue symbol of a two-cell type beside its first
// or second cell.
void LogicalPointMarkDraw(int32_t mode, int32_t symbol, double x, double y);
void LogicalTerminalTextDraw(int32_t mode, double x, double y, int32_t placement, bool turned, bool continues,
                             bool railName, const char* text);
void LogicalTerminalEndMarkDraw(int32_t mode, int32_t type, double x, double y, bool turned, bool reversed,
                                bool first);
void LogicalElementCellDraw(int32_t mode, int32_t rowStart, int32_t column, int32_t row);
// The target text of a page connector drawn at a point: the page (after the field's
// first page) and the position, "??/??" without a page, with the leave mark the target
// field unless the connector has its labels; turned and placed by the rotation 0-3.
void PageConnectorTextDraw(int32_t mode, double x, double y, int32_t labels, int32_t leave, int32_t rotation,
                           int32_t field, int32_t page, int32_t column, int32_t row);
// The same from the words of the connector at the cell, drawn at the point.
void LogicalCellPageConnectorTextDraw(int32_t mode, int32_t column, int32_t row, double x, double y);
void LogicalPageEmitLine(int32_t mode, const LineAttrib& attrib, double x1, double y1, double x2,
                         double y2);
// The connection-dot radius of the settings.
double LogicalDotRadius();

}  // namespace logical
