// The raster of a circuit page read with the page. A stored raster that cannot be read
// (a plane missing or of another size) no longer agrees with the page's drawing: the
// designer is told, and the stored raster is kept as it is rather than written over
// with the empty one the page then shows.
#pragma once

#include <cstdint>

namespace raster {

constexpr int32_t kRasterPageDamaged = 22123;

// Who hears of a damaged raster, told the page: the designer in the module's box by
// default; a module that reads pages in a worker gives its own (nullptr: the box again).
using RasterPageDamageReport = void (*)(int32_t page);
void RasterPageDamageReportSet(RasterPageDamageReport report);

// LogicalPageRead with the check above: -1 read, 2 not read.
int32_t RasterPageRead(int32_t page);
// Whether the page's stored raster was found damaged at its last read and is kept.
bool RasterPageKept(int32_t page);

}  // namespace raster
