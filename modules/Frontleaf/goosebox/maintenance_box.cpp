// The maintenance box, tab page 0 of the GOOSE boxes, and the GOOSE message data it
// builds from the switched-on message rows and their pending inputs.
#include <cstring>

#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "iec/goose_records.h"
#include "goosebox/goose_boxes.h"
#include "goosebox/lnode_catalogue_box.h"
#include "goosebox/page_common.h"
#include "gooseconfig/goose_selection.h"
#include "gooseconfig/input_dialogs.h"
#include "gooseconfig/list_drawing.h"
#include "gooseconfig/message_list.h"
#include "gooseconfig/message_rows.h"
#include "gooseconfig/selection_refresh.h"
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

constexpr int kClassDataCommand = 32211;

struct PageState {
  HWND messages = nullptr, members = nullptr, attributes = nullptr;
  // The class-data mode of the logical node class dialog: 0 from this box.
  uint8_t classDataMode = 0;
};
PageState& Page() {
  static PageState state;
  return state;
}

void MessageSelect(HWND dialog, intptr_t itemData) {
  MessageListSelect(dialog, Page().messages, static_cast<int32_t>(itemData), GooseGcbListRecord().currentRow,
                    GooseBoxes().hostingBox);
}
void MessagesOff(HWND dialog) { MessageListSwitch(dialog, Page().messages, false); }
void MessagesOn(HWND dialog) { MessageListSwitch(dialog, Page().messages, true); }
void MessageDoubleClick(HWND dialog) { MessageListDoubleClick(dialog, Page().messages); }
void MessageMenu(HWND dialog) { MessageListMenu(dialog, Page().messages); }
void MemberSelect(HWND dialog, intptr_t itemData) { DataSetListSelect(dialog, static_cast<int32_t>(itemData)); }
void AttributeSelect(HWND dialog, intptr_t itemData) { AttributeListSelect(dialog, static_cast<int32_t>(itemData)); }

void OnSelect(HWND dialog, LPARAM key, HTREEITEM) {
  MaintenanceSelectionRefresh(dialog, static_cast<int32_t>(key));
  GooseTreeSelectionRemember(false);
}

// Command 32211: the standard data of the current logical node's class.
void ClassDataCommand(HWND dialog) {
  Page().classDataMode = 0;
  if (LNodeCatalogueBoxRun(dialog, Page().classDataMode) != 1) return;
  if (!LNodeCatalogueCreateData(dialog, GetDlgItem(dialog, kDeviceTree))) return;
  const GooseSelection& s = GooseSelected();
  LNodeDataListFill(Page().attributes, &LNodeDataListRecord(), s.dataIndex, LNodeDataListRecord().rowCount);
}

// The physical device whose field and apparatus are those of the logical device part.
const PhysicalDeviceRow* DeviceOf(const LogicalDevicePart& ld) {
  for (const PhysicalDeviceRow& d : IecTables().devices)
    if (d.fieldId == ld.fieldNumber && d.apparatusId == ld.apparatusNumber) return &d;
  return nullptr;
}

}  // namespace

void GooseMessageDataBuild(HWND) {
  GooseGraphicsState& g = GooseGraphics();
  GooseSelection& s = GooseSelected();
  const IecDeviceTables& t = IecTables();
  g.publisherData = GoosePublisherData{};
  std::memset(GooseWork().spareList, 0, sizeof GooseWork().spareList);
  std::memset(GooseWork().inputList, 0, sizeof GooseWork().inputList);
  g.inputEntries.clear();
  g.publisher.entryCount = 0;
  int32_t n = 0;
  for (int32_t r = 0; r < g.rowCount && n < kGooseMaxEntries; ++r) {
    const GooseMessageRow& row = g.rows[r];
    if (!(row.flags & kRowOn)) continue;
    GooseDataEntry& e = g.publisherData.entries[n];
    e.source.attributeId = row.attribute.id;
    FixedTextCopy(e.source.attributeName, sizeof e.source.attributeName, row.attribute.name);
    e.source.dataId = row.data.id;
    FixedTextCopy(e.source.dataName, sizeof e.source.dataName, row.data.name);
    FixedTextCopy(e.source.dataDescription, sizeof e.source.dataDescription, row.data.description);
    e.source.controlBlockNodeId = row.data.logicalNodeId;
    e.controlBlockId = s.controlBlockId;
    for (const LogicalNodeRow& node : t.nodes)
      if (node.id == row.data.logicalNodeId) {
        e.source.node = GooseLogicalNodePartOf(node);
        break;
      }
    for (const PendingInput& pending : s.pending) {
      if (pending.row != r) continue;
      GooseInputEntryRow entry{};
      entry.entryIndex = n;
      entry.logicalDevice = GooseLogicalDevicePartOf(pending.logicalDevice);
      entry.lln0 = GooseLogicalNodePartOf(pending.lln0);
      entry.inputId = pending.input.id;
      if (const PhysicalDeviceRow* device = DeviceOf(entry.logicalDevice)) {
        entry.device = GooseDeviceTextsOf(*device);
      } else {
        FixedTextSet(entry.device.designation, "=???" "+???" "-???");
        FixedTextSet(entry.device.name, "???");
        FixedTextSet(entry.device.description, "???");
      }
      g.inputEntries.push_back(entry);
    }
    n = n + 1;
  }
  g.publisher.entryCount = n;
  GooseMessageDataShow(n > 0);
}

INT_PTR CALLBACK MaintenanceBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  PageState& page = Page();
  switch (message) {
    case WM_INITDIALOG:
      GooseBoxes().inputPage = 0;
      GooseBoxes().pageWindows[0] = dialog;
      page.messages = ListCtrlColumnsCreate(dialog, GooseBoxResources(), &GooseGcbListRecord(), kUserListIni);
      page.members = ListCtrlColumnsCreate(dialog, GooseBoxResources(), &DataSetListRecord(), kUserListIni);
      page.attributes = ListCtrlColumnsCreate(dialog, GooseBoxResources(), &LNodeDataListRecord(), kUserListIni);
      LNodeDataListFill(page.attributes, &LNodeDataListRecord(), -1, 0);
      GooseTreeImagesAttach(dialog, kDeviceTree);
      IecDeviceTreeFill(GetDlgItem(dialog, kDeviceTree));
      return TRUE;
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&page.messages, &GooseGcbListRecord(), kUserListIni);
      ListCtrlColumnWidthsSave(&page.members, &DataSetListRecord(), kUserListIni);
      ListCtrlColumnWidthsSave(&page.attributes, &LNodeDataListRecord(), kUserListIni);
      GooseBoxes().pageWindows[0] = nullptr;
      return FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      return GooseGcbListDrawRow(item, &GooseGcbListRecord(), GooseBoxes().icons) ||
                     DataSetListDrawRow(item, &DataSetListRecord()) ||
                     LNodeDataListDrawRow(item, &LNodeDataListRecord())
                 ? TRUE
                 : FALSE;
    }
    case WM_NOTIFY: {
      const auto* notification = reinterpret_cast<const NMHDR*>(lParam);
      const int from = notification ? static_cast<int>(notification->idFrom) : 0;
      INT_PTR result = 0;
      if (from == kAttributeListId)
        result = ListControlNotify(dialog, kAttributeListId, notification, &LNodeDataListRecord(), AttributeSelect,
                                   AttributeListDelete, AttributeListInsert, AttributeListDoubleClick,
                                   AttributeListMenu, 0);
      else if (from == kDataSetListId)
        result = ListControlNotify(dialog, kDataSetListId, notification, &DataSetListRecord(), MemberSelect, nullptr,
                                   nullptr, nullptr, nullptr, 0);
      else if (from == kMessageListId)
        result = ListControlNotify(dialog, kMessageListId, notification, &GooseGcbListRecord(), MessageSelect,
                                   MessagesOff, MessagesOn, MessageDoubleClick, MessageMenu, 0);
      else
        TreeSelChangeHandle(dialog, kDeviceTree, notification, OnSelect);
      return result;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const bool browse = GooseSelected().browseMode;
      switch (id) {
        case kAssignInputsCommand:
          if (!browse) MessageListAssignInputs(dialog, page.messages);
          return TRUE;
        case kClassDataCommand:
          ClassDataCommand(dialog);
          return TRUE;
        case kSwitchOnCommand:
        case kSwitchOffCommand:
          if (!browse) MessageListSwitch(dialog, page.messages, id == kSwitchOnCommand);
          return TRUE;
        default:
          return GooseTreeCommand(dialog, id) ? TRUE : FALSE;
      }
    }
    default:
      return FALSE;
  }
}
