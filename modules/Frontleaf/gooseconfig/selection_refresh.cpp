// The selection refresh of the two GOOSE configuration boxes.
#include "gooseconfig/selection_refresh.h"

#include <cstdio>
#include <cstring>

#include "gooseconfig/dataset_membership.h"
#include "gooseconfig/goose_selection.h"
#include "gooseconfig/list_drawing.h"
#include "gooseconfig/message_list.h"
#include "gooseconfig/goose_box_events.h"
#include "gooseconfig/message_rows.h"

using namespace modulelib;

namespace {

constexpr int kDesignationText = 10304, kDescriptionText = 1511, kLdName = 1617, kLdDescription = 1656;
constexpr int kNodeClass = 32201, kNodeInstance = 32302, kNodeName = 32301, kNodeDescription = 32202;
constexpr int kGcbName = 32204, kGcbDescription = 32304, kDsName = 32207, kDsDescription = 32307;
constexpr int kDataName = 32214, kDataDescription = 32314;
constexpr int kAttributeList = 1651, kDataSetList = 1652, kMessageList = 1681;

void DeviceCopy(int32_t deviceIndex, DeviceTexts& texts) {
  GooseSelection& s = GooseSelected();
  const PhysicalDeviceRow& d = IecTables().devices[static_cast<size_t>(deviceIndex)];
  s.deviceIndex = deviceIndex;
  s.fieldNumber = d.fieldId;
  s.apparatusNumber = d.apparatusId;
  s.deviceId = d.id;
  FixedTextSet(texts.designation, d.name);
  FixedTextSet(texts.name, d.scdName);
  FixedTextSet(texts.description, d.description);
}

void NodeCopy(const LogicalNodeRow& n, LogicalNodePart& part) {
  part.id = n.id;
  FixedTextSet(part.nodeClass, n.nodeClass);
  FixedTextSet(part.name, n.name);
  FixedTextSet(part.description, n.description);
  part.instance = n.seq;
  part.logicalDeviceId = n.logicalDeviceId;
}

void LogicalDeviceCopy(const LogicalDeviceRow& l, LogicalDevicePart& part) {
  part.id = l.id;
  FixedTextSet(part.name, l.name);
  FixedTextSet(part.description, l.description);
  part.fieldNumber = l.deviceFieldId;
  part.apparatusNumber = l.deviceApparatusId;
  part.physicalDeviceId = l.deviceId;
}

void Show(HWND box, int id, bool on) {
  if (HWND w = GetDlgItem(box, id)) ShowWindow(w, on ? SW_SHOW : SW_HIDE);
}
void Enable(HWND box, int id, bool on) {
  if (HWND w = GetDlgItem(box, id)) EnableWindow(w, on ? TRUE : FALSE);
}
// A list of the maintenance box emptied with its record (row count and current row 0).
void ListEmpty(HWND box, int id) {
  GooseListEmpty(GetDlgItem(box, id), id == kMessageList   ? &GooseGcbListRecord()
                                       : id == kDataSetList ? &DataSetListRecord()
                                                            : &LNodeDataListRecord());
}
// A list of the input box emptied; the box clears its record when it fills its lists.
void InputListItemsDelete(HWND box, int id) {
  if (HWND w = GetDlgItem(box, id)) ListView_DeleteAllItems(w);
}

}  // namespace

bool LogicalDeviceDeletable(int32_t logicalDeviceIndex) {
  const IecDeviceTables& t = IecTables();
  if (!RowValid(t.logicalDevices, logicalDeviceIndex)) return false;
  const LogicalDeviceRow& ld = t.logicalDevices[static_cast<size_t>(logicalDeviceIndex)];
  if (std::strcmp(ld.name, "LD0") == 0) return false;
  int32_t siblings = 0;
  for (const LogicalDeviceRow& other : t.logicalDevices)
    if (!other.deleted && other.deviceId == ld.deviceId) ++siblings;
  if (siblings < 2) return false;
  for (const LogicalNodeRow& n : t.nodes)
    if (!n.deleted && n.logicalDeviceNumber == logicalDeviceIndex + 1 && std::strcmp(n.nodeClass, "LLN0") != 0 &&
        std::strcmp(n.nodeClass, "LPHD") != 0)
      return false;
  return true;
}

MaintenanceChoices MaintenanceSelectionResolve(int32_t key) {
  GooseSelection& s = GooseSelected();
  const IecDeviceTables& t = IecTables();
  GoosePublisherRecord& p = GooseGraphics().publisher;
  GooseWorkAreaClearAll();
  GoosePlaceholdersSet();
  s.deviceIndex = s.logicalDeviceIndex = s.nodeIndex = s.controlBlockIndex = s.dataSetIndex = s.dataIndex =
      s.attributeIndex = -1;
  s.logicalDeviceId = s.nodeId = s.controlBlockId = s.dataSetId = s.dataId = s.attributeId = 0;
  s.logicalDeviceDeletable = s.dataSetInUse = false;
  s.members.clear();
  MaintenanceChoices c;
  int32_t kind = 0, second = 0;
  const int32_t device = IecObjectKeyParse(key, kind, second) - 1;
  if (RowValid(t.devices, device)) {
    DeviceCopy(device, p.device);
    c.deviceKnown = true;
  }
  const int32_t index = second - 1;
  switch (kind) {
    case kIecKeyControlBlock:
      if (RowValid(t.controlBlocks, index)) {
        const GooseControlBlockRow& cb = t.controlBlocks[static_cast<size_t>(index)];
        p.controlBlock.id = cb.id;
        FixedTextSet(p.controlBlock.name, cb.name);
        FixedTextSet(p.controlBlock.description, cb.description);
        p.controlBlock.logicalNodeId = cb.logicalNodeId;
        p.controlBlock.dataSetId = cb.dataSetId;
        s.nodeIndex = RowIndexFromNumber(t.nodes, cb.logicalNodeNumber);
        for (size_t d = 0; d < t.dataSets.size(); ++d) {
          const DataSetRow& ds = t.dataSets[d];
          if (ds.deleted || ds.id != cb.dataSetId) continue;
          p.dataSet.id = ds.id;
          FixedTextSet(p.dataSet.name, ds.name);
          FixedTextSet(p.dataSet.description, ds.description);
          p.dataSet.logicalNodeId = ds.logicalNodeId;
          s.dataSetIndex = static_cast<int32_t>(d);
          s.dataSetId = ds.id;
          break;
        }
        s.controlBlockIndex = index;
        s.controlBlockId = cb.id;
        c.controlBlockChosen = true;
      }
      break;
    case kIecKeyDataSetOrInput:
      if (RowValid(t.dataSets, index)) {
        const DataSetRow& ds = t.dataSets[static_cast<size_t>(index)];
        p.dataSet.id = ds.id;
        FixedTextSet(p.dataSet.name, ds.name);
        FixedTextSet(p.dataSet.description, ds.description);
        p.dataSet.logicalNodeId = ds.logicalNodeId;
        s.dataSetIndex = index;
        s.dataSetId = ds.id;
        s.nodeIndex = RowIndexFromNumber(t.nodes, ds.logicalNodeNumber);
        for (const GooseControlBlockRow& cb : t.controlBlocks)
          s.dataSetInUse = s.dataSetInUse || (!cb.deleted && cb.dataSetId == ds.id);
        c.dataSetChosen = true;
      }
      break;
    case kIecKeyData:
      if (RowValid(t.data, index)) {
        const DataRow& d = t.data[static_cast<size_t>(index)];
        GooseMessageRow& row = GooseCurrentRow();
        row.data.id = d.id;
        FixedTextSet(row.data.name, d.name);
        FixedTextSet(row.data.description, d.description);
        row.data.logicalNodeId = d.logicalNodeId;
        s.nodeIndex = RowIndexFromNumber(t.nodes, d.logicalNodeNumber);
        s.dataId = d.id;
        s.dataIndex = index;
        c.dataChosen = true;
      }
      break;
    case kIecKeyLogicalNode: s.nodeIndex = index; break;
    case kIecKeyLogicalDevice: s.logicalDeviceIndex = index; break;
    default: break;
  }
  if (RowValid(t.nodes, s.nodeIndex)) {
    const LogicalNodeRow& n = t.nodes[static_cast<size_t>(s.nodeIndex)];
    NodeCopy(n, p.node);
    s.nodeId = n.id;
    s.logicalDeviceIndex = RowIndexFromNumber(t.logicalDevices, n.logicalDeviceNumber);
    c.nodeKnown = true;
  }
  if (!RowValid(t.logicalDevices, s.logicalDeviceIndex)) {
    s.logicalDeviceIndex = s.nodeIndex = s.controlBlockIndex = s.dataSetIndex = s.dataIndex = -1;
    s.nodeId = s.controlBlockId = s.dataSetId = s.dataId = 0;
    c.nodeKnown = c.controlBlockChosen = c.dataSetChosen = c.dataChosen = false;
  } else {
    const LogicalDeviceRow& ld = t.logicalDevices[static_cast<size_t>(s.logicalDeviceIndex)];
    LogicalDeviceCopy(ld, p.logicalDevice);
    s.logicalDeviceId = ld.id;
    c.logicalDeviceKnown = true;
    s.logicalDeviceDeletable = LogicalDeviceDeletable(s.logicalDeviceIndex);
  }
  return c;
}

void MaintenanceSelectionRefresh(HWND box, int32_t key) {
  const MaintenanceChoices c = MaintenanceSelectionResolve(key);
  GooseSelection& s = GooseSelected();
  const GoosePublisherRecord& p = GooseGraphics().publisher;
  // The physical device node offers no commands below it; its lists show as usual.
  MaintenanceChoices e = c;
  if (c.nodeKnown && std::strcmp(p.node.nodeClass, "LPHD") == 0)
    e.nodeKnown = e.controlBlockChosen = e.dataSetChosen = e.dataChosen = false;
  if (box) {
    SetDlgItemTextA(box, kDesignationText, p.device.designation);
    SetDlgItemTextA(box, kDescriptionText, p.device.description);
    SetDlgItemTextA(box, kLdName, p.logicalDevice.name);
    SetDlgItemTextA(box, kLdDescription, p.logicalDevice.description);
    SetDlgItemTextA(box, kNodeClass, p.node.nodeClass);
    char instance[16] = "-";
    if (s.nodeIndex >= 0) std::snprintf(instance, sizeof instance, "%i", p.node.instance);
    SetDlgItemTextA(box, kNodeInstance, instance);
    SetDlgItemTextA(box, kNodeName, p.node.name);
    SetDlgItemTextA(box, kNodeDescription, p.node.description);
    SetDlgItemTextA(box, kGcbName, p.controlBlock.name);
    SetDlgItemTextA(box, kGcbDescription, p.controlBlock.description);
    SetDlgItemTextA(box, kDsName, p.dataSet.name);
    SetDlgItemTextA(box, kDsDescription, p.dataSet.description);
    SetDlgItemTextA(box, kDataName, GooseCurrentRow().data.name);
    SetDlgItemTextA(box, kDataDescription, GooseCurrentRow().data.description);
    for (int id : {1614, 2073, 2074}) Enable(box, id, e.deviceKnown);
    Enable(box, 1616, e.logicalDeviceKnown);
    Enable(box, 1615, s.logicalDeviceDeletable);
    for (int id : {32104, 32107}) Enable(box, id, e.nodeKnown);
    for (int id : {32205, 32105, 32106}) Enable(box, id, e.controlBlockChosen);
    for (int id : {32208, 32108}) Enable(box, id, e.dataSetChosen);
    Enable(box, 32109, e.dataSetChosen && !s.dataSetInUse);
    for (int id : {32110, 32211}) Enable(box, id, e.nodeKnown || e.dataChosen);
    for (int id : {32111, 32112, 32114}) Enable(box, id, e.dataChosen);
    Enable(box, 32113, false);
  }
  auto lists = [&](bool dataSet, bool message, bool attribute) {
    if (!box) return;
    for (int id : {kDataSetList, 32310}) Show(box, id, dataSet);
    for (int id : {kMessageList, 32311, 32113}) Show(box, id, message);
    for (int id : {kAttributeList, 32210, 32114, 32115, 32116}) Show(box, id, attribute);
  };
  if (c.controlBlockChosen) {
    if (box) {
      ListEmpty(box, kAttributeList);
      ListEmpty(box, kDataSetList);
    }
    lists(false, true, false);
    if (s.controlBlockId > 0 && GooseGraphics().publisher.controlBlock.dataSetId > 0)
      MembersReload(box, GooseGraphics().publisher.controlBlock.dataSetId, "Find DataSet");
    ControlBlockRowsBuild(box);
    GooseGcbListFill(box ? GetDlgItem(box, kMessageListId) : nullptr, &GooseGcbListRecord(), s.nodeIndex);
  } else if (c.dataSetChosen) {
    if (box) {
      ListEmpty(box, kAttributeList);
      ListEmpty(box, kMessageList);
    }
    lists(true, false, false);
    DataSetRowsBuild(box);
    DataSetListFill(box ? GetDlgItem(box, kDataSetListId) : nullptr, &DataSetListRecord(), s.nodeIndex, 0);
  } else if (c.dataChosen) {
    if (box) {
      ListEmpty(box, kDataSetList);
      ListEmpty(box, kMessageList);
    }
    lists(false, false, true);
    LNodeDataListFill(box ? GetDlgItem(box, kAttributeListId) : nullptr, &LNodeDataListRecord(), s.dataIndex, -1);
    if (box) {
      Enable(box, 32115, false);
      Enable(box, 32116, false);
    }
  } else {
    if (box)
      for (int id : {kAttributeList, kDataSetList, kMessageList}) ListEmpty(box, id);
    lists(false, true, false);
  }
  GooseMessageRowsChanged(box);
}

void InputSelectionResolve(int32_t key) {
  GooseSelection& s = GooseSelected();
  const IecDeviceTables& t = IecTables();
  GooseInputRecord& in = GooseGraphics().input;
  InputWorkAreaClearAll();
  GoosePlaceholdersSet();
  s.inputRows.clear();
  s.deviceIndex = s.logicalDeviceIndex = s.nodeIndex = s.inputRow = s.publisherDeviceIndex = -1;
  s.fieldNumber = s.apparatusNumber = s.deviceId = s.logicalDeviceId = s.subscriberLln0Id = 0;
  s.logicalDeviceDeletable = false;
  int32_t kind = 0, second = 0;
  const int32_t device = IecObjectKeyParse(key, kind, second) - 1;
  if (RowValid(t.devices, device)) DeviceCopy(device, in.device);
  const int32_t index = second - 1;
  if (kind == kIecKeyDataSetOrInput && RowValid(t.inputs, index)) {
    const InputRow& input = t.inputs[static_cast<size_t>(index)];
    s.nodeIndex = RowIndexFromNumber(t.nodes, input.lln0Number);
    s.publisherDeviceIndex = input.publisherDevice;
    for (size_t i = 0; i < t.inputs.size(); ++i) {
      const InputRow& other = t.inputs[i];
      if (!other.deleted && other.lln0Id == input.lln0Id && other.publisherDevice == input.publisherDevice)
        s.inputRows.push_back(InputListRow{other.state, static_cast<int32_t>(i)});
    }
    s.inputRow = 0;
  } else if (kind == kIecKeyLogicalNode) {
    s.nodeIndex = index;
  } else if (kind == kIecKeyLogicalDevice) {
    s.logicalDeviceIndex = index;
  }
  if (RowValid(t.nodes, s.nodeIndex)) {
    const LogicalNodeRow& n = t.nodes[static_cast<size_t>(s.nodeIndex)];
    NodeCopy(n, in.lln0);
    s.logicalDeviceIndex = RowIndexFromNumber(t.logicalDevices, n.logicalDeviceNumber);
    s.subscriberLln0Id = n.id;
  }
  if (!RowValid(t.logicalDevices, s.logicalDeviceIndex)) return;
  const LogicalDeviceRow& ld = t.logicalDevices[static_cast<size_t>(s.logicalDeviceIndex)];
  LogicalDeviceCopy(ld, in.logicalDevice);
  s.logicalDeviceId = ld.id;
  s.logicalDeviceDeletable = LogicalDeviceDeletable(s.logicalDeviceIndex);
  if (s.subscriberLln0Id == 0) {
    for (size_t n = 0; n < t.nodes.size(); ++n) {
      if (t.nodes[n].deleted || t.nodes[n].logicalDeviceNumber != s.logicalDeviceIndex + 1) continue;
      s.nodeIndex = static_cast<int32_t>(n);
      NodeCopy(t.nodes[n], in.lln0);
      s.subscriberLln0Id = t.nodes[n].id;
      break;
    }
  }
  if (kind != kIecKeyDataSetOrInput && s.subscriberLln0Id > 0)
    for (size_t i = 0; i < t.inputs.size(); ++i)
      if (!t.inputs[i].deleted && t.inputs[i].lln0Id == s.subscriberLln0Id)
        s.inputRows.push_back(InputListRow{t.inputs[i].state, static_cast<int32_t>(i)});
}

void InputSelectionRefresh(HWND box, int32_t key) {
  InputSelectionResolve(key);
  const GooseSelection& s = GooseSelected();
  const GooseInputRecord& in = GooseGraphics().input;
  if (box) {
    SetDlgItemTextA(box, kDesignationText, in.device.designation);
    SetDlgItemTextA(box, kDescriptionText, in.device.description);
    SetDlgItemTextA(box, kLdName, in.logicalDevice.name);
    SetDlgItemTextA(box, kLdDescription, in.logicalDevice.description);
    for (int id : {32201, 32202, 32203}) SetDlgItemTextA(box, id, "-");
    Enable(box, 32103, false);
    Enable(box, 1614, s.deviceIndex >= 0);
    Enable(box, 1616, s.logicalDeviceIndex >= 0);
    Enable(box, 32101, s.logicalDeviceIndex >= 0);
    Enable(box, 1615, s.logicalDeviceDeletable);
    const bool inputChosen = s.publisherDeviceIndex >= 0 || s.inputRow == 0;
    Show(box, kDataSetList, !inputChosen);
    Show(box, kAttributeList, inputChosen);
    InputListItemsDelete(box, inputChosen ? kDataSetList : kAttributeList);
  }
  GooseInputRowsChanged(box);
  GooseInputsChanged(box);
}
