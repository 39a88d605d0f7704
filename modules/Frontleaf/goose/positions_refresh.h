// The stored cover page positions of the published attributes and the inputs brought in
// line with the GOOSE elements drawn on the page: the elements found on the page, the
// comparison that marks the rows whose position disagrees, and the refresh that writes
// the drawn positions (or clears those no longer drawn) and removes duplicate inputs.
#pragma once

#include <cstdint>
#include <vector>

#include "goose/goose_records.h"
#include "win32.h"

// One publisher or input element as drawn: its page, insertion point and blocks.
struct PublisherElementRow {
  int32_t field = 0, page = 0;
  double x = 0, y = 0;
  GoosePublisherRecord record{};
  GoosePublisherData data{};
};
struct InputElementRow {
  int32_t field = 0, page = 0;
  double x = 0, y = 0;
  GooseInputRecord record{};
  GooseInputData data{};
};
struct GooseElementLists {
  std::vector<PublisherElementRow> publishers;
  std::vector<InputElementRow> inputs;
};
GooseElementLists& GooseDrawnElements();
// The GOOSE elements of the drawing in the record buffer (the open cover page of the
// current field), in drawing order.
void GooseDrawnElementsCollect();

// Marks (0x10 page, 0x20 x, 0x40 y, 0x70 not drawn) the rows of the current field whose
// stored position differs from the drawn elements; true when any does.
bool GoosePositionsCompare();

// The three passes of the refresh over the loaded tables; report lines go to edit 2049
// of `owner`, which owns the error boxes. The caller holds a transaction.
void GooseObjectPositionsUpdate(HWND owner);
