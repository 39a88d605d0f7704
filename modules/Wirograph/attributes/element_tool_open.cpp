#include "attributes/element_tool_open.h"

#include "appl_dll_vez_mu.h"
#include "attributes/element_highlight.h"
#include "attributes/raster_elements.h"
#include "attributes/tool_windows.h"
#include "coordinates.h"
#include "frame/elem_tool_window.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "logical/logical_page.h"
#include "output_targets.h"
#include "record_api.h"

using namespace modulekit;

namespace {

constexpr int32_t kSelectionSingle = 3;
constexpr uint32_t kAreaBit = 2u;

bool Between(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// The window still open goes first: its close clears the hover or selection it was
// opened with, and must not take those of the element shown next.
void ToolWindowBeforeNew() {
  if (HWND open = ElemToolWindowHandle(); open && IsWindow(open)) CircuitToolWindowsClose();
}

}  // namespace

ToolShownElement& ToolShown() {
  static ToolShownElement shown;
  return shown;
}

int32_t ToolWindowKindFor(int32_t kind, int32_t graphicType) {
  if (graphicType == kToolPlainGraphic) return kind;
  if (kind == 2) {
    return Between(graphicType, 800000, 800127) || Between(graphicType, 28000, 28064) ||
                   Between(graphicType, 30000, 30064)
               ? kind
               : 0;
  }
  if (kind == 5) {
    switch (graphicType) {
      case 10001: case 10010: case 20001: case 20002: case 20003: case 20004: case 32001: return 5;
      default: return 0;
    }
  }
  return 0;
}

int32_t OpenElementToolWindow(int32_t kind, int32_t position, int32_t hover) {
  int32_t selection = 0;
  if (!hover) {
    if (ApplDllVezMu* host = ModuleHost()) {
      const int32_t state = host->ElementToolSearchState;
      host->ElementToolSearchState = 0;
      if (state == kSelectionSingle) selection = 1;
    }
  }
  const bool raster = kind > 100 && kind < 200;
  const int32_t graphicType = raster ? 0 : GetGrafikType();
  const int32_t opened = raster ? kind : ToolWindowKindFor(kind, graphicType);
  if (!opened) return 0;
  ToolWindowBeforeNew();
  ToolShownElement& shown = ToolShown();
  shown.selection = selection;
  shown.hover = hover;
  shown.graphicType = graphicType;
  if (raster) shown.position = position;
  shown.kind = static_cast<uint8_t>(opened);
  CircuitToolWindowCreate(opened);
  return 1;
}

int32_t PickElementUnderCursor() {
  if (!logical::LogicalPageReady()) return 0;
  const ApplDllVezMu* host = ModuleHost();
  POINT cursor{};
  GetCursorPos(&cursor);
  HWND drawing = host ? host->MainWindowHandle : nullptr;
  if (drawing) ScreenToClient(drawing, &cursor);
  double x = 0, y = 0;
  PointFromSreenToUser(cursor.x, cursor.y, &x, &y, 0);
  int32_t column = 0, row = 0;
  PointToGridCell(x, y, &column, &row);
  int32_t position = 0;
  int32_t kind = ClassifyRasterElement(&position, column, row, x, y);
  if (kind == 0) {
    if (!(static_cast<uint32_t>(logical::LogicalWord(1, column, row)) & kAreaBit)) return 0;
    kind = kToolPlaceArea;
    RasterPositionPack(column, row, &position);
  }
  // Before the new highlight: the old window's close redraws the page.
  ToolWindowBeforeNew();
  SetHighLight();
  ScreenON();
  RasterElementHighlight(kind, position);
  ScreenOFF();
  SetDrawLight();
  ToolShownElement& shown = ToolShown();
  shown.selection = 0;
  shown.hover = 1;
  shown.graphicType = 0;
  shown.position = position;
  shown.kind = static_cast<uint8_t>(kind);
  CircuitToolWindowCreate(kind);
  return 1;
}
