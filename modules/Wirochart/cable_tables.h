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
};
CableTableState& CableTables();

// Whether the change-state filter lets a cable of that state into the table.
bool CableTableStateListed(int state);
// The rows per page of the Hungarian layout beside a side title block that high (0 none).
int CableTableRowsPerPage(bool sideBlock, double blockHeight);
// The column of a core's end for its x on the page (0..80), as the settings count them.
int CableTableCoreColumn(int x);

void GenerateCableTables();
// Writes the row of cable `cable` (from 0) of the cable file loaded last at the current row.
void BuildCableTableRows(int cable);
// The next row, on a new page (or in the GOST layout on the right half) where needed.
void NextCableTableRow();
