// The tree maintenance commands of the GOOSE configuration boxes.
#include "gooseconfig/tree_maintenance.h"

#include <cstring>
#include <string>
#include <vector>

#include "frame/dialog_pos.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "gooseconfig/dataset_dialogs.h"
#include "gooseconfig/dataset_membership.h"
#include "gooseconfig/goose_selection.h"
#include "gooseconfig/ied_commands.h"
#include "gooseconfig/message_list.h"
#include "gooseconfig/goose_box_events.h"
#include "gooseconfig/message_rows.h"
#include "gooseconfig/name_dialogs.h"
#include "gooseconfig/tree_items.h"
#include "iec/iec61850_entities.h"
#include "iec/library_objects.h"
#include "iec/logical_device_dialogs.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kLdNameText = 1617, kLdDescriptionText = 1656;
constexpr int kGcbName = 32204, kGcbDescription = 32304, kDsName = 32207, kDsDescription = 32307;
constexpr int kDataName = 32214, kDataDescription = 32314;

HINSTANCE Resources() { return ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance(); }

void ErrorBox(HWND box, const std::string& text, const char* title) {
  MessageBoxA(box, text.c_str(), title, MB_ICONERROR);
}

// Runs one command's database work; a thrown SQLite text is shown under the title.
template <class Work>
void Guarded(HWND box, const char* title, Work work) {
  try {
    work();
  } catch (const std::string& error) {
    ErrorBox(box, error, title);
  }
}

template <class Rows>
int32_t LastIndex(const Rows& rows) {
  return static_cast<int32_t>(rows.size()) - 1;
}

template <class Items>
HTREEITEM ItemOf(const Items& items, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)] : nullptr;
}

template <class Items>
void ItemSet(Items& items, size_t size, int32_t index, HTREEITEM item) {
  items.resize(size, nullptr);
  if (index >= 0) items[static_cast<size_t>(index)] = item;
}

void DialogPrepare(HWND box, int32_t command, uint8_t mode) {
  GooseSelected().dialogMode = mode;
  DialogAnchorControl() = GetDlgItem(box, command);
}

// The logical device name dialog with the logical devices of the current physical
// device as its duplicate list; the working set of the device dialogs is given back.
bool LogicalDeviceNameDialog(HWND box, int32_t command, uint8_t mode) {
  GooseSelection& s = GooseSelected();
  LogicalDeviceDialogState& d = LogicalDeviceDialog();
  std::vector<LogicalDevice>& list = LogicalDeviceWorkingSet();
  const std::vector<LogicalDevice> kept = list;
  try {
    LogicalDevice query;
    std::vector<LogicalDevice> siblings = query.QueryByPhysicalDevice(s.deviceId);
    list = std::move(siblings);
  } catch (const std::string&) {
    // The previous list stays: the check is then made against it.
  }
  d.mode = mode;
  const LogicalDevicePart& current = GooseGraphics().publisher.logicalDevice;
  std::memset(d.name, 0, sizeof d.name);
  std::memset(d.description, 0, sizeof d.description);
  if (mode != 0 && RowValid(IecTables().logicalDevices, s.logicalDeviceIndex)) {
    const LogicalDeviceRow& row = IecTables().logicalDevices[static_cast<size_t>(s.logicalDeviceIndex)];
    FixedTextSet(d.name, row.name);
    FixedTextSet(d.description, row.description);
  } else if (mode != 0) {
    FixedTextSet(d.name, current.name);
    FixedTextSet(d.description, current.description);
  }
  DialogPrepare(box, command, mode);
  const INT_PTR result =
      DialogBoxParamA(Resources(), "LogicalDevicesMaintenanceBox", box, LogicalDeviceEditDlgProc, 0);
  list = kept;
  return result == IDOK;
}

void LogicalDeviceTextsShow(HWND box, const char* name, const char* description) {
  GoosePublisherRecord& p = GooseGraphics().publisher;
  FixedTextSet(p.logicalDevice.name, name);
  FixedTextSet(p.logicalDevice.description, description);
  SetDlgItemTextA(box, kLdNameText, p.logicalDevice.name);
  SetDlgItemTextA(box, kLdDescriptionText, p.logicalDevice.description);
}

void LogicalDeviceNew(HWND box, HWND tree) {
  GooseSelection& s = GooseSelected();
  IecDeviceTables& t = IecTables();
  if (!LogicalDeviceNameDialog(box, 1614, 0)) return;
  const LogicalDeviceDialogState& d = LogicalDeviceDialog();
  int32_t ldIndex = -1;
  HTREEITEM ldItem = nullptr;
  try {
    LogicalDevice entity;
    entity.Clear();
    entity.PHDID = s.deviceId;
    entity.AssignName(d.name);
    entity.SetDescription(d.description);
    entity.Insert();
    LogicalDeviceRow row{};
    row.id = entity.ID;
    FixedTextSet(row.name, d.name);
    FixedTextSet(row.description, d.description);
    row.deviceFieldId = s.fieldNumber;
    row.deviceApparatusId = s.apparatusNumber;
    row.deviceId = s.deviceId;
    row.deviceNumber = s.deviceIndex + 1;
    t.logicalDevices.push_back(row);
    ldIndex = LastIndex(t.logicalDevices);
    ldItem = TreeChildAppend(tree, ItemOf(IecTreeItems().devices, s.deviceIndex), row.name, kImageLogicalDevice,
                             IecObjectKeyMake(s.deviceIndex + 1, ldIndex + 1, kIecKeyLogicalDevice));
    ItemSet(IecTreeItems().logicalDevices, t.logicalDevices.size(), ldIndex, ldItem);
  } catch (const std::string& error) {
    ErrorBox(box, error, "Creating New Logical Device [003]");
    return;
  }
  const int32_t ldId = t.logicalDevices[static_cast<size_t>(ldIndex)].id;
  try {
    for (const char* nodeClass : {"LLN0", "LPHD"}) {
      LogicalNode node;
      node.Clear();
      node.SetGroupType(nodeClass);
      node.AssignName(nodeClass);
      node.SEQ = 0;
      node.LDID = ldId;
      node.Insert();
      if (std::strcmp(nodeClass, "LLN0") != 0) continue;
      LogicalNodeRow row{};
      row.id = node.ID;
      FixedTextSet(row.nodeClass, "LLN0");
      row.logicalDeviceId = ldId;
      row.logicalDeviceNumber = ldIndex + 1;
      t.nodes.push_back(row);
      const int32_t nodeIndex = LastIndex(t.nodes);
      HTREEITEM item = TreeChildAppend(tree, ldItem, row.nodeClass, kImageNode,
                                       IecObjectKeyMake(s.deviceIndex + 1, nodeIndex + 1, kIecKeyLogicalNode));
      ItemSet(IecTreeItems().nodes, t.nodes.size(), nodeIndex, item);
    }
  } catch (const std::string& error) {
    ErrorBox(box, error, "Creating New Logical Device [001]");
    return;
  }
  LogicalDeviceTextsShow(box, d.name, d.description);
  TreeItemShow(tree, ldItem, true);
}

void LogicalDeviceModify(HWND box, HWND tree) {
  GooseSelection& s = GooseSelected();
  if (!LogicalDeviceNameDialog(box, 1616, 1)) return;
  const LogicalDeviceDialogState& d = LogicalDeviceDialog();
  Guarded(box, "Modify Logical Device", [&] {
    LogicalDevice entity;
    entity.Clear();
    entity.PHDID = 0;
    entity.LoadById(s.logicalDeviceId);
    entity.AssignName(d.name);
    entity.SetDescription(d.description);
    entity.Update();
    LogicalDeviceTextsShow(box, d.name, d.description);
    auto& rows = IecTables().logicalDevices;
    if (!RowValid(rows, s.logicalDeviceIndex)) return;
    LogicalDeviceRow& row = rows[static_cast<size_t>(s.logicalDeviceIndex)];
    FixedTextSet(row.name, d.name);
    FixedTextSet(row.description, d.description);
    TreeItemTextSet(tree, ItemOf(IecTreeItems().logicalDevices, s.logicalDeviceIndex), row.name);
  });
}

void LogicalDeviceDelete(HWND box, HWND tree) {
  GooseSelection& s = GooseSelected();
  if (!LogicalDeviceNameDialog(box, 1615, 2)) return;
  Guarded(box, "Delete Logical Device", [&] {
    LogicalDevice entity;
    entity.Clear();
    entity.LoadById(s.logicalDeviceId);
    entity.Delete();
    auto& rows = IecTables().logicalDevices;
    if (!RowValid(rows, s.logicalDeviceIndex)) return;
    rows[static_cast<size_t>(s.logicalDeviceIndex)].deleted = 1;
    HTREEITEM& item = IecTreeItems().logicalDevices[static_cast<size_t>(s.logicalDeviceIndex)];
    TreeItemRemove(tree, item);
    item = nullptr;
  });
}

// The object kinds of the common pattern below the logical node.
struct ObjectKind {
  GooseNameKind dialog;
  int32_t newCommand, modifyCommand, deleteCommand;
  const char *newTitle, *modifyTitle, *deleteTitle;
};

// The name and description of the kind's copy.
void CopyTexts(GooseNameKind kind, std::string& name, std::string& description) {
  const GoosePublisherRecord& p = GooseGraphics().publisher;
  const GooseMessageRow& row = GooseCurrentRow();
  switch (kind) {
    case GooseNameKind::ControlBlock:
      name = p.controlBlock.name;
      description = p.controlBlock.description;
      break;
    case GooseNameKind::DataSet:
      name = p.dataSet.name;
      description = p.dataSet.description;
      break;
    case GooseNameKind::Data:
      name = row.data.name;
      description = row.data.description;
      break;
    case GooseNameKind::DataAttribute:
      name = row.attribute.name;
      description.clear();
      break;
  }
}

void ControlsShow(HWND box, GooseNameKind kind, const std::string& name, const std::string& description) {
  switch (kind) {
    case GooseNameKind::ControlBlock:
      SetDlgItemTextA(box, kGcbName, name.c_str());
      SetDlgItemTextA(box, kGcbDescription, description.c_str());
      break;
    case GooseNameKind::DataSet:
      SetDlgItemTextA(box, kDsName, name.c_str());
      SetDlgItemTextA(box, kDsDescription, description.c_str());
      break;
    case GooseNameKind::Data:
      SetDlgItemTextA(box, kDataName, name.c_str());
      SetDlgItemTextA(box, kDataDescription, description.c_str());
      break;
    case GooseNameKind::DataAttribute: break;
  }
}

// Creates the object of the kind under the current logical node (data attributes under
// the current data).
void ObjectCreate(HWND box, HWND tree, GooseNameKind kind, const char* title) {
  GooseSelection& s = GooseSelected();
  IecDeviceTables& t = IecTables();
  std::string name, description;
  CopyTexts(kind, name, description);
  Guarded(box, title, [&] {
    const int32_t device = s.deviceIndex + 1;
    HTREEITEM parent = ItemOf(IecTreeItems().nodes, s.nodeIndex);
    HTREEITEM item = nullptr;
    switch (kind) {
      case GooseNameKind::ControlBlock: {
        GooseControlBlock e;
        e.Clear();
        e.LNID = s.nodeId;
        e.DSID = 0;
        e.AssignName(name);
        e.SetDescription(description);
        e.Insert();
        GooseControlBlockRow row{};
        row.id = e.ID;
        FixedTextSet(row.name, name.c_str());
        FixedTextSet(row.description, description.c_str());
        row.logicalNodeId = s.nodeId;
        row.logicalNodeNumber = s.nodeIndex + 1;
        t.controlBlocks.push_back(row);
        const int32_t index = LastIndex(t.controlBlocks);
        item = TreeChildAppend(tree, parent, row.name, kImageControlBlock,
                               IecObjectKeyMake(device, index + 1, kIecKeyControlBlock));
        ItemSet(IecTreeItems().controlBlocks, t.controlBlocks.size(), index, item);
        break;
      }
      case GooseNameKind::DataSet:
      case GooseNameKind::Data: {
        const bool dataSet = kind == GooseNameKind::DataSet;
        int32_t id = 0;
        if (dataSet) {
          DataSet e;
          e.Clear();
          e.LNID = s.nodeId;
          e.AssignName(name);
          e.SetDescription(description);
          e.Insert();
          id = e.ID;
        } else {
          Data e;
          e.Clear();
          e.LNID = s.nodeId;
          e.PRESENCE = 0;
          e.AssignName(name);
          e.SetDescription(description);
          e.Insert();
          id = e.ID;
        }
        DataSetRow row{};
        row.id = id;
        FixedTextSet(row.name, name.c_str());
        FixedTextSet(row.description, description.c_str());
        row.logicalNodeId = s.nodeId;
        row.logicalNodeNumber = s.nodeIndex + 1;
        auto& rows = dataSet ? t.dataSets : t.data;
        rows.push_back(row);
        const int32_t index = LastIndex(rows);
        item = TreeChildAppend(tree, parent, row.name, dataSet ? kImageDataSet : kImageData,
                               IecObjectKeyMake(device, index + 1, dataSet ? kIecKeyDataSetOrInput : kIecKeyData));
        ItemSet(dataSet ? IecTreeItems().dataSets : IecTreeItems().data, rows.size(), index, item);
        break;
      }
      case GooseNameKind::DataAttribute: {
        DataAttribute e;
        e.Clear();
        e.DATAID = s.dataId;
        e.SetName(name);
        e.Insert();
        DataAttributeRow row{};
        row.id = e.ID;
        FixedTextSet(row.name, name.c_str());
        row.dataId = s.dataId;
        row.dataNumber = s.dataIndex + 1;
        t.attributes.push_back(row);
        s.attributeIndex = LastIndex(t.attributes);
        s.attributeId = row.id;
        break;
      }
    }
    ControlsShow(box, kind, name, description);
    TreeItemShow(tree, item, true);
  });
}

void ObjectModify(HWND box, HWND tree, GooseNameKind kind, const char* title) {
  GooseSelection& s = GooseSelected();
  IecDeviceTables& t = IecTables();
  std::string name, description;
  CopyTexts(kind, name, description);
  Guarded(box, title, [&] {
    auto update = [&](auto& entity, int32_t id, bool follows) {
      entity.Clear();
      entity.Select("ID=?", {SqlValue::Of(id)});
      if (follows)
        entity.AssignName(name);
      else
        entity.SetName(name);
      if (follows) entity.SetDescription(description);
      entity.Update();
    };
    auto rowTexts = [&](auto& rows, int32_t index, auto& items) {
      if (!RowValid(rows, index)) return;
      auto& row = rows[static_cast<size_t>(index)];
      FixedTextSet(row.name, name.c_str());
      FixedTextSet(row.description, description.c_str());
      TreeItemTextSet(tree, ItemOf(items, index), row.name);
    };
    switch (kind) {
      case GooseNameKind::ControlBlock: {
        GooseControlBlock e;
        update(e, s.controlBlockId, true);
        ControlsShow(box, kind, name, description);
        rowTexts(t.controlBlocks, s.controlBlockIndex, IecTreeItems().controlBlocks);
        break;
      }
      case GooseNameKind::DataSet: {
        DataSet e;
        update(e, s.dataSetId, true);
        ControlsShow(box, kind, name, description);
        rowTexts(t.dataSets, s.dataSetIndex, IecTreeItems().dataSets);
        break;
      }
      case GooseNameKind::Data: {
        Data e;
        update(e, s.dataId, true);
        ControlsShow(box, kind, name, description);
        rowTexts(t.data, s.dataIndex, IecTreeItems().data);
        break;
      }
      case GooseNameKind::DataAttribute: {
        DataAttribute e;
        update(e, s.attributeId, false);
        if (RowValid(t.attributes, s.attributeIndex))
          FixedTextSet(t.attributes[static_cast<size_t>(s.attributeIndex)].name, name.c_str());
        break;
      }
    }
  });
}

void ObjectDelete(HWND box, HWND tree, GooseNameKind kind, const char* title) {
  GooseSelection& s = GooseSelected();
  IecDeviceTables& t = IecTables();
  Guarded(box, title, [&] {
    auto remove = [&](auto& entity, int32_t id) {
      entity.Clear();
      entity.Select("ID=?", {SqlValue::Of(id)});
      entity.Delete();
    };
    auto rowDelete = [&](auto& rows, int32_t index, std::vector<HTREEITEM>& items) {
      if (!RowValid(rows, index)) return;
      rows[static_cast<size_t>(index)].deleted = 1;
      if (static_cast<size_t>(index) < items.size()) {
        TreeItemRemove(tree, items[static_cast<size_t>(index)]);
        items[static_cast<size_t>(index)] = nullptr;
      }
    };
    switch (kind) {
      case GooseNameKind::ControlBlock: {
        GooseControlBlock e;
        remove(e, s.controlBlockId);
        rowDelete(t.controlBlocks, s.controlBlockIndex, IecTreeItems().controlBlocks);
        break;
      }
      case GooseNameKind::DataSet: {
        DataSet e;
        remove(e, s.dataSetId);
        rowDelete(t.dataSets, s.dataSetIndex, IecTreeItems().dataSets);
        break;
      }
      case GooseNameKind::Data: {
        Data e;
        remove(e, s.dataId);
        rowDelete(t.data, s.dataIndex, IecTreeItems().data);
        break;
      }
      case GooseNameKind::DataAttribute: {
        DataAttribute e;
        remove(e, s.attributeId);
        if (RowValid(t.attributes, s.attributeIndex)) t.attributes[static_cast<size_t>(s.attributeIndex)].deleted = 1;
        // One input goes with the attribute: the first that names it.
        for (InputRow& input : t.inputs) {
          if (input.dataAttributeId != s.attributeId) continue;
          Input entity;
          remove(entity, input.id);
          input.deleted = 1;
          break;
        }
        break;
      }
    }
  });
}

constexpr ObjectKind kObjectKinds[] = {
    {GooseNameKind::ControlBlock, 32104, 32105, 32106, "Creating New Goose Message", "Modify Goose Message",
     "Delete Goose Message"},
    {GooseNameKind::DataSet, 32107, 32108, 32109, "Creating New DataSet", "Modify DataSet", "Delete DataSet"},
    {GooseNameKind::Data, 32110, 32111, 32112, "Creating New Data", "Modify Data", "Delete Data"},
    {GooseNameKind::DataAttribute, 32114, 32115, 32116, "Creating New Data", "Modify Data", "Delete DataAttib"},
};

// Modify and delete of a data or a data attribute need one to be current.
bool PreconditionMet(GooseNameKind kind, int32_t command, int32_t newCommand) {
  const GooseSelection& s = GooseSelected();
  if (command == newCommand) return true;
  if (kind == GooseNameKind::Data) return s.dataId >= 1 && s.dataIndex >= 0;
  if (kind == GooseNameKind::DataAttribute) return s.attributeId >= 1 && s.attributeIndex >= 0;
  return true;
}

// The attribute list of the current data again, the selection on the new last row
// (create), the current row (modify) or the row before it (delete).
void AttributeListRefill(HWND box, uint8_t mode) {
  const GooseSelection& s = GooseSelected();
  const IecDeviceTables& t = IecTables();
  ListControlDesc& record = LNodeDataListRecord();
  int32_t selected = record.currentRow;
  if (mode == 0) {
    selected = -1;
    if (RowValid(t.data, s.dataIndex))
      for (const DataAttributeRow& a : t.attributes)
        if (!a.deleted && a.dataId == t.data[static_cast<size_t>(s.dataIndex)].id) ++selected;
  } else if (mode == 2) {
    selected = record.currentRow - 1;
  }
  LNodeDataListFill(box ? GetDlgItem(box, kAttributeListId) : nullptr, &record, s.dataIndex, selected);
}

bool ObjectCommand(HWND box, HWND tree, int32_t command) {
  for (const ObjectKind& kind : kObjectKinds) {
    if (command != kind.newCommand && command != kind.modifyCommand && command != kind.deleteCommand) continue;
    if (!PreconditionMet(kind.dialog, command, kind.newCommand)) {
      MessageBeep(MB_OK);
      return true;
    }
    const uint8_t mode = command == kind.newCommand ? 0 : command == kind.modifyCommand ? 1 : 2;
    DialogPrepare(box, command, mode);
    if (GooseNameDialogRun(box, kind.dialog) != IDOK) return true;
    if (mode == 0) ObjectCreate(box, tree, kind.dialog, kind.newTitle);
    if (mode == 1) ObjectModify(box, tree, kind.dialog, kind.modifyTitle);
    if (mode == 2) ObjectDelete(box, tree, kind.dialog, kind.deleteTitle);
    if (kind.dialog == GooseNameKind::DataAttribute) AttributeListRefill(box, mode);
    return true;
  }
  return false;
}

void DataSetAssignCommand(HWND box) {
  GooseSelection& s = GooseSelected();
  IecDeviceTables& t = IecTables();
  DialogPrepare(box, 32205, 1);
  if (DataSetChoiceDialogRun(box) != IDOK) return;
  GoosePublisherRecord& p = GooseGraphics().publisher;
  Guarded(box, "Modify Goose Message", [&] {
    GooseControlBlock e;
    e.Clear();
    e.LNID = 0;
    e.DSID = 0;
    e.Select("ID=?", {SqlValue::Of(s.controlBlockId)});
    e.DSID = p.controlBlock.dataSetId;
    e.Update();
    if (!RowValid(t.controlBlocks, s.controlBlockIndex)) return;
    t.controlBlocks[static_cast<size_t>(s.controlBlockIndex)].dataSetId = p.controlBlock.dataSetId;
    s.dataSetId = p.controlBlock.dataSetId;
    s.members.clear();
    s.members = QueryDataSetAssignsOfDataSet(p.controlBlock.dataSetId);
    ControlBlockRowsBuild(box);
    GooseGcbListFill(box ? GetDlgItem(box, kMessageListId) : nullptr, &GooseGcbListRecord(), s.nodeIndex);
    GooseMessageRowsChanged(box);
    SetDlgItemTextA(box, kDsName, p.dataSet.name);
    SetDlgItemTextA(box, kDsDescription, p.dataSet.description);
  });
}

void DataAssignCommand(HWND box) {
  DialogPrepare(box, 32208, 1);
  if (DataChoiceDialogRun(box) != IDOK) return;
  GooseSelected().members.clear();
  DataSetRowsBuild(box);
  DataSetListFill(box ? GetDlgItem(box, kDataSetListId) : nullptr, &DataSetListRecord(), GooseSelected().nodeIndex, 0);
}

}  // namespace

bool GooseTreeCommand(HWND box, int32_t command) {
  HWND tree = GetDlgItem(box, kDeviceTree);
  switch (command) {
    case 1614: LogicalDeviceNew(box, tree); return true;
    case 1616: LogicalDeviceModify(box, tree); return true;
    case 1615: LogicalDeviceDelete(box, tree); return true;
    case 32205: DataSetAssignCommand(box); return true;
    case 32208: DataAssignCommand(box); return true;
    case kIedSaveCommand: IedLibrarySaveCommand(box); return true;
    case kIedReplaceCommand: IedLibraryReplaceCommand(box, tree); return true;
    default: return ObjectCommand(box, tree, command);
  }
}
