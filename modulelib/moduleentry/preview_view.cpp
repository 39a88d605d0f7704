// Previews drawn by the graphic base into a rectangle of a dialog.
#include "moduleentry/preview_view.h"

#include <cstring>

#include "base_state.h"
#include "block_dialogs.h"
#include "drawing_settings_record.h"
#include "drawing_size.h"
#include "moduleentry/example_windows.h"
#include "moduleentry/module_entry.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "record_render.h"
#include "user_transform.h"
#include "view.h"

using namespace modulekit;

namespace modulelib {

bool PreviewViewSet(HDC dc, COLORREF background, const RECT& rect, const double* world, double scale,
                    PreviewViewKept* kept) {
  ApplDllVezMu* host = ModuleHost();
  if (!kept || !dc || !world || !ModuleBaseState() || !host->DrawingSettingsRecord) return false;
  BaseState& state = *ModuleBaseState();
  DrawingSettings& settings = *host->DrawingSettingsRecord;
  std::memcpy(kept->window, state.WindowRect, sizeof kept->window);
  std::memcpy(kept->view, state.ViewRect, sizeof kept->view);
  std::memcpy(&kept->scale, &settings.DrawingScale, sizeof kept->scale);
  kept->orthoOn = state.OrthoOn;
  kept->moduleDc = host->ModuleDrawDC;
  kept->set = true;
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
  double view[4] = {world[0], world[1], world[2], world[3]};
  BoxExampleViewFit(view, rect.right - rect.left, rect.bottom - rect.top);
  const int32_t window[4] = {rect.left, rect.top, rect.right, rect.bottom};
  std::memcpy(state.WindowRect, window, sizeof window);
  std::memcpy(state.ViewRect, view, sizeof view);
  state.OrthoOn = 0;
  if (scale > 0) std::memcpy(&settings.DrawingScale, &scale, sizeof scale);
  host->ModuleDrawDC = dc;
  ViewSet();
  set_draw_maszk(1);
  WindowScreenON(dc);
  return true;
}

void PreviewViewRestore(const PreviewViewKept& kept) {
  ApplDllVezMu* host = ModuleHost();
  if (!kept.set || !host) return;
  ScreenOFF();
  SetViewGeometry(kept.window[0], kept.window[1], kept.window[2], kept.window[3], kept.view[0], kept.view[1],
                  kept.view[2], kept.view[3], kept.scale, kept.orthoOn);
  host->ModuleDrawDC = kept.moduleDc;
}

void PreviewPasteBufferDraw(HDC dc, COLORREF background, const RECT& rect, const double* world) {
  PreviewViewKept kept;
  if (PreviewViewSet(dc, background, rect, world, 0.0, &kept)) {
    const double zero = 0.0;
    SetTranszform(0, &zero, &zero, &zero);
    PasteRedraw(1, 2, 252);
    DrawingDataAdress(1);
    PreviewViewRestore(kept);
    return;
  }
  DrawingDataAdress(1);
}

void ExamplePaintViewKept(HWND dialog, int32_t controlId, int32_t background) {
  ApplDllVezMu* host = ModuleHost();
  if (!ModuleBaseState() || !host->DrawingSettingsRecord) {
    ExamplePaint(dialog, controlId, background);
    return;
  }
  const BaseState& state = *ModuleBaseState();
  PreviewViewKept kept;
  std::memcpy(kept.window, state.WindowRect, sizeof kept.window);
  std::memcpy(kept.view, state.ViewRect, sizeof kept.view);
  std::memcpy(&kept.scale, &host->DrawingSettingsRecord->DrawingScale, sizeof kept.scale);
  kept.orthoOn = state.OrthoOn;
  kept.moduleDc = host->ModuleDrawDC;
  ExamplePaint(dialog, controlId, background);
  SetViewGeometry(kept.window[0], kept.window[1], kept.window[2], kept.window[3], kept.view[0], kept.view[1],
                  kept.view[2], kept.view[3], kept.scale, kept.orthoOn);
  host->ModuleDrawDC = kept.moduleDc;
}

}  // namespace modulelib
