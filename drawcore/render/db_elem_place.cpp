// The paste buffer placed into the drawing as one database element group, at its group's
// reference point and angle: drawn on the screen, and again on the virtual display when
// it is on. A placement that the drawing buffer refused is taken out again.
#include "db_elem.h"

#include "../base/context.h"
#include "../database/database.h"
#include "layers.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "record_render.h"
#include "user_transform.h"
#include "work_area.h"

namespace drawrender {
namespace {

using drawbase::Host;
using drawbase::State;

using PlaceLoop = int32_t (*)(int32_t mask, int32_t mode, int32_t write);

// The drawing's end address before the placement (the address of the new group), or 0
// when nothing was placed.
int32_t PlaceGroup(PlaceLoop place, int32_t mode) {
  if (!drawbase::Live().GroupHeaderBuffer) return 0;
  DbElemHeader head = drawdb::GroupHeaderGet();
  const double reference[3] = {head.reference[0], head.reference[1], head.angle};
  head.reference[0] = 0.0;
  head.reference[1] = 0.0;
  head.angle = 0.0;
  drawdb::GroupHeaderPut(head);
  RecordsToDbElem(0);
  const double angle = -reference[2];
  SetTranszform(0, &reference[0], &reference[1], &angle);

  DrawingDataAdress(1);
  const int32_t start = get_record_adress(1001);
  DrawingDataAdress(0);
  set_draw_maszk(1);
  ScreenON();
  const int32_t refused = place(1, mode, 1);
  ScreenOFF();
  if (!refused && Host()->VirtualDisplayOn) {
    DrawingDataAdress(0);
    VirtON();
    place(1, mode, 0);
  }
  DrawingDataAdress(1);
  if (!refused) return start;
  drawdb::PlacementTakeBack(start);
  return 0;
}

}  // namespace
}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT int32_t DbElemPlaceAtLayer(int32_t layer) {
  const int32_t active = ActiveLayerGet();
  if (layer != 255) SetActiveWriteLayer(layer);
  const double savedFactors[2] = {State().PasteFactors[0], State().PasteFactors[1]};
  State().PasteFactors[0] = 1.0;
  State().PasteFactors[1] = 1.0;
  const int32_t placed = PlaceGroup(PastePlaceDraw, 20);
  State().PasteFactors[0] = savedFactors[0];
  State().PasteFactors[1] = savedFactors[1];
  if (layer != 255) SetActiveWriteLayer(active);
  return placed;
}

TARVO_EXPORT int32_t DbElemPlaceKeepLayers(void) { return PlaceGroup(PastePlaceDraw_KeepLayer, 1); }
