// What the drawing database offers the layers above it inside the base, beyond its
// exports: layer states, the identified element, stamps, the record the walk stands on,
// the state of the drawing buffer and the question about unsaved changes. The record
// buffer itself stays behind these calls.
#pragma once

#include <cstdint>

namespace drawdb {

uint8_t LayerState(int32_t layer);
void ActiveLayerComboSelect(int32_t entry);

// The identified element: its record address and, for a polyline, the first point of
// the identified segment.
void SetIdentified(int32_t address, int32_t segment);

void StampFresh();
// A fresh stamp for the records written next, unless the record read last brought one.
void StampFreshUnlessRead();
// The stamp size of the record the walk stands on; 0 when it stands on none.
int32_t CurrentRecordStampSize();
// Moves the record the walk stands on to renumbered[its layer], unless that is 0 or
// its own layer; the buffer is marked changed.
void CurrentRecordLayerRenumber(const uint8_t* renumbered);

// The drawing buffer is the current one and its tail lies in the spill file.
bool DrawingTailSpilled();
// Each command may show the walk's diagnostics again.
void WalkDiagnosticsRearm();

// Question 22 about unsaved changes of the drawing (Yes saves it and refreshes the
// recent list): false when the command is to end, also when the save failed.
bool UnsavedChangesSettled();

}  // namespace drawdb

namespace drawshell {

// The base symbol table of the host record: the defaults, then QvSymbl.dat at start-up.
void SymbolTableDefaults();
void SymbolTableStartLoad();

}  // namespace drawshell
