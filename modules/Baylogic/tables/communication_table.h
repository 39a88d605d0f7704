// The station bus's communication connection table: the connection table of the
// communication wires, element 630020 "KommunikTable" with its items, placed through
// command 14649; its rows are the marked wires in slot order.
#pragma once

#include <cstdint>

#include "baylogic_command_ids.h"
#include "baydevices/communication_wires.h"
#include "connectiontables/connection_table.h"

constexpr int32_t kConnectionTableType = 630020;
constexpr char kConnectionTableName[] = "KommunikTable";
constexpr char kConnectionTableSettingsItem[] = "KommunikTableAtribb";
constexpr char kConnectionTableRowsItem[] = "KommunikTableData";
constexpr int32_t kConnectionTableCommand = IDM_BAYLOGIC_CONNECTION_TABLE;
static_assert(baydevices::kCommunicationWireSlots == connectiontables::kConnectionTableSlots);
static_assert(baydevices::kCommunicationWireNameSize == connectiontables::kConnectionTableNameSize);

// The station bus's kind, which the module sets at its start.
connectiontables::ConnectionTableKind CommunicationTableKind();
// The rows of the listed wires marked, in slot order.
connectiontables::ConnectionTableRows ConnectionTableRowsOf(const baydevices::CommunicationWireRecord& list, const uint8_t* marks);
