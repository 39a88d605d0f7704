// "IEC_61850_Goose_Message_Modify_Box": the modify dialog of a publisher element and its
// list of columns "GooseModGcbList".
#include <cstdio>
#include <string>
#include <vector>

#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "iec/goose_records.h"
#include "gooseconfig/goose_selection.h"
#include "gooseconfig/list_drawing.h"
#include "gooseconfig/name_dialogs.h"
#include "goosemodify/modify_area.h"
#include "goosemodify/modify_checks.h"
#include "goosemodify/goose_modify_dialogs.h"
#include "iec/iec61850_entities.h"
#include "moduleentry/dialog_tips.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace modifyids;
namespace md = modifydialog;

constexpr int32_t kHelpTopic = 327;
constexpr int32_t kAddTip = 15001, kRemoveTip = 15002, kMarkerTip = 2021;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr int kDataColumnsBeforeAttribute = 6;
constexpr int kDataButton = 32105, kAttributeButton = 32106;

ToolTipList& Tips() {
  static ToolTipList tips{};
  return tips;
}

struct ComboField {
  int id;
  const char* section;
  int limit;
  uint32_t bit;
  int marker;
};
constexpr ComboField kCombos[] = {
    {kControlBlockName, "GooseName", 31, kModifyControlBlockName, 32111},
    {kControlBlockDescription, "GooseDescription", 127, kModifyControlBlockDescription, 32112},
    {kDataSetName, "DataSetName", 31, kModifyDataSetName, 32113},
    {kDataSetDescription, "DataSetDescription", 127, kModifyDataSetDescription, 32114},
};

std::string InstanceText(int32_t instance) {
  if (instance < 0) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%i", instance);
  return text;
}

COLORREF RedWhen(int32_t flags, int32_t bit) { return (flags & bit) ? kRed : static_cast<COLORREF>(-1); }

GooseListRow ColumnRowOf(const DRAWITEMSTRUCT* item) {
  GooseListRow row;
  const int32_t index = static_cast<int32_t>(item->itemData);
  const GooseGraphicsState& g = GooseGraphics();
  if (index >= GooseModifyEntryCount(g.publisher.entryCount)) {
    row.placeholder = true;
    return row;
  }
  const GooseDataSource& e = g.publisherData.entries[index].source;
  const int32_t flags = GooseModify().rows[index].flags;
  const ModifyRow& r = GooseModify().rows[index];
  using goosecolours::kSelected, goosecolours::kSelectedElsewhere;
  const bool current = index == GooseSelected().currentRow;
  row.selected = current ? kSelected : kSelectedElsewhere;
  row.focusedAsSelected = current;
  if (flags & kModifyRowLocked) row.background = goosecolours::kRed;
  row.icon = (flags & kModifyRowLocked) ? 10 : flags ? 13 : 12;
  row.cells = {{FixedTextOf(g.publisher.logicalDevice.name), false, RedWhen(flags, kModifyRowLogicalDeviceName)},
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

bool Locked(int32_t row) {
  return row < 0 || row >= kGooseMaxEntries || (GooseModify().rows[row].flags & kModifyRowLocked) ||
         (GooseModify().ModifyStatus & kModifyObjectMissing);
}

void Init(HWND dialog) {
  md::Open(dialog, 5);
  for (const ComboField& c : kCombos) md::HistoryLoad(dialog, c.id, c.section, c.limit);
  HINSTANCE resources = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
  ListControlDesc& record = GooseModGcbListRecord();
  HWND list = ListCtrlColumnsCreate(dialog, resources, &record, kUserListIni);
  GooseModGcbListFill(list, &record, -1);
  ToolTipList& tips = Tips();
  tips = ToolTipList{};
  for (int i = 1; i <= 4; ++i) {
    SetToolTipWindow(&tips, dialog, kRemoveFirst + i, kRemoveTip, 1);
    SetToolTipWindow(&tips, dialog, kAddFirst + i, kAddTip, 1);
  }
  for (int id : {32121, 32122, 32123, 32124, 32125, 32126, 32111, 32112, 32113, 32114})
    SetToolTipWindow(&tips, dialog, id, kMarkerTip, 0);
  // The names are editable once the check has read the database.
  for (const ComboField& c : kCombos)
    for (int id : {c.id, kRemoveFirst + (c.id - 32100), kAddFirst + (c.id - 32100)})
      EnableWindow(GetDlgItem(dialog, id), FALSE);
}

void ComboChanged(HWND dialog, const ComboField& c, int code) {
  GoosePublisherRecord& p = GooseGraphics().publisher;
  GooseModifyArea& m = GooseModify();
  const std::string text = md::ComboText(dialog, c.id, code);
  switch (c.id) {
    case kControlBlockName: md::FieldEdit(p.controlBlock.name, text, m.controlBlockName, 32, m.ModifyStatus, c.bit); break;
    case kControlBlockDescription:
      md::FieldEdit(p.controlBlock.description, text, m.controlBlockDescription, 128, m.ModifyStatus, c.bit);
      break;
    case kDataSetName: md::FieldEdit(p.dataSet.name, text, m.dataSetName, 32, m.ModifyStatus, c.bit); break;
    default: md::FieldEdit(p.dataSet.description, text, m.dataSetDescription, 128, m.ModifyStatus, c.bit); break;
  }
  ModifyMarkerDraw(dialog, c.marker);
  GooseMessageOkEnable(dialog);
}

void ListRedraw(HWND dialog) {
  HWND list = GetDlgItem(dialog, kList);
  const int count = ListView_GetItemCount(list);
  if (count > 0) ListView_RedrawItems(list, 0, count - 1);
}

// The maintenance boxes' name dialog primed with the selected column, modify mode, below
// its button.
void NameDialogPrime(HWND dialog, int button) {
  GooseSelection& s = GooseSelected();
  s.currentRow = 0;
  s.dialogMode = 1;
  DialogAnchorControl() = GetDlgItem(dialog, button);
}

void DataModify(HWND dialog) {
  const int32_t row = GooseModifySelectedRow();
  if (Locked(row)) {
    MessageBeep(0);
    return;
  }
  GooseGraphicsState& g = GooseGraphics();
  const GooseDataSource& selected = g.publisherData.entries[row].source;
  GooseSelection& s = GooseSelected();
  NameDialogPrime(dialog, kDataButton);
  s.nodeIndex = 0;
  s.nodeId = selected.node.id;
  GooseMessageRow& current = GooseCurrentRow();
  FixedTextSet(current.data.name, FixedTextOf(selected.dataName).c_str());
  FixedTextSet(current.data.description, FixedTextOf(selected.dataDescription).c_str());
  if (GooseNameDialogRun(dialog, GooseNameKind::Data) != IDOK) return;
  const int32_t dataId = selected.dataId;
  for (int32_t i = 0; i < GooseModifyEntryCount(g.publisher.entryCount); ++i) {
    GooseDataEntry& e = g.publisherData.entries[i];
    if ((e.flags & kGooseEntryRemoved) || e.source.dataId != dataId) continue;
    FixedTextSet(e.source.dataName, FixedTextOf(current.data.name).c_str());
    FixedTextSet(e.source.dataDescription, FixedTextOf(current.data.description).c_str());
    ModifyRow& r = GooseModify().rows[i];
    if (FixedTextOf(e.source.dataName) != FixedTextOf(r.dataName)) r.flags |= kModifyRowDataName;
    if (FixedTextOf(e.source.dataDescription) != FixedTextOf(r.dataDescription)) r.flags |= kModifyRowDataDescription;
  }
  ListRedraw(dialog);
  GooseMessageOkEnable(dialog);
}

void AttributeModify(HWND dialog) {
  const int32_t row = GooseModifySelectedRow();
  if (Locked(row)) {
    MessageBeep(0);
    return;
  }
  GooseDataSource& selected = GooseGraphics().publisherData.entries[row].source;
  GooseSelection& s = GooseSelected();
  NameDialogPrime(dialog, kAttributeButton);
  s.dataIndex = 0;
  s.dataId = selected.dataId;
  GooseMessageRow& current = GooseCurrentRow();
  FixedTextSet(current.attribute.name, FixedTextOf(selected.attributeName).c_str());
  if (GooseNameDialogRun(dialog, GooseNameKind::DataAttribute) != IDOK) return;
  FixedTextSet(selected.attributeName, FixedTextOf(current.attribute.name).c_str());
  ModifyRow& r = GooseModify().rows[row];
  if (FixedTextOf(selected.attributeName) != FixedTextOf(r.attributeName)) r.flags |= kModifyRowAttributeName;
  GooseMessageOkEnable(dialog);
  GooseListRepaintData(GetDlgItem(dialog, kList), row);
}

// The names of the control blocks or data sets of the element's logical node 0, the
// renamed one (`ownId`) left out: its database name is not known when the header
// query failed.
template <class Entity>
bool SiblingNamed(HWND dialog, const std::string& name, int32_t ownId, bool* failed) {
  try {
    Entity query;
    std::vector<std::string> names;
    for (const Entity& e : query.QueryByLogicalNode(GooseGraphics().publisher.node.id))
      if (e.ID != ownId) names.push_back(e.NAME);
    return md::NameTaken(dialog, names, name);
  } catch (const std::string& error) {
    MessageBoxA(dialog, error.c_str(), "Modify Goose Message: [003]", MB_ICONERROR);
    *failed = true;
    return true;
  }
}

bool Accept(HWND dialog) {
  const GoosePublisherRecord& p = GooseGraphics().publisher;
  const GooseModifyArea& m = GooseModify();
  const std::string blockName = FixedTextOf(p.controlBlock.name), setName = FixedTextOf(p.dataSet.name);
  if (md::TooShort(blockName, 2, "Goose: (>=2)") || md::TooShort(setName, 2, "DataSet: (>=2)")) return false;
  bool failed = false;
  if (blockName != FixedTextOf(m.controlBlockName) &&
      SiblingNamed<GooseControlBlock>(dialog, blockName, p.controlBlock.id, &failed))
    return false;
  if (setName != FixedTextOf(m.dataSetName) &&
      SiblingNamed<DataSet>(dialog, setName, p.controlBlock.dataSetId, &failed))
    return false;
  return true;
}

}  // namespace

ListControlDesc& GooseModGcbListRecord() {
  static ListControlDesc record = [] {
    const int32_t widths[] = {20, 56, 52, 42, 96, 152, 30, 40, 40, 46, 46};
    return ListCtrlRecordMake("GooseModGcbList", 11, 3009, kList, widths);
  }();
  return record;
}

void GooseModGcbListFill(HWND list, ListControlDesc* record, int32_t selected) {
  modifydialog::EntryListFill(list, record, selected, GooseGraphics().publisher.entryCount,
                              [](int32_t entry) { return GooseGraphics().publisherData.entries[entry].flags; });
}

bool GooseModGcbListDrawRow(const DRAWITEMSTRUCT* item, HWND, ListControlDesc* record) {
  return GooseListDrawItem(item, record, GooseModifyCurrent().markers, ColumnRowOf);
}

void GooseModGcbListSelect(HWND dialog, intptr_t item) {
  const int32_t count = GooseModifyEntryCount(GooseGraphics().publisher.entryCount);
  if (item < 0 || item >= count) {
    MessageBeep(0);
    return;
  }
  const int32_t row = static_cast<int32_t>(item);
  GooseModifySelectedRow() = row;
  const BOOL editable = Locked(row) ? FALSE : TRUE;
  EnableWindow(GetDlgItem(dialog, kDataButton), editable);
  EnableWindow(GetDlgItem(dialog, kAttributeButton), editable);
  GooseMessageOkEnable(dialog);
}

void GooseModGcbListDoubleClick(HWND dialog) {
  HWND list = GetDlgItem(dialog, kList);
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(list, &cursor);
  const int item = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
  RECT bounds{};
  bounds.left = LVIR_BOUNDS;
  if (item < 0 || !SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&bounds)))
    return;
  int32_t edge = bounds.left;
  for (int c = 0; c < kDataColumnsBeforeAttribute; ++c) edge += ListView_GetColumnWidth(list, c);
  SendMessageA(dialog, WM_COMMAND, cursor.x > edge ? kAttributeButton : kDataButton, 0);
}

namespace {

bool Command(HWND dialog, int id, int code) {
  if (md::ComboCommand(dialog, id, code, kCombos, ComboChanged)) return true;
  switch (id) {
    case kDataButton: DataModify(dialog); return true;
    case kAttributeButton: AttributeModify(dialog); return true;
    default: return false;
  }
}

}  // namespace

INT_PTR CALLBACK GooseMessageModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static const md::Face face{
      [] { return &Tips(); }, Init, Command, GooseModGcbListRecord, GooseModGcbListDrawRow, GooseModGcbListSelect,
      GooseModGcbListDoubleClick, kHelpTopic, GooseMessageCheckThread, Accept};
  return md::Procedure(face, dialog, message, wParam, lParam);
}
