// The module's open field database: the Segbase unit that every field record reader
// and writer of the module addresses, and the field's writable and changed marks.
// Module start binds the marks to the electrical record (module_words.h).
#pragma once

#include "frame/module_words.h"

namespace modulekit {

struct FieldUnitState {
  int unit = 1;            // 12 or 127 for a moment while another field is read
  int fieldOpen = 0;
  // Opened for writing and the project of the current version.
  ModuleWord fieldWritable{kModuleFieldWritable};
  // Set by every writer.
  ModuleWord projectChanged{kModuleProjectChanged};
  int currentField = 0;    // 1-254, 255 the common part
};

FieldUnitState& FieldUnit();

// Closes and reopens the unit after a write so that the file on disk is whole, and
// marks the project changed.
void FieldUnitWritten();
// The same for the unit a store was written in, which need not be the field's: a module
// may keep its pages and their lists in a unit of its own.
void StoreUnitWritten(int unit);

// Compacts the open field database (field_database.cpp): the copy is written beside it
// and renamed into its place, so a failure leaves the file as it was.
void FieldDataCompress();

}  // namespace modulekit
