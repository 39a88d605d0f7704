// The tables of a run drawn from the loaded cable list: the cable list with its
// between-fields part (per list mode), the required cable quantity and the cable-end
// count, each over the table layout.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cablelists/cable_list.h"

// Whether the record belongs to the list of the mode.
bool CableListModeTakes(const cablelists::CableListRecord& row, int32_t mode);
int CableListHasRows();
void DrawCableList();
void DrawTableHeaderRow();
// The two connector description texts of end 0 (A) or 1 (B) of list row `index`, read
// from the cable's own record in its field's cable file with the ends as the list has
// them ("" where the record has none); 1 when either text is there.
int ConnectorDescriptionGet(int32_t index, int32_t end, char* line1, char* line2, size_t size);
// The length cell of a cable: the length with its suffix or the state text.
void CableLengthText(const cablelists::CableListRecord& row, char* out, size_t size);

// The two summary tables and the rows the summary walk gives them.
void DrawCableQuantityTable();
void DrawCableEndTable();
void DrawCableQuantityRow(const char* type, const char* construction, double length);
void DrawCableEndRow(const char* type, const char* construction, int32_t count);

// The captions and state texts, from the plan and shell strings at module start.
void CableTableTextsLoad();
