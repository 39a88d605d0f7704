// The catalogue order of the device table rows within a place: the order in which a
// device catalogue's name, type and nominal lists present each (type, nominal) pair.
#pragma once

#include <cstdint>
#include <vector>

struct CatalogueOrderEntry {
  int16_t type;
  int16_t nominal;            // -1: a type without nominal list
};
constexpr int kCatalogueOrderMaximum = 16000;
std::vector<CatalogueOrderEntry>& CatalogueOrderList();

// Fills the list from the catalogue lists of the open device database `unit`; the name
// only names the progress texts.
void LoadNameTypeNominalLists(const char* manufacturerName, int unit);
// Gives every row its order key and orders each run of one field and place by key.
void AssignCatalogueOrderKeys();
// Names compared with their digit runs by value ("Gyarto2" before "Gyarto10").
bool NaturalLess(const char* a, const char* b);
