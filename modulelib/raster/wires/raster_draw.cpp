// The module's drawing operations, one raster cell's redraw and the junction marker of a
// potential.
#include "raster/wires/raster_draw.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "logical/logical_output.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "shape_draw.h"
#include "symbol_draw.h"
#include "text_draw.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;

namespace raster {

namespace {

// Draw targets of the base's primitives: 1 the window, 2 the virtual display, 3 both.
constexpr int8_t kBothTargets = 3;

int8_t TargetOf(int32_t mode) {
  const int32_t target = mode & 0xFF;
  return target >= 1 && target <= 3 ? static_cast<int8_t>(target) : kBothTargets;
}

// The paste buffer drawn on the window and into the virtual display as the mode asks.
void PasteOnTargets(int32_t mode, int32_t variant) {
  const int8_t target = TargetOf(mode);
  const ApplDllVezMu* host = ModuleHost();
  if (target != 2) {
    ScreenON();
    PasteRedraw(variant, 0, 254);
    ScreenOFF();
  }
  if (target != 1 && host && host->VirtualDisplayOn) {
    VirtON();
    PasteRedraw(variant, 0, 254);
  }
}

}  // namespace

void RasterDrawOpsInstall() {
  logical::LogicalOutputOps& ops = logical::LogicalOutput();
  ops.line = [](int32_t mode) { LineDraw(TargetOf(mode)); };
  ops.text = [](int32_t mode) { TextDraw(TargetOf(mode)); };
  ops.arc = [](int32_t mode) { ArcDraw(TargetOf(mode)); };
  ops.fillLine = [](int32_t mode) { FillLineDraw(TargetOf(mode)); };
  ops.fillArc = [](int32_t mode) { FillArcDraw(TargetOf(mode)); };
  ops.paste = PasteOnTargets;
  ops.symbol = [](int32_t mode) { SymDraw(TargetOf(mode)); };
}

void RasterCellRedraw(int32_t page, int32_t rowStart, int32_t column, int32_t row) {
  if (page != 0 || !logical::LogicalPageReady() || !logical::LogicalCellInside(column, row)) return;
  if (rowStart != row * logical::kLogicalColumns) return;
  logical::LogicalCellRedraw(kBothTargets, column, row);
}

namespace {

constexpr int32_t kLinkRightBit = 0x2;
constexpr int32_t kLinkDownBit = 0x10000;
constexpr int32_t kConnectionPointBit = 0x400000;
constexpr int8_t kVirtualDisplay = 2;
// The marker's line and tick, and its arrow, in drawing units along the marker.
constexpr double kMarkerLine = 5.0;
constexpr double kMarkerTick = 3.75;
constexpr double kTickHalf = 1.0;
constexpr double kArrowHalf = 2.0;
constexpr double kArrowLength = 4.0;
// The connection dots' pen of the project settings.
constexpr size_t kDotPen = 986;

LineAttrib DotPen() {
  LineAttrib pen{0, 7, 0};
  if (const uint8_t* settings = ModuleSettingsRecord()) std::memcpy(&pen, settings + kDotPen, sizeof pen);
  return pen;
}

// A polyline given along the marker (x across, y along), placed at the point and turned
// by the marker's angle.
void MarkerLine(const LineAttrib& pen, const double* points, int32_t count) {
  SetLine(&pen, count, points);
  LineTranszformacio();
  LineDraw(kVirtualDisplay);
}

}  // namespace

double JunctionMarkerAngle(int32_t column, int32_t row) {
  if (logical::LogicalCellInside(column - 1, row) && (logical::LogicalWord(5, column - 1, row) & kLinkRightBit)) return 180;
  if (logical::LogicalWord(5, column, row) & kLinkRightBit) return 270;
  if (logical::LogicalWord(5, column, row) & kLinkDownBit) return 90;
  return 0;
}

void DrawJunctionMarker(const double point[2]) {
  if (!point || !logical::LogicalPageReady()) return;
  int32_t column = 0, row = 0;
  PointToGridCell(point[0], point[1], &column, &row);
  if (!logical::LogicalCellInside(column, row)) return;
  const double angle = JunctionMarkerAngle(column, row);
  const LineAttrib pen = DotPen();
  const BrushAttrib dot{0, pen.color, 0, 0};
  logical::LogicalEmitFilledCircle(kVirtualDisplay, dot, point[0], point[1], logical::LogicalDotRadius());
  SetTranszform(0, &point[0], &point[1], &angle);
  if (logical::LogicalWord(4, column, row) & kConnectionPointBit) {
    const double line[4] = {0, 0, 0, kMarkerLine};
    const double tick[4] = {-kTickHalf, kMarkerTick, kTickHalf, kMarkerTick};
    MarkerLine(pen, line, 2);
    MarkerLine(pen, tick, 2);
  } else {
    const double arrow[6] = {-kArrowHalf, kArrowLength, 0, 0, kArrowHalf, kArrowLength};
    MarkerLine(pen, arrow, 3);
  }
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
}

}  // namespace raster
