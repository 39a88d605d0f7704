// The device and subscription trees of the GOOSE configuration.
#include "iec/device_trees.h"

#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/list_routines.h"
#include "moduleentry/module_entry.h"
#include "iec/device_tables.h"
#include "stores/project_data.h"
#include "stores/project_records.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kCommonPartIndex = 254;
constexpr uint8_t kFieldInUse = 2;
constexpr int kNoDeviceText = 2015;

struct NoDeviceText {
  char text[32] = {};
  bool loaded = false;
  bool initialised = false;
};
NoDeviceText& NoDevice() {
  static NoDeviceText t;
  if (!t.initialised) {
    BoundedStrCopy(t.text, "Nincs IEC 61850 készülék!......"_cp, sizeof t.text);
    t.initialised = true;
  }
  return t;
}

template <class Visit>
void FieldsInOrder(Visit visit) {
  for (int field : IecFieldsInLoadOrder()) visit(field);
}

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

int32_t Number(size_t index) { return static_cast<int32_t>(index + 1); }

// The item tables sized to the rows, all empty.
void ItemsReset() {
  IecTreeItems() = IecTreeItemTable{};
  IecTreeItemsFit();
}

HTREEITEM Insert(HWND tree, const std::string& text, int32_t level, int32_t key, int32_t image) {
  return TreeItemInsert(tree, text.c_str(), level, image, image + 1, static_cast<LPARAM>(key));
}

// The fields, physical devices and logical devices both trees share; `below` fills
// each logical device (device row index, logical device row index).
template <class Below>
bool DevicesInsert(HWND tree, HTREEITEM& selected, int32_t deviceId, int32_t logicalDeviceId,
                   Below below) {
  const IecDeviceTables& t = IecTables();
  IecTreeItemTable& items = IecTreeItems();
  bool any = false;
  FieldsInOrder([&](int field) {
    bool fieldShown = false;
    for (size_t d = 0; d < t.devices.size(); ++d) {
      const PhysicalDeviceRow& device = t.devices[d];
      if (device.fieldId != field) continue;
      if (!fieldShown) {
        TreeItemInsert(tree, IecFieldItemText(field).c_str(), 0, 0, 1, 0);
        fieldShown = true;
      }
      any = true;
      const int32_t dn = Number(d);
      items.devices[d] = Insert(tree, Text(device.name), 1, IecObjectKeyMake(dn, 0, kIecKeyNone), 2);
      if (device.id == deviceId) selected = items.devices[d];
      for (size_t l = 0; l < t.logicalDevices.size(); ++l) {
        const LogicalDeviceRow& ld = t.logicalDevices[l];
        if (ld.deleted || ld.deviceFieldId != device.fieldId ||
            ld.deviceApparatusId != device.apparatusId)
          continue;
        items.logicalDevices[l] =
            Insert(tree, Text(ld.name), 2, IecObjectKeyMake(dn, Number(l), kIecKeyLogicalDevice), 4);
        if (ld.id == logicalDeviceId) selected = items.logicalDevices[l];
        below(d, l);
      }
    }
  });
  return any;
}

// Steps shared by both fills once the items are in: the no-device text, then the
// chosen item expanded, shown and selected.
void TreeFinish(HWND tree, bool anyDevice, HTREEITEM chosen, HTREEITEM defaultItem) {
  if (!anyDevice) {
    NoDeviceText& none = NoDevice();
    if (!none.loaded) {
      char loaded[sizeof none.text] = {};
      if (ModuleResourceInstance() &&
          LoadStringA(ModuleResourceInstance(), kNoDeviceText, loaded, sizeof loaded) > 0)
        std::memcpy(none.text, loaded, sizeof none.text);
      none.loaded = true;
    }
    SendMessageA(tree, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(RGB(255, 0, 0)));
    defaultItem = TreeItemInsert(tree, none.text, 0, 0, 0, 0);
    EnableWindow(tree, FALSE);
  }
  if (!chosen) chosen = defaultItem;
  if (!chosen) return;
  SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(chosen));
  SendMessageA(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(chosen));
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(chosen));
}

bool IsClass(const LogicalNodeRow& node, const char* nodeClass) {
  return Text(node.nodeClass) == nodeClass;
}

}  // namespace

std::vector<int> IecFieldsInLoadOrder() {
  std::vector<int> fields;
  const FieldTitleTable& titles = ProjectFieldTitles();
  if (titles.flag[kCommonPartIndex] == kFieldInUse) fields.push_back(kCommonPartIndex + 1);
  for (int index = 0; index < kCommonPartIndex; ++index)
    if (titles.flag[index] == kFieldInUse) fields.push_back(index + 1);
  return fields;
}

std::string IecFieldItemText(int field) {
  const char* designation = FieldDesignation(field);
  if (!designation) return "=???";
  return std::string(1, '=').append(designation,
                                    strnlen(designation, sizeof(FieldNameTable{}.designation[0])));
}

GooseTreeSelection& GooseTreeSelected() {
  static GooseTreeSelection selection;
  return selection;
}

const char* IecNoDeviceText() { return NoDevice().text; }

void IecTreeItemsFit() {
  const IecDeviceTables& t = IecTables();
  IecTreeItemTable& items = IecTreeItems();
  items.devices.resize(t.devices.size(), nullptr);
  items.logicalDevices.resize(t.logicalDevices.size(), nullptr);
  items.nodes.resize(t.nodes.size(), nullptr);
  items.controlBlocks.resize(t.controlBlocks.size(), nullptr);
  items.dataSets.resize(t.dataSets.size(), nullptr);
  items.data.resize(t.data.size(), nullptr);
  items.inputs.resize(t.inputs.size(), nullptr);
}

void LogicalDeviceSubtreeInsert(HWND tree, size_t deviceIndex, size_t logicalDeviceIndex, IecTreeFillMarks& marks) {
  const IecDeviceTables& t = IecTables();
  IecTreeItemTable& items = IecTreeItems();
  const GooseTreeSelection& remembered = GooseTreeSelected();
  const int32_t dn = Number(deviceIndex);
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t n = 0; n < t.nodes.size(); ++n) {
      const LogicalNodeRow& node = t.nodes[n];
      if (node.deleted || node.logicalDeviceNumber != Number(logicalDeviceIndex)) continue;
      const bool lln0 = IsClass(node, "LLN0");
      if (pass == 0 ? !lln0 : (lln0 || IsClass(node, "LPHD"))) continue;
      const int32_t nn = Number(n);
      items.nodes[n] = Insert(tree, Text(node.nodeClass), 3, IecObjectKeyMake(dn, nn, kIecKeyLogicalNode), 6);
      if (!marks.firstNode) marks.firstNode = items.nodes[n];
      if (node.id == remembered.node) marks.selected = items.nodes[n];
      for (size_t b = 0; b < t.controlBlocks.size(); ++b) {
        const GooseControlBlockRow& block = t.controlBlocks[b];
        if (block.deleted || block.logicalNodeNumber != nn) continue;
        items.controlBlocks[b] =
            Insert(tree, Text(block.name), 4, IecObjectKeyMake(dn, Number(b), kIecKeyControlBlock), 8);
        if (!marks.firstBlock) marks.firstBlock = items.controlBlocks[b];
        if (block.id == remembered.controlBlock) marks.selected = items.controlBlocks[b];
      }
      for (size_t s = 0; s < t.dataSets.size(); ++s) {
        const DataSetRow& set = t.dataSets[s];
        if (set.deleted || set.logicalNodeNumber != nn) continue;
        items.dataSets[s] =
            Insert(tree, Text(set.name), 4, IecObjectKeyMake(dn, Number(s), kIecKeyDataSetOrInput), 10);
        if (set.id == remembered.dataSet) marks.selected = items.dataSets[s];
      }
      for (size_t i = 0; i < t.data.size(); ++i) {
        const DataRow& data = t.data[i];
        if (data.deleted || data.logicalNodeNumber != nn) continue;
        items.data[i] = Insert(tree, Text(data.name), 4, IecObjectKeyMake(dn, Number(i), kIecKeyData), 12);
        if (data.id == remembered.data) marks.selected = items.data[i];
      }
    }
  }
}

void IecDeviceTreeFill(HWND tree) {
  if (!tree) return;
  TreeDeleteAll(tree);
  ItemsReset();
  const GooseTreeSelection& remembered = GooseTreeSelected();
  IecTreeFillMarks marks;
  const bool any = DevicesInsert(tree, marks.selected, remembered.device, remembered.logicalDevice,
                                 [&](size_t d, size_t l) { LogicalDeviceSubtreeInsert(tree, d, l, marks); });
  TreeFinish(tree, any, marks.selected, marks.firstBlock ? marks.firstBlock : marks.firstNode);
}

void GooseSubscriptionTreeFill(HWND tree) {
  if (!tree) return;
  TreeDeleteAll(tree);
  ItemsReset();
  const IecDeviceTables& t = IecTables();
  IecTreeItemTable& items = IecTreeItems();
  const GooseTreeSelection& remembered = GooseTreeSelected();
  HTREEITEM selected = nullptr, firstPublisher = nullptr, firstNode = nullptr;
  const bool any = DevicesInsert(tree, selected, remembered.subscriberDevice,
                                 remembered.subscriberLogicalDevice, [&](size_t d, size_t l) {
    const int32_t dn = Number(d);
    for (size_t n = 0; n < t.nodes.size(); ++n) {
      const LogicalNodeRow& node = t.nodes[n];
      if (node.deleted || node.logicalDeviceNumber != Number(l) || !IsClass(node, "LLN0")) continue;
      const int32_t nn = Number(n);
      items.nodes[n] = Insert(tree, "LLN0", 3, IecObjectKeyMake(dn, nn, kIecKeyLogicalNode), 6);
      if (!firstNode) firstNode = items.nodes[n];
      if (node.id == remembered.subscriberNode) selected = items.nodes[n];
      for (size_t j = 0; j < t.inputs.size(); ++j) {
        const InputRow& input = t.inputs[j];
        if (input.publisherDevice < 0 || input.deleted || input.lln0Number != nn) continue;
        if (static_cast<size_t>(input.publisherDevice) >= t.devices.size()) continue;
        bool shown = false;
        for (size_t i = 0; i < j && !shown; ++i)
          shown = !t.inputs[i].deleted && t.inputs[i].lln0Number == nn &&
                  t.inputs[i].publisherDevice == input.publisherDevice;
        if (shown) continue;
        const PhysicalDeviceRow& publisher = t.devices[static_cast<size_t>(input.publisherDevice)];
        items.inputs[j] = Insert(tree, Text(publisher.name), 4,
                                 IecObjectKeyMake(dn, Number(j), kIecKeyDataSetOrInput), 12);
        if (!firstPublisher) firstPublisher = items.inputs[j];
        if (input.publisherDevice == remembered.publisherPosition &&
            input.lln0Number >= 1 && static_cast<size_t>(input.lln0Number) <= t.nodes.size() &&
            t.nodes[static_cast<size_t>(input.lln0Number - 1)].id == remembered.subscriberNode)
          selected = items.inputs[j];
      }
    }
  });
  TreeFinish(tree, any, selected, firstPublisher ? firstPublisher : firstNode);
}

}  // namespace modulelib
