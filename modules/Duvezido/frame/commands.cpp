// The cabinet layout module's window procedure: what every page module answers alike,
// the placing commands (refused while a placement window is open), the module's own
// commands, then the page modules' common ones.
#include "frame/duvezido_commands.h"

#include "cableentry/cable_entry_dialog.h"
#include "cableentry/cableentry_command_ids.h"
#include "tables/device_stamp.h"
#include "drawing_settings_dialog.h"
#include "base/duvezido_command_ids.h"
#include "moduleframe/page_module_command_ids.h"
#include "volmarkmain_command_ids.h"
#include "frame/duvezido_frame.h"
#include "frame/module_shell.h"
#include "tables/inscription_table_command.h"
#include "layout/layout_list_window.h"
#include "marked_plans.h"
#include "moduleentry/module_entry.h"
#include "moduleframe/page_module_messages.h"
#include "frame/place_chooser.h"
#include "docfiles/plan_kinds.h"
#include "plandata/plan_data.h"
#include "plans/page_context.h"
#include "plans/technical_plan_pages.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "strips/strip_placement_window.h"
#include "cableentry/terminal_stamp.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using S = ModuleCommandStart;
using A = ModuleCommandAfter;

constexpr int32_t kTerminalStampHelp = 104;

constexpr int32_t kDrawingSettingsOfLayouts = 3;

constexpr int32_t kPlacingCommands[] = {
    IDM_DUVEZIDO_PLACE_SELECT,         IDM_CABLEENTRY_TERMINAL_STAMP, IDM_DUVEZIDO_DEVICES_PLACE,
    IDM_DUVEZIDO_OTHER_DEVICES_PLACE,  IDM_DUVEZIDO_DEVICE_STAMP,   IDM_DUVEZIDO_TERMINAL_STRIPS_PLACE,
    IDM_DUVEZIDO_INSCRIPTION_TABLE,    IDM_CABLEENTRY_CABLE_GLANDS};

void MarkerDeleteDone(int32_t changes) { MarkerDeleteCommandDone(changes); }

const ModuleCommand kCommands[] = {
    {IDM_PAGE_DRAWING_SETTINGS, IDM_PAGE_DRAWING_SETTINGS, S::kPageTool, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { SetDrawing(ModuleMainWindow(), kDrawingSettingsOfLayouts); }},
    {IDM_PAGE_JUMP, IDM_PAGE_JUMP, S::kPageTool, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM l) { LayoutPlaceAndPageGo(l); }},
    // The placing commands: the mounting place switch, the terminal stamp, the device
    // and other device placement, the device stamp, the terminal strips, the
    // inscription table and the cable glands.
    {IDM_DUVEZIDO_PLACE_SELECT, IDM_DUVEZIDO_PLACE_SELECT, S::kFull, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { ApparatPlaceChooseCommand(); }},
    {IDM_CABLEENTRY_TERMINAL_STAMP, IDM_CABLEENTRY_TERMINAL_STAMP, S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { cableentry::TerminalStampCommand(LayoutModule().helpFile, kTerminalStampHelp); }},
    {IDM_DUVEZIDO_DEVICES_PLACE, IDM_DUVEZIDO_OTHER_DEVICES_PLACE, S::kFull, false, false, A::kNothing, false,
     [](int32_t id) { OpenLayoutListWindow(id == IDM_DUVEZIDO_DEVICES_PLACE ? 1 : 2); }},
    {IDM_DUVEZIDO_DEVICE_STAMP, IDM_DUVEZIDO_DEVICE_STAMP, S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { PlaceDeviceStamp(); }},
    {IDM_DUVEZIDO_TERMINAL_STRIPS_PLACE, IDM_DUVEZIDO_TERMINAL_STRIPS_PLACE, S::kFull, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { TerminalRowCommand(); }},
    {IDM_DUVEZIDO_INSCRIPTION_TABLE, IDM_DUVEZIDO_INSCRIPTION_TABLE, S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { PlaceDeviceInscriptionTable(); }},
    {IDM_CABLEENTRY_CABLE_GLANDS, IDM_CABLEENTRY_CABLE_GLANDS, S::kFull, false, false, A::kNothing, true,
     [](HWND w, int32_t, LPARAM) { cableentry::CableEntryCommand(w); }},
    {IDM_MARKER_SETTINGS, IDM_MARKER_SETTINGS, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t id, LPARAM) { ExecuteMarkeredCommand(static_cast<uint32_t>(id), MarkerDeleteDone); }},
    {IDM_VOLMARK_ABOUT, IDM_VOLMARK_ABOUT, S::kNone, false, false, A::kNothing, false,
     [](HWND w, int32_t, LPARAM) { LayoutAboutBox(w); }},
};


}  // namespace

bool LayoutPlacingCommand(int32_t id) {
  for (int32_t placing : kPlacingCommands)
    if (placing == id) return true;
  return false;
}

void LayoutPlaceAndPageGo(LPARAM placeAndPage) {
  const int place = LOWORD(placeAndPage), page = HIWORD(placeAndPage);
  // The project tree names a place and a page of the field; anything else is refused,
  // and so is every jump while the placement window holds a place's layout table (its
  // closing writes the table back into the place it was opened on).
  if (LayoutWindowOpen() || place < 1 || place > Places().count || page < 1 || page > kPageMaximum) {
    MessageBeep(0);
    return;
  }
  const int current = PageJumpBegin(page);
  if (!current) return;
  if (place != CurrentFieldState().placeNumber) {
    Places().currentPlace = place;
    Places().currentIndex = place - 1;
    SelectLayoutPlanPages(place);
    PageCountsLoad();
    StampPlanReferencesRead();
  }
  PageJumpEnd(current, page);
}

const ModuleCommand* LayoutCommandOf(int32_t id) {
  const ModuleCommand* own = ModuleCommandFind(kCommands, id);
  if (own) return own;
  // Of the symbol tools only the layout and cabinet symbols are this module's.
  if (id == 13013 || id == 13014) return nullptr;
  return PageModuleCommandOf(id);
}

LRESULT LayoutWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static const ModuleMessageProcs procs = {LayoutHelpShow, LayoutMenuStateSet};
  LRESULT result = 0;
  if (ModuleCommonMessage(window, message, wParam, lParam, procs, &result)) return result;
  switch (message) {
    case WM_INITMENU:
      LayoutInitMenu(GetMenu(ModuleMainWindow()));
      return 0;
    case WM_RBUTTONUP:
      SetModulEXTENDBarEnabled(LayoutWindowOpen() ? 1 : 0);
      break;
    case WM_COMMAND: {
      const int32_t id = static_cast<int32_t>(LOWORD(wParam));
      if (LayoutPlacingCommand(id) && LayoutWindowOpen()) {
        MessageBeep(0);
        return 0;
      }
      if (const ModuleCommand* c = LayoutCommandOf(id)) {
        ModuleCommandRun(*c, window, id, lParam);
        return 0;
      }
      break;
    }
    default: break;
  }
  return CallPreviousWndProc(window, message, wParam, lParam);
}
