// "IEC_61850_Goose_Input_Modify_Box": the modify dialog of an input element, which shows
// what its check found, and its list of columns "GooseModInputList".
#include <cstdio>
#include <string>

#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "iec/goose_records.h"
#include "gooseconfig/goose_selection.h"
#include "gooseconfig/list_drawing.h"
#include "goosemodify/modify_area.h"
#include "goosemodify/modify_checks.h"
#include "goosemodify/goose_modify_dialogs.h"
#include "moduleentry/dialog_tips.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace modifyids;
namespace md = modifydialog;

constexpr int32_t kHelpTopic = 329, kMarkerTip = 2021;
constexpr COLORREF kRed = RGB(255, 0, 0);

ToolTipList& Tips() {
  static ToolTipList tips{};
  return tips;
}

std::string InstanceText(int32_t instance) {
  if (instance < 0) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%i", instance);
  return text;
}

COLORREF RedWhen(int32_t flags, int32_t bit) { return (flags & bit) ? kRed : static_cast<COLORREF>(-1); }

GooseListRow InputRowOf(const DRAWITEMSTRUCT* item) {
  GooseListRow row;
  const int32_t index = static_cast<int32_t>(item->itemData);
  const GooseGraphicsState& g = GooseGraphics();
  if (index >= GooseModifyEntryCount(g.input.entryCount)) {
    row.placeholder = true;
    return row;
  }
  const GooseDataSource& e = g.inputData.entries[index].source;
  const ModifyRow& r = GooseModify().rows[index];
  const int32_t flags = r.flags;
  using goosecolours::kSelected, goosecolours::kSelectedElsewhere;
  const bool current = index == GooseSelected().currentRow;
  row.selected = current ? kSelected : kSelectedElsewhere;
  row.focusedAsSelected = current;
  if (flags & kModifyRowLocked) row.background = goosecolours::kRed;
  row.icon = (flags & kModifyRowLocked) ? 10 : flags ? 13 : 12;
  const COLORREF publisher = RedWhen(flags, kModifyRowLogicalDeviceName);
  row.cells = {{FixedTextOf(r.deviceName), false, publisher},
               {FixedTextOf(r.deviceDescription), false, publisher},
               {FixedTextOf(r.logicalDeviceName), false, publisher},
               {FixedTextOf(r.controlBlockName), false, publisher},
               {FixedTextOf(e.node.nodeClass), false, RedWhen(flags, kModifyRowNodeClass)},
               {InstanceText(e.node.instance), true, RedWhen(flags, kModifyRowNodeInstance)},
               {FixedTextOf(e.dataName), false, RedWhen(flags, kModifyRowDataName)},
               {FixedTextOf(e.dataDescription), false, RedWhen(flags, kModifyRowDataDescription)},
               {FixedTextOf(e.attributeName), false, RedWhen(flags, kModifyRowAttributeName)}};
  if (r.field >= 1) {
    GooseListPositionCells(row.cells, r.field, r.page, r.storedX, r.storedY, flags);
    row.cells[row.cells.size() - 4].colour = RedWhen(flags, kModifyRowFieldDiffers);
  }
  return row;
}

void Init(HWND dialog) {
  md::Open(dialog, 15);
  HINSTANCE resources = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
  ListControlDesc& record = GooseModInputListRecord();
  HWND list = ListCtrlColumnsCreate(dialog, resources, &record, kUserListIni);
  GooseModInputListFill(list, &record, -1);
  ToolTipList& tips = Tips();
  tips = ToolTipList{};
  for (int id : {32121, 32122, 32123, 32124, 32125, 32126}) SetToolTipWindow(&tips, dialog, id, kMarkerTip, 0);
}

}  // namespace

ListControlDesc& GooseModInputListRecord() {
  static ListControlDesc record = [] {
    const int32_t widths[] = {20, 60, 60, 56, 50, 52, 42, 96, 162, 40, 40, 40, 46, 46};
    return ListCtrlRecordMake("GooseModInputList", 14, 3070, kList, widths);
  }();
  return record;
}

void GooseModInputListFill(HWND list, ListControlDesc* record, int32_t selected) {
  modifydialog::EntryListFill(list, record, selected, GooseGraphics().input.entryCount,
                              [](int32_t entry) { return GooseGraphics().inputData.entries[entry].flags; });
}

bool GooseModInputListDrawRow(const DRAWITEMSTRUCT* item, HWND, ListControlDesc* record) {
  return GooseListDrawItem(item, record, GooseModifyCurrent().markers, InputRowOf);
}

void GooseModInputListSelect(HWND, intptr_t item) {
  if (item < 0 || item >= GooseModifyEntryCount(GooseGraphics().input.entryCount)) {
    MessageBeep(0);
    return;
  }
  GooseModifySelectedRow() = static_cast<int32_t>(item);
}

INT_PTR CALLBACK GooseInputModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static const md::Face face{
      [] { return &Tips(); }, Init, nullptr, GooseModInputListRecord, GooseModInputListDrawRow, GooseModInputListSelect,
      nullptr, kHelpTopic, GooseInputCheckThread, nullptr};
  return md::Procedure(face, dialog, message, wParam, lParam);
}
