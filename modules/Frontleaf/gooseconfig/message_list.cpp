// Fill and painting of the GOOSE message list.
#include "gooseconfig/message_list.h"

#include <cstdio>
#include <string>
#include <vector>

#include "frame/list_ctrl.h"
#include "gooseconfig/goose_selection.h"
#include "gooseconfig/list_drawing.h"
#include "iec/device_tables.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::string CurrentLogicalDeviceName() {
  const GooseSelection& s = GooseSelected();
  const IecDeviceTables& t = IecTables();
  return RowValid(t.logicalDevices, s.logicalDeviceIndex)
             ? FixedTextOf(t.logicalDevices[static_cast<size_t>(s.logicalDeviceIndex)].name)
             : "???";
}

const LogicalNodeRow* NodeById(int32_t id) {
  for (const LogicalNodeRow& n : IecTables().nodes)
    if (n.id == id) return &n;
  return nullptr;
}

std::string Instance(const LogicalNodeRow* node) {
  if (!node) return "???";
  char text[16];
  std::snprintf(text, sizeof text, "%i", node->seq);
  return text;
}

// Cells of a message row after its logical device: the class and instance of its data's
// node, the data's name and description and the attribute's name.
void MemberCells(const GooseMessageRow& m, std::vector<GooseListCell>& cells) {
  const LogicalNodeRow* node = NodeById(m.data.logicalNodeId);
  cells.push_back({node ? FixedTextOf(node->nodeClass) : "???"});
  cells.push_back({Instance(node), true});
  cells.push_back({FixedTextOf(m.data.name)});
  cells.push_back({FixedTextOf(m.data.description)});
  cells.push_back({FixedTextOf(m.attribute.name)});
}

GooseListRow DataSetRowOf(const DRAWITEMSTRUCT* item) {
  GooseListRow row;
  row.iconColumn = false;
  const int32_t index = static_cast<int32_t>(item->itemData);
  if (index >= GooseGraphics().rowCount) {
    row.placeholder = true;
    return row;
  }
  row.cells.push_back({CurrentLogicalDeviceName()});
  MemberCells(GooseGraphics().rows[index], row.cells);
  return row;
}

GooseListRow AttributeRowOf(const DRAWITEMSTRUCT* item) {
  GooseListRow row;
  row.iconColumn = false;
  const GooseSelection& s = GooseSelected();
  const IecDeviceTables& t = IecTables();
  const int32_t index = static_cast<int32_t>(item->itemData);
  if (!RowValid(t.attributes, index)) {
    row.placeholder = true;
    return row;
  }
  const LogicalNodeRow* node = RowValid(t.nodes, s.nodeIndex) ? &t.nodes[static_cast<size_t>(s.nodeIndex)] : nullptr;
  const DataRow* data = RowValid(t.data, s.dataIndex) ? &t.data[static_cast<size_t>(s.dataIndex)] : nullptr;
  row.cells = {{CurrentLogicalDeviceName()},
               {node ? FixedTextOf(node->nodeClass) : "???"},
               {Instance(node), true},
               {data ? FixedTextOf(data->name) : "???"},
               {data ? FixedTextOf(data->description) : "???"},
               {FixedTextOf(t.attributes[static_cast<size_t>(index)].name)}};
  return row;
}

GooseListRow MessageRowOf(const DRAWITEMSTRUCT* item) {
  GooseListRow row;
  const GooseGraphicsState& g = GooseGraphics();
  const GooseSelection& s = GooseSelected();
  const int32_t index = static_cast<int32_t>(item->itemData);
  if (index < 0 || index >= g.rowCount) {
    row.placeholder = true;
    return row;
  }
  using goosecolours::kSelected, goosecolours::kSelectedElsewhere;
  const bool current = index == s.currentRow;
  row.selected = current ? kSelected : kSelectedElsewhere;
  row.focusedAsSelected = current;
  const GooseMessageRow& m = g.rows[index];
  GooseListSwitchLook(row, m.flags, kRowPlaced);
  row.cells.push_back({CurrentLogicalDeviceName()});
  MemberCells(m, row.cells);
  if ((m.flags & (kRowPlaced | kRowProblem)) && m.field >= 1)
    GooseListPositionCells(row.cells, m.field, m.page, m.x, m.y, m.flags);
  return row;
}

}  // namespace

ListControlDesc& GooseGcbListRecord() {
  static ListControlDesc record = [] {
    const int32_t widths[] = {20, 56, 52, 42, 96, 152, 30, 40, 40, 46, 46};
    return ListCtrlRecordMake("GooseGcbList", 11, 3009, kMessageListId, widths);
  }();
  return record;
}

void GooseGcbListFill(HWND list, ListControlDesc* record, int32_t show) {
  const GooseGraphicsState& g = GooseGraphics();
  GooseListEmpty(list, record);
  if (show >= 0) {
    bool chosen = false;
    for (int32_t r = 0; r < g.rowCount; ++r) {
      const bool pick = !chosen && (g.rows[r].flags & kRowOn);
      chosen = chosen || pick;
      GooseListRowAdd(list, record, static_cast<LPARAM>(r), pick, pick);
    }
  }
  if (record) record->currentRow = 0;
  if (list && record) ListCtrlSelectionShow(list, record);
}

bool GooseGcbListDrawRow(const DRAWITEMSTRUCT* item, ListControlDesc* record, HBITMAP icons) {
  return GooseListDrawItem(item, record, icons, MessageRowOf, true);
}

ListControlDesc& DataSetListRecord() {
  static ListControlDesc record = [] {
    const int32_t widths[] = {62, 80, 62, 80, 310, 40};
    return ListCtrlRecordMake("DataSetList", 6, 3010, kDataSetListId, widths);
  }();
  return record;
}

void DataSetListFill(HWND list, ListControlDesc* record, int32_t show, int32_t selected) {
  GooseListEmpty(list, record);
  if (show >= 0)
    for (int32_t r = 0; r < GooseGraphics().rowCount; ++r)
      GooseListRowAdd(list, record, static_cast<LPARAM>(r), r == selected, r == selected);
  if (record) record->currentRow = selected;
  if (list && record) ListCtrlSelectionShow(list, record);
}

bool DataSetListDrawRow(const DRAWITEMSTRUCT* item, ListControlDesc* record) {
  return GooseListDrawItem(item, record, nullptr, DataSetRowOf, true);
}

ListControlDesc& LNodeDataListRecord() {
  static ListControlDesc record = [] {
    const int32_t widths[] = {62, 80, 62, 80, 340, 40};
    return ListCtrlRecordMake("lNODEDataList", 6, 3010, kAttributeListId, widths);
  }();
  return record;
}

void LNodeDataListFill(HWND list, ListControlDesc* record, int32_t dataIndex, int32_t selected) {
  const GooseSelection& s = GooseSelected();
  const IecDeviceTables& t = IecTables();
  GooseListEmpty(list, record);
  if (s.nodeIndex >= 0 && RowValid(t.data, dataIndex)) {
    const int32_t dataId = t.data[static_cast<size_t>(dataIndex)].id;
    int32_t number = 0;
    for (size_t a = 0; a < t.attributes.size(); ++a) {
      if (t.attributes[a].deleted || t.attributes[a].dataId != dataId) continue;
      GooseListRowAdd(list, record, static_cast<LPARAM>(a), number == selected, number == selected);
      ++number;
    }
  }
  if (record) record->currentRow = selected;
  if (list && record) ListCtrlSelectionShow(list, record);
}

bool LNodeDataListDrawRow(const DRAWITEMSTRUCT* item, ListControlDesc* record) {
  return GooseListDrawItem(item, record, nullptr, AttributeRowOf, true);
}
