// Command layer: the refresh that takes rubber bands, point markers and highlights off
// the drawing window by showing the drawing again.
#include "screen_refresh.h"

#include "output_targets.h"
#include "point_mouse.h"
#include "record_render.h"
#include "../base/context.h"
#include "command.h"
#include "../render/render.h"
#include "../render/render_state.h"

namespace drawcmd {
namespace {

int32_t g_RefreshInProgress = 0;

}  // namespace

int32_t ScreenRefreshInProgress() { return g_RefreshInProgress; }

}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT void RefreshScreenGrafiks(void) {
  if (WorkAreaIsMain()) {
    RajzFrissitVirtKeprol();
    return;
  }
  g_RefreshInProgress = 1;
  set_draw_maszk(1);
  ScreenON();
  drawrender::WindowRedrawBody();
  ScreenOFF();
  PointInput().CrossShown = 0;
  if (!PointInput().PointInputFlag && WheelOption() && FloatingOption()) drawrender::DrawFloatingCursorAtMouse();
  g_RefreshInProgress = 0;
}
