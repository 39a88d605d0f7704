// The cable tables on the cable-table pages of a field: every cable of the fields that
// the field's mounting places in use name, a row per cable with its number, name, ends,
// letter code, cores with the page and column of each core's end, type, labels and change
// state; under the GOST option the Russian cable journal instead.
#pragma once

#include <cstdint>

struct CableTableState {
  int row = -1;            // the current row on the current page; -1 no page yet
  int rowsPerPage = 20;
  int fieldIndex = -1;     // the field (from 0) whose cables are listed
  int pageNumber = 0;
  bool gost = false;
  bool fieldCablesOn = false;   // the field-connection section is on and its file was read
};
CableTableState& CableTables();

// Whether the change-state filter lets a cable of that state into the table.
bool CableTableStateListed(int state);
// The rows per page of the Hungarian layout beside a side title block that high (0 none).
int CableTableRowsPerPage(bool sideBlock, double blockHeight);
// The column of a core's end for its x on the page (0..80), as the settings count them.
int CableTableCoreColumn(int x);
// The number of the field's first cable (the field table's base).
int CableTableNumberBase(int fieldIndex);

void GenerateCableTables();
// Writes the row of cable `cable` (from 0) of the cable file loaded last at the current row.
void BuildCableTableRows(int cable);
// The next row, on a new page (or in the GOST layout on the right half) where needed.
void NextCableTableRow();

// The field-connection section: the cables that reach the field through a page
// connection to another field, with their cores' ends taken from the page connection
// files.
void FieldConnectionCablesRead();
void FieldConnectionCablesAfterField(int fieldIndex);
void FieldConnectionCablesAtEnd();
void FieldConnectionCables(int fieldIndex);
void FieldConnectionHeading(int connectedIndex, int fieldIndex);
void FieldConnectionRows(int connectedIndex, int fieldIndex);
// The current field's page connection file read into the core-end table: 0 read, 1 it
// could not be read (421 missing or empty, 422 another signature).
int ReadChartPageWireFile();
namespace modulekit {
struct PageWireRecord;
}  // namespace modulekit
void ReadChartPageWire(const modulekit::PageWireRecord& record);

// Where each core of a cable that arrives through a field connection ends on the current
// field's pages: by connected field F, the cable's field G, its number and core.
struct [[gnu::packed]] CoreEnds {
  int16_t page[126];
  uint8_t x[126];
  uint8_t y[126];
};
static_assert(sizeof(CoreEnds) == 504);
// 0 stored; 1 out of range (F or G outside 1..255, cable 1..1022, core 1..126, page
// 1..512, x above 80, y above 49) or no memory for it.
int CoreEndStore(int f, int g, int cable, int core, int page, int x, int y);
// The ends of cable `cable` (1..1022) of field g reached through field f; null when none.
const CoreEnds* CoreEndsOf(int f, int g, int cable);
bool CoreEndTableExists();
void CoreEndTableFree();
