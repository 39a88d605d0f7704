// The page marker of the single-line module.
#include "pages/page_marker.h"

#include <algorithm>
#include <cstring>

#include "base_state.h"
#include "db_elem_group.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "base/monoline_module_state.h"
#include "base/page_bookkeeping.h"
#include "moduleframe/module_data.h"
#include "shape_draw.h"
#include "stores/project_state.h"
#include "base/variants.h"
#include "view.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

SingleLineMarkerState g_marker{};

// A hatch leaves the symbol under the marker readable.
constexpr BrushAttrib kMarkerBrush{1, 0, 2, 0};

int32_t CurrentPage() { return CurrentFieldState().pageNumber; }

}  // namespace

SingleLineMarkerState& SingleLineMarker() { return g_marker; }

void SingleLineMarkerClear() { std::memset(&g_marker, 0, sizeof g_marker); }

void SingleLineMarkerDraw(int mode) {
  if (!g_marker.on || g_marker.page != CurrentPage()) return;
  BaseState* s = ModuleBaseState();
  uint32_t colours[32] = {};
  if (s) {
    std::memcpy(colours, s->ColorsInUse, sizeof colours);
    for (size_t i = 0; i < std::size(s->ColorsInUse); ++i) s->ColorsInUse[i] = s->HighlightColor;
  }
  double points[10];
  std::memcpy(points, g_marker.corners, sizeof g_marker.corners);
  points[8] = g_marker.corners[0];
  points[9] = g_marker.corners[1];
  const LineAttrib line{0, 0, 1};
  SetLine(&line, 5, points);
  SetBrush(&kMarkerBrush);
  // At once it goes into the page image as well as onto the screen, so that the window
  // repainted from its image (a dialog closed over it) keeps the marker.
  FillLineDraw(static_cast<int8_t>(mode == 1 ? 3 : 0));
  if (s) std::memcpy(s->ColorsInUse, colours, sizeof colours);
}

void SingleLineMarkerRedraw(HDC) { SingleLineMarkerDraw(0); }

bool SingleLineMarkerViewWidened(const double view[4], const double corners[8], double out[4]) {
  double box[4] = {corners[0], corners[1], corners[0], corners[1]};
  for (int i = 1; i < 4; ++i) {
    box[0] = std::min(box[0], corners[2 * i]);
    box[1] = std::min(box[1], corners[2 * i + 1]);
    box[2] = std::max(box[2], corners[2 * i]);
    box[3] = std::max(box[3], corners[2 * i + 1]);
  }
  const double left = std::min(view[0], view[2]), right = std::max(view[0], view[2]);
  const double bottom = std::min(view[1], view[3]), top = std::max(view[1], view[3]);
  std::copy(view, view + 4, out);
  if (box[0] >= left && box[2] <= right && box[1] >= bottom && box[3] <= top) return false;
  const double marginX = std::max((box[2] - box[0]) / 10.0, 1.0);
  const double marginY = std::max((box[3] - box[1]) / 10.0, 1.0);
  out[0] = std::min(left, box[0] - marginX);
  out[1] = std::min(bottom, box[1] - marginY);
  out[2] = std::max(right, box[2] + marginX);
  out[3] = std::max(top, box[3] + marginY);
  return true;
}

int SingleLineDeviceShowOnPage() {
  const SingleLineEditState& e = SingleLineEdit();
  SingleLineMarkerClear();
  if (e.device <= 0 || e.page < 1) {
    MessageBeep(MB_OK);
    return 0;
  }
  if (CurrentPage() != e.page) SingleLinePageJump(e.page);
  int32_t group = 0;
  if (CurrentPage() == e.page)
    SingleLineDeviceGroupsWalk([&](int32_t address, int32_t device) {
      if (group == 0 && device == e.device) group = address;
    });
  if (group == 0 || DbElemReadAt(group) != 1) {
    MessageBeep(MB_OK);
    return 0;
  }
  g_marker.on = 1;
  g_marker.page = e.page;
  DbElemCornersGet(g_marker.corners);
  BaseState* s = ModuleBaseState();
  double widened[4];
  // A widened view is drawn again, the marker with it through the redraw hook.
  double view[4] = {};
  if (s) std::memcpy(view, s->ViewRect, sizeof view);  // the base state is packed
  if (s && SingleLineMarkerViewWidened(view, g_marker.corners, widened))
    SetWindowRect(widened);
  else
    SingleLineMarkerDraw(1);
  return 1;
}

void SingleLinePreRedrawHook(HDC dc) {
  if (!SingleLineModule().started) return;
  ModulePreRedraw(dc);
  SingleLineMarkerRedraw(dc);
}
