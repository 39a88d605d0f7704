// The tidying of the field's mounting places that no device uses: the usage map of the
// places and their rails built from the field's devices, and the changes it calls for
// (places without devices deleted, free rails' names reset, used rails without a name
// named, order numbers closed up and made unique). Callable without a window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "stores/places.h"

constexpr uint8_t kPlaceCellFree = 255;
constexpr uint8_t kPlaceCellUsed = 1;
// Column 0 of a row is the place itself, columns 1-62 its rails.
constexpr int kPlaceUsageColumns = 1 + modulekit::kPlaceRails;

struct PlaceUsageMap {
  uint8_t cell[modulekit::kPlaceMaximum][kPlaceUsageColumns];
};
// The module's map, made by the delete dialog's scan.
PlaceUsageMap& PlaceUsage();

// The rail letter code of rail 0-61: A-Z, AA-AZ, BA-BJ.
std::string RailLetterCode(int rail);
// A rail name that is empty or begins with "." names no rail.
bool RailNameEmpty(const char* name);

// The map rebuilt from the devices of the field database `unit` (every cell free first):
// a device whose main symbol is placed, or that is placed on a plan as its flag word
// says, marks its place or rail. `devices` gets the designation of each marking device.
// False when a device record could not be read (the scan stopped there).
bool PlaceUsageCollect(int unit, PlaceUsageMap& map, std::vector<std::string>* devices);

// The changes the map calls for over the places of `store`: mode 0 only tells whether
// there are any (1) or not (0); mode 1 makes them, deleting the elements of deleted places
// from the field database `unit`, and returns the same.
int32_t PlaceDeleteChanges(modulekit::PlaceStore& store, const PlaceUsageMap& map, int unit, int32_t mode);
// Mode 2 changes the records only and gives the elements of the deleted places.
int32_t PlaceDeleteChanges(modulekit::PlaceStore& store, const PlaceUsageMap& map, int unit, int32_t mode,
                           std::vector<int32_t>* deletedElements);
// The same over the module's places and map and the open field.
int32_t PlaceDeleteApply(int32_t mode);
// The changes made and stored: `write` writes the changed records (0 done), and only then
// are the deleted places' elements removed from `unit`. 1 stored, 0 nothing to change,
// -1 the write failed (the records are as before and no element was deleted), -2 an
// element could not be deleted.
int32_t PlaceDeleteStore(modulekit::PlaceStore& store, const PlaceUsageMap& map, int unit, const std::function<int()>& write);
