// The page and field connection analysis of a field: every page connection symbol (part
// code 253) of the field's pages into the current table, numbered, joined in pairs by
// target and by label, every inconsistency in the error list, the numbers written back
// through the page work files and the field's PageWire file written.
#pragma once

#include <cstdint>

namespace modulekit {
struct PageWireRecord;
}  // namespace modulekit

// The steps of the sequencer.
int32_t ResetPageConnections(int32_t page, int32_t argument);
int32_t AnalyzePageConnectionsOfPage(int32_t page, int32_t argument);
int32_t FinishPageConnections(int32_t page, int32_t argument);
// The field's PageWire file written from the current table (the step after pass D).
int32_t WritePageWireStep(int32_t page, int32_t argument);

void CollectPageConnection(int32_t page, int32_t rowBase, int32_t column, int32_t row);
// A zeroed record filled from the symbol and what is wired to it, appended to the current
// table; 0 appended, 1 the table is full (705).
int32_t BuildPageWireRecord(int32_t page, int32_t column, int32_t row, int32_t targetField, int32_t targetPage,
                            int32_t targetColumn, int32_t targetRow, int32_t kind, int32_t valueA, int32_t valueB,
                            const char* nameA, const char* nameB, int32_t placeByte, const char* otherEnd,
                            int32_t wireType, int32_t device, int32_t symbol, int32_t terminal, int32_t place,
                            int32_t rail, int32_t number, const char* label, int32_t joinedNumber);
void NumberPageConnections();
// A joined number no record has: the line with the two numbers, and the join is dropped.
void PartnerLost(modulekit::PageWireRecord& record);
void LinkPageConnections();
