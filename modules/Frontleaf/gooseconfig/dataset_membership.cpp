// The membership rules of data sets, on the loaded device tables and the membership
// list of the current data set.
#include "gooseconfig/dataset_membership.h"

#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "gooseconfig/goose_selection.h"
#include "iec/iec61850_entities.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kStopIcon = 16;
constexpr int32_t kRemovalQuestion = 5023;
constexpr size_t kQuestionListLimit = 259;

bool IsMember(int32_t attributeId) {
  for (const DataSetAssign& member : GooseSelected().members)
    if (member.DATAATTRIBID == attributeId) return true;
  return false;
}

// A stored member that the apply removes.
bool IsRemoval(const DataAttributeRow& row) {
  const int32_t f = AttributeFlags(row);
  return !row.deleted && (f & kRowPlaced) && ((f & kRowProblem) || !(f & kRowOn));
}

const DataRow* DataById(int32_t id) {
  for (const DataRow& d : IecTables().data)
    if (d.id == id) return &d;
  return nullptr;
}

const LogicalNodeRow* NodeById(int32_t id) {
  for (const LogicalNodeRow& n : IecTables().nodes)
    if (n.id == id) return &n;
  return nullptr;
}

std::string RemovalEntry(const DataAttributeRow& row) {
  const DataRow* data = DataById(row.dataId);
  const LogicalNodeRow* node = data ? NodeById(data->logicalNodeId) : nullptr;
  if (!data) return std::string("[???" "_?/" "???" "/") + row.name + "]";
  if (!node) return std::string("[???" "_?/") + data->name + "/" + row.name + "]";
  return std::string("[") + node->nodeClass + "_" + std::to_string(node->seq) + "/" + data->name + "/" +
         row.name + "]";
}

void ErrorBox(HWND owner, const std::string& text, const char* title) {
  MessageBoxA(owner, text.c_str(), title, MB_ICONERROR);
}

void RepaintAttributeRows(HWND list) {
  if (!list) return;
  const int count = ListView_GetItemCount(list);
  auto& attributes = IecTables().attributes;
  for (int i = 0; i < count; ++i) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = i;
    if (!ListView_GetItem(list, &item)) continue;
    const int32_t index = static_cast<int32_t>(item.lParam);
    if (!RowValid(attributes, index)) continue;
    if (AttributeFlags(attributes[static_cast<size_t>(index)]) & (kRowRepaint | kRowProblem))
      ListView_RedrawItems(list, i, i);
  }
}

}  // namespace

bool DataAttributeIsCandidate(int32_t attributeIndex) {
  const IecDeviceTables& t = IecTables();
  if (!RowValid(t.attributes, attributeIndex)) return false;
  const DataAttributeRow& attribute = t.attributes[static_cast<size_t>(attributeIndex)];
  if (attribute.deleted) return false;
  const int32_t data = RowIndexFromNumber(t.data, attribute.dataNumber);
  if (data < 0 || t.data[static_cast<size_t>(data)].deleted) return false;
  const int32_t node = RowIndexFromNumber(t.nodes, t.data[static_cast<size_t>(data)].logicalNodeNumber);
  if (node < 0) return false;
  return t.nodes[static_cast<size_t>(node)].logicalDeviceId == GooseSelected().logicalDeviceId;
}

void DataSetMembersMark() {
  auto& attributes = IecTables().attributes;
  int32_t members = 0;
  for (size_t i = 0; i < attributes.size(); ++i) {
    DataAttributeRow& row = attributes[i];
    AttributeFlagsSet(row, 0);
    if (!DataAttributeIsCandidate(static_cast<int32_t>(i)) || !IsMember(row.id)) continue;
    AttributeFlagsSet(row, kRowPlaced | kRowOn);
    if (++members > kDataSetMemberLimit) AttributeFlagsSet(row, AttributeFlags(row) | kRowProblem);
  }
}

void DataSetMemberLimitMark(HWND list) {
  auto& attributes = IecTables().attributes;
  int32_t count = 0;
  for (DataAttributeRow& row : attributes) {
    if (row.deleted || !(AttributeFlags(row) & kRowPlaced)) continue;
    if (AttributeFlags(row) & kRowOn) ++count;
    if (count <= kDataSetMemberLimit) {
      if (AttributeFlags(row) & kRowProblem) AttributeFlagsSet(row, (AttributeFlags(row) & ~kRowProblem) | kRowRepaint);
    } else {
      AttributeFlagsSet(row, AttributeFlags(row) | kRowProblem | kRowRepaint);
    }
  }
  bool beeped = false;
  for (DataAttributeRow& row : attributes) {
    if (row.deleted || (AttributeFlags(row) & kRowPlaced)) continue;
    if (AttributeFlags(row) & kRowOn) {
      ++count;
      if (count > kDataSetMemberLimit) {
        AttributeFlagsSet(row, AttributeFlags(row) | kRowProblem);
        if (!beeped) MessageBeep(MB_OK);
        beeped = true;
        continue;
      }
    }
    if (AttributeFlags(row) & kRowProblem) AttributeFlagsSet(row, (AttributeFlags(row) & ~kRowProblem) | kRowRepaint);
  }
  RepaintAttributeRows(list);
  for (DataAttributeRow& row : attributes) AttributeFlagsSet(row, AttributeFlags(row) & ~kRowRepaint);
}

bool DataSetChangePending() {
  for (const DataAttributeRow& row : IecTables().attributes) {
    if (row.deleted) continue;
    const int32_t f = AttributeFlags(row);
    if ((f & kRowPlaced) && ((f & kRowProblem) || !(f & kRowOn))) return true;
    if ((f & kRowOn) && !(f & kRowPlaced)) return true;
  }
  return false;
}

std::string DataSetRemovalQuestion() {
  std::string list;
  bool cut = false;
  for (const DataAttributeRow& row : IecTables().attributes) {
    if (!IsRemoval(row) || cut) continue;
    const std::string separator = list.empty() ? "" : ", ";
    const std::string entry = RemovalEntry(row);
    if (list.size() + separator.size() + entry.size() < kQuestionListLimit) {
      list += separator + entry;
      continue;
    }
    // What does not fit is left out; one mark says so.
    if (list.size() + separator.size() + 5 < kQuestionListLimit) list += separator + "[...]";
    cut = true;
  }
  return ModuleString(kRemovalQuestion, "Törli az adatcsoportból a következő tagokat?"_cp) + "\n" + list;
}

bool DataSetMemberApply(HWND owner) {
  bool removals = false;
  for (const DataAttributeRow& row : IecTables().attributes) removals = removals || IsRemoval(row);
  if (removals) {
    const std::string question = DataSetRemovalQuestion();
    const int32_t answer =
        VolmarkBoxQuestion(owner, ModuleResourceInstance(), -1, question.c_str(), kStopIcon, 3);
    if (answer == IDNO) return true;
    if (answer != IDYES) return false;
  }
  DataSetMemberWrite(owner);
  return false;
}

void DataSetMemberWrite(HWND owner) {
  GooseSelection& s = GooseSelected();
  IecDeviceTables& t = IecTables();
  try {
    for (const DataSetAssign& member : s.members) {
      bool keep = false;
      for (const DataAttributeRow& row : t.attributes)
        if (!row.deleted && row.id == member.DATAATTRIBID &&
            (AttributeFlags(row) & (kRowPlaced | kRowOn | kRowProblem)) == (kRowPlaced | kRowOn))
          keep = true;
      if (keep) continue;
      DataSetAssign removed = member;
      removed.DATASETID = s.dataSetId;
      removed.Delete();
      for (AttributePositionRow& position : t.goosePoints) {
        // A row already removed is gone from the database: the first live one goes.
        if (position.deleted || position.dataAttributeId != member.DATAATTRIBID) continue;
        DataAttrGocbAssign assign;
        assign.Select("ID=?", {SqlValue::Of(position.id)});
        assign.Delete();
        position.deleted = 1;
        break;
      }
      for (InputRow& input : t.inputs) {
        if (input.deleted || input.dataAttributeId != member.DATAATTRIBID) continue;
        Input entity;
        entity.Select("ID=?", {SqlValue::Of(input.id)});
        entity.Delete();
        input.deleted = 1;
        break;
      }
    }
  } catch (const std::string& error) {
    ErrorBox(owner, error, "Erase Deleted DataSet");
    return;
  }
  try {
    for (const DataAttributeRow& row : t.attributes) {
      const int32_t f = AttributeFlags(row);
      if (row.deleted || (f & (kRowPlaced | kRowProblem)) || !(f & kRowOn)) continue;
      DataSetAssign added;
      added.Clear();
      added.DATAATTRIBID = row.id;
      added.DATASETID = s.dataSetId;
      added.DATAID = row.dataId;
      added.Insert();
    }
  } catch (const std::string& error) {
    ErrorBox(owner, error, "Creating New DataSet");
    return;
  }
  for (DataAttributeRow& row : t.attributes) AttributeFlagsSet(row, 0);
}

bool MembersReload(HWND owner, int32_t dataSetId, const char* title) {
  try {
    std::vector<DataSetAssign> members = QueryDataSetAssignsOfDataSet(dataSetId);
    GooseSelected().members = std::move(members);
    return true;
  } catch (const std::string& error) {
    ErrorBox(owner, error, title);
    return false;
  }
}

int32_t MembersToRows(HWND owner, const char* limitFormat, const char* unresolvedFormat) {
  IecDeviceTables& t = IecTables();
  GooseGraphicsState& g = GooseGraphics();
  for (size_t i = 0; i < t.attributes.size(); ++i) {
    DataAttributeRow& row = t.attributes[i];
    AttributeFlagsSet(row, DataAttributeIsCandidate(static_cast<int32_t>(i)) && IsMember(row.id) ? kRowOn : 0);
  }
  int32_t count = 0;
  for (DataAttributeRow& row : t.attributes) {
    if (!(AttributeFlags(row) & kRowOn)) continue;
    const int32_t dataIndex = RowIndexFromNumber(t.data, row.dataNumber);
    if (count >= kGooseMaxEntries) {
      char text[512];
      if (dataIndex >= 0) {
        const DataRow& data = t.data[static_cast<size_t>(dataIndex)];
        std::snprintf(text, sizeof text, limitFormat, data.name, data.description, row.name);
      } else {
        std::snprintf(text, sizeof text, unresolvedFormat, row.name);
      }
      if (VolmarkBoxQuestion(owner, ModuleResourceInstance(), -1, text, kStopIcon, 1) == IDCANCEL) break;
      continue;
    }
    AttributeFlagsSet(row, AttributeFlags(row) & ~kRowOn);
    // A fresh row: nothing of the message shown before stays with it.
    GooseMessageRow& out = g.rows[count++];
    out = GooseMessageRow{};
    if (dataIndex >= 0) {
      const DataRow& data = t.data[static_cast<size_t>(dataIndex)];
      out.data.id = data.id;
      FixedTextSet(out.data.name, data.name);
      FixedTextSet(out.data.description, data.description);
      out.data.logicalNodeId = data.logicalNodeId;
    } else {
      FixedTextSet(out.data.name, "???");
      FixedTextSet(out.data.description, "???");
    }
    out.attribute.id = row.id;
    FixedTextSet(out.attribute.name, row.name);
    out.attribute.dataId = row.dataId;
  }
  g.rowCount = count;
  return count;
}

void DataSetRowsBuild(HWND owner) {
  const GooseSelection& s = GooseSelected();
  if (s.dataSetId > 0) MembersReload(owner, s.dataSetId, "Find DataSet");
  MembersToRows(owner, "Too many DataAttrib for DataSet!: %s/%s/%s", "Too many DataAttrib for DataSet!: ???" "-%s");
}
