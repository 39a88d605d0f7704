// The circuit diagram module's window procedure: every message of the main window
// passes it first while the module runs. Menu and toolbar commands go through the
// module's command table to their features, each after its start (the selection window
// cleared, the command recorded, the running command ended, the toolbar button
// pressed): the frame's own rows here, and the rows each feature folder brings; what
// the table does not hold goes on to the procedure before the module's.
#include "frame/command_dispatch.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "blocks/blocks_commands.h"
#include "boxes/boxes_commands.h"
#include "cablelist/cablelist_commands.h"
#include "cablemove/cablemove_commands.h"
#include "cables/cables_commands.h"
#include "cablesearch/cablesearch_commands.h"
#include "raster/raster_command_ids.h"
#include "ui/circuit_command_starts.h"
#include "clipboard/clipboard_commands.h"
#include "elementopen/elementopen_commands.h"
#include "raster/connections/contact_mirror.h"
#include "costs/costs_commands.h"
#include "append/append_command.h"
#include "attributes/selection_commands.h"
#include "designation.h"
#include "devices/devices_commands.h"
#include "drawing_settings_dialog.h"
#include "floating_menus.h"
#include "exchange/exchange_commands.h"
#include "fitdevices/fitdevices_commands.h"
#include "frame/circuit_module.h"
#include "moduleentry/module_entry.h"
#include "devices/module_settings.h"
#include "frame/page_print.h"
#include "frame/plan_graphics.h"
#include "frame/routewise_request.h"
#include "parts/parts_commands.h"
#include "plans/all_page_text.h"
#include "plans/contents_table.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "plans/page_list_dialog.h"
#include "plans/page_lock.h"
#include "plans/page_marker_jobs.h"
#include "plans/page_title_text.h"
#include "plans/place_dialogs.h"
#include "plans/plan_data_dialog.h"
#include "plans/plan_pages.h"
#include "plandata/stamp.h"
#include "point_input.h"
#include "potentials/potentials_commands.h"
#include "searches/searches_commands.h"
#include "settings/terminal_list_edit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "strips/strips_commands.h"
#include "templates/templates_commands.h"
#include "terminals/terminals_commands.h"
#include "toolbar_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "wirecommands/wirecommands_commands.h"
#include "wirograph.h"
#include "raster/base/module_run.h"
#include "frame/module_shell.h"
#include "ui/wirograph_command_ids.h"
#include "moduleframe/page_module_command_ids.h"
#include "plans/plan_list_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace C = CircuitStart;
using O = ModuleCommandOutcome;

constexpr char kVersion[] = "V10.1.240131";
constexpr uint32_t kFeatureStartBit = 2;

// The frame's commands, by the ids the module's menu and toolbar give them.
struct FrameCommandId {
  enum : int32_t {
    kEnd = IDM_MODULE_END,
    kStartFailed = 21002,
    kWorkEnded = 21004,
    kAbout = IDM_WIROGRAPH_ABOUT,
    kAboutMenu = 32121,
    kHelp = IDM_MODULE_HELP,
    kAllPagesTextFirst = 655,
    kAllPagesTextLast = 657,
    kAllPagesTextFound = 658,
    kNewPage = IDM_PAGE_NEW,
    kStorePage = IDM_PAGE_STORE,
    kDrawingSettings = 1007,
    kDifferenceFirst = 32701,
    kDifferenceLast = 32704,
    kRoutewiseForeground = 2048,
    kRoutewiseRequest = 2049,
    kViewerRequest = 2051,
    kGoToPage = 8801,
    kTreePage = 8805,
    kPageSelect = IDM_PAGE_SELECT,
    kPreviousPage = IDM_PAGE_PREVIOUS,
    kNextPage = IDM_PAGE_NEXT,
    kPlanDataList = IDM_PLAN_DATA_LIST,
    kPageTitlePlace = IDM_PAGE_TITLE_PLACE,
    kPageTitleSelect = IDM_PAGE_TITLE_SELECT,
    kContentsTable = IDM_CONTENTS_TABLE_PLACE,
    kPageAppend = IDM_WIROGRAPH_PAGE_APPEND,
    kSettings = IDM_WIROGRAPH_SETTINGS,
    kPlanGraphics = IDM_WIROGRAPH_PLAN_GRAPHICS,
    kContactMirror = IDM_RASTER_CONTACT_MIRROR,
    kFieldSelect = IDM_WIROGRAPH_FIELD_SELECT,
    kCurrentMountingPlace = IDM_CURRENT_MOUNTING_PLACE,
    kTerminalList = IDM_WIROGRAPH_TERMINAL_LIST,
    kPagePrint = IDM_PAGE_PRINT,
    kPagePrintDirect = IDM_PAGE_DXF_EXPORT,
    kMarkerFirst = 31724,
    kMarkerRefresh = 31730,
    kMarkerLast = 31736,
  };
};

ApplDllVezMu* Host() { return ModuleHost(); }

bool MessageBoxOpen() {
  const ApplDllVezMu* host = Host();
  return host && host->OpenMessageBoxCount > 0;
}

int32_t CurrentPage() { return CurrentFieldState().pageNumber; }

void CloseModule() {
  EndCircuitModule();
  ModuleClose();
}

// The end of the module while a box waits for its answer would take the box's module
// away under it.
void CloseGuarded(int32_t id) {
  if (MessageBoxOpen()) {
    MessageBeep(0);
    return;
  }
  CloseModule();
  SetPlansWiewCommand(id);
}

// The Routewise and viewer requests are served only once the module's start finished.
O RoutewiseRequest(HWND, int32_t id, LPARAM lParam) {
  if (CircuitModule().ready)
    HandleRoutewiseRequest(id == FrameCommandId::kRoutewiseForeground ? 1 : 0, reinterpret_cast<const char*>(lParam));
  return O::kDoneOne;
}

// The log viewer's jump to a finding ("Viewer <kind letter>"), also only once the start
// finished.
O ViewerRequest(HWND, int32_t, LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  if (CircuitModule().ready && text) ViewerPositionRequest(text, std::strlen(text) > 7 ? text[7] : 0);
  return O::kDoneOne;
}

O Difference(HWND, int32_t id, LPARAM) { return DifferenceCommand(id) ? O::kPassOn : O::kDone; }

// The page that is left is stored with its title block; the first page has a title
// block of its own, so a switch to or from it loads the other one. A page that cannot
// be stored stays shown with its changes.
void PageSwitch(HWND, int32_t, LPARAM lParam) {
  const int32_t page = CurrentPage();
  const int32_t target = HIWORD(lParam);
  const int kind = CurrentFieldState().pageKind;
  const bool variantChanges = (page == 1 && target > 1) || (page > 1 && target == 1);
  if (!PageLeaveStored(page, PageList().firstPage + page, variantChanges, PageNumberRegister)) return;
  if (variantChanges) StampFileLoad(kind, target, 1);
  CurrentPageSet(target);
  CurrentFieldState().changed = 1;
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  SetPageToolbarButtons();
}

void PageTitleSelect() {
  HighlightPageTitles(1);
  if (ApplDllVezMu* host = Host()) host->CommandMenuBits |= kFeatureStartBit;
  SelectPageTitleCommand();
}

void MarkerCommand(int32_t id) { MarkerCommandRun(static_cast<uint32_t>(id)); }

// The frame's own commands and the shared services it starts.
const ModuleCommand kFrameRows[] = {
    {FrameCommandId::kEnd, C::kNone, CloseGuarded},
    {FrameCommandId::kStartFailed, C::kNone, CloseGuarded},
    {FrameCommandId::kWorkEnded, C::kNone, CloseGuarded},
    {FrameCommandId::kAbout, C::kNone,
     [](HWND w, int32_t, LPARAM) { BoxAbout(w, ModuleResourceInstance(), 1, kVersion); }},
    {FrameCommandId::kAboutMenu, C::kNone,
     [](HWND w, int32_t, LPARAM) { BoxAbout(w, ModuleResourceInstance(), 1, kVersion); }},
    {FrameCommandId::kHelp, C::kNone, raster::CircuitHelpShow},
    {FrameCommandId::kAllPagesTextFirst, FrameCommandId::kAllPagesTextLast, C::kPointTool,
     [](int32_t id) { AllPageTextCommand(ModuleMainWindow(), id); }},
    {FrameCommandId::kAllPagesTextFound, C::kNone,
     [](HWND, int32_t, LPARAM l) { SearchedTextShow(static_cast<int32_t>(l)); }},
    {FrameCommandId::kNewPage, C::kPoint, [] { AppendNewPage(); }},
    {FrameCommandId::kStorePage, C::kTool, [] { PageNumberRegister(CurrentPage()); }},
    {FrameCommandId::kDrawingSettings, C::kPointKeepingSelection, [] { SetDrawing(ModuleMainWindow(), 7); }},
    // The graphic base's delete commands go through the difference drawing first.
    {SelectionCommandId::kDelete, C::kNone, Difference},
    {SelectionCommandId::kDeleteKey, C::kNone, Difference},
    {FrameCommandId::kDifferenceFirst, FrameCommandId::kDifferenceLast, C::kNone, Difference},
    {FrameCommandId::kRoutewiseForeground, FrameCommandId::kRoutewiseRequest, C::kNone, RoutewiseRequest},
    {FrameCommandId::kViewerRequest, C::kNone, ViewerRequest},
    {FrameCommandId::kGoToPage, C::kNone,
     [](HWND, int32_t, LPARAM l) {
       DesignationWindowClear(FrameCommandId::kGoToPage);
       PointInputEndStart(1);
       GoToPage(static_cast<int>(l));
       PointInputEndStart(0);
     }},
    {FrameCommandId::kTreePage, C::kPoint, PageSwitch},
    {FrameCommandId::kPageSelect, C::kPointTool, [] { SelectPageDlg(); }},
    {FrameCommandId::kPreviousPage, FrameCommandId::kNextPage, C::kPointTool,
     [](int32_t id) { StepPage(id == FrameCommandId::kNextPage ? 1 : 0); }},
    {FrameCommandId::kPlanDataList, C::kTool, [] { PlanDataListBox(ModuleMainWindow(), 1); }},
    {FrameCommandId::kPageTitlePlace, C::kFlag, PlacePageTitleText},
    {FrameCommandId::kPageTitleSelect, C::kCommand, PageTitleSelect},
    {FrameCommandId::kContentsTable, C::kFlag, ContentsTablePlaceCommand},
    {FrameCommandId::kPageAppend, C::kCommand, [] { PageAppendCommand(ModuleMainWindow()); }},
    {FrameCommandId::kSettings, C::kTool, [] { ModuleSettingsBox(ModuleMainWindow()); }},
    {FrameCommandId::kPlanGraphics, C::kTool, PlanGraphicSettingsCommand},
    {FrameCommandId::kContactMirror, C::kFlag, [] { raster::ContactMirrorCommand(ModuleMainWindow()); }},
    {FrameCommandId::kFieldSelect, C::kTool,
     [] { FieldSelectDlg(ModuleMainWindow(), 0, 1, CurrentProjectSettings().currentField); }},
    {FrameCommandId::kCurrentMountingPlace, C::kTool, [] { ChooseCurrentMountingPlace(); }},
    {FrameCommandId::kTerminalList, C::kTool, [] { settings::TerminalListEditBox(ModuleMainWindow(), 0); }},
    {FrameCommandId::kPagePrint, C::kTool, [] { CallPagePrint(1); }},
    {FrameCommandId::kPagePrintDirect, C::kCommand, [] { CallPagePrint(0); }},
    {FrameCommandId::kMarkerFirst, FrameCommandId::kMarkerRefresh - 1, C::kNone, MarkerCommand},
    {FrameCommandId::kMarkerRefresh, C::kNone,
     [] {
       DesignationWindowClear(FrameCommandId::kMarkerRefresh);
       DestroyRunningCommand();
       MarkerRefreshCommand();
     }},
    {FrameCommandId::kMarkerRefresh + 1, FrameCommandId::kMarkerLast, C::kNone, MarkerCommand},
    // An entry of the selection's floating menu: the graphic base hands it to the module's
    // selection commands through the application hook.
    {SelectionCommandId::kMenuFirst, SelectionCommandId::kMenuLast, C::kNone, DesignationWindowClear},
};

std::span<const ModuleCommand> FrameCommands() { return kFrameRows; }

// The frame's rows, then those of the features.
using Rows = std::span<const ModuleCommand> (*)();
constexpr Rows kTables[] = {
    FrameCommands,       WireCommands,       SearchCommands,   CableCommands,      CableMoveCommands,
    TemplateCommands,    FitDeviceCommands,  PotentialCommands, DeviceCommands,    TerminalCommands,
    StripCommands,       ConnectionCommands, PartCommands,     ExchangeCommands,   CostCommands,
    CableListCommands,   ClipboardCommands,  BlockCommands,    BoxCommands,        CableSearchCommands,
};

LRESULT Command(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const int32_t id = static_cast<int32_t>(LOWORD(wParam));
  if (HideProjectTreePages(id)) return 1;
  if (wParam >= 32100 && wParam <= 32120) {
    if (MessageBoxOpen()) {
      MessageBeep(0);
      return 0;
    }
    const ApplDllVezMu* host = Host();
    if (host && id == host->ApplFunctionId) return 0;
    CloseModule();
    return 0;
  }
  if (const ModuleCommand* row = CircuitCommandOf(id)) {
    switch (ModuleCommandRun(*row, window, id, lParam)) {
      case O::kDone: return 0;
      case O::kDoneOne: return 1;
      case O::kPassOn: break;
    }
  }
  return CallPreviousWndProc(window, message, wParam, lParam);
}

}  // namespace

std::vector<std::span<const ModuleCommand>> CircuitCommandTables() {
  std::vector<std::span<const ModuleCommand>> tables;
  for (Rows rows : kTables) tables.push_back(rows());
  return tables;
}

const ModuleCommand* CircuitCommandOf(int32_t id) {
  for (Rows rows : kTables) {
    const std::span<const ModuleCommand> table = rows();
    if (const ModuleCommand* row = ModuleCommandFind(table.data(), table.size(), id)) return row;
  }
  return nullptr;
}

extern "C" TARVO_EXPORT LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (wParam != VK_F1) break;
      raster::CircuitHelpShow();
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != SC_CLOSE) break;
      if (MessageBoxOpen()) {
        MessageBeep(0);
        return 0;
      }
      EndCircuitModule();
      ModuleClose();
      return 0;
    case WM_INITMENUPOPUP: {
      const ApplDllVezMu* host = Host();
      HMENU bar = host ? GetMenu(host->MainWindowHandle) : nullptr;
      if (CheckMenuItems(bar, ModuleMenu(), reinterpret_cast<HMENU>(wParam), LOWORD(lParam)))
        EnableModuleMenuItems(LOWORD(lParam));
      return 0;
    }
    case WM_COMMAND: return Command(window, message, wParam, lParam);
    default: break;
  }
  return CallPreviousWndProc(window, message, wParam, lParam);
}
