// The cover page's tool bar and menu states.
#include "palette/cover_states.h"

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "boolean/editor_state.h"
#include "frame/module_shell.h"
#include "functions/planwise_system.h"
#include "marked_plans.h"
#include "plans/page_lock.h"
#include "plans/plan_pages.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kPageLimit = 512;

// What may be drawn only while editing is allowed.
constexpr int32_t kDrawingIds[] = {13601, 13602, 13603, 13612, 13613, 13606, 10108, 13605, 13614, 13607,
                                   13608, 13609, 13610, 13611, 10554, 10014, 10034, 22029, 13014};
// The same of the IEC 61850 option: the Planwise tool buttons and the logic editor's.
constexpr int32_t kIecIds[] = {14625, 14626, 14628, 14629, 14630, 14632, 14633, 14634, 14645,
                               14646, 14647, 14639, 14641, 14642, 14652, 14653, 14654};

bool EditingOn() {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->EditAllowed != 0;
}

}  // namespace

void CoverPageToolBarEnable() {
  const int32_t disable = EditingOn() ? 0 : 1;
  for (int32_t id : kDrawingIds) DisabledVOLMARKToolBar(id, disable);
  if (PlanwiseOn())
    for (int32_t id : kIecIds) DisabledVOLMARKToolBar(id, disable);
  CheckModulRootBars(0);
  SetPageToolbarButtons();
  MarkeredDisabledVOLMARKToolBar(0, 0);
}

void CoverPageMenuEnable() {
  HMENU menu = ModuleMenu();
  if (!menu) return;
  const bool on = EditingOn();
  CheckRootModulMenu(menu, on ? 1 : 0, CurrentFieldState().pageNumber, PageList().currentCount, kPageLimit);
  const UINT state = MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED);
  for (int32_t id : kDrawingIds) EnableMenuItem(menu, static_cast<UINT>(id), state);
  if (PlanwiseOn()) {
    for (int32_t id : kIecIds) EnableMenuItem(menu, static_cast<UINT>(id), state);
    // The gate palette is opened once: its entry waits while a logic-editor dialog is open.
    if (BooleanEditorBusy()) EnableMenuItem(menu, 14652, MF_BYCOMMAND | MF_GRAYED);
  }
  if (IsDiffrent(4)) EnableDifferenceMenuItems(menu);
  CheckMarkeredModulMenu(menu);
}
