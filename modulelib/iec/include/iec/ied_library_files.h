// The open and save dialogs of IED library files (".Lib"): the chosen library becomes
// the applied library, or the browse library is written as one. The preview inside
// the dialogs, the save check and the writer belong to the cover page module, which
// installs them.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulelib {

struct IedLibraryFileServices {
  LPOFNHOOKPROC openHook = nullptr;
  LPOFNHOOKPROC saveHook = nullptr;
  // Non-zero refuses the save (the check shows its own message).
  int32_t (*saveCheck)(HWND owner, int32_t a, int32_t b, int32_t c) = nullptr;
  // Writes the browse library; non-zero when it failed.
  int32_t (*write)(HWND owner, const char* path, const char* name, int32_t a, int32_t b) = nullptr;
};
void IedLibraryFileServicesInstall(const IedLibraryFileServices& services);

// The folder and the name (without folder and ending) of the last library chosen.
char* IedLibraryLastFolder();
char* IedLibraryCurrentName();
// "TarvoWin32\Template\Baylogic" under the installation root, made when missing.
void IedLibraryDefaultFolder(char* out, size_t size);
// The folder, the name and ".Lib"; the default folder when none is given.
void IedLibraryPathBuild(const char* folder, const char* name, char* out, size_t size);

// Nonzero when a library was chosen and applied, 0 when cancelled (or the browse
// library's function table could not be allocated).
int32_t IedLibraryOpenDialog(HWND owner);
// Stores the browse library under a chosen file name; without the save check and the
// writer of the cover page module it refuses with a beep.
void IedLibrarySaveDialog(HWND owner, const char* libraryName, int32_t a, int32_t b, int32_t c);

}  // namespace modulelib
