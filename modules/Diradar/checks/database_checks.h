// The database check phase of a field (the catalogue references of its devices, cables,
// terminal types and places against their catalogues, after the qualified symbol
// database versions) and the device symbol and grid checks that run on each page.
#pragma once

#include <cstdint>

void RunDatabaseChecks();

// The checks of the pages and of the field whose work waits in the check stand-in.
enum class LaterCheck {
  kDeviceRecords, kDeviceRecordFaults, kDeviceDatabase, kCableDatabase,
  kTerminalDatabase, kCabinetSymbolDatabase, kPageDeviceSymbols, kCount
};
// Says once per run in the log that the check was left out; the run goes on.
void EquipmentCheckStandIn(LaterCheck check);
// The stand-ins speak again in the next run.
void EquipmentCheckNoticesRearm();
