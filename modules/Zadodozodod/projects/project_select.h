// Opening the project chosen in the project list, the automatic upgrade of V8.4
// projects to 255 field slots, and the field check that brings the project's tables in
// line with the field folders and field data files on disk.
#pragma once

#include "win32.h"

// 0 opened; 1 when the current project name is empty or begins with '.' (or the file
// is not a project data file); the Segbase error when the data file does not open.
int ProjectSelectOpen(HWND dialog, int resync);
void ProjectLevelTwoUpgrade(HWND dialog);
// Level 2 of the project data file raised to 255 slots and the file compacted beside
// itself and renamed into its place; 0 done, 1 failed (the file as it was).
int ProjectCompactAndGrow();
// The common part's header of a project that kept it in element 128 of the field level
// moves to element 255 (the version code becomes the current one for the write).
void CommonPartHeaderMove();
// The field check, for an open, editable project; the current field is the same after.
void ProjectFieldsResync(HWND dialog);
// Appends '*' to the identifier until no other field in use has it (at most 16
// characters); true when it changed.
bool FieldIdentMakeUnique(char* identifier, int field);
