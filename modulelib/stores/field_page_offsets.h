// The page number offsets of every field: what is added to a stored page number of a
// page of that field to give its shown number, for the current plan kind.
#pragma once

#include <cstdint>

// Indexed by field number; filled by FieldPageNumberOffsetsLoad.
extern int16_t FieldPageNumberOffsets[255];
// Fills the table from the page counts of the open field and of every other field the
// project's title table holds (their databases only read).
void FieldPageNumberOffsetsLoad();
