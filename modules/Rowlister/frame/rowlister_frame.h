// The database lists module's frame: the data source kept in "Segbase.Sta", its
// resource library, its start and end and the module menu and its states. The module
// state it starts and ends is in base/module_state.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/rowlister_module_state.h"
#include "win32.h"


// The path of "Segbase.Sta" on the installation drive.
void SourceStatePath(char* path, size_t size);

// The source the lists start on, after the stored one was read: a project source
// without a project open, a central source that the data handling does not offer, a
// workplace that it does not offer change; a utility's project lists its central
// database. Each change marks the record changed.
void SourceKindDecide(RowlisterModuleState& m);

// The module loader's step: the resource library, the help file named "DataList" and the
// start; a failure posts the module's end.
void LoadRowlisterModule();
// 0 started, 1 refused (the failing step has told, or fails silently).
int RowlisterModuleStart();
// The end of the module's work; also what a start that failed half way leaves.
void RowlisterModuleEnd();
// The module's callback in the host's application hook slot while the module runs.
int32_t ListRedrawHook(int32_t operation, intptr_t a, intptr_t b, intptr_t c);
void InsertModuleMenu();
void RefreshModuleMenu(HWND window);

// The commands of the module's toolbar, in their order (0 a separator).
extern const int32_t kRowlisterToolbarCommands[13];
