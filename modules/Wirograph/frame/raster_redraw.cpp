// The raster overlays after each redraw and the catalogue id segment of devices.
#include "frame/raster_redraw.h"

#include <cstring>

#include "logical_page_draw.h"
#include "segbase.h"
#include "wires/marks.h"

namespace {

#pragma pack(push, 1)
struct CatalogueIdSegment {
  char version[6];  // "V10.0" and its terminator
  int32_t manufacturer;
  int32_t type;
  uint8_t rest[14];
};
#pragma pack(pop)
static_assert(sizeof(CatalogueIdSegment) == 28);
static_assert(offsetof(CatalogueIdSegment, manufacturer) == 6);
static_assert(offsetof(CatalogueIdSegment, type) == 10);

constexpr int32_t kCatalogueIdSegment = 4;
// The terminator is part of the version: "V10.0x" is another version.
constexpr char kCatalogueIdVersion[6] = "V10.0";

}  // namespace

void RasterPageRedraw() {
  LogicalPageRedrawScreen();
  RedrawRectangleMarks();
}

int32_t ReadCatalogueIdSegment(int32_t unit, int32_t level, int32_t element, int32_t out[2]) {
  if (unit <= 0 || (level != 1 && level != 2) || element <= 0 || !out) return 1;
  out[0] = out[1] = 0;
  CatalogueIdSegment segment{};
  int length = 0;
  if (DataBaseSegmensRead(unit, level, element, kCatalogueIdSegment, &segment, sizeof segment, &length) != 0)
    return 1;
  if (std::memcmp(segment.version, kCatalogueIdVersion, sizeof kCatalogueIdVersion) != 0) return 0;
  out[0] = segment.manufacturer;
  out[1] = segment.type;
  return 0;
}
