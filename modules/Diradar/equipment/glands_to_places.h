// The phase that brings every mounting place's cable list, cable entries with their
// glands and its cabinet and gland materials up to date (phase 22).
#pragma once

#include <cstdint>

int32_t CollectGlandsCabinetsToPlaces(int32_t page, int32_t argument);
