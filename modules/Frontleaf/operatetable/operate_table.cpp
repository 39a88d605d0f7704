// The cover page's kind of connection table.
#include "operatetable/operate_table.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "logicalnodes/function_wire_list.h"
#include "logicalnodes/logical_node_table.h"
#include "plans/page_memory.h"

using namespace modulelib;

connectiontables::ConnectionTableRows OperateTableRowsOf(const uint8_t* marks) {
  const logicalnodes::FunctionWireList& list = logicalnodes::FunctionWires().list;
  connectiontables::ConnectionTableRows rows;
  const int32_t slots = std::min<int32_t>(list.slotCount, connectiontables::kConnectionTableSlots);
  for (int32_t slot = 0; slot < slots; ++slot) {
    const logicalnodes::FunctionWireRecord& r = list.slots[slot];
    if (!marks[slot] || r.position == 0) continue;
    connectiontables::ConnectionTableRowAppend(rows, r.name, sizeof r.name, r.line);
  }
  return rows;
}

connectiontables::ConnectionTableKind OperateTableKind() {
  connectiontables::ConnectionTableKind kind;
  kind.graphicType = kOperateTableType;
  kind.typeName = "OperateTable";
  kind.settingsItem = "OperateTableAtribb";
  kind.rowsItem = "OperateTableData";
  kind.section = "WireOpTable";
  kind.section2 = "WireOpTable2";
  kind.headerTextId = 270;
  kind.headerDefault = "Működési kapcsolatok:"_cp.c_str();
  kind.command = kOperateTableCommand;
  kind.historySection = "HeaderNameOp";
  kind.historyFile = "Planwise.Ini";
  kind.helpTopic = 319;
  kind.helpFile = [] { return std::string(logicalnodes::LogicalNodeTableHelpFile()); };
  kind.rowsOf = OperateTableRowsOf;
  kind.placementCheck = BlockPlacementCheck;
  return kind;
}
