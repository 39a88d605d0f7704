// Communication device boxes for the tests: a group built in the paste buffer placed
// into the drawing, nothing drawn.
#pragma once

#include "db_elem_group.h"
#include "baydevices/tiny_apparat.h"
#include "frame/geometry.h"
#include "grafik_record.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "record_render.h"
#include "user_transform.h"

// Mode 20 keeps the records' graphic types, the group's among them.
inline void PasteGroupPlace(double x, double y) {
  double angle = 0;
  set_draw_maszk(0);
  SetTranszform(0, &x, &y, &angle);
  DrawingDataAdress(0);
  PastePlaceDraw(1, 20, 1);
  set_draw_maszk(1);
  DrawingDataAdress(1);
}

// A 20 x 10 box group named `name` with the device's group data, placed at the origin.
inline void CommunicationBoxWrite(const char* name, int32_t graphicType, int16_t apparatus, uint8_t field) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  const LineAttrib outline{0, 0, 1};
  modulekit::WorkPolylineRectangle(&outline, 0, 0, 20, 10);
  modulekit::WorkPolylineWrite(0, 0);
  DbElemHeaderReset();
  const double frame[4] = {0, 0, 20, 10};
  const double reference[3] = {0, 0, 0};
  DbElemFrameSet(frame, reference);
  DbElemNamesSet(name, "", "");
  const baydevices::CommunicationGroupData data{apparatus, field, 1};
  JellDataAppend(baydevices::kCommunicationGroupDataName, reinterpret_cast<const uint8_t*>(&data), sizeof data);
  RecordsToDbElem(graphicType);
  DrawingDataAdress(1);
  PasteGroupPlace(0, 0);
}
