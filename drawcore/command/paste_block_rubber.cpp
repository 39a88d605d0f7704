// The rubber band of the modules' block placement: the paste buffer drawn in the
// highlight colour at the rubber point, and the redraw that takes it off the screen.
#include "../base/base_messages.h"
#include "designation.h"
#include "../base/context.h"
#include "rubber_bands.h"
#include "highlight.h"
#include "markers.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "user_transform.h"

// Neighbours built in other units; until they are linked into the base their calls do
// nothing.

namespace {
// Bits of the host's capture list word that must not record the preview's segments as
// capture geometry.
constexpr int32_t kPreviewMaskedBits = 0x02 | 0x08 | 0x10;
constexpr int32_t kAllLiveRecords = 252;
}  // namespace

TARVO_EXPORT void PasteBlockRubber(int32_t flags) {
  if (flags & 4) PasteRubberReDraw(flags);
  if (flags & 2) {
    rubber_no(flags);
    double point[2];
    GetRubPoint(point);
    PasteBlockRubberDraw(point[0], point[1], 0.0);
  }
}

TARVO_EXPORT void PasteBlockRubberDraw(double x, double y, double angle) {
  ApplDllVezMu* host = drawbase::Host();
  SetTranszform(0, &x, &y, &angle);
  DrawingDataAdress(0);
  set_draw_maszk(1);
  ScreenON();
  const int32_t savedBits = host->CaptureListBits;
  host->CaptureListBits &= ~kPreviewMaskedBits;
  SetNewHighLightColor();
  PasteRedraw(1, 0, kAllLiveRecords);
  SetDrawLight();
  host->CaptureListBits = savedBits;
  ScreenOFF();
  DrawingDataAdress(1);
}

TARVO_EXPORT void PasteRubberReDraw(int32_t flags) {
  ApplDllVezMu* host = drawbase::Host();
  // The refresh calls the command's redraw hook, which would draw the band again.
  HostIntHook hook = host->CommandRedrawHook;
  host->CommandRedrawHook = nullptr;
  RefreshScreenGrafiks();
  DesignationWindowRedraw();
  if (flags & 2) DrawPreviousCursor();
  if (hook) host->CommandRedrawHook = hook;
}
