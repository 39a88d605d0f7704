// Internal state of the view, scrolling, marker and status line units (not exported):
// the layout's rectangles, the status line panels, the message deferred during a
// redraw, the cursor of point input, and the neighbours these units call.
#pragma once

#include <cstdint>

#include "render_state.h"
#include "window_redraw.h"
#include "tarvo_export.h"
#include "win32.h"

namespace drawrender {

// Scroll bar controls of the main window, both over the range 0..32000.
constexpr int kHorizontalBarId = 2222;
constexpr int kVerticalBarId = 4444;
constexpr int kLayerComboId = 1009;
constexpr int32_t kScrollRange = 32000;
constexpr int32_t kScrollBarSize = 18;

// The panels of the status line in client pixels of the main window.
struct StatusLayout {
  int32_t bandTop = 0;
  int32_t bandBottom = 0;
  RECT cursorX{}, cursorY{};
  RECT originLabel{}, originX{}, originY{}, originAngle{}, originArea{};
  RECT lastLabel{}, lastX{}, lastY{};
  RECT messageArea{};
  RECT modeArea{};
};

struct ViewLayoutState {
  int32_t laidOut = 0;
  RECT systemClip[2] = {};
  RECT topBarWindow{};  // the layer combo box's window rectangle, as it stood at the first layout
  RECT mainClient{};
  RECT cursorLimits{};
  // The client rectangle enlarged by a quarter of its size on every side: texts whose
  // box lies outside it are not drawn.
  RECT extendedClient{};
  StatusLayout status;
  // The strips that smooth and drag scrolling uncovered, for the interruptible redraw.
  RECT scrollStrips[2] = {};
};
extern ViewLayoutState g_Layout;

// The message that arrived during a redraw, posted again once the redraw is over.
struct DeferredMessage {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  int32_t counter = 0;
};
extern DeferredMessage g_Deferred;

// The cursor of point input where it was last drawn: window pixels, user point, kind
// (11 the cross with corner brackets).
struct PointCursor {
  int32_t pixelX = 0;
  int32_t pixelY = 0;
  double userX = 0;
  double userY = 0;
  int32_t kind = 0;
};
extern PointCursor g_PointCursor;
extern int32_t g_CursorCrossShown;

// The pixels under the last capture glyph.
struct CaptureGlyphSave {
  int32_t x = 0, y = 0;
  int32_t originX = 0, originY = 0;
  int32_t side = 0;
  int32_t valid = 0;
};
extern CaptureGlyphSave g_GlyphSave;

// The wheel mode of the host record: the wheel zooms, the arrows scroll smoothly and
// the thumb drags the image.
bool WheelMode();
// A drawing scale or y/x ratio that is not a positive number counts as 1, so that no
// view becomes infinite.
double PositiveOrOne(double v);
bool MainWindowActive();
// The status line panels from the client rectangle (part of the layout).
void StatusLineGeometry(const RECT& client, int32_t leftToolbar, int32_t rightToolbar);

}  // namespace drawrender

