// The layout pages' redraw hook and its place in the host record's redraw slots.
#include "frame/duvezido_page_redraw.h"

#include "appl_dll_vez_mu.h"
#include "frame/duvezido_frame.h"
#include "frame/module_shell.h"
#include "stores/field_unit.h"
#include "stores/project_services.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

constexpr int32_t kMouseChecksSkipped = 20;

// The base passes its drawing context to the before-redraw hook only; the after-redraw
// hook of the same redraw draws into it. It is forgotten when the redraw ends, so that a
// later call without a redraw never paints into a context released meanwhile.
HDC& RedrawContext() {
  static HDC dc = nullptr;
  return dc;
}

void RedrawContextNote(HDC dc) { RedrawContext() = dc; }

void AfterRedraw() {
  PageRedrawHook(RedrawContext());
  RedrawContext() = nullptr;
}

}  // namespace

void PageRedrawHook(HDC dc) {
  if (!LayoutModule().started) return;
  ProjectServiceProcs& services = ProjectServices();
  services.logViewerDrawLogElem(dc, FieldUnit().currentField, 0, CurrentFieldState().pageNumber);
  if (ProjectStepInstalled(services.fillStampVariables, "FillStampVariables")) services.fillStampVariables();
  if (ProjectStepInstalled(services.stampFieldsDraw, "StampFieldsDraw")) services.stampFieldsDraw(dc);
  services.setBaseCheckMouseSkip(kMouseChecksSkipped);
  // The overlay draws only while difference mode is on.
  if (ProjectStepInstalled(services.drawDifferenceOverlay, "DrawDifferenceOverlay")) services.drawDifferenceOverlay();
}

void PageRedrawHooksInstall() {
  ApplDllVezMu* host = ModuleHost();
  if (!host) return;
  host->PreRedrawHook = RedrawContextNote;
  host->PostRedrawHook = AfterRedraw;
}

void PageRedrawHooksRemove() {
  RedrawContext() = nullptr;
  ApplDllVezMu* host = ModuleHost();
  if (!host) return;
  if (host->PreRedrawHook == RedrawContextNote) host->PreRedrawHook = nullptr;
  if (host->PostRedrawHook == AfterRedraw) host->PostRedrawHook = nullptr;
}
