// The part move carried out after the device modify dialog ended with its part-move
// outcome: the moved content stored in its target (a new device or a new appended type
// of another device), taken from the source device, and the raster cells of every moved
// part on every page of the field given the target and its new index.
#pragma once

#include <cstdint>

#include "parts/part_move.h"
#include "win32.h"

// column, row: the origin cell of the picked part; source: its device; element: its
// 1-based index there (a box part when the modify dialog's part kind says so). 1 moved,
// 0 nothing moved (refused, cancelled or nothing to do; the user was told).
int32_t DevicePartMoveExecute(int32_t column, int32_t row, int32_t source, int32_t element);

// The moved main type's parts taken off stored device `source`, which is read first:
// its placed symbol parts unplaced (a device without type loses the whole record), the
// box parts that carry its terminals emptied. A source left with nothing placed is
// deleted with its letter entry. 0 done, 1 the device could not be read or written.
int32_t RemoveMovedContent(int32_t source);

// The raster of every page for the parts of `target` (the current apparatus, as stored)
// from symbol index `first` on, and for its box parts, that came from `source`: the
// links of the part move say which source part each one was. The current page stays
// current. The number of parts whose cells were rewritten.
int32_t RewriteMovedRaster(int32_t source, int32_t target, int32_t first, const PartMoveLinks& links);
