// The marking of the elements a page check has examined: the current record, or the
// database-element group that begins at it, drawn on the screen in the error colour
// or highlighted, then the normal colours back.
#pragma once

#include <cstdint>

// The group beginning at the current record.
void DrawGroupMarked(int32_t errorFlag);
// The current record of the type alone.
void DrawRecordMarked(int32_t errorFlag, int32_t recordType);
