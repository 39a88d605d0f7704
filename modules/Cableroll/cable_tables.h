// The tables of a run drawn from the loaded cable list: the cable list with its
// between-fields part (per list mode), the required cable quantity and the cable-end
// count, each over the table layout.
#pragma once

#include <cstddef>
#include <cstdint>

struct CableListRecord;

// Whether the record belongs to the list of the mode.
bool CableListModeTakes(const CableListRecord& row, int32_t mode);
int CableListHasRows();
void DrawCableList();
void DrawTableHeaderRow();
// The length cell of a cable: the length with its suffix or the state text.
void CableLengthText(const CableListRecord& row, char* out, size_t size);

// The two summary tables and the rows the summary walk gives them.
void DrawCableQuantityTable();
void DrawCableEndTable();
void DrawCableQuantityRow(const char* type, const char* construction, double length);
void DrawCableEndRow(const char* type, const char* construction, int32_t count);

// The captions and state texts, from the plan and shell strings at module start.
void CableTableTextsLoad();
