// The project manager's features that this version does not have yet. Each shows the
// module's message that the feature is not available and changes nothing; the one
// exception is the place check of a field delete, which finds no assigned places.
#pragma once

#include "win32.h"

// Deleting a project (field 0) or the data of a field.
void DeleteProjectOrField(HWND dialog, int field);
// Whether mounting places of other fields are assigned to the field (the delete then
// stops); reports none.
int FieldHasAssignedPlaces(HWND dialog, int field);
// A button whose feature is not available yet.
void FeatureNotAvailable(HWND dialog);
