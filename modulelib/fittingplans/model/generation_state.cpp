// The state of a generation in a loaded module: the field and places it works on, the
// place in work and the choice it was started with, read by every step of it.
#include <cstring>
#include <string>

#include "fittingplans/fitting_plans.h"

namespace fittingplans {

FittingGenerationState& FittingGeneration() {
  static FittingGenerationState state;
  return state;
}

std::string FittingFieldName(int32_t field) {
  const uint8_t* names = FittingGeneration().fieldNames;
  if (!names || field < 1 || field > 255) return std::string();
  const char* designation = reinterpret_cast<const char*>(names + 6 + 17 * (field - 1));
  return std::string(designation, strnlen(designation, 16));
}

bool FittingShortRoad(const FittingStepOptions& o, int32_t c) {
  const bool other = o.devices || c == kFitGenerateDevices || o.stripReport || c == kFitGenerateStripReport ||
                     o.cables || c == kFitGenerateCables || o.circuitWires || c == kFitGenerateCircuitWires ||
                     o.connectionList || c == kFitGenerateConnectionList || o.chainingList ||
                     c == kFitGenerateChainingList;
  return !other && (o.wireListDbase || c == kFitGenerateWireListDbase);
}

}  // namespace fittingplans
