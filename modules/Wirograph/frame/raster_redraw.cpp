// The raster overlays after each redraw.
#include "frame/raster_redraw.h"

#include "blocks/block_placement_preview.h"
#include "boxes/box_model.h"
#include "line_draw.h"
#include "shape_draw.h"
#include "logical/logical_output.h"
#include "logical/logical_page_draw.h"
#include "paste_buffer.h"
#include "stores/project_state.h"
#include "symbol_draw.h"
#include "text_draw.h"
#include "raster/wires/marks.h"
#include "raster/wires/page_links.h"
#include "raster/wires/raster_draw.h"

using namespace modulekit;

namespace {

// The base's primitives draw into the device context the redraw draws into.
constexpr int8_t kRedrawTarget = 0;

// During a redraw every overlay goes where the redraw draws, whatever mode the pass hands
// down: drawn only on the window, it would be gone when the window is painted again from
// the virtual display.
void RedrawOpsInstall() {
  logical::LogicalOutputOps& ops = logical::LogicalOutput();
  ops.line = [](int32_t) { LineDraw(kRedrawTarget); };
  ops.text = [](int32_t) { TextDraw(kRedrawTarget); };
  ops.arc = [](int32_t) { ArcDraw(kRedrawTarget); };
  ops.fillLine = [](int32_t) { FillLineDraw(kRedrawTarget); };
  ops.fillArc = [](int32_t) { FillArcDraw(kRedrawTarget); };
  ops.paste = [](int32_t, int32_t variant) { PasteRedraw(variant, 0, 254); };
  ops.symbol = [](int32_t) { SymDraw(kRedrawTarget); };
}

}  // namespace

void RasterPageRedraw() {
  logical::LogicalPageRedrawWith(RedrawOpsInstall, kRedrawTarget,
                        [] { raster::DrawPageLinks(CurrentFieldState().pageNumber); });
  raster::RasterDrawOpsInstall();
  raster::RedrawRectangleMarks();
  // The marked block area stays framed over the page drawn again.
  circuit::RedrawBlockAreaIfOnPage(1);
  if (BoxWork().placementRunning) BoxTerminalMarksShow();
}

