// The preview of the GOOSE message being edited: grey boxes for the publisher element
// and its input elements, drawn by the host's redraw hook while the dialog is open.
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "frame/geometry.h"
#include "moduleentry/module_entry.h"
#include "highlight.h"
#include "iec/goose_graphics.h"
#include "iec/goose_work.h"
#include "record_render.h"
#include "shape_draw.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr double kInputsBelow = -160.0;
constexpr double kInputGap = 5.0;
constexpr int32_t kPreviewBrushColor = 31;
constexpr int32_t kOptionBitsCleared = 0x02 | 0x08 | 0x10;

void BoxFill(const GoosePreviewPoint& base, const GoosePreviewBox& box) {
  const double x0 = base.x + box.x, y0 = base.y + box.y;
  const double x1 = x0 + box.width, y1 = y0 + box.height;
  const double points[10] = {x0, y0, x0, y1, x1, y1, x1, y0, x0, y0};
  LineAttrib line{};
  SetLine(&line, 5, points);
  BrushAttrib brush{};
  brush.color = kPreviewBrushColor;
  SetBrush(&brush);
  FillLineDraw(1);
}

}  // namespace

GoosePreviewPoint& GoosePreviewBasePoint() {
  static GoosePreviewPoint point;
  return point;
}

std::vector<GoosePreviewBox> GoosePreviewLayout(double publisherWidth, double publisherHeight) {
  std::vector<GoosePreviewBox> boxes{{0, 0, publisherWidth, publisherHeight}};
  double x = 0;
  for (const GoosePreviewSize& size : GooseWork().elementSizes) {
    boxes.push_back({x, kInputsBelow, size.width, size.height});
    x += size.width + kInputGap;
  }
  return boxes;
}

void GooseMessagePreviewDraw(int32_t) {
  ApplDllVezMu* host = ModuleHost();
  if (host) host->CommandRedrawHook = nullptr;
  RubberBandStep(4);
  double size[2] = {0, 0};
  GoosePublisherFrameSize(size, 1, GooseWork().publisherFlag);
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  set_draw_maszk(1);
  const int32_t keptOptions = host ? host->CaptureListBits : 0;
  if (host) {
    host->CaptureListBits &= ~kOptionBitsCleared;
    SetNewHighLightColor();
    if (BaseState* base = ModuleBaseState()) base->ColorsInUse[31] = host->ModificationColor2;
  }
  const GoosePreviewPoint base = GoosePreviewBasePoint();
  for (const GoosePreviewBox& box : GoosePreviewLayout(size[0], size[1])) BoxFill(base, box);
  GooseWork().elementSizes.clear();
  SetDrawLight();
  if (host) host->CaptureListBits = keptOptions;
  RubberPasteRedraw();
  if (host) host->CommandRedrawHook = GooseMessagePreviewDraw;
}

}  // namespace modulelib
