// The cover page's after-redraw hook.
#include "palette/page_overlays.h"

#include "appl_dll_vez_mu.h"
#include "element_list_dialog.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "links/link_markers.h"
#include "pageprint/page_post_redraw.h"
#include "record_api.h"
#include "stores/project_services.h"
#include "stores/project_state.h"

void DrawPageOverlays() {
  PagePostRedraw();
  CoverLinkMarkersDraw(CurrentFieldState().pageNumber);
  ElementHighlightFrameRedraw();
}

void CoverPagePreDraw() {
  DrawingDataAdress(1);
  SetDrawLight();
}

void CoverPageRedrawHooksSet(bool on) {
  ProjectServiceProcs& services = ProjectServices();
  ApplDllVezMu* host = ModuleHost();
  if (on) {
    services.coverPagePreDraw = CoverPagePreDraw;
    if (host) host->PostRedrawHook = DrawPageOverlays;
    return;
  }
  if (services.coverPagePreDraw == CoverPagePreDraw) services.coverPagePreDraw = StoreCoverPagePreDrawNone;
  if (host && host->PostRedrawHook == DrawPageOverlays) host->PostRedrawHook = nullptr;
}
