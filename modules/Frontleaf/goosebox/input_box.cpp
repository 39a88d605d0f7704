// The input box, tab page 1 of the GOOSE boxes: the subscription tree, the two input
// lists and the GOOSE message data built from their switched-on inputs.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "iec/goose_records.h"
#include "goosebox/goose_boxes.h"
#include "goosebox/page_common.h"
#include "goosebox/publisher_work.h"
#include "gooseconfig/goose_selection.h"
#include "gooseconfig/input_dialogs.h"
#include "gooseconfig/list_drawing.h"
#include "gooseconfig/selection_refresh.h"
#include "gooseconfig/subscriptions.h"
#include "gooseconfig/switch_lists.h"
#include "gooseconfig/switch_menus.h"
#include "gooseconfig/tree_items.h"
#include "gooseconfig/tree_maintenance.h"
#include "iec/device_tables.h"
#include "iec/device_trees.h"
#include "iec/goose_work.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kInputListId = 1651, kLdInputListId = 1652;
constexpr int kPublisherChoiceCommand = 32101;  // not IDM_VOLMARK_MODULE_SETTINGS: the box's button

struct PageState {
  HWND inputs = nullptr, ldInputs = nullptr;
};
PageState& Page() {
  static PageState state;
  return state;
}

// A cell of a table row, or "???" for an index that names none.
template <class Rows, class Text>
std::string CellOf(const Rows& rows, int32_t index, Text text) {
  return RowValid(rows, index) ? text(rows[static_cast<size_t>(index)]) : std::string("???");
}

std::string ControlBlockName(int32_t id) {
  for (const GooseControlBlockRow& block : IecTables().controlBlocks)
    if (block.id == id) return FixedTextOf(block.name);
  return "???";
}

GooseListRow InputRowOf(const DRAWITEMSTRUCT* item, bool deviceColumns) {
  GooseListRow row;
  const GooseSelection& s = GooseSelected();
  const IecDeviceTables& t = IecTables();
  const int32_t index = static_cast<int32_t>(item->itemData);
  if (!RowValid(s.inputRows, index)) {
    row.placeholder = true;
    return row;
  }
  const InputListRow& listed = s.inputRows[static_cast<size_t>(index)];
  const bool current = index == s.inputRow;
  row.selected = current ? goosecolours::kSelected : goosecolours::kSelectedElsewhere;
  row.focusedAsSelected = current;
  GooseListSwitchLook(row, listed.flags, kRowPlaced);
  if (!RowValid(t.inputs, listed.inputIndex)) {
    row.error = "???";
    return row;
  }
  const InputRow& input = t.inputs[static_cast<size_t>(listed.inputIndex)];
  if (deviceColumns) {
    row.cells.push_back({CellOf(t.devices, input.publisherDevice, [](const PhysicalDeviceRow& d) {
      return FixedTextOf(d.name);
    })});
    row.cells.push_back({CellOf(t.devices, input.publisherDevice, [](const PhysicalDeviceRow& d) {
      return FixedTextOf(d.description);
    })});
  }
  row.cells.push_back({CellOf(t.logicalDevices, input.publisherLogicalDevice,
                              [](const LogicalDeviceRow& ld) { return FixedTextOf(ld.name); })});
  row.cells.push_back({t.controlBlocks.empty() ? std::string("???") : ControlBlockName(input.controlBlockId)});
  row.cells.push_back({CellOf(t.nodes, input.publisherNode, [](const LogicalNodeRow& n) {
    return FixedTextOf(n.nodeClass);
  })});
  row.cells.push_back({CellOf(t.nodes, input.publisherNode,
                              [](const LogicalNodeRow& n) {
                                char text[16];
                                std::snprintf(text, sizeof text, "%i", n.seq);
                                return std::string(text);
                              }),
                       true});
  row.cells.push_back({CellOf(t.data, input.publisherData, [](const DataRow& d) { return FixedTextOf(d.name); })});
  row.cells.push_back(
      {CellOf(t.data, input.publisherData, [](const DataRow& d) { return FixedTextOf(d.description); })});
  row.cells.push_back({CellOf(t.attributes, input.publisherAttribute,
                              [](const DataAttributeRow& a) { return FixedTextOf(a.name); })});
  if (input.posField > 0)
    GooseListPositionCells(row.cells, input.posField, input.posPage, input.posX, input.posY, listed.flags);
  return row;
}
GooseListRow InputListRowOf(const DRAWITEMSTRUCT* item) { return InputRowOf(item, false); }
GooseListRow LdInputListRowOf(const DRAWITEMSTRUCT* item) { return InputRowOf(item, true); }

void InputSelect(HWND dialog, intptr_t itemData) {
  InputListSelect(dialog, Page().inputs, static_cast<int32_t>(itemData), GooseInputListRecord().currentRow,
                  GooseBoxes().hostingBox);
}
void LdInputSelect(HWND dialog, intptr_t itemData) {
  InputListSelect(dialog, Page().ldInputs, static_cast<int32_t>(itemData), GooseLdInputListRecord().currentRow,
                  GooseBoxes().hostingBox);
}
void InputsOff(HWND dialog) { InputListSwitch(dialog, Page().inputs, false); }
void InputsOn(HWND dialog) { InputListSwitch(dialog, Page().inputs, true); }
void LdInputsOff(HWND dialog) { InputListSwitch(dialog, Page().ldInputs, false); }
void LdInputsOn(HWND dialog) { InputListSwitch(dialog, Page().ldInputs, true); }
void InputDoubleClick(HWND dialog) { InputListDoubleClick(dialog, Page().inputs); }
void LdInputDoubleClick(HWND dialog) { InputListDoubleClick(dialog, Page().ldInputs); }
void InputMenu(HWND dialog) { InputListMenu(dialog, Page().inputs, true); }
void LdInputMenu(HWND dialog) { InputListMenu(dialog, Page().ldInputs, false); }

// The list the selection shows (its own style: the page itself may not show yet).
bool Shown(HWND list) { return list && (GetWindowLongA(list, GWL_STYLE) & WS_VISIBLE); }

void OnSelect(HWND dialog, LPARAM key, HTREEITEM) {
  InputSelectionRefresh(dialog, static_cast<int32_t>(key));
  GooseTreeSelectionRemember(true);
}

// The physical device of a logical device row of the tables.
const PhysicalDeviceRow* DeviceOfLogicalDevice(const LogicalDeviceRow& ld) {
  for (const PhysicalDeviceRow& d : IecTables().devices)
    if (d.id == ld.deviceId) return &d;
  return nullptr;
}

// The shell's placeholder device description, as the placeholders of the work records
// carry it.
std::string PlaceholderDescription() {
  GooseWorkPlaceholdersSet();
  const GooseWorkRecords& w = GooseWork();
  constexpr size_t kDescription = 12 + offsetof(DeviceTexts, description);
  const char* text = reinterpret_cast<const char*>(w.publisher + kDescription);
  return std::string(text, strnlen(text, sizeof(DeviceTexts::description)));
}

}  // namespace

GooseInputEntryRow GoosePlaceholderInputEntry() {
  GooseInputEntryRow entry{};
  FixedTextSet(entry.device.designation, "=???" "+???" "-???");
  FixedTextSet(entry.device.name, "???");
  FixedTextSet(entry.device.description, PlaceholderDescription().c_str());
  FixedTextSet(entry.logicalDevice.name, "LDO");
  return entry;
}

ListControlDesc& GooseInputListRecord() {
  static ListControlDesc record = [] {
    const int32_t widths[] = {20, 56, 64, 42, 30, 56, 120, 64, 40, 34, 46, 46};
    return ListCtrlRecordMake("GooseInputList", 12, 3110, kInputListId, widths);
  }();
  return record;
}

ListControlDesc& GooseLdInputListRecord() {
  static ListControlDesc record = [] {
    const int32_t widths[] = {20, 80, 96, 56, 64, 42, 30, 56, 120, 64, 40, 34, 46, 46};
    return ListCtrlRecordMake("GooseLdInputList", 14, 3130, kLdInputListId, widths);
  }();
  return record;
}

void InputListFill(HWND list, ListControlDesc* record, int32_t selection) {
  const GooseSelection& s = GooseSelected();
  GooseListEmpty(list, record);
  if (record) record->currentRow = 0;
  if (selection >= 0) {
    bool chosen = false;
    for (size_t i = 0; i < s.inputRows.size(); ++i) {
      if (s.inputRows[i].flags & kRowDeleted) continue;
      const bool pick = !chosen && (s.inputRows[i].flags & kRowOn);
      chosen = chosen || pick;
      GooseListRowAdd(list, record, static_cast<LPARAM>(i), pick, pick);
    }
  }
  if (list && record) ListCtrlSelectionShow(list, record);
}

bool InputListRowDraw(const DRAWITEMSTRUCT* item, HWND, ListControlDesc* record, bool deviceColumns) {
  return GooseListDrawItem(item, record, GooseBoxes().icons, deviceColumns ? LdInputListRowOf : InputListRowOf);
}

void GooseInputDataBuild() {
  GooseGraphicsState& g = GooseGraphics();
  GooseSelection& s = GooseSelected();
  const IecDeviceTables& t = IecTables();
  g.inputEntries.clear();
  s.pending.clear();
  g.publisherData = GoosePublisherData{};
  std::memset(GooseWork().spareList, 0, sizeof GooseWork().spareList);
  std::memset(GooseWork().inputList, 0, sizeof GooseWork().inputList);
  g.publisher.entryCount = 0;
  g.rowCount = 0;
  int32_t n = 0;
  bool built = false;
  for (const InputRow& input : t.inputs) {
    if (input.deleted || (input.state & (kRowProblem | kRowOn)) != kRowOn) continue;
    if (n == kGooseMaxEntries) {
      MessageBeep(MB_OK);
      break;
    }
    if (!RowValid(t.attributes, input.publisherAttribute) || !RowValid(t.data, input.publisherData) ||
        !RowValid(t.nodes, input.publisherNode) || !RowValid(t.logicalDevices, input.publisherLogicalDevice) ||
        !RowValid(t.devices, input.publisherDevice)) {
      MessageBeep(MB_OK);
      continue;
    }
    const DataAttributeRow& attribute = t.attributes[static_cast<size_t>(input.publisherAttribute)];
    const DataRow& data = t.data[static_cast<size_t>(input.publisherData)];
    int32_t entry = -1;
    for (int32_t k = 0; k < n && entry < 0; ++k)
      if (g.publisherData.entries[k].source.attributeId == attribute.id &&
          g.publisherData.entries[k].controlBlockId == input.controlBlockId)
        entry = k;
    if (entry < 0) {
      entry = n;
      GooseMessageRow& row = g.rows[n];
      row = GooseMessageRow{};
      row.data.id = data.id;
      FixedTextSet(row.data.name, data.name);
      FixedTextSet(row.data.description, data.description);
      row.data.logicalNodeId = data.logicalNodeId;
      row.attribute.id = attribute.id;
      FixedTextSet(row.attribute.name, attribute.name);
      row.attribute.dataId = attribute.dataId;
      GooseDataEntry& e = g.publisherData.entries[n];
      e.source.node = GooseLogicalNodePartOf(t.nodes[static_cast<size_t>(input.publisherNode)]);
      e.source.attributeId = attribute.id;
      FixedTextCopy(e.source.attributeName, sizeof e.source.attributeName, row.attribute.name);
      e.source.dataId = data.id;
      FixedTextCopy(e.source.dataName, sizeof e.source.dataName, row.data.name);
      FixedTextCopy(e.source.dataDescription, sizeof e.source.dataDescription, row.data.description);
      e.source.controlBlockNodeId = data.logicalNodeId;
      e.controlBlockId = input.controlBlockId;
      PublisherWorkEntry work{};
      const DeviceTexts device = GooseDeviceTextsOf(t.devices[static_cast<size_t>(input.publisherDevice)]);
      std::memcpy(work.designation, device.designation, sizeof work.designation);
      std::memcpy(work.name, device.name, sizeof work.name);
      work.logicalDevice =
          GooseLogicalDevicePartOf(t.logicalDevices[static_cast<size_t>(input.publisherLogicalDevice)]);
      for (const GooseControlBlockRow& block : t.controlBlocks)
        if (block.id == input.controlBlockId) {
          work.controlBlock = GooseControlBlockPartOf(block);
          break;
        }
      PublisherWorkEntrySet(n, work);
      n = n + 1;
      g.publisher.entryCount = n;
      g.rowCount = n;
    }
    // The publisher entry stands: the message is built, with or without the subscriber.
    built = true;
    const LogicalNodeRow* lln0 = nullptr;
    for (const LogicalNodeRow& node : t.nodes)
      if (node.id == input.lln0Id) {
        lln0 = &node;
        break;
      }
    if (!lln0) continue;
    GooseInputEntryRow subscriber{};
    subscriber.entryIndex = entry;
    subscriber.lln0 = GooseLogicalNodePartOf(*lln0);
    subscriber.inputId = input.id;
    const int32_t ldIndex = RowIndexFromNumber(t.logicalDevices, lln0->logicalDeviceNumber);
    if (ldIndex >= 0) {
      const LogicalDeviceRow& ld = t.logicalDevices[static_cast<size_t>(ldIndex)];
      subscriber.logicalDevice = GooseLogicalDevicePartOf(ld);
      if (const PhysicalDeviceRow* device = DeviceOfLogicalDevice(ld)) subscriber.device = GooseDeviceTextsOf(*device);
    }
    g.inputEntries.push_back(subscriber);
  }
  if (!built) {
    InputWorkAreaClearAll();
    GoosePlaceholdersSet();
    g.inputEntries.push_back(GoosePlaceholderInputEntry());
  }
  GooseMessageDataShow(built, GooseBoxes().inputsOnly != 0);
}

INT_PTR CALLBACK InputBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  PageState& page = Page();
  switch (message) {
    case WM_INITDIALOG:
      GooseBoxes().inputPage = 1;
      GooseBoxes().pageWindows[1] = dialog;
      GooseTreeImagesAttach(dialog, kDeviceTree);
      page.inputs = ListCtrlColumnsCreate(dialog, GooseBoxResources(), &GooseInputListRecord(), kUserListIni);
      page.ldInputs = ListCtrlColumnsCreate(dialog, GooseBoxResources(), &GooseLdInputListRecord(), kUserListIni);
      InputListFill(page.inputs, &GooseInputListRecord(), -1);
      InputListFill(page.ldInputs, &GooseLdInputListRecord(), -1);
      GooseSubscriptionTreeFill(GetDlgItem(dialog, kDeviceTree));
      return TRUE;
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&page.inputs, &GooseInputListRecord(), kUserListIni);
      ListCtrlColumnWidthsSave(&page.ldInputs, &GooseLdInputListRecord(), kUserListIni);
      GooseSelected().inputRows.clear();
      GooseBoxes().pageWindows[1] = nullptr;
      return FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      if (item->CtlID == kInputListId) return InputListRowDraw(item, page.inputs, &GooseInputListRecord(), false);
      if (item->CtlID == kLdInputListId) return InputListRowDraw(item, page.ldInputs, &GooseLdInputListRecord(), true);
      return FALSE;
    }
    case WM_NOTIFY: {
      const auto* notification = reinterpret_cast<const NMHDR*>(lParam);
      const int from = notification ? static_cast<int>(notification->idFrom) : 0;
      if (from == kInputListId)
        return ListControlNotify(dialog, kInputListId, notification, &GooseInputListRecord(), InputSelect, InputsOff,
                                 InputsOn, InputDoubleClick, InputMenu, 0);
      if (from == kLdInputListId)
        return ListControlNotify(dialog, kLdInputListId, notification, &GooseLdInputListRecord(), LdInputSelect,
                                 LdInputsOff, LdInputsOn, LdInputDoubleClick, LdInputMenu, 0);
      TreeSelChangeHandle(dialog, kDeviceTree, notification, OnSelect);
      return FALSE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const bool browse = GooseSelected().browseMode;
      switch (id) {
        case 1614:
        case 1615:
        case 1616:
          GooseTreeCommand(dialog, id);
          return TRUE;
        case kPublisherChoiceCommand:
          DialogAnchorControl() = GetDlgItem(dialog, kPublisherChoiceCommand);
          if (PublisherChoiceDialogRun(dialog) == IDOK) InputsSave(dialog, GetDlgItem(dialog, kDeviceTree));
          return TRUE;
        case kDeleteInputsCommand:
          InputsDelete(dialog, Shown(page.inputs) ? page.inputs : page.ldInputs);
          return TRUE;
        case kInputSwitchOnCommand:
        case kInputSwitchOffCommand:
          if (!browse) InputListSwitch(dialog, page.inputs, id == kInputSwitchOnCommand);
          return TRUE;
        case kSwitchOnCommand:
        case kSwitchOffCommand:
          if (!browse) InputListSwitch(dialog, page.ldInputs, id == kSwitchOnCommand);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

namespace {

// The list filled again with its current row kept: the same input row while it is still
// listed, else the same place within the list. A selection that chose no row yet (a new
// selection of the tree) makes row 0 current.
void RefillKeepingRow(HWND list, ListControlDesc* record) {
  const int32_t keptInput = GooseSelected().inputRow;
  const int32_t kept = keptInput >= 0 ? record->currentRow : 0;
  InputListFill(list, record, 0);
  if (!list || record->rowCount <= 0) return;
  int32_t row = std::min(std::max(kept, 0), record->rowCount - 1);
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  for (int32_t i = 0; keptInput >= 0 && i < record->rowCount; ++i) {
    item.iItem = i;
    if (ListView_GetItem(list, &item) && item.lParam == keptInput) row = i;
  }
  if (row == record->currentRow) return;
  constexpr UINT kBoth = LVIS_SELECTED | LVIS_FOCUSED;
  ListView_SetItemState(list, -1, 0, kBoth);
  ListView_SetItemState(list, row, kBoth, kBoth);
  record->currentRow = row;
  ListView_EnsureVisible(list, row, FALSE);
}

}  // namespace

// The input rows changed: the list that shows them is filled again.
void GooseInputListsRefill(HWND page) {
  if (!page || page != GooseBoxes().pageWindows[1]) return;
  PageState& p = Page();
  // The hidden list is empty, and so is its record.
  if (Shown(p.inputs)) {
    GooseListEmpty(p.ldInputs, &GooseLdInputListRecord());
    RefillKeepingRow(p.inputs, &GooseInputListRecord());
  } else {
    GooseListEmpty(p.inputs, &GooseInputListRecord());
    RefillKeepingRow(p.ldInputs, &GooseLdInputListRecord());
  }
}
