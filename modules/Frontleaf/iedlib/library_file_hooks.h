// The hooks of the IED library file dialogs (template "IED_Library"): the open dialog
// previews the library under the cursor, the save dialog the library about to be
// written and asks before a library is overwritten. Both show the IED name, the tree of
// the library's objects, its device functions and the members of the object chosen in
// the tree; the lists keep their column widths in "UserList.ini".
#pragma once

#include <cstdint>

#include "win32.h"

// Controls of the preview beside the tree and the object lists (ied_trees.h).
constexpr int32_t kLibraryNameId = 10409;
constexpr int32_t kLibraryFunctionListId = 1616;
// The module's question before a library is overwritten ("%s": the path).
constexpr int32_t kLibraryOverwriteQuestion = 667;
// The help topic of the dialogs.
constexpr DWORD kLibraryHelpTopic = 333;

UINT_PTR CALLBACK IedLibraryOpenHook(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);
UINT_PTR CALLBACK IedLibrarySaveHook(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);

// Gives the module library's library dialogs these hooks, the collection of the device
// saved and the library writer; the help file is the module's (kept by the caller while the module runs). The removal
// leaves the dialogs without them.
void IedLibraryDialogsInstall(const char* helpFile);
void IedLibraryDialogsRemove();
