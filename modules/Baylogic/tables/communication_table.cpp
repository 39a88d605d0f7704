// The station bus's kind of connection table.
#include "tables/communication_table.h"

#include "blocks/baylogic_block_placement.h"
#include "cp1250.h"
#include "baydevices/station_bus_run.h"
#include "baydevices/wire_pages.h"

// The rows in slot order, as the operation table takes its function wires: the list's
// display order is the dialogs' own.
connectiontables::ConnectionTableRows ConnectionTableRowsOf(const baydevices::CommunicationWireRecord& list, const uint8_t* marks) {
  connectiontables::ConnectionTableRows rows;
  const int32_t slots = baydevices::WireSlotsInUse(list);
  for (int32_t slot = 0; slot < slots; ++slot) {
    if (!marks[slot] || !baydevices::WireListed(list, slot)) continue;
    connectiontables::ConnectionTableRowAppend(rows, list.slots[slot].name, sizeof list.slots[slot].name, list.slots[slot].line);
  }
  return rows;
}

connectiontables::ConnectionTableKind CommunicationTableKind() {
  connectiontables::ConnectionTableKind kind;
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
  kind.helpFile = [] { return std::string(baydevices::StationBusRun().helpFile); };
  kind.rowsOf = [](const uint8_t* marks) { return ConnectionTableRowsOf(baydevices::CommunicationWires(), marks); };
  kind.placementCheck = baylogic::BlockPlacementCheck;
  return kind;
}
