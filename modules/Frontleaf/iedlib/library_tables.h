// The cover page module's IED library in memory: the library tables (read from a
// library file or collected from a device for saving) and the apparatus template tables
// (the copy taken when the user accepts a library), both held by the module library, and
// the pruning of member references that lead nowhere.
#pragma once

#include <cstdint>
#include <vector>

#include "iec/ied_library.h"

// Six tables of appended rows, the IED name and the device-function table.
using IedLibraryTables = modulelib::IedLibraryModel;

// The library tables and the apparatus template tables.
inline IedLibraryTables& IedLibrary() { return modulelib::BrowseIedLibrary(); }
inline IedLibraryTables& ApparatusTemplate() { return modulelib::AppliedIedLibrary(); }

// The flags word of a library row: the object is in the project database, the object
// was removed.
constexpr int32_t kLibraryRowStored = 0x01;
constexpr int32_t kLibraryRowDeleted = 0x100;

// The first row of a library table with this id, or null.
template <class Row>
const Row* RowById(const std::vector<Row>& rows, int32_t id) {
  for (const Row& row : rows)
    if (row.id == id) return &row;
  return nullptr;
}

// Empties the six tables and the IED name of the library tables.
void IedLibraryTablesClear(IedLibraryTables& tables);
// Sets to 0 every member id of a control block or data set of the library tables whose
// data attribute, its data or that data's logical node is not in the tables; the other
// members keep their slots.
void IedLibraryReferencesPrune();
