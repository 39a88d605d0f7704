// The fitting places phase of a page: how many cells of the page belong to each mounting
// place and rail, appended to the field's "Place.Inf" for the fitting plan generation,
// with the check of the rails drawn against the kind of each place.
#pragma once

#include <cstdint>

constexpr int32_t kMessageRailZeroOfDividedPlace = 438;
constexpr int32_t kMessageRailOfUndividedPlace = 439;

// The per-page phase: the counts written whatever the checks find; nothing when the file
// cannot be opened (the progress then stays).
int32_t CollectFittingPlaces(int32_t page, int32_t argument);
