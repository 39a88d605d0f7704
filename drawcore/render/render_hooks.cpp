// The slots through which the renderer asks the layers above it, and the renderer's
// answers to the database's events: it redraws, measures and flattens what the
// database changed.
#include "render_hooks.h"

#include "../base/context.h"
#include "../database/database_hooks.h"
#include "block_place.h"
#include "highlight.h"
#include "markers.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "record_render.h"
#include "shape_draw.h"
#include "status_line.h"
#include "text_draw.h"
#include "view.h"
#include "window_redraw.h"
#include "render.h"

namespace drawrender {

RenderHooks& UpperHooks() {
  static RenderHooks hooks;
  return hooks;
}

}  // namespace drawrender

namespace {

bool InstallDatabaseHooks() {
  drawdb::DatabaseHooks& h = drawdb::UpperHooks();
  h.viewSet.fn = ViewSet;
  h.scrollBarsSet.fn = SetSrollButtom;
  h.windowRedraw.fn = WindowRedraw;
  h.windowRedrawExt.fn = WindowRedrawExt;
  h.drawLightSet.fn = SetDrawLight;
  h.backLightSet.fn = SetBackLight;
  h.fontsCheck.fn = FontEllenorzes;
  h.screenOn.fn = ScreenON;
  h.screenOff.fn = ScreenOFF;
  h.virtualOn.fn = VirtON;
  h.recordView.fn = record_wiew;
  h.drawMaskSet.fn = set_draw_maszk;
  h.elemDeleteFromDraw.fn = DbEDelFromDraw;
  h.pointMarkerDraw.fn = DrawScreenPointMarker;
  h.originPanelsPaint.fn = [] {
    const BaseState& s = drawbase::State();
    OrigoPointPaint(s.OrthoOn, s.PolarDisplay);
  };
  return true;
}

[[maybe_unused]] const bool kInstalled = InstallDatabaseHooks();

}  // namespace
