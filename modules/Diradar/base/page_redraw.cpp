// The pre-redraw callback.
#include "diradar_page_redraw.h"

#include "analysis_state.h"
#include "frame/module_shell.h"
#include "dialog_place.h"
#include "settings/plan_nature_box.h"
#include "volmarkmain.h"
#include "stores/field_unit.h"
#include "stores/project_services.h"
#include "stores/project_state.h"

using namespace modulekit;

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

namespace {

// The template's frame may be drawn for other metrics than this screen's: the frame is
// made to hold the client area, keeping its top left corner where it can stay on screen.
void PlanNatureFrameFit(HWND dialog) {
  RECT client{}, frame{};
  if (!GetClientRect(dialog, &client) || !GetWindowRect(dialog, &frame)) return;
  const int32_t edgeX = GetSystemMetrics(SM_CXDLGFRAME) + GetSystemMetrics(SM_CXSIZEFRAME);
  const int32_t edgeY = GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYSIZEFRAME);
  const int32_t width = (client.right - client.left) + 2 * edgeX;
  const int32_t height = (client.bottom - client.top) + 2 * edgeY + GetSystemMetrics(SM_CYCAPTION);
  int32_t left = frame.left, top = frame.top;
  MoveDialogBoxToPoint(&left, &top, width, height);
  MoveWindow(dialog, left, top, width, height, TRUE);
}

}  // namespace

INT_PTR CALLBACK PlanNatureSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) PlanNatureFrameFit(dialog);
  return settings::SetPlanNatureDlg(dialog, message, wParam, lParam);
}

INT_PTR PlanNatureSettingsBoxShow(HWND owner) {
  return DialogBoxParamA(ModuleResourceInstance(), "SetPlanNatureBox", owner, PlanNatureSettingsDlgProc, 0);
}
