// The device branch refill and the library preview tree with its lists.
#include "iedlib/ied_trees.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/list_routines.h"
#include "iec/device_tables.h"
#include "iec/device_trees.h"
#include "iedlib/library_tables.h"
#include "moduleentry/module_entry.h"
#include "win32_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

int32_t Number(size_t index) { return static_cast<int32_t>(index + 1); }

void ItemShow(HWND tree, HTREEITEM item) {
  if (!item) return;
  SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
  SendMessageA(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

// A library object's text: its name and, when it has one, its description.
std::string Described(const std::string& name, const char* description, size_t size) {
  const std::string text(description, strnlen(description, size));
  return text.empty() ? name : name + " -(" + text + ")";
}

template <size_t N>
std::string Described(const std::string& name, const char (&description)[N]) {
  return Described(name, description, N);
}

HTREEITEM LibraryItem(HWND tree, const std::string& text, int32_t level, int32_t image, int32_t key) {
  return TreeItemInsert(tree, text.c_str(), level, image, image + 1, static_cast<LPARAM>(key));
}

// Module string 2027, read once.
const char* LibraryEmptyText() {
  static char text[32] = {};
  static bool loaded = false;
  if (!loaded) {
    const HINSTANCE resources = ModuleResourceInstance();
    if (!resources || LoadStringA(resources, kLibraryEmptyText, text, sizeof text) <= 0)
      std::snprintf(text, sizeof text, "%s", "Üres IED könyvtár!"_cp.c_str());
    loaded = true;
  }
  return text;
}

bool IsClass(const LogicalNodeRow& node, const char* nodeClass) { return Text(node.nodeClass) == nodeClass; }

// The node rows of logical device `ldNumber` in their order of display: "LLN0" first,
// then every other class but "LPHD".
template <class Visit>
void NodesInOrder(const std::vector<LogicalNodeRow>& nodes, int32_t ldNumber, Visit visit) {
  for (int pass = 0; pass < 2; ++pass)
    for (size_t n = 0; n < nodes.size(); ++n) {
      const LogicalNodeRow& node = nodes[n];
      if (node.logicalDeviceNumber != ldNumber) continue;
      const bool lln0 = IsClass(node, "LLN0");
      if (pass == 0 ? !lln0 : (lln0 || IsClass(node, "LPHD"))) continue;
      visit(n, node);
    }
}

void LibraryNodeChildrenInsert(HWND tree, const IedLibraryTables& lib, int32_t nodeNumber, HTREEITEM& firstBlock) {
  for (size_t k = 0; k < lib.controlBlocks.size(); ++k) {
    const LibraryGooseControlBlockRecord& block = lib.controlBlocks[k];
    if (block.logicalNodeNumber != nodeNumber) continue;
    std::string text = Described(Text(block.name), block.description);
    for (const LibraryDataSetRecord& set : lib.dataSets)
      if (set.id == block.dataSetId) {
        text += " [" + Text(set.name) + "]";
        break;
      }
    HTREEITEM item = LibraryItem(tree, text, 3, 8, IecObjectKeyMake(1, Number(k), kIecKeyControlBlock));
    if (!firstBlock) firstBlock = item;
  }
  for (size_t k = 0; k < lib.dataSets.size(); ++k) {
    const LibraryDataSetRecord& set = lib.dataSets[k];
    if (set.logicalNodeNumber != nodeNumber) continue;
    LibraryItem(tree, Described(Text(set.name), set.description), 3, 10,
                IecObjectKeyMake(1, Number(k), kIecKeyDataSetOrInput));
  }
  for (size_t k = 0; k < lib.data.size(); ++k) {
    const DataRow& data = lib.data[k];
    if (data.logicalNodeNumber != nodeNumber) continue;
    LibraryItem(tree, Described(Text(data.name), data.description), 3, 12, IecObjectKeyMake(1, Number(k), kIecKeyData));
  }
}

// The lists of the preview and which of them a selected object shows.
enum class LibraryList { kControlBlock, kDataSet, kData };

void ListsShow(HWND dialog, LibraryList shown) {
  struct Pair {
    int32_t list, caption;
    LibraryList kind;
  };
  constexpr Pair pairs[] = {{kLibraryDataListId, kLibraryDataCaptionId, LibraryList::kData},
                            {kLibraryDataSetListId, kLibraryDataSetCaptionId, LibraryList::kDataSet},
                            {kLibraryGcbListId, kLibraryGcbCaptionId, LibraryList::kControlBlock}};
  for (const Pair& p : pairs) {
    const int command = p.kind == shown ? SW_SHOW : SW_HIDE;
    ShowWindow(GetDlgItem(dialog, p.list), command);
    ShowWindow(GetDlgItem(dialog, p.caption), command);
  }
}

void ListEmpty(HWND dialog, int32_t id, ListControlDesc& record) {
  if (HWND list = GetDlgItem(dialog, id)) ListCtrlRowsReset(list, &record, 0, -1);
}

// The 0-based row of a 1-based position, or -1 outside the table.
template <class Row>
int32_t RowIndex(const std::vector<Row>& rows, int32_t position) {
  return position >= 1 && static_cast<size_t>(position) <= rows.size() ? position - 1 : -1;
}

}  // namespace

LibraryPreviewLists& LibraryPreview() {
  // The three lists show the same columns: logical device, node class and instance,
  // data with its description, attribute.
  static const int32_t kWidths[6] = {70, 50, 40, 70, 120, 70};
  static LibraryPreviewLists lists{
      ListCtrlRecordMake("lNODEDataLibList", 6, kLibraryColumnTitles, kLibraryDataListId, kWidths),
      ListCtrlRecordMake("DataSetLibList", 6, kLibraryColumnTitles, kLibraryDataSetListId, kWidths),
      ListCtrlRecordMake("GooseGcbLibList", 6, kLibraryColumnTitles, kLibraryGcbListId, kWidths)};
  return lists;
}

void DeviceSubtreeFill(HWND tree, int32_t deviceIndex) {
  const IecDeviceTables& t = IecTables();
  if (!tree || deviceIndex < 0 || static_cast<size_t>(deviceIndex) >= t.devices.size()) return;
  IecTreeItemsFit();
  IecTreeItemTable& items = IecTreeItems();
  const size_t d = static_cast<size_t>(deviceIndex);
  HTREEITEM deviceItem = items.devices[d];
  if (!deviceItem) return;
  const PhysicalDeviceRow& device = t.devices[d];
  const GooseTreeSelection& current = GooseTreeSelected();
  IecTreeFillMarks marks;
  marks.selected = deviceItem;
  // The logical devices go after the last child of the device's item.
  TreeItemParentSet(2, deviceItem);
  for (size_t l = 0; l < t.logicalDevices.size(); ++l) {
    const LogicalDeviceRow& ld = t.logicalDevices[l];
    if (ld.deleted || ld.deviceFieldId != device.fieldId || ld.deviceApparatusId != device.apparatusId) continue;
    items.logicalDevices[l] = TreeItemInsert(tree, Text(ld.name).c_str(), 2, 4, 5,
                                             IecObjectKeyMake(Number(d), Number(l), kIecKeyLogicalDevice));
    if (ld.id == current.logicalDevice) marks.selected = items.logicalDevices[l];
    LogicalDeviceSubtreeInsert(tree, d, l, marks);
  }
  ItemShow(tree, marks.selected);
}

void LibraryTreeFill(HWND tree) {
  if (!tree) return;
  TreeDeleteAll(tree);
  const IedLibraryTables& lib = IedLibrary();
  if (lib.logicalDevices.empty()) {
    SendMessageA(tree, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(RGB(255, 0, 0)));
    TreeItemInsert(tree, LibraryEmptyText(), 0, 0, 0, 0);
    EnableWindow(tree, FALSE);
    return;
  }
  SendMessageA(tree, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(RGB(0, 0, 0)));
  EnableWindow(tree, TRUE);
  LibraryItem(tree, Text(lib.name), 0, 2, IecObjectKeyMake(1, 0, kIecKeyNone));
  HTREEITEM firstNode = nullptr, firstBlock = nullptr;
  for (size_t i = 0; i < lib.logicalDevices.size(); ++i) {
    const LogicalDeviceRow& ld = lib.logicalDevices[i];
    LibraryItem(tree, Described(Text(ld.name), ld.description), 1, 4,
                IecObjectKeyMake(1, Number(i), kIecKeyLogicalDevice));
    NodesInOrder(lib.nodes, Number(i), [&](size_t m, const LogicalNodeRow& node) {
      std::string text = Text(node.nodeClass);
      if (node.seq > 0) text += " [" + std::to_string(node.seq) + "]";
      HTREEITEM item = LibraryItem(tree, Described(text, node.description), 2, 6,
                                   IecObjectKeyMake(1, Number(m), kIecKeyLogicalNode));
      if (!firstNode) firstNode = item;
      LibraryNodeChildrenInsert(tree, lib, Number(m), firstBlock);
    });
  }
  ItemShow(tree, firstBlock ? firstBlock : firstNode);
}

void LibraryListsSelect(HWND dialog, int32_t key) {
  const IedLibraryTables& lib = IedLibrary();
  LibraryPreviewLists& lists = LibraryPreview();
  int32_t kind = 0, position = 0;
  IecObjectKeyParse(key, kind, position);
  // The object's row and the position of its logical node.
  int32_t row = -1, nodePosition = 0;
  switch (kind) {
    case kIecKeyLogicalNode:
      row = RowIndex(lib.nodes, position);
      nodePosition = position;
      break;
    case kIecKeyControlBlock:
      row = RowIndex(lib.controlBlocks, position);
      if (row >= 0) nodePosition = lib.controlBlocks[static_cast<size_t>(row)].logicalNodeNumber;
      break;
    case kIecKeyDataSetOrInput:
      row = RowIndex(lib.dataSets, position);
      if (row >= 0) nodePosition = lib.dataSets[static_cast<size_t>(row)].logicalNodeNumber;
      break;
    case kIecKeyData:
      row = RowIndex(lib.data, position);
      if (row >= 0) nodePosition = lib.data[static_cast<size_t>(row)].logicalNodeNumber;
      break;
    default:
      break;
  }
  const int32_t nodeIndex = RowIndex(lib.nodes, nodePosition);
  int32_t ldIndex = -1;
  if (nodeIndex >= 0 && lib.nodes[static_cast<size_t>(nodeIndex)].logicalDeviceNumber > 0)
    ldIndex = lib.nodes[static_cast<size_t>(nodeIndex)].logicalDeviceNumber - 1;
  HWND dataList = GetDlgItem(dialog, kLibraryDataListId);
  HWND setList = GetDlgItem(dialog, kLibraryDataSetListId);
  HWND blockList = GetDlgItem(dialog, kLibraryGcbListId);
  if (row >= 0 && kind == kIecKeyDataSetOrInput) {
    ListEmpty(dialog, kLibraryDataListId, lists.data);
    ListEmpty(dialog, kLibraryGcbListId, lists.controlBlocks);
    ListsShow(dialog, LibraryList::kDataSet);
    LibraryDataSetMemberListFill(setList, &lists.dataSets, ldIndex, row);
    return;
  }
  if (row >= 0 && kind == kIecKeyData) {
    ListEmpty(dialog, kLibraryDataSetListId, lists.dataSets);
    ListEmpty(dialog, kLibraryGcbListId, lists.controlBlocks);
    ListsShow(dialog, LibraryList::kData);
    LibraryDataAttributeListFill(dataList, &lists.data, ldIndex, nodeIndex, row);
    return;
  }
  ListEmpty(dialog, kLibraryDataListId, lists.data);
  ListEmpty(dialog, kLibraryDataSetListId, lists.dataSets);
  ListEmpty(dialog, kLibraryGcbListId, lists.controlBlocks);
  ListsShow(dialog, LibraryList::kControlBlock);
  if (row >= 0 && kind == kIecKeyControlBlock) LibraryGooseMemberListFill(blockList, &lists.controlBlocks, ldIndex, row);
}
