// The IEC 61850 device tree box: load, tree, selection refresh and the commands.
#include "gooseconfig/device_tree_box.h"

#include <cstring>

#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "gooseconfig/goose_selection.h"
#include "gooseconfig/selection_refresh.h"
#include "gooseconfig/tree_maintenance.h"
#include "iec/device_tables.h"
#include "iec/device_trees.h"

namespace {

constexpr const char* kTreeImages[] = {"TreeMezo",    "TreeMezoOpen",    "TreePhisycal", "TreePhisycalOpen",
                                       "TreeLogical", "TreeLogicalOpen", "TreelNode",    "TreelNodeOpen",
                                       "TreeGoose",   "TreeGooseOpen",   "TreeDataSet",  "TreeDataSetOpen",
                                       "TreeData",    "TreeDataOpen"};
constexpr int kTreeCommands[] = {1614,  1615,  1616,  32104, 32105, 32106, 32107, 32108, 32109,
                                 32110, 32111, 32112, 32114, 32115, 32116, 32205, 32208};

HINSTANCE Resources() { return ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance(); }

void TreeShow(HWND dialog) {
  HWND tree = GetDlgItem(dialog, kDeviceTree);
  IecDeviceTreeFill(tree);
  HTREEITEM selected = TreeView_GetSelection(tree);
  LPARAM key = 0;
  if (selected) {
    TVITEMA item{};
    item.mask = TVIF_PARAM;
    item.hItem = selected;
    if (TreeView_GetItem(tree, &item)) key = item.lParam;
  }
  MaintenanceSelectionRefresh(dialog, static_cast<int32_t>(key));
}

void OnSelect(HWND dialog, LPARAM key, HTREEITEM) {
  MaintenanceSelectionRefresh(dialog, static_cast<int32_t>(key));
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

HWND GooseTreeImagesAttach(HWND dialog, int32_t treeId) {
  TreeImageTable table{};
  table.treeId = treeId;
  table.count = static_cast<int32_t>(std::size(kTreeImages));
  for (int32_t i = 0; i < table.count; ++i) std::strncpy(table.names[i], kTreeImages[i], sizeof table.names[i]);
  return ImageListFromBitmaps(dialog, Resources(), &table);
}

void GooseDeviceTreeBoxCommand() {
  GooseSelected().browseMode = false;
  DialogBoxParamA(Resources(), "IEC_61850_Device_Tree_Box", ModuleMainWindow(), GooseDeviceTreeBoxDlgProc, 0);
}

INT_PTR CALLBACK GooseDeviceTreeBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      GooseTreeImagesAttach(dialog, kDeviceTree);
      for (int id : kTreeCommands) EnableWindow(GetDlgItem(dialog, id), FALSE);
      if (IecTablesLoaded()) {
        WorkerKeepRunningSet(1);
        TreeShow(dialog);
      } else {
        WorkerKeepRunningSet(0);
        PostMessageA(dialog, WM_COMMAND, kWorkerStartCommand, 0);
      }
      return TRUE;
    case WM_NOTIFY:
      TreeSelChangeHandle(dialog, kDeviceTree, reinterpret_cast<const NMHDR*>(lParam), OnSelect);
      return TRUE;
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
        default:
          return GooseTreeCommand(dialog, id) ? TRUE : FALSE;
      }
    }
    default:
      return FALSE;
  }
}
