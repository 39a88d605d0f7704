// The redraw hook of an open project and the jump to a position named by the log viewer.
#include <cstring>

#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"

namespace {

constexpr int kCoverPageKind = 1;
constexpr int kMouseChecksSkipped = 20;

bool PositionRequest(int request) { return request == '-' || (request >= 'A' && request <= 'F'); }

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
  services.logViewerDrawLogElem(dc, FieldUnit().currentField, state.pageKind, state.pageNumber);
  services.fillStampVariables();
  services.stampFieldsDraw(dc);
  services.setBaseCheckMouseSkip(kMouseChecksSkipped);
  services.drawDifferenceOverlay();
}

void ViewerPositionRequest(const char* requestName, int request) {
  if (requestName != nullptr && std::strstr(requestName, "Viewer") != nullptr) ViewerPositionGo(request);
}

void ViewerPositionGo(int request) {
  ProjectServiceProcs& services = ProjectServices();
  FieldStateRecord& state = CurrentFieldState();
  int32_t field = FieldUnit().currentField;
  int32_t sheet = state.pageKind;
  int32_t page = state.pageNumber;
  if (PositionRequest(request)) {
    if (!services.logViewerGetPosition(&field, &sheet, &page)) {
      MessageBeep(0);
      return;
    }
    if (field >= 1 && field <= 255 && field != FieldUnit().currentField) {
      CurrentFieldChange(field, page);
    } else {
      const int old = state.pageNumber;
      if ((old == 1) != (page == 1)) services.stampFileLoad(state.pageKind, page, 0);
      if (page != old) {
        PageNumberRegister(old);
        CurrentPageSet(page);
        state.changed = 1;
      }
    }
    ViewRefresh();
    services.setPageToolbarButtons();
  }
  if (services.viewerAddSerchElem(request, 0, field, sheet, page)) ViewRefresh();
  services.windowRedraw();
}
