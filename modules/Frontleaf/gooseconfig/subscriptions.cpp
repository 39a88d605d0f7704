// Candidate subscribers, subscription rows and the inputs of the project database.
#include "gooseconfig/subscriptions.h"

#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "gooseconfig/dataset_membership.h"
#include "gooseconfig/goose_selection.h"
#include "gooseconfig/list_drawing.h"
#include "gooseconfig/goose_box_events.h"
#include "gooseconfig/tree_items.h"
#include "iec/iec61850_entities.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kStopIcon = 16;
constexpr int32_t kDeleteQuestion = 5028;


template <class Rows, class Match>
int32_t FirstIndex(const Rows& rows, Match match) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (match(rows[i])) return static_cast<int32_t>(i);
  return -1;
}

// The loaded row of a new input of attribute `attributeIndex`, its publisher's data,
// node, logical device and device found in the tables (0x80 when one is missing).
InputRow InputRowOf(int32_t id, int32_t lln0Id, int32_t controlBlockId, int32_t attributeIndex, int32_t lln0Number) {
  const IecDeviceTables& t = IecTables();
  const DataAttributeRow& a = t.attributes[static_cast<size_t>(attributeIndex)];
  InputRow row{};
  row.id = id;
  row.lln0Id = lln0Id;
  row.controlBlockId = controlBlockId;
  row.dataAttributeId = a.id;
  row.publisherData = FirstIndex(t.data, [&](const DataRow& d) {
    return !d.deleted && !(d.spare & kRowDeleted) && d.id == a.dataId;
  });
  row.publisherNode = row.publisherData < 0 ? -1 : FirstIndex(t.nodes, [&](const LogicalNodeRow& n) {
    return n.id == t.data[static_cast<size_t>(row.publisherData)].logicalNodeId;
  });
  row.publisherLogicalDevice =
      row.publisherNode < 0 ? -1 : FirstIndex(t.logicalDevices, [&](const LogicalDeviceRow& l) {
        return l.id == t.nodes[static_cast<size_t>(row.publisherNode)].logicalDeviceId;
      });
  row.publisherDevice =
      row.publisherLogicalDevice < 0 ? -1 : FirstIndex(t.devices, [&](const PhysicalDeviceRow& d) {
        return d.id == t.logicalDevices[static_cast<size_t>(row.publisherLogicalDevice)].deviceId;
      });
  row.publisherAttribute = attributeIndex;
  row.lln0Number = lln0Number;
  row.state = (row.publisherData < 0 || row.publisherNode < 0 || row.publisherLogicalDevice < 0 ||
               row.publisherDevice < 0)
                  ? kRowProblem
                  : 0;
  return row;
}

int32_t Lln0Of(int32_t logicalDeviceIndex) {
  return FirstIndex(IecTables().nodes, [&](const LogicalNodeRow& n) {
    return n.logicalDeviceNumber == logicalDeviceIndex + 1 && std::strcmp(n.nodeClass, "LLN0") == 0;
  });
}

void DeviceTextsOf(const PhysicalDeviceRow* device, DeviceTexts& texts) {
  if (!device) {
    FixedTextSet(texts.designation, "=???" "+???" "-???");
    FixedTextSet(texts.name, "???");
    FixedTextSet(texts.description, "---");
    return;
  }
  FixedTextSet(texts.designation, device->name);
  FixedTextSet(texts.name, device->scdName);
  FixedTextSet(texts.description, device->description);
}

void RowInsert(HWND list, ListControlDesc* record, LPARAM data, bool selected) {
  GooseListRowAdd(list, record, data, selected, selected);
}

void ErrorBox(HWND owner, const std::string& text, const char* title) {
  MessageBoxA(owner, text.c_str(), title, MB_ICONERROR);
}

}  // namespace

void SubscriberCandidatesBuild(HWND list, ListControlDesc* record) {
  GooseSelection& s = GooseSelected();
  const IecDeviceTables& t = IecTables();
  s.candidates.clear();
  GooseListEmpty(list, record);
  const GooseMessageRow& current = GooseCurrentRow();
  bool chosenOne = false;
  for (size_t l = 0; l < t.logicalDevices.size(); ++l) {
    const LogicalDeviceRow& ld = t.logicalDevices[l];
    if (ld.deleted || ld.id == s.logicalDeviceId) continue;
    SubscriberCandidate c;
    const int32_t device = FirstIndex(t.devices, [&](const PhysicalDeviceRow& d) {
      return d.fieldId == ld.deviceFieldId && d.apparatusId == ld.deviceApparatusId;
    });
    DeviceTextsOf(device >= 0 ? &t.devices[static_cast<size_t>(device)] : nullptr, c.device);
    c.logicalDevice = ld;
    const int32_t node = Lln0Of(static_cast<int32_t>(l));
    if (node >= 0) {
      c.lln0 = t.nodes[static_cast<size_t>(node)];
    } else {
      FixedTextSet(c.lln0.nodeClass, "???");
      FixedTextSet(c.lln0.description, "---");
    }
    if (node >= 0) {
      // A deleted input is gone from the database: its row only stays loaded.
      const int32_t input = FirstIndex(t.inputs, [&](const InputRow& i) {
        return !i.deleted && !(i.state & kRowDeleted) && i.lln0Id == c.lln0.id &&
               i.controlBlockId == s.controlBlockId && i.dataAttributeId == current.attribute.id;
      });
      if (input >= 0) {
        c.input = t.inputs[static_cast<size_t>(input)];
        if (c.input.posField > 0) c.flags |= kRowPlaced;
      }
    }
    for (const PendingInput& p : s.pending)
      if (p.row == s.currentRow && p.logicalDevice.id == ld.id) c.flags |= kRowOn;
    bool select = false;
    if (!chosenOne && c.flags == 0) {
      c.flags = kRowOn;
      chosenOne = select = true;
    }
    s.candidates.push_back(c);
    RowInsert(list, record, static_cast<LPARAM>(s.candidates.size() - 1), select);
  }
}

void SubscriptionRowsAdd(HWND owner, HWND list, ListControlDesc* record, int32_t dataSetId,
                         int32_t controlBlockId, int32_t controlBlockIndex, bool& selectFirst) {
  GooseSelection& s = GooseSelected();
  IecDeviceTables& t = IecTables();
  MembersReload(owner, dataSetId, "Find DataSet");
  for (DataAttributeRow& a : t.attributes) {
    if (a.deleted) continue;
    bool member = false;
    for (const DataSetAssign& m : s.members) member = member || m.DATAATTRIBID == a.id;
    AttributeFlagsSet(a, member ? kRowOn : 0);
  }
  for (size_t i = 0; i < t.attributes.size(); ++i) {
    DataAttributeRow& a = t.attributes[i];
    if (a.deleted || !(AttributeFlags(a) & kRowOn)) continue;
    AttributeSubscriptionBlockSet(a, controlBlockId);
    const int32_t input = FirstIndex(t.inputs, [&](const InputRow& in) {
      if (in.deleted || in.dataAttributeId != a.id || in.controlBlockId != controlBlockId) return false;
      for (const LogicalNodeRow& node : t.nodes) {
        if (node.id != in.lln0Id) continue;
        const int32_t ld = RowIndexFromNumber(t.logicalDevices, node.logicalDeviceNumber);
        return ld >= 0 && !t.logicalDevices[static_cast<size_t>(ld)].deleted &&
               t.logicalDevices[static_cast<size_t>(ld)].deviceId == s.deviceId;
      }
      return false;
    });
    SubscriptionRow row;
    row.flags = input >= 0 ? kRowSubscribed : 0;
    row.controlBlockId = controlBlockId;
    row.attributeIndex = static_cast<int32_t>(i);
    row.controlBlockIndex = controlBlockIndex;
    row.inputIndex = input;
    s.subscriptions.push_back(row);
    const bool select = selectFirst && input < 0;
    if (select) selectFirst = false;
    RowInsert(list, record, static_cast<LPARAM>(s.subscriptions.size() - 1), select);
    AttributeFlagsSet(a, AttributeFlags(a) & ~kRowOn);
  }
}

void SubscriptionListFill(HWND dialog, HWND list, ListControlDesc* record, int32_t deviceIndex,
                          int32_t logicalDeviceIndex, int32_t nodeIndex, int32_t controlBlockIndex) {
  GooseSelection& s = GooseSelected();
  IecDeviceTables& t = IecTables();
  s.subscriptions.clear();
  if (dialog) EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
  GooseListEmpty(list, record);
  if (!RowValid(t.devices, deviceIndex)) {
    for (DataAttributeRow& a : t.attributes) AttributeFlagsSet(a, AttributeFlags(a) & ~(kRowOn | kRowSubscribed));
    if (list && record) ListCtrlSelectionShow(list, record);
    return;
  }
  for (DataAttributeRow& a : t.attributes) AttributeFlagsSet(a, AttributeFlags(a) & ~kRowSubscribed);
  bool selectFirst = true;
  auto blocksOfNode = [&](int32_t nodeId) {
    for (size_t c = 0; c < t.controlBlocks.size(); ++c) {
      const GooseControlBlockRow& cb = t.controlBlocks[c];
      if (cb.deleted || cb.dataSetId <= 0 || cb.logicalNodeId != nodeId) continue;
      SubscriptionRowsAdd(dialog, list, record, cb.dataSetId, cb.id, static_cast<int32_t>(c), selectFirst);
    }
  };
  auto nodesOfDevice = [&](int32_t logicalDevice) {
    for (const LogicalNodeRow& node : t.nodes)
      if (!node.deleted && node.logicalDeviceNumber == logicalDevice + 1) blocksOfNode(node.id);
  };
  if (RowValid(t.controlBlocks, controlBlockIndex)) {
    const GooseControlBlockRow& cb = t.controlBlocks[static_cast<size_t>(controlBlockIndex)];
    SubscriptionRowsAdd(dialog, list, record, cb.dataSetId, cb.id, controlBlockIndex, selectFirst);
  } else if (RowValid(t.nodes, nodeIndex)) {
    blocksOfNode(t.nodes[static_cast<size_t>(nodeIndex)].id);
  } else if (RowValid(t.logicalDevices, logicalDeviceIndex)) {
    nodesOfDevice(logicalDeviceIndex);
  } else {
    const int32_t deviceId = t.devices[static_cast<size_t>(deviceIndex)].id;
    for (size_t l = 0; l < t.logicalDevices.size(); ++l)
      if (!t.logicalDevices[l].deleted && t.logicalDevices[l].deviceId == deviceId)
        nodesOfDevice(static_cast<int32_t>(l));
  }
  if (list && record) ListCtrlSelectionShow(list, record);
}

void SubscriptionChoiceConfirm() {
  GooseSelection& s = GooseSelected();
  IecDeviceTables& t = IecTables();
  for (const SubscriptionRow& row : s.subscriptions) {
    if (!(row.flags & kRowOn) || s.subscriberLln0Id <= 0 || !RowValid(t.attributes, row.attributeIndex)) continue;
    DataAttributeRow& a = t.attributes[static_cast<size_t>(row.attributeIndex)];
    AttributeFlagsSet(a, AttributeFlags(a) | kRowOn);
    AttributeSubscriptionBlockSet(a, row.controlBlockId);
  }
}

bool InputsSave(HWND owner, HWND tree) {
  GooseSelection& s = GooseSelected();
  IecDeviceTables& t = IecTables();
  if (s.subscriberLln0Id <= 0) return false;
  const bool inputSelected = s.publisherDeviceIndex >= 0;
  bool added = false;
  for (size_t i = 0; i < t.attributes.size(); ++i) {
    DataAttributeRow& a = t.attributes[i];
    if (!(AttributeFlags(a) & kRowOn) || (AttributeFlags(a) & kRowDeleted)) continue;
    try {
      Input entity;
      entity.Clear();
      entity.LN0ID = s.subscriberLln0Id;
      entity.GOCBID = AttributeSubscriptionBlock(a);
      entity.DATAATTRIBID = a.id;
      entity.Insert();
      if (entity.ID > 0) {
        const InputRow row = InputRowOf(entity.ID, entity.LN0ID, entity.GOCBID, static_cast<int32_t>(i),
                                        s.nodeIndex + 1);
        t.inputs.push_back(row);
        const int32_t inputIndex = static_cast<int32_t>(t.inputs.size() - 1);
        IecTreeItems().inputs.resize(t.inputs.size(), nullptr);
        s.inputRows.push_back(InputListRow{0, inputIndex});
        added = true;
        if (!inputSelected && row.publisherDevice >= 0) {
          bool shown = false;
          for (const InputListRow& listed : s.inputRows) {
            if (listed.inputIndex == inputIndex || (listed.flags & kRowDeleted) ||
                !RowValid(t.inputs, listed.inputIndex))
              continue;
            const InputRow& other = t.inputs[static_cast<size_t>(listed.inputIndex)];
            shown = shown || (!other.deleted && other.publisherDevice == row.publisherDevice);
          }
          if (!shown && tree && RowValid(IecTreeItems().nodes, s.nodeIndex)) {
            HTREEITEM item = TreeChildAppend(
                tree, IecTreeItems().nodes[static_cast<size_t>(s.nodeIndex)],
                t.devices[static_cast<size_t>(row.publisherDevice)].name, 12,
                IecObjectKeyMake(s.deviceIndex + 1, inputIndex + 1, kIecKeyDataSetOrInput));
            IecTreeItems().inputs[static_cast<size_t>(inputIndex)] = item;
            TreeItemShow(tree, item, false);
          }
        }
      }
    } catch (const std::string& error) {
      const int answer = MessageBoxA(owner, error.c_str(), "Input Save [004]", MB_OKCANCEL | MB_ICONERROR);
      AttributeFlagsSet(a, AttributeFlags(a) & ~kRowOn);
      if (answer == IDCANCEL) break;
      continue;
    }
    AttributeFlagsSet(a, AttributeFlags(a) & ~kRowOn);
  }
  if (added) GooseInputRowsChanged(owner);
  return added;
}

bool PendingInputsSave(HWND owner) {
  GooseSelection& s = GooseSelected();
  IecDeviceTables& t = IecTables();
  const GooseGraphicsState& g = GooseGraphics();
  bool added = false;
  for (PendingInput& pending : s.pending) {
    if (pending.input.id > 0 || pending.lln0.id <= 0 || pending.row < 0 || pending.row >= g.rowCount) continue;
    const int32_t attributeId = g.rows[pending.row].attribute.id;
    const int32_t attribute =
        FirstIndex(t.attributes, [&](const DataAttributeRow& a) { return !a.deleted && a.id == attributeId; });
    if (attribute < 0 || s.controlBlockId <= 0) continue;
    try {
      Input entity;
      entity.Clear();
      entity.LN0ID = pending.lln0.id;
      entity.GOCBID = s.controlBlockId;
      entity.DATAATTRIBID = attributeId;
      entity.Insert();
      if (entity.ID <= 0) continue;
      const int32_t node =
          FirstIndex(t.nodes, [&](const LogicalNodeRow& n) { return !n.deleted && n.id == pending.lln0.id; });
      pending.input = InputRowOf(entity.ID, entity.LN0ID, entity.GOCBID, attribute, node + 1);
      t.inputs.push_back(pending.input);
      IecTreeItems().inputs.resize(t.inputs.size(), nullptr);
      added = true;
    } catch (const std::string& error) {
      if (MessageBoxA(owner, error.c_str(), "Input Save [004]", MB_OKCANCEL | MB_ICONERROR) == IDCANCEL) break;
    }
  }
  if (added) GooseInputRowsChanged(owner);
  return added;
}

bool InputsDelete(HWND owner, HWND list) {
  GooseSelection& s = GooseSelected();
  IecDeviceTables& t = IecTables();
  if (s.inputRows.empty()) {
    MessageBeep(MB_OK);
    return false;
  }
  auto selectedRows = [&] {
    std::vector<int32_t> rows;
    if (!list) {
      if (RowValid(s.inputRows, s.inputRow)) rows.push_back(s.inputRow);
      return rows;
    }
    for (int item = ListView_GetNextItem(list, -1, LVNI_SELECTED); item >= 0;
         item = ListView_GetNextItem(list, item, LVNI_SELECTED)) {
      LVITEMA lv{};
      lv.mask = LVIF_PARAM;
      lv.iItem = item;
      if (ListView_GetItem(list, &lv) && RowValid(s.inputRows, static_cast<int32_t>(lv.lParam)))
        rows.push_back(static_cast<int32_t>(lv.lParam));
    }
    return rows;
  }();
  bool any = false;
  for (int32_t r : selectedRows) any = any || !(s.inputRows[static_cast<size_t>(r)].flags & 0x81);
  if (!any) {
    MessageBeep(MB_OK);
    return false;
  }
  if (SystemPathsWord(kPathsConfirmQuestions) &&
      VolmarkBoxQuestion(owner, ModuleResourceInstance(), kDeleteQuestion, "", kStopIcon, 1) != IDOK)
    return false;
  for (int32_t r : selectedRows) {
    InputListRow& listed = s.inputRows[static_cast<size_t>(r)];
    if ((listed.flags & 0x81) || !RowValid(t.inputs, listed.inputIndex)) continue;
    InputRow& input = t.inputs[static_cast<size_t>(listed.inputIndex)];
    try {
      Input entity;
      entity.Select("ID=?", {SqlValue::Of(input.id)});
      if (entity.ID > 0) {
        entity.Delete();
        listed.flags = (listed.flags | kRowDeleted) & ~kRowOn;
        input.state = (input.state | kRowDeleted) & ~kRowOn;
        input.deleted = 1;
      }
    } catch (const std::string& error) {
      ErrorBox(owner, error, "Delete Goose Input");
      break;
    }
  }
  GooseInputRowsChanged(owner);
  if (owner) {
    for (int id : {32201, 32202, 32203}) SetDlgItemTextA(owner, id, "-");
    EnableWindow(GetDlgItem(owner, 32103), FALSE);
  }
  GooseInputsChanged(owner);
  return true;
}
