// The group built in the paste buffer placed into the drawing at the point, nothing
// drawn; mode 20 keeps the records' graphic types, the group's among them.
#pragma once

#include "paste_buffer.h"
#include "record_api.h"
#include "record_render.h"
#include "user_transform.h"

inline void PasteGroupPlace(double x, double y) {
  double angle = 0;
  set_draw_maszk(0);
  SetTranszform(0, &x, &y, &angle);
  DrawingDataAdress(0);
  PastePlaceDraw(1, 20, 1);
  set_draw_maszk(1);
  DrawingDataAdress(1);
}
