// The data set choice and the data attribute choice of the maintenance box.
#include "gooseconfig/dataset_dialogs.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "gooseconfig/dataset_membership.h"
#include "gooseconfig/goose_selection.h"
#include "gooseconfig/list_drawing.h"
#include "gooseconfig/switch_menus.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kList = 1651;
constexpr int kDataSetHelp = 323, kDataHelp = 324;
constexpr int32_t kDialogChosen = 2;

HINSTANCE Resources() { return ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance(); }

GooseListDialog& DataSetDialog() {
  static GooseListDialog state;
  return state;
}
GooseListDialog& DataDialog() {
  static GooseListDialog state;
  return state;
}

const LogicalNodeRow* NodeById(int32_t id) {
  for (const LogicalNodeRow& n : IecTables().nodes)
    if (n.id == id) return &n;
  return nullptr;
}
const DataRow* DataById(int32_t id) {
  for (const DataRow& d : IecTables().data)
    if (d.id == id) return &d;
  return nullptr;
}

// The data set list's row of a data set.
GooseListRow DataSetRowOf(const DRAWITEMSTRUCT* item) {
  GooseListRow row;
  auto& sets = IecTables().dataSets;
  const int32_t index = static_cast<int32_t>(item->itemData);
  if (!RowValid(sets, index)) return row;
  const DataSetRow& ds = sets[static_cast<size_t>(index)];
  if (ds.spare & kDialogChosen) row.background = goosecolours::kGrey;
  if (item->itemState & ODS_SELECTED) row.icon = 2;
  row.cells = {{ds.name}, {ds.description}};
  return row;
}

// The data list's row of an attribute.
GooseListRow AttributeRowOf(const DRAWITEMSTRUCT* item) {
  GooseListRow row;
  const IecDeviceTables& t = IecTables();
  const int32_t index = static_cast<int32_t>(item->itemData);
  if (!RowValid(t.attributes, index)) return row;
  const DataAttributeRow& a = t.attributes[static_cast<size_t>(index)];
  const int32_t f = AttributeFlags(a);
  if (f & kRowProblem)
    row.background = goosecolours::kGrey;
  else if ((f & 3) == kRowPlaced)
    row.background = goosecolours::kRed;
  if (f & kRowPlaced)
    row.icon = !(f & kRowProblem) && (f & kRowOn) ? 7 : 10;
  else
    row.icon = (f & kRowProblem) ? 9 : (f & kRowOn) ? 2 : 3;
  const GooseSelection& s = GooseSelected();
  const std::string ld = RowValid(t.logicalDevices, s.logicalDeviceIndex)
                             ? t.logicalDevices[static_cast<size_t>(s.logicalDeviceIndex)].name
                             : "???";
  const DataRow* data = DataById(a.dataId);
  const LogicalNodeRow* node = data ? NodeById(data->logicalNodeId) : nullptr;
  char instance[16] = "???";
  if (node) std::snprintf(instance, sizeof instance, "%i", node->seq);
  row.cells = {{ld},
               {node ? node->nodeClass : "???"},
               {instance, true},
               {data ? data->name : "???"},
               {data ? data->description : "???"},
               {a.name}};
  return row;
}

void DataDialogChanged(HWND dialog) {
  DataSetMemberLimitMark(DataDialog().list);
  EnableWindow(GetDlgItem(dialog, IDOK), DataSetChangePending() ? TRUE : FALSE);
}

void DataSelect(HWND dialog, intptr_t itemData) {
  const int32_t row = DataForDataSetRecord().currentRow;
  if (!GooseIconColumnClicked(DataDialog().list, row)) return;
  if (DataForDataSetToggle(static_cast<int32_t>(itemData))) {
    ListView_RedrawItems(DataDialog().list, row, row);
    DataDialogChanged(dialog);
  }
}
void DataSwitchOff(HWND dialog) {
  if (DataForDataSetSwitch(DataDialog().list, false)) DataDialogChanged(dialog);
}
void DataSwitchOn(HWND dialog) {
  if (DataForDataSetSwitch(DataDialog().list, true)) DataDialogChanged(dialog);
}
void DataDoubleClick(HWND dialog) {
  const int32_t row = DataForDataSetRecord().currentRow;
  if (DataForDataSetToggle(GooseListItemData(DataDialog().list, row))) DataDialogChanged(dialog);
}
void DataMenu(HWND dialog) {
  HWND list = DataDialog().list;
  bool canOn = false, canOff = false;
  for (int item = ListView_GetNextItem(list, -1, LVNI_SELECTED); item >= 0;
       item = ListView_GetNextItem(list, item, LVNI_SELECTED)) {
    const int32_t index = GooseListItemData(list, item);
    if (!RowValid(IecTables().attributes, index)) continue;
    const bool on = AttributeFlags(IecTables().attributes[static_cast<size_t>(index)]) & kRowOn;
    canOn = canOn || !on;
    canOff = canOff || on;
  }
  SwitchMenuShow(dialog, SwitchMenuItems{canOn, canOff, 0, false});
}

void DataSetSelectNothing(HWND, intptr_t) {}

}  // namespace

ListControlDesc& DataSetForLdRecord() {
  static ListControlDesc record = [] {
    const int32_t widths[] = {20, 60, 209};
    return ListCtrlRecordMake("DataSetForLd", 3, 3001, kList, widths);
  }();
  return record;
}

ListControlDesc& DataForDataSetRecord() {
  static ListControlDesc record = [] {
    const int32_t widths[] = {20, 62, 80, 62, 60, 209, 30};
    return ListCtrlRecordMake("DataForDataSet", 7, 3009, kList, widths);
  }();
  return record;
}

void DataSetForLdFill(HWND list, ListControlDesc* record) {
  IecDeviceTables& t = IecTables();
  GoosePublisherRecord& p = GooseGraphics().publisher;
  GooseListEmpty(list, record);
  bool chosen = false;
  for (DataSetRow& ds : t.dataSets) DataSetDialogFlagSet(ds, 0);
  for (size_t i = 0; i < t.dataSets.size(); ++i) {
    DataSetRow& ds = t.dataSets[i];
    if (ds.deleted) continue;
    const int32_t node = RowIndexFromNumber(t.nodes, ds.logicalNodeNumber);
    if (node < 0 || t.nodes[static_cast<size_t>(node)].logicalDeviceId != GooseSelected().logicalDeviceId) continue;
    const bool pick = !chosen && (ds.id == p.controlBlock.dataSetId || p.controlBlock.dataSetId == 0);
    if (pick) {
      chosen = true;
      DataSetDialogFlagSet(ds, kDialogChosen);
      if (p.controlBlock.dataSetId == 0) p.controlBlock.dataSetId = ds.id;
    }
    GooseListRowAdd(list, record, static_cast<LPARAM>(i), pick, pick);
  }
  if (list) ListCtrlSelectionShow(list, record);
}

void DataForDataSetFill(HWND list, ListControlDesc* record) {
  const IecDeviceTables& t = IecTables();
  GooseListEmpty(list, record);
  DataSetMembersMark();
  bool first = true;
  for (size_t i = 0; i < t.attributes.size(); ++i) {
    if (!DataAttributeIsCandidate(static_cast<int32_t>(i))) continue;
    const bool member = AttributeFlags(t.attributes[i]) & kRowPlaced;
    GooseListRowAdd(list, record, static_cast<LPARAM>(i), member, member && first);
    if (member) first = false;
  }
  if (list) ListCtrlSelectionShow(list, record);
}

bool DataForDataSetToggle(int32_t attributeIndex) {
  auto& attributes = IecTables().attributes;
  if (!RowValid(attributes, attributeIndex)) return false;
  DataAttributeRow& row = attributes[static_cast<size_t>(attributeIndex)];
  AttributeFlagsSet(row, (AttributeFlags(row) ^ kRowOn) | kRowRepaint);
  return true;
}

bool DataForDataSetSwitch(HWND list, bool on) {
  auto& attributes = IecTables().attributes;
  bool changed = false;
  for (int item = ListView_GetNextItem(list, -1, LVNI_SELECTED); item >= 0;
       item = ListView_GetNextItem(list, item, LVNI_SELECTED)) {
    const int32_t index = GooseListItemData(list, item);
    if (!RowValid(attributes, index)) continue;
    DataAttributeRow& row = attributes[static_cast<size_t>(index)];
    const int32_t flags = AttributeFlags(row);
    const int32_t wanted = on ? flags | kRowOn : flags & ~kRowOn;
    if (wanted == flags) continue;
    AttributeFlagsSet(row, wanted | kRowRepaint);
    ListView_RedrawItems(list, item, item);
    changed = true;
  }
  return changed;
}

INT_PTR DataSetChoiceDialogRun(HWND owner) {
  return DialogBoxParamA(Resources(), "AssingDataSetToGooseControlBox", owner, DataSetChoiceDlgProc, 0);
}

INT_PTR DataChoiceDialogRun(HWND owner) {
  return DialogBoxParamA(Resources(), "AssingDataToDataSetBox", owner, DataChoiceDlgProc, 0);
}

INT_PTR CALLBACK DataSetChoiceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  GooseListDialog& s = DataSetDialog();
  ListControlDesc& record = DataSetForLdRecord();
  if (message == WM_INITDIALOG) {
    GooseListDialogOpen(dialog, s, record);
    DataSetForLdFill(s.list, &record);
    EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    const int32_t index = GooseListItemData(s.list, ListView_GetNextItem(s.list, -1, LVNI_SELECTED));
    auto& sets = IecTables().dataSets;
    if (RowValid(sets, index)) {
      const DataSetRow& ds = sets[static_cast<size_t>(index)];
      GoosePublisherRecord& p = GooseGraphics().publisher;
      p.controlBlock.dataSetId = ds.id;
      p.dataSet.id = ds.id;
      FixedTextSet(p.dataSet.name, ds.name);
      FixedTextSet(p.dataSet.description, ds.description);
      p.dataSet.logicalNodeId = ds.logicalNodeId;
    } else {
      MessageBeep(MB_OK);
    }
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  const GooseSwitchDialog d{&s, &record, kDataSetHelp, DataSetRowOf, DataSetSelectNothing,
                            nullptr, nullptr, ListPostOk, nullptr};
  INT_PTR result = FALSE;
  return GooseSwitchDialogHandle(dialog, message, wParam, lParam, d, result) ? result : FALSE;
}

INT_PTR CALLBACK DataChoiceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  GooseListDialog& s = DataDialog();
  ListControlDesc& record = DataForDataSetRecord();
  if (message == WM_INITDIALOG) {
    GooseListDialogOpen(dialog, s, record);
    DataForDataSetFill(s.list, &record);
    EnableWindow(GetDlgItem(dialog, IDOK), DataSetChangePending() ? TRUE : FALSE);
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    if (!DataSetMemberApply(dialog)) EndDialog(dialog, IDOK);
    return TRUE;
  }
  const GooseSwitchDialog d{&s, &record, kDataHelp, AttributeRowOf, DataSelect, DataSwitchOff, DataSwitchOn,
                            DataDoubleClick, DataMenu};
  INT_PTR result = FALSE;
  return GooseSwitchDialogHandle(dialog, message, wParam, lParam, d, result) ? result : FALSE;
}
