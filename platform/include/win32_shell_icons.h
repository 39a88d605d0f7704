// The shell's icons of files: ExtractIconExA over the icon files and resource libraries
// that the registry's DefaultIcon entries name.
#pragma once

#include "win32_base.h"

// The icon of an .ico file (index 0), or of a resource library by its negative resource
// number, in its large (32) and small (16) size; each is the caller's to DestroyIcon.
// The icons made (0 or 1); with index -1 and no outputs, how many the file holds.
TARVO_EXPORT UINT ExtractIconExA(LPCSTR lpszFile, int nIconIndex, HICON* phiconLarge, HICON* phiconSmall,
                                 UINT nIcons);
