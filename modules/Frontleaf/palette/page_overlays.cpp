// The cover page's after-redraw hook.
#include "palette/page_overlays.h"

#include "appl_dll_vez_mu.h"
#include "singleline/element_list_dialog.h"
#include "frame/module_shell.h"
#include "links/link_markers.h"
#include "pageprint/page_post_redraw.h"
#include "stores/project_services.h"
#include "stores/project_state.h"

using namespace modulekit;

void DrawPageOverlays() {
  pageprint::PagePostRedraw();
  CoverLinkMarkersDraw(CurrentFieldState().pageNumber);
  singleline::ElementHighlightFrameRedraw();
}

// A redraw that lands while a paste image or a highlight is shown goes back to it: the
// pre-draw leaves the current buffer and the colours alone.
void CoverPagePreDraw() {}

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
