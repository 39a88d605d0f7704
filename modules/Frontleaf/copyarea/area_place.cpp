// The copy area's placement rubber band.
#include "copyarea/area_place.h"

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "copyarea/area_settings.h"
#include "designation.h"
#include "frame/module_shell.h"
#include "markers.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "shape_draw.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;

namespace {

MarkedCopyArea g_marked;

constexpr int32_t kErase = 4, kDraw = 2;
constexpr int32_t kPasteDrawKind = 252;

}  // namespace

MarkedCopyArea& MarkedArea() { return g_marked; }

void AreaPlacementOutline(const MarkedCopyArea& area, double distortionX, double distortionY, double* flat) {
  for (int32_t i = 0; i < area.count && i < kAreaOutlinePoints; ++i) {
    flat[2 * i] = (area.points[i].x - area.reference.x) * distortionX;
    flat[2 * i + 1] = (area.points[i].y - area.reference.y) * distortionY;
  }
}

void AreaPlacementRubber(int32_t flags) {
  if (!(flags & (kErase | kDraw))) {
    GumiModHiba("PLANWISE.002");
    return;
  }
  if (flags & kErase) {
    RefreshScreenGrafiks();
    if (!(flags & kDraw)) return;
    DrawPreviousCursor();
  }
  if (!ModuleBaseState()) return;
  BaseState& s = *ModuleBaseState();
  const CopyAreaStoredSettings& settings = CopyAreaSettingsRecord().current;
  const MarkedCopyArea& area = g_marked;
  rubber_no(0);
  double point[2] = {};
  GetRubPoint(point);
  const double angle = area.angle;
  SetTranszform(0, &point[0], &point[1], &angle);
  ScreenON();
  set_draw_maszk(1);

  double flat[2 * kAreaOutlinePoints] = {};
  AreaPlacementOutline(area, settings.DistortionX, settings.DistortionY, flat);
  SetLine(&settings.Outline, area.count, flat);
  LineTranszformacio();
  const BrushAttrib brush{1, kAreaRecolourSlot, 2, 0};
  SetBrush(&brush);
  const uint32_t kept = s.ColorsInUse[kAreaRecolourSlot];
  s.ColorsInUse[kAreaRecolourSlot] = static_cast<uint32_t>(settings.BlokkColor);
  FillLineDraw(0);
  s.ColorsInUse[kAreaRecolourSlot] = kept;

  const double factors[2] = {s.PasteFactors[0], s.PasteFactors[1]};
  s.PasteFactors[0] = settings.DistortionX;
  s.PasteFactors[1] = settings.DistortionY;
  DrawingDataAdress(0);
  PasteRedraw(1, 1, kPasteDrawKind);
  DrawingDataAdress(1);
  ScreenOFF();
  s.PasteFactors[0] = factors[0];
  s.PasteFactors[1] = factors[1];
}
