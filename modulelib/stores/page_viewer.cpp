// The redraw hook of an open project and the jump to a position named by the log viewer.
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "frame/module_shell.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"

namespace modulekit {

namespace {

constexpr int kCoverPageKind = 1;
constexpr int kMouseChecksSkipped = 20;

bool PositionRequest(int request) { return request == '-' || (request >= 'A' && request <= 'F'); }

// The log's plan kind of the running module (1-6; 0: the module keeps no logged plan):
// the module commands in the order of the kinds.
int32_t ModulePlanKind() {
  static const int32_t kPlanModules[6] = {32106, 32105, 32110, 32119, 32120, 32111};
  const ApplDllVezMu* host = ModuleHost();
  if (!host) return 0;
  for (int32_t k = 0; k < 6; ++k)
    if (kPlanModules[k] == host->ApplFunctionId) return k + 1;
  return 0;
}

// Circuit, cover and single-line pages have no sheets: their findings carry sheet 0.
int32_t ViewerSheet(int32_t planKind) { return planKind >= 4 ? CurrentFieldState().pageKind : 0; }

void ViewRefresh() {
  ProjectServiceProcs& services = ProjectServices();
  services.setDrawingSize();
  services.viewSet();
  services.scrollBarsSet();
}

}  // namespace

void ProjectRedrawHook(HDC dc) {
  if (!PageList().logViewerMarking) return;
  ProjectServiceProcs& services = ProjectServices();
  const FieldStateRecord& state = CurrentFieldState();
  if (state.pageKind == kCoverPageKind) services.coverPagePreDraw();
  services.logViewerDrawLogElem(dc, FieldUnit().currentField, ViewerSheet(ModulePlanKind()), state.pageNumber);
  if (ProjectStepInstalled(services.fillStampVariables, "FillStampVariables")) services.fillStampVariables();
  if (ProjectStepInstalled(services.stampFieldsDraw, "StampFieldsDraw")) services.stampFieldsDraw(dc);
  services.setBaseCheckMouseSkip(kMouseChecksSkipped);
  if (ProjectStepInstalled(services.drawDifferenceOverlay, "DrawDifferenceOverlay")) services.drawDifferenceOverlay();
}

void ViewerPositionRequest(const char* requestName, int request) {
  if (requestName != nullptr && std::strstr(requestName, "Viewer") != nullptr) ViewerPositionGo(request);
}

void ViewerPositionGo(int request) {
  ProjectServiceProcs& services = ProjectServices();
  FieldStateRecord& state = CurrentFieldState();
  if (PositionRequest(request)) {
    int32_t field = FieldUnit().currentField;
    int32_t sheet = 0;
    int32_t page = state.pageNumber;
    if (!services.logViewerGetPosition(&field, &sheet, &page)) {
      MessageBeep(0);
      return;
    }
    if (field >= 1 && field <= 255 && field != FieldUnit().currentField) {
      services.currentFieldChange(field, page);
    } else {
      const int old = state.pageNumber;
      if ((old == 1) != (page == 1) && ProjectStepInstalled(services.stampFileLoad, "StampFileLoad"))
        services.stampFileLoad(state.pageKind, page, 0);
      if (page != old) {
        PageNumberRegister(old);
        CurrentPageSet(page);
        state.changed = 1;
      }
    }
    ViewRefresh();
    if (ProjectStepInstalled(services.setPageToolbarButtons, "SetPageToolbarButtons")) services.setPageToolbarButtons();
  }
  // The marks are asked for the module's own plan and its current place, so that the
  // letters that take a whole page or plan find the findings of this module.
  const int32_t kind = ModulePlanKind();
  if (services.viewerAddSerchElem(request, kind, FieldUnit().currentField, ViewerSheet(kind), state.pageNumber))
    ViewRefresh();
  services.windowRedraw();
}

}  // namespace modulekit
