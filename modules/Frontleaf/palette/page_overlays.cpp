// The cover page's after-redraw hook.
#include "palette/page_overlays.h"

#include "element_list_dialog.h"
#include "links/link_markers.h"
#include "pageprint/page_post_redraw.h"
#include "stores/project_state.h"

void DrawPageOverlays() {
  PagePostRedraw();
  CoverLinkMarkersDraw(CurrentFieldState().pageNumber);
  ElementHighlightFrameRedraw();
}
