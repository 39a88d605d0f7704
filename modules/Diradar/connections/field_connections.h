// The connections between fields of a multi-field run: the PageWire files of the marked
// fields read side by side, the connections that lead from one field into another joined
// by target and by label, what does not fit reported, and the current field's table taken
// back from the reading so that its numbers go into its pages and its own file.
#pragma once

#include <cstdint>

// The steps of the multi-field run and of the sequencer.
int32_t StartMultiFieldConnections(int32_t page, int32_t argument);
int32_t FreeFieldPageWireTables(int32_t page, int32_t argument);
int32_t RewriteFieldPageWire(int32_t page, int32_t argument);

bool AllocateFieldPageWireTables();
void ReportPageFieldConnections();
// The line of a connection of a field: system text 120, the field, the page reference
// and the number; a location line when it has a page.
void FieldLocationLine(int32_t field, int32_t page, int32_t column, int32_t row, int32_t number);
// Whether the last StartMultiFieldConnections read the files.
bool MultiFieldConnectionsRead();
