// A device is kept twice: as its record in the field database (with the page positions of
// its symbol parts and terminals) and as marked cells of the logical pages. These checks
// bring the two together: each page corrects the records from its cells, then the field
// pass removes from the records what no page shows and deletes devices left with nothing.
#pragma once

#include <cstdint>

// The cell (column, row) of the current page takes part `partCode` (1-248) of `device`.
void MarkDeviceSymbolCell(int32_t device, int32_t partCode, bool origin, bool border, bool terminal, int32_t rotation,
                          int32_t column, int32_t row);
// -1 for a position off the page; 1 when the cell holds part code partIndex + 1 of the
// device; 2 when some origin cell of the page holds it; -1 otherwise.
int32_t FindDeviceSymbolCell(int32_t row, int32_t column, int32_t partIndex, int32_t device);
// One origin cell of a device part: the record takes the cell's page, position and
// rotation; a part the record does not hold loses its cells.
void CheckDeviceSymbolCell(int32_t rowOffset, int32_t column, int32_t row);
// Every device cell of the current page (`page`) against its device record.
void CheckPageDeviceSymbols(int32_t page);
// The records of the field's devices against the pages: what no page shows is taken out
// of the record, a device whose parts all lie at another place moves there, a device left
// with nothing is deleted.
void CheckDeviceRecords();
// Symbol part `part` of the current device stands at (column, row) of the current page
// with `rotation` (0-3): its frame, text places and points are taken for that rotation.
void SymbolPartPlace(int32_t column, int32_t row, int32_t part, int32_t rotation);
