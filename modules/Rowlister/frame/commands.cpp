// The database lists module's window procedure: while a list job works every command is
// refused with the module's message 2; otherwise what every page module answers alike,
// the module's own commands, then the page modules' common ones.
#include "frame/rowlister_commands.h"

#include "drawing_settings_dialog.h"
#include "frame/module_shell.h"
#include "designation.h"
#include "pages/rowlister_list_pages.h"
#include "pages/list_print.h"
#include "dialogs/lists_dialog.h"
#include "plans/contents_table.h"
#include "moduleentry/module_entry.h"
#include "moduleframe/page_module_command_ids.h"
#include "volmarkmain_command_ids.h"
#include "moduleframe/page_module_messages.h"
#include "plans/plan_data_dialog.h"
#include "floating_menus.h"
#include "stores/project_state.h"
#include "frame/rowlister_command_ids.h"
#include "frame/rowlister_frame.h"
#include "dialogs/list_view_dialogs.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kListContentsEntries = 8192;

using S = ModuleCommandStart;
using A = ModuleCommandAfter;

constexpr int32_t kBusyMessage = 2;
constexpr int32_t kStopIcon = 16;
constexpr int32_t kDrawingSettingsOfLists = 4;

const ModuleCommand kCommands[] = {
    // The drawing settings keep the selection window as it is.
    {IDM_PAGE_DRAWING_SETTINGS, IDM_PAGE_DRAWING_SETTINGS, S::kPageTool, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { SetDrawing(ModuleMainWindow(), kDrawingSettingsOfLists); }},
    // The page shell of the list pages: its pages lie in the source's list folder, never
    // in the field's.
    {IDM_PAGE_JUMP, IDM_PAGE_JUMP, S::kPageTool, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM l) { rowlister::PageSwitch(HIWORD(static_cast<DWORD>(l)), false); }},
    {IDM_PAGE_GO_TO, IDM_PAGE_GO_TO, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t id, LPARAM l) {
       DesignationWindowClear(id);
       PointInputEndStart(1);
       rowlister::GoToPage(static_cast<int>(l));
       PointInputEndStart(0);
     }},
    {IDM_PAGE_NEW, IDM_PAGE_NEW, S::kPageTool, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { rowlister::AppendNewPage(); }},
    {IDM_PAGE_STORE, IDM_PAGE_STORE, S::kFull, true, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { rowlister::PageNumberRegister(CurrentFieldState().pageNumber); }},
    {IDM_PAGE_SELECT, IDM_PAGE_SELECT, S::kPageTool, true, true, A::kEnableExact, false,
     [](HWND, int32_t, LPARAM) { rowlister::SelectPageDlg(CurrentFieldState().pageNumber); }},
    {IDM_PAGE_PREVIOUS, IDM_PAGE_NEXT, S::kPageTool, true, true, A::kEnableExact, false,
     [](HWND, int32_t id, LPARAM) { rowlister::StepPage(id == IDM_PAGE_NEXT ? 1 : 0); }},
    {IDM_PLAN_DATA_LIST, IDM_PLAN_DATA_LIST, S::kFull, true, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { PlanDataListBox(ModuleMainWindow(), 1); }},
    // The contents table over the list pages: a field of 2,048 list pages carries more
    // page titles than the other modules' tables take. The list group has no project
    // sections: its own pages are collected, whatever sections the project's settings tick.
    {IDM_CONTENTS_TABLE_PLACE, IDM_CONTENTS_TABLE_PLACE, S::kFull, true, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) {
       ContentsEntriesCapacity() = kListContentsEntries;
       ContentsCurrentPlanOnly() = 1;
       ContentsTablePlaceCommand();
       ContentsCurrentPlanOnly() = 0;
     }},
    {IDM_ROWLISTER_DATABASE_LISTS, IDM_ROWLISTER_DATABASE_LISTS, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { OpenDatabaseListsDialog(ModuleMainWindow()); }},
    {IDM_ROWLISTER_DRAWN_LISTS_VIEW, IDM_ROWLISTER_DRAWN_LISTS_VIEW, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { OpenGraphicSettingsDialog(ModuleMainWindow()); }},
    {IDM_ROWLISTER_LIST_PAGES_PRINT, IDM_ROWLISTER_LIST_PAGES_PRINT, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { ListPagePrintCommand(ModuleMainWindow()); }},
    {IDM_ROWLISTER_TEXT_LISTS_VIEW, IDM_ROWLISTER_TEXT_LISTS_VIEW, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { OpenTextViewDialog(ModuleMainWindow()); }},
    {IDM_VOLMARK_ABOUT, IDM_VOLMARK_ABOUT, S::kNone, false, false, A::kNothing, false,
     [](HWND w, int32_t, LPARAM) { ModuleAboutBox(w); }},
};

}  // namespace

const ModuleCommand* RowlisterCommandOf(int32_t id) {
  if (const ModuleCommand* own = ModuleCommandFind(kCommands, id)) return own;
  // The symbol tools and the markers are not this module's.
  if ((id >= IDM_CATALOGUE_CIRCUIT_SYMBOL_PLACE && id <= IDM_CATALOGUE_CABINET_SYMBOL_PLACE) ||
      (id >= IDM_MARKER_SETTINGS && id <= IDM_MARKER_LAST))
    return nullptr;
  return PageModuleCommandOf(id);
}

LRESULT RowlisterWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static const ModuleMessageProcs procs = {RowlisterHelpShow, RefreshModuleMenu};
  if (message == WM_COMMAND && RowlisterBusy().load() != 0) {
    VolmarkBoxQuestion(window, ModuleResourceInstance(), kBusyMessage, nullptr, kStopIcon, 0);
    return 0;
  }
  LRESULT result = 0;
  if (ModuleCommonMessage(window, message, wParam, lParam, procs, &result)) return result;
  if (message == WM_COMMAND) {
    const int32_t id = static_cast<int32_t>(LOWORD(wParam));
    if (const ModuleCommand* c = RowlisterCommandOf(id)) {
      ModuleCommandRun(*c, window, id, lParam);
      return 0;
    }
  }
  return CallPreviousWndProc(window, message, wParam, lParam);
}
