// The page number offsets of every field: what is added to a stored page number of a
// page of that field to give its shown number, for the current plan kind.
#pragma once

#include <cstdint>

namespace modulekit {

// Indexed by field number; filled by FieldPageNumberOffsetsLoad.
extern int16_t FieldPageNumberOffsets[255];
// Fills the table from the page counts of the open field and of every other field the
// project's title table holds (their databases only read).
void FieldPageNumberOffsetsLoad();
// The offset of `field` in the table; 0 for a number outside the fields 1-254 it holds.
int32_t FieldPageNumberOffsetOf(int32_t field);

}  // namespace modulekit
