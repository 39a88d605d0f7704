// The IEC 61850 device tree box: load, tree, selection refresh and the commands.
#include "gooseconfig/device_tree_box.h"

#include <cstring>

#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "gooseconfig/goose_selection.h"
#include "gooseconfig/input_dialogs.h"
#include "gooseconfig/list_drawing.h"
#include "gooseconfig/message_list.h"
#include "gooseconfig/selection_refresh.h"
#include "gooseconfig/subscriptions.h"
#include "gooseconfig/switch_lists.h"
#include "gooseconfig/switch_menus.h"
#include "gooseconfig/tree_items.h"
#include "gooseconfig/tree_maintenance.h"
#include "iec/device_tables.h"
#include "iec/device_trees.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTreeCommands[] = {1614,  1615,  1616,  32104, 32105, 32106, 32107, 32108, 32109,
                                 32110, 32111, 32112, 32113, 32114, 32115, 32116, 32205, 32208, 32101, 2073, 2074};
constexpr const char* kListIni = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kInputsCommand = 32101;  // not IDM_VOLMARK_MODULE_SETTINGS: the box's button
constexpr int kEmptyHint = 32319;
constexpr UINT kEmptyHintText = 3150;

HINSTANCE Resources() { return ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance(); }

struct BoxState {
  HWND messages = nullptr, members = nullptr, attributes = nullptr;
  HBITMAP icons = nullptr;
};
BoxState& Box() {
  static BoxState state;
  return state;
}

int32_t SelectedKey(HWND dialog) {
  HWND tree = GetDlgItem(dialog, kDeviceTree);
  HTREEITEM selected = tree ? TreeView_GetSelection(tree) : nullptr;
  if (!selected) return 0;
  TVITEMA item{};
  item.mask = TVIF_PARAM;
  item.hItem = selected;
  return TreeView_GetItem(tree, &item) ? static_cast<int32_t>(item.lParam) : 0;
}

// The refresh of a selection and what the box adds to it: the inputs of the current
// logical device can be assigned.
void Refresh(HWND dialog, int32_t key) {
  MaintenanceSelectionRefresh(dialog, key);
  EnableWindow(GetDlgItem(dialog, kInputsCommand), GooseSelected().logicalDeviceIndex >= 0 ? TRUE : FALSE);
}

// The current logical device as subscriber: its "LLN0" node receives the published data
// attributes chosen in the publisher dialog; the box's selection is then restored.
void LogicalDeviceInputsCommand(HWND dialog) {
  const GooseSelection& s = GooseSelected();
  const IecDeviceTables& t = IecTables();
  const int32_t key = SelectedKey(dialog);
  if (!RowValid(t.logicalDevices, s.logicalDeviceIndex)) {
    MessageBeep(MB_OK);
    return;
  }
  int32_t inputKey = IecObjectKeyMake(s.deviceIndex + 1, s.logicalDeviceIndex + 1, kIecKeyLogicalDevice);
  for (size_t n = 0; n < t.nodes.size(); ++n) {
    const LogicalNodeRow& node = t.nodes[n];
    if (!node.deleted && node.logicalDeviceNumber == s.logicalDeviceIndex + 1 &&
        std::strncmp(node.nodeClass, "LLN0", sizeof node.nodeClass) == 0) {
      inputKey = IecObjectKeyMake(s.deviceIndex + 1, static_cast<int32_t>(n) + 1, kIecKeyLogicalNode);
      break;
    }
  }
  InputSelectionResolve(inputKey);
  DialogAnchorControl() = GetDlgItem(dialog, kInputsCommand);
  if (GooseSelected().subscriberLln0Id > 0 && PublisherChoiceDialogRun(dialog) == IDOK) InputsSave(dialog, nullptr);
  Refresh(dialog, key);
}

void MessageSelect(HWND dialog, intptr_t itemData) {
  MessageListSelect(dialog, Box().messages, static_cast<int32_t>(itemData), GooseGcbListRecord().currentRow, nullptr);
}
void MessagesOff(HWND dialog) { MessageListSwitch(dialog, Box().messages, false); }
void MessagesOn(HWND dialog) { MessageListSwitch(dialog, Box().messages, true); }
void MessageDoubleClick(HWND dialog) { MessageListDoubleClick(dialog, Box().messages); }
void MessageMenu(HWND dialog) { MessageListMenu(dialog, Box().messages); }
void MemberSelect(HWND dialog, intptr_t itemData) { DataSetListSelect(dialog, static_cast<int32_t>(itemData)); }
void AttributeSelect(HWND dialog, intptr_t itemData) { AttributeListSelect(dialog, static_cast<int32_t>(itemData)); }

// A project without IEC 61850 devices shows an empty tree with every command greyed:
// the box says where the devices come from.
void EmptyHintShow(HWND dialog) {
  char hint[512] = "";
  if (IecTables().devices.empty()) LoadStringA(Resources(), kEmptyHintText, hint, sizeof hint);
  SetDlgItemTextA(dialog, kEmptyHint, hint);
}

void TreeShow(HWND dialog) {
  IecDeviceTreeFill(GetDlgItem(dialog, kDeviceTree));
  EmptyHintShow(dialog);
  Refresh(dialog, SelectedKey(dialog));
}

void OnSelect(HWND dialog, LPARAM key, HTREEITEM) {
  Refresh(dialog, static_cast<int32_t>(key));
  // The next fill of the tree selects the same objects again.
  const GooseSelection& s = GooseSelected();
  GooseTreeSelection& remembered = GooseTreeSelected();
  remembered.device = s.deviceId;
  remembered.logicalDevice = s.logicalDeviceId;
  remembered.node = s.nodeId;
  remembered.controlBlock = s.controlBlockId;
  remembered.dataSet = s.dataSetId;
  remembered.data = s.dataId;
}

}  // namespace

void GooseDeviceTreeBoxCommand() {
  GooseSelected().browseMode = false;
  DialogBoxParamA(Resources(), "IEC_61850_Device_Tree_Box", ModuleMainWindow(), GooseDeviceTreeBoxDlgProc, 0);
  // A second Close while the load stops closes the box before the loader is through.
  WorkerThreadStartedRelease();
}

INT_PTR CALLBACK GooseDeviceTreeBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      GooseTreeImagesAttach(dialog, kDeviceTree);
      Box().messages = ListCtrlColumnsCreate(dialog, Resources(), &GooseGcbListRecord(), kListIni);
      Box().members = ListCtrlColumnsCreate(dialog, Resources(), &DataSetListRecord(), kListIni);
      Box().attributes = ListCtrlColumnsCreate(dialog, Resources(), &LNodeDataListRecord(), kListIni);
      if (!Box().icons) Box().icons = GooseIconStripLoad();
      for (int id : kTreeCommands) EnableWindow(GetDlgItem(dialog, id), FALSE);
      if (IecTablesLoaded()) {
        WorkerKeepRunningSet(1);
        TreeShow(dialog);
      } else {
        WorkerKeepRunningSet(0);
        PostMessageA(dialog, WM_COMMAND, kWorkerStartCommand, 0);
      }
      return TRUE;
    case WM_NOTIFY: {
      const auto* notification = reinterpret_cast<const NMHDR*>(lParam);
      const int from = notification ? static_cast<int>(notification->idFrom) : 0;
      if (from == kMessageListId) {
        ListControlNotify(dialog, kMessageListId, notification, &GooseGcbListRecord(), MessageSelect, MessagesOff,
                          MessagesOn, MessageDoubleClick, MessageMenu, 0);
        return TRUE;
      }
      if (from == kDataSetListId) {
        ListControlNotify(dialog, kDataSetListId, notification, &DataSetListRecord(), MemberSelect, nullptr, nullptr,
                          nullptr, nullptr, 0);
        return TRUE;
      }
      if (from == kAttributeListId) {
        ListControlNotify(dialog, kAttributeListId, notification, &LNodeDataListRecord(), AttributeSelect,
                          AttributeListDelete, AttributeListInsert, AttributeListDoubleClick, AttributeListMenu, 0);
        return TRUE;
      }
      TreeSelChangeHandle(dialog, kDeviceTree, notification, OnSelect);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      return GooseGcbListDrawRow(item, &GooseGcbListRecord(), Box().icons) ||
                     DataSetListDrawRow(item, &DataSetListRecord()) || LNodeDataListDrawRow(item, &LNodeDataListRecord())
                 ? TRUE
                 : FALSE;
    }
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&Box().messages, &GooseGcbListRecord(), kListIni);
      ListCtrlColumnWidthsSave(&Box().members, &DataSetListRecord(), kListIni);
      ListCtrlColumnWidthsSave(&Box().attributes, &LNodeDataListRecord(), kListIni);
      if (Box().icons) DeleteObject(Box().icons);
      Box().icons = nullptr;
      return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      switch (id) {
        case kWorkerStartCommand:
          Worker().owner = dialog;
          if (WorkerThreadStart(IecDevicesLoadThread) != 0) WorkerKeepRunningSet(1);
          return TRUE;
        case kWorkerLoadedCommand:
          WorkerKeepRunningSet(1);
          TreeShow(dialog);
          return TRUE;
        case IDOK:
        case IDCANCEL:
          // A load that still runs is asked to stop first; the box closes once it has.
          if (!WorkerKeepRunning()) {
            WorkerKeepRunningSet(1);
            return TRUE;
          }
          EndDialog(dialog, id);
          return TRUE;
        case kAssignInputsCommand:
          // The box places nothing: the chosen subscribers become their inputs at once.
          if (MessageListAssignInputs(dialog, Box().messages)) PendingInputsSave(dialog);
          return TRUE;
        case kSwitchOnCommand:
        case kSwitchOffCommand:
          MessageListSwitch(dialog, Box().messages, id == kSwitchOnCommand);
          return TRUE;
        case kInputsCommand:
          LogicalDeviceInputsCommand(dialog);
          return TRUE;
        default:
          return GooseTreeCommand(dialog, id) ? TRUE : FALSE;
      }
    }
    default:
      return FALSE;
  }
}
