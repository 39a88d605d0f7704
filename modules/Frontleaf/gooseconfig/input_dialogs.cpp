// The subscriber choice and the publisher choice of GOOSE inputs.
#include "gooseconfig/input_dialogs.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "gooseconfig/goose_selection.h"
#include "gooseconfig/list_drawing.h"
#include "gooseconfig/subscriptions.h"
#include "gooseconfig/switch_menus.h"
#include "gooseconfig/tree_items.h"
#include "iec/device_tables.h"
#include "iec/device_trees.h"
#include "stores/project_data.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kList = 1651, kTree = 8001;
constexpr int kSubscriberHelp = 325, kPublisherHelp = 326;
constexpr int kNoDeviceString = 2015;
constexpr int32_t kFirstLevelItem = 0;

HINSTANCE Resources() { return ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance(); }

GooseListDialog& SubscriberDialog() {
  static GooseListDialog state;
  return state;
}
GooseListDialog& PublisherDialog() {
  static GooseListDialog state;
  return state;
}

// The item data of the selected rows (the current row alone without a list).
std::vector<int32_t> SelectedData(HWND list, const ListControlDesc& record) {
  if (!list) return {record.currentRow};
  return GooseListSelectedData(list);
}

// The selected rows switched on or off; a row with a `blocked` flag stays (one beep).
template <class Rows>
bool RowsSwitch(HWND list, Rows& rows, const std::vector<int32_t>& selected, bool on, int32_t blocked) {
  bool changed = false, beeped = false;
  for (int32_t index : selected) {
    if (!RowValid(rows, index)) continue;
    int32_t& flags = rows[static_cast<size_t>(index)].flags;
    if (flags & blocked) {
      if (!beeped) MessageBeep(MB_OK);
      beeped = true;
      continue;
    }
    const int32_t wanted = on ? flags | kRowOn : flags & ~kRowOn;
    if (wanted == flags) continue;
    flags = wanted;
    GooseListRepaintData(list, index);
    changed = true;
  }
  return changed;
}

// One row toggled; a row beyond the rows or with a `blocked` flag beeps.
template <class Rows>
bool RowToggle(HWND list, Rows& rows, int32_t index, int32_t blocked) {
  if (!RowValid(rows, index) || (rows[static_cast<size_t>(index)].flags & blocked)) {
    MessageBeep(MB_OK);
    return false;
  }
  rows[static_cast<size_t>(index)].flags ^= kRowOn;
  GooseListRepaintData(list, index);
  return true;
}

// ---- candidates of the subscriber choice ----

GooseListRow CandidateRowOf(const DRAWITEMSTRUCT* item) {
  GooseListRow row;
  const GooseSelection& s = GooseSelected();
  const int32_t index = static_cast<int32_t>(item->itemData);
  if (!RowValid(s.candidates, index)) {
    row.error = " System Error !!!";
    return row;
  }
  const SubscriberCandidate& c = s.candidates[static_cast<size_t>(index)];
  GooseListSwitchLook(row, c.flags, kRowPlaced);
  row.cells = {{FixedTextOf(c.device.designation)},       {FixedTextOf(c.device.description)}, {FixedTextOf(c.logicalDevice.name)},
               {FixedTextOf(c.logicalDevice.description)}, {FixedTextOf(c.lln0.nodeClass)}};
  if (c.input.posField > 0)
    GooseListPositionCells(row.cells, c.input.posField, c.input.posPage, c.input.posX, c.input.posY, 0);
  return row;
}

bool CandidateSwitchable(const SubscriberCandidate& c) { return !(c.flags & (kRowPlaced | kRowProblem)); }

void CandidateMenu(HWND dialog) {
  const GooseSelection& s = GooseSelected();
  SwitchMenuItems items;
  for (int32_t index : SelectedData(SubscriberDialog().list, GooseCbInputListRecord())) {
    if (!RowValid(s.candidates, index)) continue;
    const SubscriberCandidate& c = s.candidates[static_cast<size_t>(index)];
    if (!CandidateSwitchable(c)) continue;
    items.canOn = items.canOn || !(c.flags & kRowOn);
    items.canOff = items.canOff || (c.flags & kRowOn);
  }
  SwitchMenuShow(dialog, items);
}

void CandidateSelect(HWND, intptr_t itemData) {
  HWND list = SubscriberDialog().list;
  const int32_t row = GooseCbInputListRecord().currentRow;
  if (!GooseIconColumnClicked(list, row)) return;
  CandidateRowToggle(list, static_cast<int32_t>(itemData));
}
void CandidatesOff(HWND) { CandidateRowsSwitch(SubscriberDialog().list, false); }
void CandidatesOn(HWND) { CandidateRowsSwitch(SubscriberDialog().list, true); }
void CandidateDoubleClick(HWND) {
  HWND list = SubscriberDialog().list;
  CandidateRowToggle(list, GooseListItemData(list, GooseCbInputListRecord().currentRow));
}

// ---- subscription rows of the publisher choice ----

GooseListRow SubscriptionRowOf(const DRAWITEMSTRUCT* item) {
  const ListControlDesc& record = GooseSetInputListRecord();
  GooseListRow row;
  const GooseSelection& s = GooseSelected();
  const IecDeviceTables& t = IecTables();
  const int32_t index = static_cast<int32_t>(item->itemData);
  if (!RowValid(s.subscriptions, index)) {
    row.placeholder = true;
    return row;
  }
  using namespace goosecolours;
  const bool current = static_cast<int32_t>(item->itemID) == record.currentRow;
  row.selected = current ? kSelected : kSelectedElsewhere;
  row.focusedAsSelected = current;
  const SubscriptionRow& sub = s.subscriptions[static_cast<size_t>(index)];
  GooseListSwitchLook(row, sub.flags, kRowSubscribed);
  const DataAttributeRow* a =
      RowValid(t.attributes, sub.attributeIndex) ? &t.attributes[static_cast<size_t>(sub.attributeIndex)] : nullptr;
  const int32_t dataIndex = a ? RowIndexFromNumber(t.data, a->dataNumber) : -1;
  const DataRow* data = dataIndex >= 0 ? &t.data[static_cast<size_t>(dataIndex)] : nullptr;
  const int32_t nodeIndex = data ? RowIndexFromNumber(t.nodes, data->logicalNodeNumber) : -1;
  const LogicalNodeRow* node = nodeIndex >= 0 ? &t.nodes[static_cast<size_t>(nodeIndex)] : nullptr;
  const int32_t ldIndex = node ? RowIndexFromNumber(t.logicalDevices, node->logicalDeviceNumber) : -1;
  const LogicalDeviceRow* ld = ldIndex >= 0 ? &t.logicalDevices[static_cast<size_t>(ldIndex)] : nullptr;
  const GooseControlBlockRow* cb = RowValid(t.controlBlocks, sub.controlBlockIndex)
                                       ? &t.controlBlocks[static_cast<size_t>(sub.controlBlockIndex)]
                                       : nullptr;
  char instance[16] = "???";
  if (node) std::snprintf(instance, sizeof instance, "%i", node->seq);
  row.cells = {{ld ? FixedTextOf(ld->name) : "???"},
               {cb ? FixedTextOf(cb->name) : "???"},
               {node ? FixedTextOf(node->nodeClass) : "???"},
               {instance, true},
               {data ? FixedTextOf(data->name) : "???"},
               {data ? FixedTextOf(data->description) : "???"},
               {a ? FixedTextOf(a->name) : "???"}};
  if (RowValid(t.inputs, sub.inputIndex) && t.inputs[static_cast<size_t>(sub.inputIndex)].posField > 0) {
    const InputRow& input = t.inputs[static_cast<size_t>(sub.inputIndex)];
    GooseListPositionCells(row.cells, input.posField, input.posPage, input.posX, input.posY, input.state);
  }
  return row;
}

void PublisherConfirmFollow(HWND dialog) {
  if (dialog) EnableWindow(GetDlgItem(dialog, IDOK), SubscriptionChosen() ? TRUE : FALSE);
}

void SubscriptionMenu(HWND dialog) {
  const GooseSelection& s = GooseSelected();
  SwitchMenuItems items;
  for (int32_t index : SelectedData(PublisherDialog().list, GooseSetInputListRecord())) {
    if (!RowValid(s.subscriptions, index)) continue;
    const SubscriptionRow& sub = s.subscriptions[static_cast<size_t>(index)];
    if (sub.flags & (kRowSubscribed | kRowProblem)) continue;
    items.canOn = items.canOn || !(sub.flags & kRowOn);
    items.canOff = items.canOff || (sub.flags & kRowOn);
  }
  SwitchMenuShow(dialog, items);
}

void SubscriptionSelect(HWND dialog, intptr_t itemData) {
  HWND list = PublisherDialog().list;
  const int32_t row = GooseSetInputListRecord().currentRow;
  if (!GooseIconColumnClicked(list, row)) return;
  const GooseSelection& s = GooseSelected();
  const int32_t index = static_cast<int32_t>(itemData);
  if (RowValid(s.subscriptions, index) &&
      (s.subscriptions[static_cast<size_t>(index)].flags & (kRowSubscribed | kRowProblem))) {
    MessageBeep(MB_OK);
    return;
  }
  if (SubscriptionRowToggle(list, index)) PublisherConfirmFollow(dialog);
}
void SubscriptionsOff(HWND dialog) {
  if (SubscriptionRowsSwitch(PublisherDialog().list, false)) PublisherConfirmFollow(dialog);
}
void SubscriptionsOn(HWND dialog) {
  if (SubscriptionRowsSwitch(PublisherDialog().list, true)) PublisherConfirmFollow(dialog);
}
void SubscriptionDoubleClick(HWND dialog) {
  HWND list = PublisherDialog().list;
  if (SubscriptionRowToggle(list, GooseListItemData(list, GooseSetInputListRecord().currentRow)))
    PublisherConfirmFollow(dialog);
}

void PublisherTreeSelectHandler(HWND dialog, LPARAM key, HTREEITEM) {
  SubscriptionTreeSelect(dialog, PublisherDialog().list, static_cast<int32_t>(key));
}

// The no-device text, replaced once from the module's string.
const char* NoDeviceFixedTextOf() {
  GooseSelection& s = GooseSelected();
  if (s.noDeviceTextDefault) {
    char loaded[sizeof s.noDeviceText] = {};
    if (Resources() && LoadStringA(Resources(), kNoDeviceString, loaded, sizeof loaded) > 0)
      std::memcpy(s.noDeviceText, loaded, sizeof s.noDeviceText);
    s.noDeviceText[sizeof s.noDeviceText - 1] = '\0';
    s.noDeviceTextDefault = 0;
  }
  if (!s.noDeviceText[0]) FixedTextSet(s.noDeviceText, "Nincs IEC 61850 készülék!......"_cp);
  return s.noDeviceText;
}

}  // namespace

ListControlDesc& GooseCbInputListRecord() {
  static ListControlDesc record = [] {
    const int32_t widths[] = {20, 120, 180, 62, 80, 60, 40, 40, 46, 46};
    return ListCtrlRecordMake("GooseCbInputList", 10, 3030, kList, widths);
  }();
  return record;
}

ListControlDesc& GooseSetInputListRecord() {
  static ListControlDesc record = [] {
    const int32_t widths[] = {20, 56, 60, 52, 42, 96, 122, 44, 40, 40, 46, 46, 0};
    return ListCtrlRecordMake("GooseSetInputList", 13, 3090, kList, widths);
  }();
  return record;
}

PublisherTreeSelection& PublisherTreeSelected() {
  static PublisherTreeSelection selection;
  return selection;
}

bool CandidateRowsSwitch(HWND list, bool on) {
  return RowsSwitch(list, GooseSelected().candidates, SelectedData(list, GooseCbInputListRecord()), on,
                    kRowPlaced | kRowProblem);
}

bool CandidateRowToggle(HWND list, int32_t candidate) {
  return RowToggle(list, GooseSelected().candidates, candidate, kRowPlaced);
}

bool SubscriptionRowsSwitch(HWND list, bool on) {
  return RowsSwitch(list, GooseSelected().subscriptions, SelectedData(list, GooseSetInputListRecord()), on,
                    kRowSubscribed | kRowProblem);
}

bool SubscriptionRowToggle(HWND list, int32_t subscription) {
  return RowToggle(list, GooseSelected().subscriptions, subscription, kRowSubscribed);
}

bool SubscriptionChosen() {
  for (const SubscriptionRow& sub : GooseSelected().subscriptions)
    if (sub.flags & kRowOn) return true;
  return false;
}

bool SubscriptionTreeFill(HWND tree) {
  const GooseSelection& s = GooseSelected();
  const IecDeviceTables& t = IecTables();
  const PublisherTreeSelection& remembered = PublisherTreeSelected();
  HTREEITEM chosen = nullptr, firstBlock = nullptr;
  bool anyDevice = false;
  auto add = [&](const std::string& text, int32_t level, int32_t image, int32_t key, int32_t index,
                 int32_t rememberedIndex) {
    HTREEITEM item = TreeItemInsert(tree, text.c_str(), level, image, image + 1, static_cast<LPARAM>(key));
    if (index >= 0 && index == rememberedIndex) chosen = item;
    return item;
  };
  for (int field : IecFieldsInLoadOrder()) {
    bool fieldShown = false;
    for (size_t d = 0; d < t.devices.size(); ++d) {
      const PhysicalDeviceRow& device = t.devices[d];
      if (device.fieldId != field) continue;
      const int32_t di = static_cast<int32_t>(d);
      if (s.publisherDeviceIndex >= 0 ? di != s.publisherDeviceIndex : di == s.deviceIndex) continue;
      if (!fieldShown) {
        add(IecFieldItemText(field), kFirstLevelItem, kImageField, 0, -1, -1);
        fieldShown = true;
      }
      anyDevice = true;
      bool deviceShown = false;
      for (size_t l = 0; l < t.logicalDevices.size(); ++l) {
        const LogicalDeviceRow& ld = t.logicalDevices[l];
        if (ld.deleted || ld.deviceFieldId != device.fieldId || ld.deviceApparatusId != device.apparatusId) continue;
        bool ldShown = false;
        for (int pass = 0; pass < 2; ++pass) {
          for (size_t n = 0; n < t.nodes.size(); ++n) {
            const LogicalNodeRow& node = t.nodes[n];
            if (node.deleted || node.logicalDeviceNumber != static_cast<int32_t>(l) + 1) continue;
            const std::string nodeClass = FixedTextOf(node.nodeClass);
            if (pass == 0 ? nodeClass != "LLN0" : (nodeClass == "LLN0" || nodeClass == "LPHD")) continue;
            bool nodeShown = false;
            for (size_t c = 0; c < t.controlBlocks.size(); ++c) {
              const GooseControlBlockRow& cb = t.controlBlocks[c];
              if (cb.deleted || cb.logicalNodeNumber != static_cast<int32_t>(n) + 1) continue;
              if (!deviceShown) {
                add(FixedTextOf(device.name), 1, kImageDevice, IecObjectKeyMake(di + 1, 0, kIecKeyNone), di,
                    remembered.device);
                deviceShown = true;
              }
              if (!ldShown) {
                add(FixedTextOf(ld.name), 2, kImageLogicalDevice,
                    IecObjectKeyMake(di + 1, static_cast<int32_t>(l) + 1, kIecKeyLogicalDevice),
                    static_cast<int32_t>(l), remembered.logicalDevice);
                ldShown = true;
              }
              if (!nodeShown) {
                add(nodeClass, 3, kImageNode, IecObjectKeyMake(di + 1, static_cast<int32_t>(n) + 1, kIecKeyLogicalNode),
                    static_cast<int32_t>(n), remembered.node);
                nodeShown = true;
              }
              HTREEITEM item = add(FixedTextOf(cb.name), 4, kImageControlBlock,
                                   IecObjectKeyMake(di + 1, static_cast<int32_t>(c) + 1, kIecKeyControlBlock),
                                   static_cast<int32_t>(c), remembered.controlBlock);
              if (!firstBlock) firstBlock = item;
            }
          }
        }
      }
    }
  }
  if (!anyDevice && tree) {
    SendMessageA(tree, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(RGB(255, 0, 0)));
    chosen = TreeItemInsert(tree, NoDeviceFixedTextOf(), kFirstLevelItem, kImageField, kImageField + 1, 0);
    EnableWindow(tree, FALSE);
  }
  if (!chosen) chosen = firstBlock;
  TreeItemShow(tree, chosen, true);
  return anyDevice;
}

void SubscriptionTreeSelect(HWND dialog, HWND list, int32_t key) {
  const IecDeviceTables& t = IecTables();
  PublisherTreeSelection& r = PublisherTreeSelected();
  r = PublisherTreeSelection{};
  int32_t kind = 0, second = 0;
  const int32_t first = IecObjectKeyParse(key, kind, second);
  const int32_t device = first >= 1 && RowValid(t.devices, first - 1) ? first - 1 : -1;
  const int32_t index = second - 1;
  if (device >= 0) {
    r.device = device;
    if (kind == kIecKeyControlBlock && RowValid(t.controlBlocks, index)) {
      r.controlBlock = index;
      r.node = RowIndexFromNumber(t.nodes, t.controlBlocks[static_cast<size_t>(index)].logicalNodeNumber);
    } else if (kind == kIecKeyLogicalNode && RowValid(t.nodes, index)) {
      r.node = index;
    } else if (kind == kIecKeyLogicalDevice && RowValid(t.logicalDevices, index)) {
      r.logicalDevice = index;
    }
    if (RowValid(t.nodes, r.node))
      r.logicalDevice = RowIndexFromNumber(t.logicalDevices, t.nodes[static_cast<size_t>(r.node)].logicalDeviceNumber);
  }
  SubscriptionListFill(dialog, list, &GooseSetInputListRecord(), r.device, r.logicalDevice, r.node, r.controlBlock);
}

INT_PTR SubscriberChoiceDialogRun(HWND owner) {
  return DialogBoxParamA(Resources(), "AssingInputForGooseDataBox", owner, SubscriberChoiceDlgProc, 0);
}

INT_PTR PublisherChoiceDialogRun(HWND owner) {
  return DialogBoxParamA(Resources(), "IEC_61850_Goose_Input_LD_Box", owner, PublisherChoiceDlgProc, 0);
}

INT_PTR CALLBACK SubscriberChoiceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  GooseListDialog& s = SubscriberDialog();
  ListControlDesc& record = GooseCbInputListRecord();
  if (message == WM_INITDIALOG) {
    GooseListDialogOpen(dialog, s, record);
    SubscriberCandidatesBuild(s.list, &record);
    if (s.list) ListCtrlSelectionShow(s.list, &record);
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  const GooseSwitchDialog d{&s,           &record,      kSubscriberHelp,      CandidateRowOf, CandidateSelect,
                            CandidatesOff, CandidatesOn, CandidateDoubleClick, CandidateMenu};
  INT_PTR result = FALSE;
  return GooseSwitchDialogHandle(dialog, message, wParam, lParam, d, result) ? result : FALSE;
}

INT_PTR CALLBACK PublisherChoiceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  GooseListDialog& s = PublisherDialog();
  ListControlDesc& record = GooseSetInputListRecord();
  switch (message) {
    case WM_INITDIALOG:
      GooseSelected().subscriptions.clear();
      GooseListDialogOpen(dialog, s, record);
      SubscriptionListFill(dialog, s.list, &record, -1, -1, -1, -1);
      GooseTreeImagesAttach(dialog, kTree);
      SubscriptionTreeFill(GetDlgItem(dialog, kTree));
      return TRUE;
    case WM_NOTIFY: {
      const auto* notification = reinterpret_cast<const NMHDR*>(lParam);
      if (notification && static_cast<int>(notification->idFrom) == kTree) {
        TreeSelChangeHandle(dialog, kTree, notification, PublisherTreeSelectHandler);
        return TRUE;
      }
      break;
    }
    case WM_DESTROY:
      GooseSelected().subscriptions.clear();
      break;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDOK) break;
      SubscriptionChoiceConfirm();
      EndDialog(dialog, IDOK);
      return TRUE;
    default:
      break;
  }
  const GooseSwitchDialog d{&s,
                            &record,
                            kPublisherHelp,
                            SubscriptionRowOf,
                            SubscriptionSelect,
                            SubscriptionsOff,
                            SubscriptionsOn,
                            SubscriptionDoubleClick,
                            SubscriptionMenu};
  INT_PTR result = FALSE;
  return GooseSwitchDialogHandle(dialog, message, wParam, lParam, d, result) ? result : FALSE;
}
