// The layers of the single-line elements by voltage level: which layer of the current
// drawing a new bus bar, field boundary, field identifier, device, connecting wire or
// connection point goes on, by the project's stored utility data mode (BELIX: one set
// of four layers per voltage class; PELO: one layer per kind) or, at the project level
// of an IEC 61850 project, by the IEC single-line layer names of the module's table.
// A missing layer is never made here: the caller's layer is kept.
#pragma once

#include <cstdint>

// The kinds of elements, as the callers pass them.
constexpr int32_t kLayerFieldBoundary = 0, kLayerBusBar = 1, kLayerPlanSign = 2, kLayerDevice = 3,
                  kLayerConnectingWire = 4, kLayerBusBarPoint = 5, kLayerWirePoint = 6;
constexpr int kVoltageLayerKinds = 7;
constexpr int kVoltageClasses = 3;

// The BELIX layer name (CP1250) of a class 0-2 ("120kV", "30-20-10kV", "6-3-0,4kV") and
// kind 0-3; the PELO name of a kind 0-6. Null for any other pair.
const char* BelixVoltageLayerName(int32_t voltageClass, int32_t kind);
const char* PeloVoltageLayerName(int32_t kind);

// The layer (1-255) for a bus bar of the bus wire (0-based index into the field's bus
// wire names), by the voltage mark of its name in the BELIX mode, or the default layer.
int32_t BusBarLayerByVoltage(int32_t busWire, int32_t defaultLayer);
// The layer (1-255) for an element of the kind in the field (0-based index into the
// project's field names; 0 for a caller without a field), or the default layer.
int32_t VoltageLevelLayer(int32_t kind, uint32_t field, int32_t defaultLayer);

// The voltage-level index of a bus wire's name in a utility mode: mode 1 1-7 by the
// first voltage the name contains ("220kV" ... "0,4kV"), mode 2 8-19 by the voltage
// letter of the first figure it contains; in neither mode with the IEC 61850 option on
// 8 + the IEC voltage level its voltage falls in; `fallback` when nothing matches or
// otherwise.
int32_t BusWireVoltageIndexOf(const char* name, int32_t utilityMode, int32_t iecOption, int32_t fallback);
// The same of a bus wire of the current field, in the current mode and option.
int32_t BusWireVoltageIndex(int32_t busWire, int32_t fallback);
