// The fitting plan settings of the project settings record: the cable sign and the
// potential sign written into fitting plans with their distances, the switches and the
// device function texts, with their defaults and the check of the two sign blocks.
#pragma once

#include "stores/project_settings.h"

constexpr double kFittingDistanceMinimum = 5.0;
constexpr double kFittingDistanceMaximum = 100.0;
constexpr int32_t kCableSignDistanceOffset = 4649;
constexpr int32_t kPotentialSignDistanceOffset = 9310;

void CableSignFittingDefaults(ProjectSettingsRecord& record);
void PotentialSignFittingDefaults(ProjectSettingsRecord& record);
void FittingSettingsDefaults(ProjectSettingsRecord& record);
// A sign block whose text is thinner or lower than 0.01 or whose distance lies outside
// 5..100 gets its defaults; true when one did.
bool FittingSignBlocksCheck(ProjectSettingsRecord& record);
