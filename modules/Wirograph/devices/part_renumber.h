// The renumbering of a device's placed parts after they were rearranged (a type change,
// appended types inserted or moved): the logical raster cells of every placed part whose
// index changed get its new part code, on the current page and on every other page of
// the field.
#pragma once

#include <cstdint>

namespace modulekit {
struct ApparatusStore;
}  // namespace modulekit

// Every placed symbol part of `device` marked with its 1-based index, the code under
// which the raster holds it, so that a renumbering after a rearrangement finds it.
void PlacedPartsMark(modulekit::ApparatusStore& device);
// The current device (the module library's edit state and record), when its parts were
// rearranged: 0 renumbered; 1 nothing to do (not rearranged, no stored device). The
// current page stays current.
int32_t RenumberPlacedParts();

// The stored graphics of a part (segment 4 + i of a symbol part, 252 + i of a box part)
// emptied, when the device element has that segment.
void DeviceGraphicsSegmentEmpty(int32_t device, int32_t segment);

// On the loaded page: every symbol part cell of `device` (the box bit clear) whose part
// code c has map[c] above 0 gets map[c] as its part code; the map has 249 entries (part
// codes 0..248). Every cell is looked at once, so that a code already rewritten is not
// taken for an old one. The number of cells rewritten.
int32_t RasterPartCodesRewrite(int32_t device, const uint8_t* map);
