// An element group of a graphic type placed into the drawing of the current page.
#include "placed_groups.h"

#include "db_elem.h"
#include "db_elem_group.h"
#include "grafik_record.h"
#include "record_api.h"
#include "user_transform.h"
#include "work_area.h"

void PlacedGroupWrite(int32_t graphicType, double x1, double y1, double x2, double y2) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  const LineAttrib attrib{0, 1, 1};
  const double points[4] = {x1 + 1, y1 + 1, x2 - 1, y1 + 1};
  SetLine(&attrib, 2, points);
  record_write(REC_POLYLINE);
  DbElemHeaderReset();
  const double frame[4] = {x1, y1, x2, y2};
  const double reference[3] = {0, 0, 0};
  DbElemFrameSet(frame, reference);
  RecordsToDbElem(graphicType);
  const double origin = 0;
  SetTranszform(0, &origin, &origin, &origin);
  DrawingDataAdress(1);
  DbElemPlaceAtLayer(1);
  DrawingDataAdress(1);
  // The placed group takes the graphic type of the blocks checked.
  rewind_record();
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1))
    if (t == REC_GROUP_START) SetRecordElemType(graphicType, get_record_adress(1002));
}
