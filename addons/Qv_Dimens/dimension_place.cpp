// Placing a dimension: generated in its own frame into the paste buffer, grouped with its
// settings and measured data when the settings ask for a block, and written into the
// drawing under the placement transform with the paste factors held at 1.
#include "dimension_place.h"

#include <cstring>

#include "db_elem_group.h"
#include "dimens_module.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "record_render.h"
#include "undo.h"
#include "user_transform.h"

namespace qvdimens {
namespace {

bool WantsBlock(const DimensionStyle& s) { return (s.flags151 & 1) != 0; }

double RunGenerator(const DimensionData& d) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  switch (d.kind) {
    case kLineDimension:
      LineMeretHaloGeneral(d.style, d.count, d.positions, &d.pairs[0][0]);
      return 0;
    case kCircleDimension:
      return SugarMeretHaloGeneral(d.style, d.circle);
    case kAngleDimension:
      SzogMeretHaloGeneral(d.style, d.angle);
      return 0;
    default:
      return 0;
  }
}

}  // namespace

double GenerateDimension(const DimensionData& d) {
  const double angle = RunGenerator(d);
  if (WantsBlock(d.style)) {
    SetDimensionBlockData(d.kind, &d.style, d.count, d.positions, &d.pairs[0][0], &d.circle, &d.angle);
    MakeDimensionBlock();
  }
  DrawingDataAdress(0);
  return angle;
}

void PlaceGenerated(Pt origin, double angle) {
  ApplDllVezMu* host = Module().host;
  BaseState& s = State();
  SetTranszform(0, &origin.x, &origin.y, &angle);
  SetWriteGrafikType(DIMENSION_BLOCK_GRAPHIC_TYPE);
  const double factors[2] = {s.PasteFactors[0], s.PasteFactors[1]};
  s.PasteFactors[0] = s.PasteFactors[1] = 1.0;
  ScreenON();
  DrawingDataAdress(0);
  PastePlaceDraw(1, 1, 1);
  ScreenOFF();
  if (host->VirtualDisplayOn) {
    SetTranszform(0, &origin.x, &origin.y, &angle);
    VirtON();
    DrawingDataAdress(0);
    PastePlaceDraw(1, 1, 0);
  }
  DrawingDataAdress(1);
  SetWriteGrafikType(0);
  s.PasteFactors[0] = factors[0];
  s.PasteFactors[1] = factors[1];
}

void PlaceDimension(const DimensionData& d, Pt origin, double lineAngle) {
  CommandTypeChange();
  SetWriteLayer(ActiveLayerGet());
  set_draw_maszk(1);
  const double generated = GenerateDimension(d);
  const double angle = d.kind == kLineDimension ? lineAngle : generated + UserAngle();
  PlaceGenerated(origin, angle);
}

bool MeretBlokkBeolvas(DimensionData* out) {
  *out = DimensionData{};
  if (!ReadDimensionBlock()) return false;
  out->kind = GetDimensionBlockData(&out->style, &out->count, out->positions, &out->pairs[0][0], &out->circle,
                                    &out->angle);
  return out->kind != kNoDimension;
}

void DimensionPreview(const DimensionData& d, Pt origin, double angle) {
  RubberPasteRedraw(origin, angle + RunGenerator(d));
}

void RubberPasteRedraw(Pt origin, double angle) {
  SetTranszform(0, &origin.x, &origin.y, &angle);
  set_draw_maszk(1);
  PasteRedraw(1, 0, 252);
  DrawingDataAdress(1);
}

}  // namespace qvdimens
