// The layer lookups of the single-line elements by voltage level.
#include "elements/voltage_layers.h"

#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "iec/voltage_levels.h"
#include "bus_wire_list.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "iec/page_fields.h"
#include "base/monoline_module_state.h"
#include "stores/field_records.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "utilitymode/utility_mode.h"
#include "base/variants.h"

using namespace modulekit;
using namespace modulelib;

namespace {

const char* const kBelixNames[kVoltageClasses][4] = {
    {"120kV-os mező határ"_cp, "120kV-os gyűjtősín"_cp, "120kV-os tervjel"_cp, "120kV-os készülék"_cp},
    {"30-20-10kV-os mező határ"_cp, "30-20-10kV-os gyűjtősín"_cp, "30-20-10kV-os tervjel"_cp,
     "30-20-10kV-os készülék"_cp},
    {"6-3-0,4kV-os mező határ"_cp, "6-3-0,4kV-os gyűjtősín"_cp, "6-3-0,4kV-os tervjel"_cp,
     "6-3-0,4kV-os készülék"_cp}};
const char* const kPeloNames[kVoltageLayerKinds] = {
    "Mező határvonalak"_cp,   "Gyűjtősínek"_cp,           "Mező azonosítók"_cp,    "Készülékek"_cp,
    "Összekötő vezetékek"_cp, "Gyűjtősín kötéspontok"_cp, "Vezeték kötéspontok"_cp};
// The slot of each kind in the module's IEC layer names (string ids 24501-24508).
constexpr int kIecSlotOfKind[kVoltageLayerKinds] = {0, 3, 1, 2, 4, 5, 6};

// The class 0-2 of a bus wire class 1-7, -1 for none.
int32_t ClassOfBusWire(int32_t busWireClass) {
  if (busWireClass == 1 || busWireClass == 2) return 0;
  if (busWireClass >= 3 && busWireClass <= 5) return 1;
  if (busWireClass == 6 || busWireClass == 7) return 2;
  return -1;
}

// The class 0-2 of a field by the first letter of its name, -1 for none.
int32_t ClassOfField(uint32_t field) {
  switch (ProjectFieldNames().designation[field][0]) {
    case 'D': case 'E': return 0;
    case 'H': case 'J': case 'K': return 1;
    case 'M': case 'N': return 2;
    default: return -1;
  }
}

// The IEC layer name of the kind while the IEC rules of a plain project hold, else null.
const char* IecLayerName(int32_t kind) {
  if (kind < 0 || kind >= kVoltageLayerKinds) return nullptr;
  const ApplDllVezMu* host = ModuleHost();
  const bool iec = host && (host->SystemOptionBits & kIecOptionBit);
  if (!iec || CurrentProjectSettings().currentField != kProjectLevelField) return nullptr;
  return SingleLineModule().iecLayerNames[kIecSlotOfKind[kind]];
}

// The class 1-7 of the bus wire by the voltage mark of its name, 0 without one.
int32_t BusWireClassOf(int32_t busWire) {
  if (busWire < 0 || busWire >= kBusWires) return 0;
  return BusWireVoltageIndexOf(FieldRecords().busWires.name[busWire], utilitymode::kUtilityModeBelix, 0, 0);
}

int32_t LayerOfName(const char* name, int32_t defaultLayer) {
  if (name == nullptr) return defaultLayer;
  const int32_t index = LayerIndexByName(name);
  return index >= 0 ? index + 1 : defaultLayer;
}

}  // namespace

const char* BelixVoltageLayerName(int32_t voltageClass, int32_t kind) {
  if (voltageClass < 0 || voltageClass >= kVoltageClasses || kind < 0 || kind > kLayerDevice) return nullptr;
  return kBelixNames[voltageClass][kind];
}

const char* PeloVoltageLayerName(int32_t kind) {
  return kind >= 0 && kind < kVoltageLayerKinds ? kPeloNames[kind] : nullptr;
}

int32_t BusBarLayerByVoltage(int32_t busWire, int32_t defaultLayer) {
  switch (utilitymode::UtilityMode().mode) {
    case utilitymode::kUtilityModeBelix:
      return LayerOfName(BelixVoltageLayerName(ClassOfBusWire(BusWireClassOf(busWire)), kLayerBusBar),
                         defaultLayer);
    case utilitymode::kUtilityModePelo: return LayerOfName(PeloVoltageLayerName(kLayerBusBar), defaultLayer);
    default: return LayerOfName(IecLayerName(kLayerBusBar), defaultLayer);
  }
}

int32_t VoltageLevelLayer(int32_t kind, uint32_t field, int32_t defaultLayer) {
  if (field > 254) return defaultLayer;
  switch (utilitymode::UtilityMode().mode) {
    case utilitymode::kUtilityModeBelix: return LayerOfName(BelixVoltageLayerName(ClassOfField(field), kind), defaultLayer);
    case utilitymode::kUtilityModePelo: return LayerOfName(PeloVoltageLayerName(kind), defaultLayer);
    default: return LayerOfName(IecLayerName(kind), defaultLayer);
  }
}

int32_t BusWireVoltageIndexOf(const char* name, int32_t utilityMode, int32_t iecOption, int32_t fallback) {
  if (!name) return fallback;
  const std::string text(name, strnlen(name, 11));
  if (utilityMode == 1) {
    static const struct {
      const char* voltage;
      int32_t index;
    } kLevels[] = {{"220kV", 1}, {"120kV", 2}, {"30kV", 3}, {"20kV", 4},
                   {"10kV", 5},  {"6kV", 6},   {"3kV", 6},  {"0,4kV", 7}};
    for (const auto& level : kLevels)
      if (text.find(level.voltage) != std::string::npos) return level.index;
  } else if (utilityMode == 2) {
    static const char* const kFigures[] = {"750", "400", "220", "120", "66", "45", "35", "30",
                                           "25",  "20",  "18",  "15",  "10", "6",  "3",  "0,4"};
    static const char kLetters[] = "BCDEFGHHJJKKKLMN";
    static const char kOrder[] = "BCDEFGHJKLMN";
    for (size_t i = 0; i < sizeof kFigures / sizeof kFigures[0]; ++i)
      if (text.find(kFigures[i]) != std::string::npos)
        return 8 + static_cast<int32_t>(std::strchr(kOrder, kLetters[i]) - kOrder);
  } else if (iecOption) {
    // The IEC voltage levels follow the utility ones: 8 + the level the name's voltage
    // falls in.
    const int level = VoltageLevelFromName(0, text.c_str());
    if (level >= 0) return 8 + level;
  }
  return fallback;
}

int32_t BusWireVoltageIndex(int32_t busWire, int32_t fallback) {
  if (busWire < 0 || busWire >= kBusWires) return fallback;
  const ApplDllVezMu* host = ModuleHost();
  const int32_t iec = host && (host->SystemOptionBits & kIecOptionBit) ? 1 : 0;
  return BusWireVoltageIndexOf(FieldRecords().busWires.name[busWire], utilitymode::UtilityDataMode(), iec, fallback);
}
