// Files and folders: CreateFileA and its kin, find, attributes, temporary names, current folder, C-runtime opens with Windows paths.
#pragma once

#include "win32_base.h"

// Current folder and full path names (kept with the path mapping in paths.cpp).
TARVO_EXPORT DWORD GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer);
TARVO_EXPORT BOOL SetCurrentDirectoryA(LPCSTR lpPathName);
TARVO_EXPORT DWORD GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer,
                                    LPSTR* lpFilePart);
