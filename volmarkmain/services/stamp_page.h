// The title block of a page kind, loaded by the shell into the title block buffer and
// drawn with its field texts filled in (the station explorer's pages use both).
#pragma once

#include <cstdint>

#include "plan_page_file.h"
#include "record_buffer_layout.h"

namespace volmark {

typedef void (*StampRecordDrawProc)(int32_t recordType);

// The buffer that takes the title block (null: the module library's own title block
// buffer when it exists, else the current buffer).
void StampBufferSet(RecordBufferDesc* buffer);
// Loads the title block of the page kind for the page; non-zero when loaded.
int32_t StampLoadForPage(int32_t kind, int32_t page, int32_t ownBuffer);
// Draws the title block with its field texts; with a target page the title block is
// moved to the target's sheet.
void StampFieldsDrawPage(int32_t ownScale, const DrawingDataPage* titlePage, const DrawingDataPage* target,
                         StampRecordDrawProc draw);

}  // namespace volmark
