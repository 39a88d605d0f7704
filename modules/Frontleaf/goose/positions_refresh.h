// The stored cover page positions of the published attributes and the inputs brought in
// line with the GOOSE elements drawn on the cover pages: the elements as the survey found
// them, and the refresh that writes the drawn positions (or clears those no longer drawn)
// and removes duplicate inputs.
#pragma once

#include <cstdint>
#include <vector>

#include "iec/goose_records.h"
#include "win32.h"

// One publisher or input element as drawn: its page, insertion point and blocks.
struct PublisherElementRow {
  int32_t field = 0, page = 0;
  double x = 0, y = 0;
  modulelib::GoosePublisherRecord record{};
  modulelib::GoosePublisherData data{};
};
struct InputElementRow {
  int32_t field = 0, page = 0;
  double x = 0, y = 0;
  modulelib::GooseInputRecord record{};
  modulelib::GooseInputData data{};
};
struct GooseElementLists {
  std::vector<PublisherElementRow> publishers;
  std::vector<InputElementRow> inputs;
};
GooseElementLists& GooseDrawnElements();
// The elements the loading worker's survey found on the cover pages of the current field
// (iec/goose_elements.h), in the order found.
void GooseDrawnElementsCollect();

// The three passes of the refresh over the loaded tables; report lines go to edit 2049
// of `owner`, which owns the error boxes. The caller holds a transaction.
void GooseObjectPositionsUpdate(HWND owner);
