// Whether the Planwise system (the IEC 61850 edition) is on: the device functions, the
// element palette and the frame all follow it, so it lies below them all.
#pragma once

#include <cstdint>

// The host record's first option word (@8886): the Planwise system is on.
constexpr int32_t kPlanwiseOnBit = 0x400;

// Planwise on: the IEC 61850 edition's bit of the host record.
bool PlanwiseOn();
