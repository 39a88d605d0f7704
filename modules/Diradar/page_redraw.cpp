// The pre-redraw callback.
#include "page_redraw.h"

#include "analysis_state.h"
#include "stores/field_unit.h"
#include "stores/project_services.h"
#include "stores/project_state.h"

namespace {
constexpr int32_t kMouseChecksSkipped = 20;
}

// Unlike the module library's callback, cover pages get no step of their own here.
void PagePreRedraw(HDC dc) {
  if (!Diradar().started) return;
  ProjectServiceProcs& services = ProjectServices();
  services.logViewerDrawLogElem(dc, CurrentProjectSettings().currentField, 0, CurrentFieldState().pageNumber);
  services.fillStampVariables();
  services.stampFieldsDraw(dc);
  services.setBaseCheckMouseSkip(kMouseChecksSkipped);
  services.drawDifferenceOverlay();
}
