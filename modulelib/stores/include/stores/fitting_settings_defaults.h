// The fitting plan settings of the project settings record: the cable sign and the
// potential sign written into fitting plans with their distances, the wires' text
// distances, the switches and the device function texts, with their defaults and the
// check of the two sign blocks.
#pragma once

#include "stores/project_settings.h"

namespace modulekit {

constexpr double kFittingDistanceMinimum = 5.0;
constexpr double kFittingDistanceMaximum = 100.0;
constexpr int32_t kCableSignDistanceOffset = 4649;
constexpr int32_t kPotentialSignDistanceOffset = 9310;

// The distances of a fitting plan wire's first and second connection text and of its
// wire-type mark from the wire's end, in mm, for the device, the terminal and the bus
// wires: with all three 0 a target's designation and its point print over each other.
struct FittingWireDistanceDefault {
  int32_t offset[3];
  double value[3];
};
inline constexpr FittingWireDistanceDefault kFittingWireDistances[3] = {
    {{4773, 4781, 4789}, {2.0, 24.0, 32.5}}, {{4797, 4805, 4813}, {2.5, 24.5, 37.5}}, {{4821, 4829, 4837}, {2.5, 40.0, 60.0}}};

void FittingWireDistanceDefaults(ProjectSettingsRecord& record);
void CableSignFittingDefaults(ProjectSettingsRecord& record);
void PotentialSignFittingDefaults(ProjectSettingsRecord& record);
void FittingSettingsDefaults(ProjectSettingsRecord& record);
// A sign block whose text is thinner or lower than 0.01 or whose distance lies outside
// 5..100 gets its defaults; true when one did.
bool FittingSignBlocksCheck(ProjectSettingsRecord& record);

}  // namespace modulekit
