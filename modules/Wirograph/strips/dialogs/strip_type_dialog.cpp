// The terminal type change editor and its type choice.
#include "strips/dialogs/strip_editors.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "raster/base/module_run.h"
#include "frame/list_ctrl.h"
#include "settings/terminal_list_edit.h"
#include "settings/terminal_select.h"
#include "strips/model/strip_entry_fields.h"
#include "strips/model/strip_plans.h"
#include "terminals/connection_point_search.h"
#include "strips/dialogs/strip_editor_ui.h"

using namespace modulekit;
using namespace modulelib;

using namespace strip_dialogs;

namespace {

void TypeOrderBuild() {
  TerminalListColumnOrderBuild();
  TerminalTypeChoiceState& choice = TerminalTypeChoice();
  bool listed = false;
  for (int t : choice.order) listed = listed || t == choice.currentType;
  if (!listed) choice.currentType = choice.order.empty() ? -1 : choice.order.front();
  choice.currentCode = choice.currentType + 2;
}

int TypeRowOf(int type) {
  const std::vector<int>& order = TerminalTypeChoice().order;
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] == type) return static_cast<int>(i);
  return -1;
}

void FillTypeList(HWND list, ListControlDesc* record) {
  const int row = TypeRowOf(TerminalTypeChoice().currentType);
  ListCtrlRowsReset(list, record, static_cast<int32_t>(TerminalTypeChoice().order.size()), row < 0 ? 0 : row);
}

StripTypeChangeRecord& CurrentTypeChange() { return StripEditor().typeChange[StripEditor().currentStrip]; }

void UpdateTypeChangeSelectionButtons(HWND dialog) {
  if (!StripEditor().typeChange) return;
  const StripTypeChangeRecord& r = CurrentTypeChange();
  bool newTyped = false, selected = false;
  for (int i = 0; i < r.table.count; ++i) {
    if (!StripSlotUsed(r.table.entries[i]) || !RowSelected(Ui().terminals, i)) continue;
    selected = true;
    if (r.newType[i] >= 2) newTyped = true;
  }
  Enable(dialog, kClearSelected, newTyped);
  Enable(dialog, kMoveSelection, selected);
}

void UpdateTypeChangeButtons(HWND dialog) {
  if (!StripEditor().typeChange) return;
  const StripTypeChangeRecord& r = CurrentTypeChange();
  const bool listed = !TerminalTypeChoice().order.empty();
  const int t = TerminalTypeChoice().currentType;
  bool anyReplacement = false;
  for (int type : TerminalTypeChoice().order) anyReplacement = anyReplacement || r.replacementType[type] > 1;
  Enable(dialog, kTypeList, r.table.count > 0 && listed);
  Enable(dialog, kClearStrip, r.newTypesPending != 0);
  Enable(dialog, kChooseReplacement, listed && t >= 0 && t < 30 && r.typePresent[t]);
  Enable(dialog, kClearReplacement, listed && t >= 0 && t < 30 && r.replacementType[t] > 1);
  Enable(dialog, kClearReplacements, anyReplacement);
  Enable(dialog, IDOK, TypeChangePending() && !OldLayout());
  UpdateTypeChangeSelectionButtons(dialog);
  MarksShow(dialog, r);
}

void RepaintTerminalRows(bool all) {
  EditorUi& ui = Ui();
  if (!StripEditor().typeChange || !ui.terminals) return;
  StripTypeChangeRecord& r = CurrentTypeChange();
  for (int i = 0; i < r.table.count; ++i) {
    if (!all && !(r.state[i] & kTypeRepaint)) continue;
    SendMessageA(ui.terminals, LVM_REDRAWITEMS, static_cast<WPARAM>(i), i);
    r.state[i] &= static_cast<uint8_t>(~kTypeRepaint);
  }
}

void TypeChangeReplan() {
  PlanTypeChange();
  ListRedrawVisible(Ui().strips);
}

// The type chosen in "SorkapocsTypeMod" (its index), -1 when cancelled.
int TypeChoose(HWND dialog, bool besideRow) {
  EditorUi& ui = Ui();
  ui.openedFromEditor = besideRow;
  ui.typeListChanged = false;
  const int before = TerminalTypeChoice().currentType;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "SorkapocsTypeMod", dialog, TerminalTypeListDlgProc, 0);
  const int chosen = result == 1 ? TerminalTypeChoice().currentType : -1;
  TerminalTypeChoice().currentType = before;
  return chosen;
}

void AfterTypeListEdit(HWND dialog) {
  EditorUi& ui = Ui();
  if (ui.typeListChanged) {
    StripListRefresh(ui.terminals, &ui.typeTerminals);
    TypeOrderBuild();
    FillTypeList(ui.types, &ui.typeRows);
  } else {
    ListRedrawVisible(ui.types);
    RepaintTerminalRows(false);
  }
  (void)dialog;
}

void SetNewTypeForSelected(HWND dialog) {
  StripTypeChangeRecord& r = CurrentTypeChange();
  EditorUi& ui = Ui();
  const int remembered = TerminalTypeChoice().currentType;
  if (ui.currentRow >= 0 && ui.currentRow < r.table.count && StripSlotUsed(r.table.entries[ui.currentRow]))
    TerminalTypeChoice().currentType = ConnectionPointTypeIndex(r.table.entries[ui.currentRow]);
  bool any = false;
  for (int i = 0; i < r.table.count; ++i)
    if (StripSlotUsed(r.table.entries[i]) && RowSelected(ui.terminals, i)) any = true;
  if (!any) {
    MessageBeep(0);
    TerminalTypeChoice().currentType = remembered;
    return;
  }
  const int chosen = TypeChoose(dialog, true);
  TerminalTypeChoice().currentType = remembered;
  if (chosen < 0) return;
  TypeChangeNewTypeSet(r, SelectedRows(r.table.count), chosen);
  TypeChangeReplan();
  AfterTypeListEdit(dialog);
  UpdateTypeChangeButtons(dialog);
}

void ClearSelectedNewTypes(HWND dialog) {
  StripTypeChangeRecord& r = CurrentTypeChange();
  if (!TypeChangeNewTypesClear(r, SelectedRows(r.table.count))) {
    MessageBeep(0);
    return;
  }
  TypeChangeReplan();
  RepaintTerminalRows(false);
  (void)dialog;
}

void ClearAllNewTypes() {
  if (!TypeChangeAllNewTypesClear(CurrentTypeChange())) return;
  TypeChangeReplan();
  RepaintTerminalRows(true);
}

void ClearSelectedTypeReplacement(HWND dialog) {
  if (!TypeReplacementClear(CurrentTypeChange(), TerminalTypeChoice().currentType)) {
    MessageBeep(0);
    return;
  }
  TypeChangeReplan();
  ListRedrawVisible(Ui().types);
  RepaintTerminalRows(true);
  (void)dialog;
}

void ClearAllTypeReplacements() {
  TypeReplacementsClear(CurrentTypeChange());
  TypeChangeReplan();
  ListRedrawVisible(Ui().types);
  RepaintTerminalRows(true);
}

INT_PTR ChooseTypeReplacement(HWND dialog) {
  const int t = TerminalTypeChoice().currentType;
  if (t < 0 || t >= 30) {
    MessageBeep(0);
    return 0;
  }
  const int chosen = TypeChoose(dialog, false);
  if (chosen < 0) return 0;
  TypeReplacementSet(CurrentTypeChange(), t, chosen);
  TypeChangeReplan();
  AfterTypeListEdit(dialog);
  UpdateTypeChangeButtons(dialog);
  return 1;
}

void EditReplacementOfPresentType(HWND dialog) {
  const int t = TerminalTypeChoice().currentType;
  if (t < 0 || t >= 30 || !CurrentTypeChange().typePresent[t]) {
    MessageBeep(0);
    return;
  }
  ChooseTypeReplacement(dialog);
}

void TypeListRowChosen(HWND dialog, intptr_t row) {
  if (row < 0 || row >= static_cast<intptr_t>(TerminalTypeChoice().order.size())) {
    MessageBeep(0);
    return;
  }
  const int type = TerminalTypeChoice().order[static_cast<size_t>(row)];
  if (type == TerminalTypeChoice().currentType) return;
  TerminalTypeChoice().currentType = type;
  TerminalTypeChoice().currentCode = type + 2;
  UpdateTypeChangeButtons(dialog);
}

void TypeChangeStripChosen(HWND dialog, intptr_t strip) {
  if (!StripTake(strip, &Ui().typeTerminals)) return;
  FillTypeList(Ui().types, &Ui().typeRows);
  UpdateTypeChangeButtons(dialog);
}

void TypeChangeRowFocus(HWND dialog, intptr_t row) {
  if (RowFocusTake(row)) UpdateTypeChangeButtons(dialog);
}

void TypeEditorReload(HWND dialog) {
  EditorUi& ui = Ui();
  PlaceTitleShow(dialog);
  LoadStripsForTypeChange();
  for (int s = 0; s < kStripsPerPlace; ++s) PlanTypeChange(StripEditor().typeChange[s]);
  TypeOrderBuild();
  StripsReset(ui.strips, &ui.typeStrips);
  StripListRefresh(ui.terminals, &ui.typeTerminals);
  FillTypeList(ui.types, &ui.typeRows);
  ui.currentRow = -1;
  UpdateTypeChangeButtons(dialog);
}

void SetNewTypeCallback(HWND dialog) { SetNewTypeForSelected(dialog); }
void ClearNewTypesCallback(HWND dialog) {
  ClearSelectedNewTypes(dialog);
  UpdateTypeChangeButtons(dialog);
}
void ClearReplacementCallback(HWND dialog) {
  ClearSelectedTypeReplacement(dialog);
  UpdateTypeChangeButtons(dialog);
}
void EditReplacementCallback(HWND dialog) { EditReplacementOfPresentType(dialog); }

}  // namespace

INT_PTR CALLBACK TypeChangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  EditorUi& ui = Ui();
  if (DialogExtrasMessage(dialog, ui.tips, message, wParam, lParam, {{&ui.terminals, &ui.typeTerminals}, {&ui.types, &ui.typeRows}, {&ui.strips, &ui.typeStrips}})) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      DialogExtrasOpen(dialog, ui.tips, {{kPlaceChange, 4601}, {kMoveSelection, 4643}, {kChooseReplacement, 4644}});
      ui.editor = dialog;
      ListsCreate(dialog, {{&ui.terminals, &ui.typeTerminals}, {&ui.types, &ui.typeRows}, {&ui.strips, &ui.typeStrips}});
      TypeEditorReload(dialog);
      return TRUE;
    case WM_DRAWITEM:
      Paint(lParam, &ui.typeTerminals, [](int row, bool s, bool f) { return TypeChangeTerminalRow(row, s, f); });
      Paint(lParam, &ui.typeStrips, [](int row, bool s, bool) { return TypeChangeStripRow(row, s); });
      Paint(lParam, &ui.typeRows, [](int row, bool s, bool) {
        const std::vector<int>& order = TerminalTypeChoice().order;
        return row >= 0 && row < static_cast<int>(order.size()) ? TypeListRow(order[static_cast<size_t>(row)], s)
                                                                : StripPlaceholderRow();
      });
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n) return FALSE;
      const int id = static_cast<int>(n->idFrom);
      if (id == kTerminalList) {
        if (n->code == LVN_ITEMCHANGED) UpdateTypeChangeSelectionButtons(dialog);
        ListControlNotify(dialog, id, n, &ui.typeTerminals, TypeChangeRowFocus, ClearNewTypesCallback,
                          SetNewTypeCallback, SetNewTypeCallback, nullptr, 0);
      } else if (id == kTypeList) {
        ListControlNotify(dialog, id, n, &ui.typeRows, TypeListRowChosen, ClearReplacementCallback,
                          EditReplacementCallback, EditReplacementCallback, nullptr, 0);
      } else if (id == kStripList) {
        ListControlNotify(dialog, id, n, &ui.typeStrips, TypeChangeStripChosen, nullptr, nullptr, nullptr, nullptr, 0);
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (EditorFrameCommand(dialog, LOWORD(wParam), kTypeChangeHelp, TypeChangePending, AskTypeChanges, ApplyTypeChange,
                             TypeEditorReload,
                             {{&ui.terminals, &ui.typeTerminals}, {&ui.types, &ui.typeRows}, {&ui.strips, &ui.typeStrips}}))
        return TRUE;
      switch (LOWORD(wParam)) {
        case kClearReplacement: ClearSelectedTypeReplacement(dialog); break;
        case kClearSelected: ClearSelectedNewTypes(dialog); break;
        case kMoveSelection: SetNewTypeForSelected(dialog); return TRUE;
        case kClearReplacements: ClearAllTypeReplacements(); break;
        case kClearStrip: ClearAllNewTypes(); break;
        case kChooseReplacement: ChooseTypeReplacement(dialog); return TRUE;
      }
      UpdateTypeChangeButtons(dialog);
      return TRUE;
    case WM_HELP: raster::CircuitHelpTopicShow(kTypeChangeHelp); return TRUE;
    default: return FALSE;
  }
}

void TerminalTypeListRowChosen(HWND, intptr_t row) {
  TerminalTypeChoiceState& choice = TerminalTypeChoice();
  if (row < 0 || row >= static_cast<intptr_t>(choice.order.size())) {
    MessageBeep(0);
    return;
  }
  choice.currentType = choice.order[static_cast<size_t>(row)];
  choice.currentCode = choice.currentType + 2;
}

namespace {

// The field's type list edited from the type choice: the choice shows what the editor
// left, and the strip editor that opened it refills its own type list.
void TypeChoiceListEdit(HWND dialog) {
  EditorUi& ui = Ui();
  TerminalTypeChoiceState& choice = TerminalTypeChoice();
  settings::TerminalSelect().current = choice.currentType >= 0 ? choice.currentType : 0;
  if (settings::TerminalListEditBox(dialog, 1) != IDOK || !settings::TerminalListChanged()) return;
  ui.typeListChanged = true;
  TypeOrderBuild();
  FillTerminalTypeRows(ui.choice, &ui.typeChoice, 2, 0);
}

}  // namespace

INT_PTR CALLBACK TerminalTypeListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  EditorUi& ui = Ui();
  if (DialogExtrasMessage(dialog, ui.subTips, message, wParam, lParam, {{&ui.choice, &ui.typeChoice}})) return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      DialogExtrasOpen(dialog, ui.subTips, {{kPlaceChange, 4612}});
      PlaceBesideRow(dialog);
      TypeOrderBuild();
      ui.choice = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &ui.typeChoice, kUserList);
      FillTerminalTypeRows(ui.choice, &ui.typeChoice, 2, 0);
      return TRUE;
    }
    case WM_DRAWITEM:
      Paint(lParam, &ui.typeChoice, [](int row, bool s, bool) {
        const std::vector<int>& order = TerminalTypeChoice().order;
        return row >= 0 && row < static_cast<int>(order.size())
                   ? TerminalTypeRow(order[static_cast<size_t>(row)], 2, 0, s)
                   : StripPlaceholderRow();
      });
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kTerminalList) return FALSE;
      if (n->code == NM_DBLCLK) {
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      ListControlNotify(dialog, kTerminalList, n, &ui.typeChoice, TerminalTypeListRowChosen, nullptr, nullptr,
                        nullptr, nullptr, 0);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          ListCtrlColumnWidthsSave(&ui.choice, &ui.typeChoice, kUserList);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          ListCtrlColumnWidthsSave(&ui.choice, &ui.typeChoice, kUserList);
          EndDialog(dialog, 0);
          return TRUE;
        case kHelp: raster::CircuitHelpTopicShow(kTypeChoiceHelp); return TRUE;
        case kPlaceChange: TypeChoiceListEdit(dialog); return TRUE;
      }
      return FALSE;
    case WM_HELP: raster::CircuitHelpTopicShow(kTypeChoiceHelp); return TRUE;
    default: return FALSE;
  }
}
