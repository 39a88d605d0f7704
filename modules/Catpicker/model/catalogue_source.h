// The database sources of a selection, callable without a window: which one a selection
// starts from and opening it (the shell's messages go over `owner`), the caller's
// preset, the all-sources mode of the list dialogs, the own sources' folders and the
// end of a tree dialog's source.
#pragma once

#include <cstdint>

#include "win32.h"

namespace catpicker {

int32_t CatalogueSourceOpen(HWND owner, int32_t flags, int32_t kind, int32_t catalogueType, const char* baseName,
                            const char* identification);
void KindStatePreset(int32_t flags, char* callerName, int32_t kind, int32_t item);
int32_t ManufacturerSlotRestore(int32_t kind, int32_t flags);
void AllSourcesBegin(int32_t kind);
int32_t AllSourcesEnd(int32_t kind, int32_t catalogueType, const char* baseName, const char* identification,
                      const char* rowManufacturer, int32_t reopen);
void ProjectSourceLabel(char* buffer, int32_t size);
bool ProjectSourceFolder(char* buffer, int32_t size);
// The catalogue folder of an own source (project, workplace, central) from the system
// paths record, the one place it is made: the project's by the utility rule, or with
// `projectOwn` always the project's own folder (the source combo's choice). False, and
// the folder left alone, for any other code.
bool OwnSourceFolder(int32_t code, char* folder, int32_t size, bool projectOwn = false);
// Closes the catalogue of an own source (project, workplace or central) if one is open.
void OwnSourceClose();
// The end of a family's tree dialog: without a pick, or always with `closeTaken`, the
// own source is closed (a manufacturer's stays open); with a pick the state goes to the
// source's state file and a source fixed by the caller is remembered for the kind.
// 1 taken, 0 not.
INT_PTR TreeDialogFinish(int32_t kind, bool taken, void* state, int32_t stateSize, bool closeTaken = false);

}  // namespace catpicker
