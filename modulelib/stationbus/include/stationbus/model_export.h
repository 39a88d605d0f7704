// The substation model of an SSD run stored in the project database: the substation,
// a voltage level with its values row for every level in use, the bays of the fields
// and busbars, the connectivity nodes, the conducting equipment and power transformers
// with their windings, and the terminals, written from the element and node lists the
// evaluation run left (evaluation/evaluation_run.h). Rows are found by their natural
// keys and updated in place or inserted; a complete export then deletes every row of
// the eight model tables that it did not touch. One transaction on connection slot 0.
//
// Every message is a line of the module's error list ("System Error [SSD SQL nnn] ...").
#pragma once

#include <cstdint>

namespace stationbus {

struct SsdElement;
struct NodeEntry;

// The whole export under the substation's name, description and text (the project
// name and the two plant name lines of the project header).
void ExportSsdDataToSql(const char* name, const char* description, const char* text);
// Deletes the rows the export did not touch, then empties the touched lists.
void EraseSubstationModel();
void ClearTouchedModelIds();

// The writers: 0 done, 1 failed (logged, unless a current id was missing).
int32_t VoltageLevelWrite(int32_t level, char* name, int32_t nameSize);
// `field` -1 for a busbar bay.
int32_t BayWrite(int32_t field, const char* name, const char* description, const char* text);
int32_t ConnectivityNodeWrite(NodeEntry& node);
int32_t ConductingEquipmentWrite(const SsdElement& element);
int32_t PowerTransformerWrite(const SsdElement& element);
int32_t EquipmentTerminalsWrite(const SsdElement& element);
int32_t TransformerWindingWrite(int32_t transformerId, int32_t winding, int32_t nodeRowId, const char* rowName,
                                const char* nodeName, const char* deviceName);
int32_t TerminalWrite(const char* ownerType, int32_t ownerId, int32_t nodeRowId, const char* name,
                      const char* description, const char* text);

// The row ids of the export (the current substation, voltage level, bay and
// equipment; -1 or 0 when not set), kept after a complete export; a failed one, whose
// rows were rolled back, leaves none set.
struct SubstationExportIds {
  int32_t substation = -1;
  int32_t voltageLevel = -1;
  int32_t bay = -1;
  int32_t equipment = -1;
};
const SubstationExportIds& SubstationExportCurrentIds();

}  // namespace stationbus
