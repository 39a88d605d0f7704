// The files that the base and its add-ons write whole (state files, tables): written
// beside their place under a temporary name of the writer's own and put there only once
// complete, so that a kill, a full disk or a refused file keeps the file written before.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

// Writes the two parts (the second may be null or empty) beside `path` and puts them in
// its place: 1 written; 0 when the temporary cannot be made (box 25 with the path) or a
// write or the replacement failed (box 186), the old file kept.
TARVO_EXPORT int32_t BaseFileReplace(const char* path, const void* first, uint32_t firstSize, const void* second,
                                     uint32_t secondSize);
