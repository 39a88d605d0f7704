// The strip exchange editor and its strip choice.
#include "strips/dialogs/strip_editors.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "raster/base/module_run.h"
#include "frame/list_ctrl.h"
#include "strips/model/strip_entry_fields.h"
#include "strips/model/strip_plans.h"
#include "terminals/connection_point_search.h"
#include "strips/dialogs/strip_editor_ui.h"

using namespace modulekit;

using namespace strip_dialogs;

namespace {

void UpdateExchangeSelectionButtons(HWND dialog) {
  const StripEditorState& editor = StripEditor();
  if (!editor.exchange || Panelled()) return;
  const StripExchangeRecord& r = editor.exchange[editor.currentStrip];
  bool selectedTarget = false, selected = false;
  for (int i = 0; i < r.table.count; ++i) {
    if (!StripSlotUsed(r.table.entries[i]) || !RowSelected(Ui().terminals, i)) continue;
    selected = true;
    if (r.targetStrip[i] && r.targetStrip[i] != editor.currentStrip + 1) selectedTarget = true;
  }
  Enable(dialog, kClearSelected, selectedTarget);
  Enable(dialog, kMoveSelection, selected);
}

void UpdateExchangeButtons(HWND dialog) {
  const StripEditorState& editor = StripEditor();
  if (!editor.exchange || Panelled()) return;
  const StripExchangeRecord& r = editor.exchange[editor.currentStrip];
  bool hasTarget = false;
  for (int i = 0; i < r.table.count; ++i)
    if (r.targetStrip[i] && r.targetStrip[i] != editor.currentStrip + 1) hasTarget = true;
  Enable(dialog, kAllToStrip, r.table.count > 0);
  Enable(dialog, kClearStrip, hasTarget);
  Enable(dialog, IDOK, ExchangePending() && !OldLayout());
  MarksShow(dialog, r);
  UpdateExchangeSelectionButtons(dialog);
}

void ExchangePanelledPlaceLock(HWND dialog) {
  const bool locked = Panelled();
  if (locked) {
    for (int id : {kMoveSelection, kAllToStrip, kClearStrip, kClearSelected, static_cast<int>(IDOK), kTerminalList})
      Enable(dialog, id, false);
    ShowWindow(GetDlgItem(dialog, kStripMarksNote), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, kStripMarksHint), SW_HIDE);
  } else {
    Enable(dialog, kTerminalList, true);
  }
  ShowWindow(GetDlgItem(dialog, kPanelledNote), locked ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dialog, kPanelledNote2), locked ? SW_SHOW : SW_HIDE);
}

void ExchangeEditorReload(HWND dialog) {
  EditorUi& ui = Ui();
  PlaceTitleShow(dialog);
  LoadStripsForExchange();
  PlanStripExchange();
  StripsReset(ui.strips, &ui.exchangeStrips);
  StripListRefresh(ui.terminals, &ui.exchangeTerminals);
  ui.currentRow = -1;
  UpdateExchangeButtons(dialog);
  ExchangePanelledPlaceLock(dialog);
}

void ExchangeReplan(HWND dialog) {
  PlanStripExchange();
  ListRedrawVisible(Ui().terminals);
  ListRedrawVisible(Ui().strips);
  UpdateExchangeButtons(dialog);
}

// The target for the terminals picked: false when the choice was cancelled.
bool TargetStripChoose(HWND dialog) {
  EditorUi& ui = Ui();
  ui.chosenTarget = StripEditor().currentStrip + 1;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SorkapocsLecCsere", dialog, TargetStripDlgProc, 0);
  if (result == 0 || ui.chosenTarget < 0) return false;
  if (ui.chosenTarget == StripEditor().currentStrip + 1) ui.chosenTarget = 0;
  return true;
}

void TargetsSet(HWND dialog, bool selectedOnly) {
  StripExchangeRecord& r = StripEditor().exchange[StripEditor().currentStrip];
  const StripRowSelection selected = SelectedRows(r.loadedCount);
  ExchangeTargetsSet(r, selectedOnly ? &selected : nullptr, Ui().chosenTarget, Ui().keepOption);
  ExchangeReplan(dialog);
}

void MoveSelectionToStrip(HWND dialog) {
  const StripEditorState& editor = StripEditor();
  const StripExchangeRecord& r = editor.exchange[editor.currentStrip];
  EditorUi& ui = Ui();
  ui.keepOption = false;
  bool any = false;
  for (int i = 0; i < r.loadedCount; ++i) {
    if (!StripSlotUsed(r.table.entries[i]) || !RowSelected(ui.terminals, i)) continue;
    any = true;
    if (StripTerminalFixed(r.table.entries[i])) ui.keepOption = true;
  }
  if (!any) {
    MessageBeep(0);
    return;
  }
  ui.openedFromEditor = true;
  if (TargetStripChoose(dialog)) TargetsSet(dialog, true);
}

void MoveAllTerminalsToStrip(HWND dialog) {
  const StripEditorState& editor = StripEditor();
  const StripExchangeRecord& r = editor.exchange[editor.currentStrip];
  if (r.table.count <= 0) return;
  EditorUi& ui = Ui();
  ui.keepOption = false;
  for (int i = 0; i < r.loadedCount; ++i)
    if (StripSlotUsed(r.table.entries[i]) && StripTerminalFixed(r.table.entries[i])) ui.keepOption = true;
  ui.openedFromEditor = false;
  if (TargetStripChoose(dialog)) TargetsSet(dialog, false);
}

void ClearStripTargets(HWND dialog) {
  ExchangeTargetsClear(StripEditor().exchange[StripEditor().currentStrip]);
  ExchangeReplan(dialog);
}

void ClearSelectedTargets(HWND dialog) {
  StripExchangeRecord& r = StripEditor().exchange[StripEditor().currentStrip];
  if (!ExchangeSelectedTargetsClear(r, SelectedRows(r.table.count))) {
    MessageBeep(0);
    return;
  }
  ExchangeReplan(dialog);
}

void ExchangeRowFocus(HWND dialog, intptr_t row) {
  if (RowFocusTake(row)) UpdateExchangeButtons(dialog);
}

void ExchangeStripChosen(HWND dialog, intptr_t strip) {
  if (!StripTake(strip, &Ui().exchangeTerminals)) return;
  UpdateExchangeButtons(dialog);
  ExchangePanelledPlaceLock(dialog);
}

void MoveSelectionCallback(HWND dialog) { MoveSelectionToStrip(dialog); }
void ClearSelectedCallback(HWND dialog) { ClearSelectedTargets(dialog); }

}  // namespace

INT_PTR CALLBACK StripExchangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  EditorUi& ui = Ui();
  if (DialogExtrasMessage(dialog, ui.tips, message, wParam, lParam, {{&ui.terminals, &ui.exchangeTerminals}, {&ui.strips, &ui.exchangeStrips}})) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      ui.editor = dialog;
      DialogExtrasOpen(dialog, ui.tips, {{kPlaceChange, 4601}});
      ListsCreate(dialog, {{&ui.terminals, &ui.exchangeTerminals}, {&ui.strips, &ui.exchangeStrips}});
      ExchangeEditorReload(dialog);
      return TRUE;
    case WM_DRAWITEM:
      Paint(lParam, &ui.exchangeTerminals, [](int row, bool s, bool f) { return ExchangeTerminalRow(row, s, f); });
      Paint(lParam, &ui.exchangeStrips, [](int row, bool s, bool) { return ExchangeStripRow(row, s, false); });
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n) return FALSE;
      if (static_cast<int>(n->idFrom) == kTerminalList) {
        if (n->code == LVN_ITEMCHANGED) UpdateExchangeSelectionButtons(dialog);
        ListControlNotify(dialog, kTerminalList, n, &ui.exchangeTerminals, ExchangeRowFocus, ClearSelectedCallback,
                          MoveSelectionCallback, MoveSelectionCallback, nullptr, 0);
      } else if (static_cast<int>(n->idFrom) == kStripList) {
        ListControlNotify(dialog, kStripList, n, &ui.exchangeStrips, ExchangeStripChosen, nullptr, nullptr, nullptr,
                          nullptr, 0);
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (EditorFrameCommand(dialog, LOWORD(wParam), kExchangeHelp, ExchangePending, AskExchangeChanges, ApplyStripExchange,
                             ExchangeEditorReload, {{&ui.terminals, &ui.exchangeTerminals}, {&ui.strips, &ui.exchangeStrips}}))
        return TRUE;
      switch (LOWORD(wParam)) {
        case kClearSelected: ClearSelectedTargets(dialog); return TRUE;
        case kAllToStrip: MoveAllTerminalsToStrip(dialog); return TRUE;
        case kClearStrip: ClearStripTargets(dialog); return TRUE;
        case kMoveSelection: MoveSelectionToStrip(dialog); return TRUE;
      }
      return FALSE;
    case WM_HELP: raster::CircuitHelpTopicShow(kExchangeHelp); return TRUE;
    default: return FALSE;
  }
}

void TargetStripChosen(HWND dialog, intptr_t strip) {
  if (strip < 0 || strip >= kStripsPerPlace) {
    MessageBeep(0);
    return;
  }
  Ui().chosenTarget = static_cast<int>(strip) + 1;
  Enable(dialog, IDOK, Ui().chosenTarget != StripEditor().currentStrip + 1);
}

INT_PTR CALLBACK TargetStripDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  EditorUi& ui = Ui();
  if (DialogExtrasMessage(dialog, ui.subTips, message, wParam, lParam, {{&ui.choice, &ui.choiceStrips}})) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      DialogExtrasOpen(dialog, ui.subTips, {});
      PlaceBesideRow(dialog);
      ui.choice = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &ui.choiceStrips, kUserList);
      ListCtrlRowsReset(ui.choice, &ui.choiceStrips, kStripsPerPlace, StripEditor().currentStrip);
      Enable(dialog, kKeepPositions, ui.keepOption);
      ui.keepOption = false;
      CheckDlgButton(dialog, kKeepPositions, BST_UNCHECKED);
      Enable(dialog, IDOK, false);
      return TRUE;
    case WM_DRAWITEM:
      Paint(lParam, &ui.choiceStrips,
            [](int row, bool s, bool) { return ExchangeStripRow(row, s, row == StripEditor().currentStrip); });
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kTerminalList) return FALSE;
      if (n->code == NM_DBLCLK) {
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      ListControlNotify(dialog, kTerminalList, n, &ui.choiceStrips, TargetStripChosen, nullptr, nullptr, nullptr,
                        nullptr, 0);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kKeepPositions:
          ui.keepOption = !ui.keepOption;
          CheckDlgButton(dialog, kKeepPositions, ui.keepOption ? BST_CHECKED : BST_UNCHECKED);
          return TRUE;
        case IDOK:
          ListCtrlColumnWidthsSave(&ui.choice, &ui.choiceStrips, kUserList);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          ListCtrlColumnWidthsSave(&ui.choice, &ui.choiceStrips, kUserList);
          EndDialog(dialog, 0);
          return TRUE;
        case kHelp: raster::CircuitHelpTopicShow(kTargetStripHelp); return TRUE;
      }
      return FALSE;
    case WM_HELP: raster::CircuitHelpTopicShow(kTargetStripHelp); return TRUE;
    default: return FALSE;
  }
}
