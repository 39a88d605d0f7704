// The cover page module's stand-ins: each tells the user, or the system log, that the
// feature is not in this build.
#include "frontleaf_standins.h"

#include <string>

#include "appl_dll_vez_mu.h"
#include "element_list_dialog.h"
#include "cp1250.h"
#include "frame/module_log.h"
#include "frame/module_shell.h"
#include "frontleaf_frame.h"
#include "gooseconfig/device_tree_box.h"
#include "links/link_markers.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotInThisBuild = 901;
constexpr int32_t kInformationIcon = 64;

// The palette's and tables' buttons, disabled while nothing may be drawn.
constexpr int32_t kPaletteButtons[] = {13601, 13602, 13603, 13604, 13605, 13606, 13612,
                                       13613, 13614, 10554, 325,   10108, 13607, 13608,
                                       13609, 13610, 13611, 14652, 14653, 14654, 14640};
// The menu entries of the Planwise system.
constexpr int32_t kPlanwiseEntries[] = {14625, 14626, 14627, 14628, 14629, 14630, 14631, 14632, 14633,
                                        14634, 14639, 14641, 14642, 14645, 14646, 14647, 14648, kDeviceTreeBoxCommand};

bool MainGraphicOn() {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->EditAllowed != 0;
}

}  // namespace

void CoverFeatureCommandStandIn(int32_t) {
  VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kNotInThisBuild, "", kInformationIcon, 0);
}

void CoverFeatureStepStandIn(const char* step) {
  ModuleSystemLog("Fedőlap: ez a lépés ebben a változatban kimarad"_cp.c_str(), step ? step : "");
}

void CoverToolBarStatesStandIn() {
  const int32_t disable = MainGraphicOn() ? 0 : 1;
  for (int32_t id : kPaletteButtons) DisabledVOLMARKToolBar(id, disable);
  if (PlanwiseOn()) PlanwiseToolBarStates();
}

void CoverMenuStatesStandIn(HWND) {
  HMENU menu = ModuleMenu();
  if (!menu) return;
  const UINT drawing = MainGraphicOn() ? MF_ENABLED : MF_GRAYED;
  for (int32_t id : kPaletteButtons) EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | drawing);
  const UINT planwise = PlanwiseOn() ? drawing : MF_GRAYED;
  for (int32_t id : kPlanwiseEntries) EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | planwise);
}

void CoverElementHooksStandIn() { CoverFeatureStepStandIn("CoverElementDoubleClick, CoverElementEvent, CoverFloatingMenu"); }

void CoverPageAfterRedrawStandIn() {
  CoverLinkMarkersDraw(CurrentFieldState().pageNumber);
  ElementHighlightFrameRedraw();
}


void DeviceFunctionsLoadStandIn(int32_t, int32_t) { CoverFeatureStepStandIn("DeviceFunctionsLoad"); }
void DeviceFunctionsSaveStandIn(int32_t, int32_t) { CoverFeatureStepStandIn("DeviceFunctionsSave"); }
