// The station bus's kind of connection table.
#include "tables/communication_table.h"

#include "blocks/block_placement.h"
#include "cp1250.h"
#include "station_bus_run.h"
#include "wire_pages.h"

ConnectionTableRows ConnectionTableRowsOf(const CommunicationWireRecord& list, const uint8_t* marks) {
  CommunicationWireOrder order{};
  WireOrderBuild(list, order);
  ConnectionTableRows rows;
  for (int32_t r = 0; r < order.rows; ++r) {
    const int32_t slot = order.slot[r];
    if (slot < 0 || slot >= kCommunicationWireSlots || !marks[slot]) continue;
    ConnectionTableRowAppend(rows, list.entry[slot].name, sizeof list.entry[slot].name, list.entry[slot].line);
  }
  return rows;
}

ConnectionTableKind CommunicationTableKind() {
  ConnectionTableKind kind;
  kind.graphicType = kConnectionTableType;
  kind.typeName = kConnectionTableName;
  kind.settingsItem = kConnectionTableSettingsItem;
  kind.rowsItem = kConnectionTableRowsItem;
  kind.section = "WireIECTable";
  kind.section2 = "WireIECTable2";
  kind.headerTextId = 271;
  kind.headerDefault = "Kommunikációs kapcsolatok:"_cp.c_str();
  kind.command = kConnectionTableCommand;
  kind.historySection = "HeaderNameIEC";
  kind.historyFile = "IEC-Planwise.Ini";
  kind.helpTopic = 222;
  kind.helpFile = [] { return std::string(StationBusRun().helpFile); };
  kind.rowsOf = [](const uint8_t* marks) { return ConnectionTableRowsOf(CommunicationWires(), marks); };
  kind.placementCheck = baylogic::BlockPlacementCheck;
  return kind;
}
