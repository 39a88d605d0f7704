// The raster overlays after each redraw, the module's drawing operations, one raster
// cell's redraw, the junction marker of a potential and the catalogue id segment of
// devices.
#include "blocks/block_placement_preview.h"
#include "boxes/box_model.h"
#include "frame/raster_redraw.h"
#include "potentials/page_links.h"
#include "stores/project_state.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "logical_output.h"
#include "logical_page.h"
#include "logical_page_draw.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "segbase.h"
#include "shape_draw.h"
#include "symbol_draw.h"
#include "text_draw.h"
#include "user_transform.h"
#include "wires/marks.h"
#include "work_area.h"

namespace {

#pragma pack(push, 1)
struct CatalogueIdSegment {
  char version[6];  // "V10.0" and its terminator
  int32_t manufacturer;
  int32_t type;
  uint8_t rest[14];
};
#pragma pack(pop)
static_assert(sizeof(CatalogueIdSegment) == 28);
static_assert(offsetof(CatalogueIdSegment, manufacturer) == 6);
static_assert(offsetof(CatalogueIdSegment, type) == 10);

constexpr int32_t kCatalogueIdSegment = 4;
// The terminator is part of the version: "V10.0x" is another version.
constexpr char kCatalogueIdVersion[6] = "V10.0";

// Draw targets of the base's primitives: 0 the device context the redraw draws into, 1
// the window, 2 the virtual display, 3 both.
constexpr int8_t kRedrawTarget = 0;
constexpr int8_t kBothTargets = 3;

int8_t TargetOf(int32_t mode) {
  const int32_t target = mode & 0xFF;
  return target >= 1 && target <= 3 ? static_cast<int8_t>(target) : kBothTargets;
}

// During a redraw every overlay goes where the redraw draws, whatever mode the pass hands
// down: drawn only on the window, it would be gone when the window is painted again from
// the virtual display.
void RedrawOpsInstall() {
  LogicalOutputOps& ops = LogicalOutput();
  ops.line = [](int32_t) { LineDraw(kRedrawTarget); };
  ops.text = [](int32_t) { TextDraw(kRedrawTarget); };
  ops.arc = [](int32_t) { ArcDraw(kRedrawTarget); };
  ops.fillLine = [](int32_t) { FillLineDraw(kRedrawTarget); };
  ops.fillArc = [](int32_t) { FillArcDraw(kRedrawTarget); };
  ops.paste = [](int32_t, int32_t variant) { PasteRedraw(variant, 0, 254); };
  ops.symbol = [](int32_t) { SymDraw(kRedrawTarget); };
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
  LogicalOutputOps& ops = LogicalOutput();
  ops.line = [](int32_t mode) { LineDraw(TargetOf(mode)); };
  ops.text = [](int32_t mode) { TextDraw(TargetOf(mode)); };
  ops.arc = [](int32_t mode) { ArcDraw(TargetOf(mode)); };
  ops.fillLine = [](int32_t mode) { FillLineDraw(TargetOf(mode)); };
  ops.fillArc = [](int32_t mode) { FillArcDraw(TargetOf(mode)); };
  ops.paste = PasteOnTargets;
  ops.symbol = [](int32_t mode) { SymDraw(TargetOf(mode)); };
}

void RasterPageRedraw() {
  LogicalPageRedrawWith(RedrawOpsInstall, kRedrawTarget,
                        [] { circuit::DrawPageLinks(CurrentFieldState().pageNumber); });
  RasterDrawOpsInstall();
  RedrawRectangleMarks();
  // The marked block area stays framed over the page drawn again.
  circuit::RedrawBlockAreaIfOnPage(1);
  if (BoxWork().placementRunning) BoxTerminalMarksShow();
}

void RasterCellRedraw(int32_t page, int32_t rowStart, int32_t column, int32_t row) {
  if (page != 0 || !LogicalPageReady() || !LogicalCellInside(column, row)) return;
  if (rowStart != row * kLogicalColumns) return;
  LogicalCellRedraw(kBothTargets, column, row);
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
  if (LogicalCellInside(column - 1, row) && (LogicalWord(5, column - 1, row) & kLinkRightBit)) return 180;
  if (LogicalWord(5, column, row) & kLinkRightBit) return 270;
  if (LogicalWord(5, column, row) & kLinkDownBit) return 90;
  return 0;
}

void DrawJunctionMarker(const double point[2]) {
  if (!point || !LogicalPageReady()) return;
  int32_t column = 0, row = 0;
  PointToGridCell(point[0], point[1], &column, &row);
  if (!LogicalCellInside(column, row)) return;
  const double angle = JunctionMarkerAngle(column, row);
  const LineAttrib pen = DotPen();
  const BrushAttrib dot{0, pen.color, 0, 0};
  LogicalEmitFilledCircle(kVirtualDisplay, dot, point[0], point[1], LogicalDotRadius());
  SetTranszform(0, &point[0], &point[1], &angle);
  if (LogicalWord(4, column, row) & kConnectionPointBit) {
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

int32_t ReadCatalogueIdSegment(int32_t unit, int32_t level, int32_t element, int32_t out[2]) {
  if (unit <= 0 || (level != 1 && level != 2) || element <= 0 || !out) return 1;
  out[0] = out[1] = 0;
  CatalogueIdSegment segment{};
  int length = 0;
  if (DataBaseSegmensRead(unit, level, element, kCatalogueIdSegment, &segment, sizeof segment, &length) != 0)
    return 1;
  if (std::memcmp(segment.version, kCatalogueIdVersion, sizeof kCatalogueIdVersion) != 0) return 0;
  out[0] = segment.manufacturer;
  out[1] = segment.type;
  return 0;
}
