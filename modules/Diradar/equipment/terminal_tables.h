// The terminal tables of a field's terminal analysis: the one table in memory and the
// selector that reads and writes it per mounting place and rail, the terminal lines of
// the page files, the reset of the connection points unit and the collection of the
// terminals of a circuit page into their tables.
#pragma once

#include <cstdint>

#include "pointfiles/point_records.h"

using TerminalRecord = modulelib::ConnectionPointEntry;
using TerminalTable = modulelib::ConnectionPointTable;

constexpr int kMessageTerminalUnit = 621;
constexpr int kMessageOccurrencesFull = 624;
constexpr int kMessageTableFull = 626;
constexpr int32_t kTerminalTableFull = 27;

// Makes the table of (place, rail) current (1-based; (-1, -1) none): the table that was
// current is written back with the rounded length, the new one read from unit 13.
void SelectTerminalTable(int32_t place, int32_t rail);
// The pair whose table is current; place -1 none.
void CurrentTerminalTable(int32_t* place, int32_t* rail);
// Forgets the current pair without writing it (a new run, a unit closed).
void TerminalTableForget();
// The end of the terminal phases: the current table written back and the field's
// connection-point file (open since the reset) closed, so that what runs after the
// analysis, a generation among them, can open it.
void TerminalConnectionsClose();

// The levels of a terminal of type `type` (2-31, entry type - 2 of the field's terminal
// types): the type's level count, at most 4, when the type has catalogue data; else 0.
int32_t TerminalCellLevelCount(int32_t type);

// A record with no terminal: every position and slot marked free.
void TerminalRecordEmpty(TerminalRecord& record);
// Page index x 10000 + row x 100 + column of occurrence 0 of level 0.
int32_t TerminalOrderKey(const TerminalRecord& record);

// The lines "Kod=2 ..." of the current table into the page files; the page mark of each
// page written becomes 2. Stops at a page file that cannot be opened.
void AppendTerminalLapRecords();

// The reset phase: the field's "Conection.Inf" recreated as unit 13; a failure closes
// it, stops the analysis and lists message 621.
int32_t ResetTerminalConnections(int32_t page, int32_t argument);
// The collection phase of one page: every terminal cell into its strip's table.
int32_t AnalyzeTerminalPage(int32_t page, int32_t argument);
// One connection found at the cell into the first free slot of the level (kind 1 in the
// order 2, 1, 3, 0, the others 0, 3, 1, 2); a bus wire gives the level its potential.
// 0 stored or not needed, 1 no slot free (message 625, 733 in the partner pass).
int StoreTerminalConnection(modulelib::ConnectionPointLevel& level, int32_t kind, int32_t column, int32_t row, int32_t first,
                            int32_t second, const char* name, const char* point, int32_t page, int32_t fourth,
                            int32_t wireType, int32_t occurrence, int32_t partnerPass);
// One terminal cell: -1 done with it, 27 the strip's table is full. A further occurrence
// of a terminal (fixed at a position, a level of a multi-level terminal, a bus-wire
// terminal with room) merges into its record, every difference listed with the lines of
// both occurrences.
int32_t AnalyzeTerminalBlocks(int32_t page, int32_t rowOffset, int32_t column, int32_t row);
// The detail line " =<field><place>-<strip>:<position or label>" of the terminal `record`
// standing at `position` of the strip (string 493 in front).
void ReportTerminalLocation(int32_t place, int32_t rail, int32_t position, const TerminalRecord& record);
