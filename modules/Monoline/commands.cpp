// The single-line module's window procedure and its command table.
#include "commands.h"

#include "bus_bars.h"
#include "bus_wire_list.h"
#include "designation.h"
#include "field_boundaries.h"
#include "device_delete.h"
#include "device_list.h"
#include "device_modify.h"
#include "floating_menus.h"
#include "moduleentry/module_entry.h"
#include "iec_single_line.h"
#include "junction_points.h"
#include "marked_plans.h"
#include "monoline_frame.h"
#include "mounting_place_dialog.h"
#include "page_bookkeeping.h"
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
#include "monoline_standins.h"
#include "stores/page_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "symbol_choice.h"
#include "toolbar_state.h"
#include "variants.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kInteractionCommandBit = 2;

using P = SingleLinePreparation;

ApplDllVezMu* Host() { return ModuleHost(); }

void ModuleEnds(HWND, int32_t id, LPARAM) {
  ModuleShutdown();
  ModuleClose();
  SetPlansWiewCommand(id);
}

bool IecProjectLevel() {
  const SingleLineVariantInputs in = SingleLineVariantInputsNow();
  return in.currentField == kProjectLevelField && in.iecOption;
}

void MarkerDone(int32_t changes) { MarkerCommandDone(changes); }
void MarkerRefreshDone(int32_t changes) { MarkerCommandDone(changes); }

// Commands whose tool button is pressed before and enabled again after the feature.
void WithButton(int32_t id, void (*run)(int32_t)) {
  PressedToolBar(id);
  run(id);
  EnabledToolBarExact(id);
}

const SingleLineCommand kCommands[] = {
    {101, 101, P::kNone, ModuleEnds},
    {21002, 21002, P::kNone, ModuleEnds},
    {21004, 21004, P::kNone, ModuleEnds},
    {325, 325, P::kCommandStart, [](HWND, int32_t id, LPARAM) { SingleLineElementCommandStandIn(id); }},
    {655, 657, P::kPageTool,
     [](HWND, int32_t id, LPARAM) {
       WithButton(id, [](int32_t command) { AllPageTextCommand(ModuleHost()->MainWindowHandle, command); });
     }},
    {658, 658, P::kNone, [](HWND, int32_t, LPARAM l) { SearchedTextShow(static_cast<int32_t>(l)); }},
    {1001, 1001, P::kPageTool, [](HWND, int32_t, LPARAM) { AppendNewPage(); }},
    {1003, 1003, P::kDialogStart, [](HWND, int32_t, LPARAM) { PageNumberRegister(CurrentFieldState().pageNumber); }},
    {1007, 1007, P::kPageTool, [](HWND w, int32_t, LPARAM) { SingleLineDrawingSettings(w); }},
    {1010, 1010, P::kDialogStart, [](HWND, int32_t, LPARAM) { PagePrintRun1(); }},
    {8801, 8801, P::kNone,
     [](HWND, int32_t id, LPARAM l) {
       DesignationWindowClear(id);
       PointInputEndStart(1);
       GoToPage(static_cast<int>(l));
       PointInputEndStart(0);
     }},
    {8805, 8805, P::kPageTool, [](HWND, int32_t, LPARAM l) { SingleLinePageJump(HIWORD(l)); }},
    {10014, 10014, P::kDialogStart, [](HWND, int32_t, LPARAM) { SingleLineMountingPlaceCommand(); }},
    {10034, 10034, P::kDialogStart, [](HWND, int32_t, LPARAM) { BusWireListBox(ModuleHost()->MainWindowHandle); }},
    {10108, 10108, P::kCommandStart, [](HWND, int32_t, LPARAM) { BusWireReassignCommand(); }},
    {10554, 10554, P::kCommandStart, [](HWND, int32_t id, LPARAM) { SingleLineElementCommandStandIn(id); }},
    {13003, 13003, P::kPageTool,
     [](HWND, int32_t id, LPARAM) { WithButton(id, [](int32_t) { SelectPageDlg(); }); }},
    {13004, 13005, P::kPageTool,
     [](HWND, int32_t id, LPARAM) {
       WithButton(id, [](int32_t command) { StepPage(command == 13005 ? 1 : 0); });
     }},
    {13007, 13007, P::kDialogStart,
     [](HWND, int32_t, LPARAM) { PlanDataListBox(ModuleHost()->MainWindowHandle, 1); }},
    {13008, 13008, P::kCommandStart, [](HWND, int32_t, LPARAM) { PlacePageTitleText(); }},
    {13009, 13009, P::kNone,
     [](HWND, int32_t id, LPARAM) {
       DesignationWindowClear(id);
       LastCommand(id);
       DestroyRunningCommand();
       HighlightPageTitles(1);
       if (ApplDllVezMu* host = ModuleHost()) host->InteractionBits |= kInteractionCommandBit;
       SelectPageTitleCommand();
     }},
    {13010, 13010, P::kCommandStart, [](HWND, int32_t, LPARAM) { ContentsTablePlaceCommand(); }},
    {13014, 13014, P::kCommandStart, [](HWND, int32_t, LPARAM) {
       SymbolPlace().groupGraphicType = kUnboundSingleLineGroup;
       SymbolToolSelect(kSymbolSingleLine);
     }},
    {13401, 13401, P::kNone, [](HWND, int32_t id, LPARAM) { UtilityDialogStandIn(id); }},
    {14608, 14608, P::kNone, [](HWND, int32_t id, LPARAM) { UtilityDialogStandIn(id); }},
    {13501, 13501, P::kNone, [](HWND, int32_t id, LPARAM) { UtilityDialogStandIn(id); }},
    {14606, 14606, P::kNone, [](HWND, int32_t id, LPARAM) { UtilityDialogStandIn(id); }},
    {13601, 13601, P::kCommandStart, [](HWND, int32_t, LPARAM) { SingleLineSymbolPlaceStart(); }},
    {13602, 13602, P::kCommandStart, [](HWND, int32_t, LPARAM) { SingleLinePickModifyCommand(); }},
    {13603, 13603, P::kCommandStart, [](HWND, int32_t, LPARAM) { SingleLinePickDeleteCommand(); }},
    {13604, 13604, P::kNone,
     [](HWND, int32_t id, LPARAM) {
       DesignationWindowClear(0);
       LastCommand(id);
       DestroyRunningCommand();
       SingleLineDeviceListBox();
     }},
    {13605, 13605, P::kCommandStart, [](HWND, int32_t, LPARAM) { ConnectingLineCommand(); }},
    {13606, 13606, P::kCommandStart, [](HWND, int32_t, LPARAM) { BusBarSegmentCommand(); }},
    {13607, 13611, P::kCommandStart, [](HWND, int32_t id, LPARAM) { SingleLineElementCommandStandIn(id); }},
    {13612, 13613, P::kCommandStart, [](HWND, int32_t id, LPARAM) { FieldBoundaryCommand(id, 1); }},
    {13614, 13614, P::kCommandStart, [](HWND, int32_t, LPARAM) { JunctionPointCommand(); }},
    {13801, 13801, P::kNone,
     [](HWND, int32_t id, LPARAM) {
       DesignationWindowClear(id);
       LastCommand(id);
       DestroyRunningCommand();
       PagePrintRun0();
     }},
    {14620, 14620, P::kNone,
     [](HWND, int32_t, LPARAM) {
       if (IecProjectLevel()) IecSingleLineBox(ModuleHost()->MainWindowHandle);
     }},
    {14660, 14660, P::kNone,
     [](HWND, int32_t, LPARAM) {
       if (IecProjectLevel()) IecSingleLineBox(ModuleHost()->MainWindowHandle);
     }},
    {14659, 14659, P::kNone,
     [](HWND, int32_t id, LPARAM) {
       if (SingleLineModule().utilityMode == 1)
         UtilityDialogStandIn(id);
       else
         MessageBeep(MB_OK);
     }},
    {22029, 22029, P::kDialogStart, [](HWND, int32_t, LPARAM) { PlanSignListModifyBox(); }},
    {31724, 31724, P::kNone, [](HWND, int32_t id, LPARAM) { ExecuteMarkeredCommand(id, MarkerDone); }},
    {31725, 31729, P::kNone, [](HWND, int32_t id, LPARAM) { ExecuteMarkeredCommand(id, MarkerRefreshDone); }},
    {31731, 31736, P::kNone, [](HWND, int32_t id, LPARAM) { ExecuteMarkeredCommand(id, MarkerRefreshDone); }},
    {31730, 31730, P::kNone,
     [](HWND, int32_t id, LPARAM) {
       DesignationWindowClear(id);
       DestroyRunningCommand();
       MarkerRefreshCommand();
     }},
    {32121, 32121, P::kNone, [](HWND w, int32_t, LPARAM) { SingleLineAboutBox(w); }},
};

void CommandRun(const SingleLineCommand& c, HWND window, int32_t id, LPARAM lParam) {
  switch (c.preparation) {
    case P::kNone:
      c.feature(window, id, lParam);
      return;
    case P::kCommandStart:
      DesignationWindowClear(0);
      LastCommand(id);
      DestroyRunningCommand();
      if (ApplDllVezMu* host = Host()) host->InteractionBits |= kInteractionCommandBit;
      c.feature(window, id, lParam);
      return;
    case P::kDialogStart:
      DesignationWindowClear(0);
      LastCommand(id);
      DestroyRunningCommand();
      PressedToolBar(id);
      c.feature(window, id, lParam);
      EnabledToolBarAll();
      return;
    case P::kPageTool:
      // The drawing settings keep the selection window.
      if (id != 1007) DesignationWindowClear(id);
      if (!IsPointInputFlag()) LastCommand(id);
      PointInputEndStart(1);
      c.feature(window, id, lParam);
      PointInputEndStart(0);
      return;
  }
}

}  // namespace

const SingleLineCommand* SingleLineCommandOf(int32_t id) {
  for (const SingleLineCommand& c : kCommands)
    if (id >= c.first && id <= c.last) return &c;
  return nullptr;
}

LRESULT SingleLineWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static const ModuleMessageProcs procs = {SingleLineHelpShow, [](HWND) { SingleLineMenuStateSet(); }};
  LRESULT result = 0;
  if (ModuleCommonMessage(window, message, wParam, lParam, procs, &result)) return result;
  if (message == WM_COMMAND) {
    const int32_t id = static_cast<int32_t>(LOWORD(wParam));
    if (const SingleLineCommand* c = SingleLineCommandOf(id)) {
      CommandRun(*c, window, id, lParam);
      return 0;
    }
  }
  return CallPreviousWndProc(window, message, wParam, lParam);
}
