// Fill and painting of the GOOSE message list.
#include "gooseconfig/message_list.h"

#include <cstdio>
#include <string>

#include "frame/list_ctrl.h"
#include "gooseconfig/goose_selection.h"
#include "gooseconfig/list_drawing.h"
#include "iec/device_tables.h"

namespace {

GooseListRow MessageRowOf(const DRAWITEMSTRUCT* item) {
  GooseListRow row;
  const GooseGraphicsState& g = GooseGraphics();
  const GooseSelection& s = GooseSelected();
  const IecDeviceTables& t = IecTables();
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
  const LogicalNodeRow* node = nullptr;
  for (const LogicalNodeRow& n : t.nodes)
    if (!node && n.id == m.data.logicalNodeId) node = &n;
  char instance[16] = "???";
  if (node) std::snprintf(instance, sizeof instance, "%i", node->seq);
  row.cells = {{RowValid(t.logicalDevices, s.logicalDeviceIndex)
                    ? FixedTextOf(t.logicalDevices[static_cast<size_t>(s.logicalDeviceIndex)].name)
                    : "???"},
               {node ? FixedTextOf(node->nodeClass) : "???"},
               {instance, true},
               {FixedTextOf(m.data.name)},
               {FixedTextOf(m.data.description)},
               {FixedTextOf(m.attribute.name)}};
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
  return GooseListDrawItem(item, record, icons, MessageRowOf);
}
