// The substation model of an SSD run written into the IEC_S_* tables.
#include "model/model_export.h"

namespace {
SubstationExportIds g_ids;
}

void ExportSsdDataToSql(const char*, const char*, const char*) {}
void EraseSubstationModel() {}
void ClearTouchedModelIds() {}
int32_t VoltageLevelWrite(int32_t, char*, int32_t) { return 1; }
int32_t BayWrite(int32_t, const char*, const char*, const char*) { return 1; }
int32_t ConnectivityNodeWrite(NodeEntry&) { return 1; }
int32_t ConductingEquipmentWrite(const SsdElement&) { return 1; }
int32_t PowerTransformerWrite(const SsdElement&) { return 1; }
int32_t EquipmentTerminalsWrite(const SsdElement&) { return 1; }
int32_t TransformerWindingWrite(int32_t, int32_t, int32_t, const char*, const char*, const char*) { return 1; }
int32_t TerminalWrite(const char*, int32_t, int32_t, const char*, const char*, const char*) { return 1; }
const SubstationExportIds& SubstationExportCurrentIds() { return g_ids; }
