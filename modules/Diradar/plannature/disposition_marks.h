// The plan-nature marks of the disposition drawings of a mounting place: every placed
// device that the field's comparison marks gets a box (with the optional cross lines) on
// each layout page that shows it, and on the way the placed-apparatus table learns again
// on which page and where each placed element lies.
#pragma once

#include <cstdint>

#include "diradar_cost_codes.h"

// The layout pages of place `place` (1-based) of the open field: each loaded, cleared of
// old marks, marked and saved; after the last page the placed-apparatus table and the
// marker context list are stored (not after a stop).
void MarkDispositionPagesOfPlace(const fittingplans::FittingPlaceList& compare, int32_t place);
// The places of the open field whose disposition drawings take marks: those in use,
// planned and chosen for the generation, each through `MarkDispositionPagesOfPlace`.
// Their placed-apparatus tables are one file, held open over the places; when it cannot
// be opened, message 1 and no place is marked.
void MarkDispositionPagesOfField(const fittingplans::FittingPlaceList& compare);
// One page, current in the drawing store.
void MarkDispositionElements(const fittingplans::FittingPlaceList& compare, int32_t page);
// A box around the element last read for every listing of device `device` that the
// comparison marks.
void MarkDispositionDevice(const fittingplans::FittingPlaceList& compare, int32_t device);
