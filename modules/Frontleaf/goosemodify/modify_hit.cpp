// The hit test of a modified GOOSE element's columns.
#include "goosemodify/modify_hit.h"

#include "iec/goose_graphics.h"
#include "iec/goose_records.h"
#include "goosemodify/modify_area.h"

using namespace modulelib;

namespace {

constexpr double kBand = 10;
constexpr double kColumnMargin = 2;

template <class Entry>
int32_t ColumnsPlace(Entry* entries, int32_t count, double originX, double originY, double pointX, double pointY,
                     double bandLow, double bandHigh) {
  GooseModifyArea& m = GooseModify();
  int32_t hit = -1;
  for (int32_t i = 0; i < GooseModifyEntryCount(count); ++i) {
    const Entry& entry = entries[i];
    if (entry.flags & kGooseEntryRemoved) continue;
    ModifyRow& row = m.rows[i];
    row.x = originX + entry.x;
    row.y = originY;
    double width = 0, halfStep = 0;
    GooseEntryColumnWidth(entry.source.dataName, entry.source.attributeName, &width, &halfStep);
    const double half = (width + kColumnMargin) / 2;
    if (hit < 0 && pointX >= row.x - half && pointX <= row.x + half && pointY >= bandLow && pointY <= bandHigh)
      hit = i;
  }
  return hit;
}

}  // namespace

int32_t GooseModifyColumnsPlace(int32_t kind, double originX, double originY, double pointX, double pointY) {
  GooseGraphicsState& g = GooseGraphics();
  int32_t hit = -1;
  if (kind == 2)
    hit = ColumnsPlace(g.publisherData.entries, g.publisher.entryCount, originX, originY, pointX, pointY, originY,
                       originY + kBand);
  else if (kind == 3)
    hit = ColumnsPlace(g.inputData.entries, g.input.entryCount, originX, originY, pointX, pointY, originY - kBand,
                       originY);
  GooseModifySelectedRow() = hit;
  return hit;
}
