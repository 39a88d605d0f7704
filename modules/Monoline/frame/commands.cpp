// The single-line module's window procedure and its command table.
#include "frame/monoline_commands.h"

#include "belix/belix_dialog.h"
#include "singleline/block_move.h"
#include "drawing/bus_bars.h"
#include "singleline/cover_texts.h"
#include "bus_wire_list.h"
#include "designation.h"
#include "drawing/field_boundaries.h"
#include "devices/device_delete.h"
#include "devices/device_list.h"
#include "devices/monoline_device_modify.h"
#include "devices/enclosed_command.h"
#include "floating_menus.h"
#include "moduleentry/catalogue_loaders.h"
#include "moduleentry/module_entry.h"
#include "drawing/iec_single_line.h"
#include "drawing/monoline_junction_points.h"
#include "singleline/main_apparatus_table.h"
#include "marked_plans.h"
#include "frame/monoline_frame.h"
#include "devices/mounting_place_dialog.h"
#include "base/page_bookkeeping.h"
#include "plans/all_page_text.h"
#include "plans/contents_table.h"
#include "moduleframe/module_data.h"
#include "moduleframe/page_module_messages.h"
#include "plans/page_list_dialog.h"
#include "plans/page_lock.h"
#include "plans/page_marker_jobs.h"
#include "plans/page_context.h"
#include "plans/page_title_text.h"
#include "plans/plan_data_dialog.h"
#include "plans/plan_pages.h"
#include "plans/plan_sign_lists.h"
#include "point_input.h"
#include "stores/page_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "singleline/stamps.h"
#include "symbols/symbol_place.h"
#include "devices/symbol_choice.h"
#include "toolbar_state.h"
#include "utility/utility_dialog.h"
#include "utilitymode/utility_mode.h"
#include "base/variants.h"
#include "volmarkmain.h"
#include "singleline/wire_table.h"
#include "frame/module_shell.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// The page print module in print mode 0 (the page print command) or 1 (printing).
void PagePrintRun0() { PagePrintModuleRun(0); }
void PagePrintRun1() { PagePrintModuleRun(1); }

namespace P = SingleLinePreparation;

constexpr int32_t kInteractionCommandBit = 2;

void ModuleEnds(HWND, int32_t id, LPARAM) {
  ModuleShutdown();
  ModuleClose();
  SetPlansWiewCommand(id);
}

bool IecProjectLevel() {
  const SingleLineVariantInputs in = SingleLineVariantInputsNow();
  return in.currentField == kProjectLevelField && in.iecOption;
}

// The dialog start of a command whose toolbar button has an id of its own.
void DialogStartWithButton(int32_t id, int32_t button) {
  DesignationWindowClear(0);
  LastCommand(id);
  DestroyRunningCommand();
  PressedToolBar(button);
}

// Only at the project level with the IEC 61850 option; elsewhere nothing happens.
void IecCheck(int32_t id) {
  if (!IecProjectLevel()) return;
  DialogStartWithButton(id, kIecSingleLineCheckButton);
  IecSingleLineBox(ModuleMainWindow());
  EnabledToolBarAll();
}

void UtilityPeloDialogCommand(int32_t id) {
  DialogStartWithButton(id, kUtilityPeloButton);
  UtilityMainDialog(ModuleMainWindow());
  EnabledToolBarAll();
}

void UtilityBelixDialogCommand(int32_t id) {
  DialogStartWithButton(id, kUtilityBelixButton);
  OpenBelixBox(ModuleMainWindow());
  EnabledToolBarAll();
}

void MarkerDone(int32_t changes) { MarkerCommandDone(changes); }
// The marker settings (31724) may delete the markers over all pages as well.
void MarkerSettingsDone(int32_t changes) { MarkerDeleteCommandDone(changes); }

void MarkerCommand(int32_t id) { ExecuteMarkeredCommand(id, MarkerDone); }

const ModuleCommand kCommands[] = {
    {kSingleLineEnd, P::kNone, ModuleEnds},
    {kSingleLineStartFailed, P::kNone, ModuleEnds},
    {kSingleLineWorkEnded, P::kNone, ModuleEnds},
    {kSingleLineBlockMove, P::kCommandStart, [] { singleline::SingleBlockMoveCommand(); }},
    {kAllPagesTextReplace, kAllPagesTextTranslate, P::kPageTool,
     [](int32_t id) { AllPageTextCommand(ModuleMainWindow(), id); }},
    {kAllPagesTextFound, P::kNone, [](HWND, int32_t, LPARAM l) { SearchedTextShow(static_cast<int32_t>(l)); }},
    {kSingleLineNewPage, P::kPageStep, AppendNewPage},
    {kSingleLineStorePage, P::kDialogStart, [] { PageNumberRegister(CurrentFieldState().pageNumber); }},
    {kSingleLineDrawingSettings, P::kPageSettings, [](HWND w, int32_t, LPARAM) { SingleLineDrawingSettings(w); }},
    {kSingleLinePagePrint, P::kDialogStart, PagePrintRun1},
    {kSingleLineGoToPage, P::kNone,
     [](HWND, int32_t id, LPARAM l) {
       DesignationWindowClear(id);
       PointInputEndStart(1);
       GoToPage(static_cast<int>(l));
       PointInputEndStart(0);
     }},
    {kSingleLineTreePage, P::kPageStep, [](HWND, int32_t, LPARAM l) { SingleLinePageJump(HIWORD(l)); }},
    {kSingleLineMountingPlace, P::kDialogStart, SingleLineMountingPlaceCommand},
    {kSingleLineBusWireList, P::kDialogStart, [] { BusWireListBox(ModuleMainWindow()); }},
    {kSingleLineBusWireReassign, P::kCommandStart, BusWireReassignCommand},
    {kSingleLineWireTable, P::kCommandStart, [] { singleline::SinglWireTableCommand(); }},
    {kSingleLinePageSelect, P::kPageTool, [] { SelectPageDlg(); }},
    {kSingleLinePreviousPage, kSingleLineNextPage, P::kPageTool,
     [](int32_t id) { StepPage(id == kSingleLineNextPage ? 1 : 0); }},
    {kSingleLinePlanDataList, P::kDialogStart, [] { PlanDataListBox(ModuleMainWindow(), 1); }},
    {kSingleLinePageTitlePlace, P::kCommandStart, PlacePageTitleText},
    // The titles are highlighted before the command state is noted.
    {kSingleLinePageTitleSelect, P::kCommandWithId,
     [] {
       HighlightPageTitles(1);
       if (ApplDllVezMu* host = ModuleHost()) host->InteractionBits |= kInteractionCommandBit;
       SelectPageTitleCommand();
     }},
    {kSingleLineContentsTable, P::kCommandStart, ContentsTablePlaceCommand},
    {kSingleLineSymbolTool, P::kCommandStart, SingleLineSymbolToolStart},
    // The QXV-PELO utility dialog, with the utility toolbar's button pressed while it runs.
    {kUtilityPeloDialog, P::kNone, UtilityPeloDialogCommand},
    {kUtilityPeloButton, P::kNone, UtilityPeloDialogCommand},
    {kUtilityBelixDialog, P::kNone, UtilityBelixDialogCommand},
    {kUtilityBelixButton, P::kNone, UtilityBelixDialogCommand},
    {kSingleLineSymbolPlace, P::kCommandStart, SingleLineSymbolPlaceStart},
    {kSingleLineElementModify, P::kCommandStart, SingleLinePickModifyCommand},
    {kSingleLineElementDelete, P::kCommandStart, SingleLinePickDeleteCommand},
    {kSingleLineDeviceList, P::kListStart, SingleLineDeviceListBox},
    {kSingleLineConnectingLine, P::kCommandStart, ConnectingLineCommand},
    {kSingleLineBusBar, P::kCommandStart, BusBarSegmentCommand},
    {kSingleLineInscriptionFirst, P::kCommandStart, [] { singleline::FieldNameTextCommand(); }},
    {kSingleLineInscriptionFirst + 1, P::kCommandStart, [] { singleline::CoverTextCommand(); }},
    {kSingleLineInscriptionFirst + 2, P::kCommandStart, [] { singleline::MountingStampCommand(); }},
    {kSingleLineInscriptionFirst + 3, P::kCommandStart, [] { singleline::BusWireStampCommand(); }},
    {kSingleLineInscriptionLast, P::kCommandStart, singleline::MainAparatTableCommand},
    {kSingleLineFieldBoundary, kSingleLineFieldName, P::kCommandStart, [](int32_t id) { FieldBoundaryCommand(id, 1); }},
    {kSingleLineJunctionPoint, P::kCommandStart, JunctionPointCommand},
    {kSingleLinePrintDirect, P::kCommandWithId, PagePrintRun0},
    {kIecSingleLineCheck, P::kNone, IecCheck},
    {kIecSingleLineCheckButton, P::kNone, IecCheck},
    {kUtilityEnclosedDevices, P::kNone,
     [](int32_t id) {
       if (utilitymode::UtilityDataMode() != utilitymode::kUtilityModeBelix) {
         MessageBeep(MB_OK);
         return;
       }
       // The placement leaves the toolbar to the command it starts.
       DialogStartWithButton(id, kUtilityEnclosedDevices);
       EnclosedDevicePlace();
     }},
    {kSingleLinePlanSignList, P::kDialogStart, [] { PlanSignListModifyBox(); }},
    {kMarkerFirst, P::kNone, [](int32_t id) { ExecuteMarkeredCommand(id, MarkerSettingsDone); }},
    {kMarkerFirst + 1, kMarkerRefresh - 1, P::kNone, MarkerCommand},
    {kMarkerRefresh + 1, kMarkerLast, P::kNone, MarkerCommand},
    {kMarkerRefresh, P::kNone,
     [](int32_t id) {
       DesignationWindowClear(id);
       DestroyRunningCommand();
       MarkerRefreshCommand();
     }},
    {kSingleLineAbout, P::kNone, [](HWND w, int32_t, LPARAM) { SingleLineAboutBox(w); }},
};

}  // namespace

const ModuleCommand* SingleLineCommandOf(int32_t id) { return ModuleCommandFind(kCommands, id); }

LRESULT SingleLineWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static const ModuleMessageProcs procs = {SingleLineHelpShow, [](HWND) { SingleLineMenuStateSet(); }};
  LRESULT result = 0;
  if (ModuleCommonMessage(window, message, wParam, lParam, procs, &result)) return result;
  if (message == WM_COMMAND) {
    const int32_t id = static_cast<int32_t>(LOWORD(wParam));
    if (const ModuleCommand* c = SingleLineCommandOf(id)) {
      ModuleCommandRun(*c, window, id, lParam);
      return 0;
    }
  }
  return CallPreviousWndProc(window, message, wParam, lParam);
}
