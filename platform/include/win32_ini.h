// Ini files: GetPrivateProfile*/WritePrivateProfile* with the Windows rules.
// Sections and keys match without regard to case (code page 1250), a file name
// without a folder lies in the Windows folder (C:\Windows), values come back trimmed
// and unquoted, and every write replaces the file at once, never half-written.
#pragma once

#include "win32_base.h"

TARVO_EXPORT DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                            LPSTR lpReturnedString, DWORD nSize,
                                            LPCSTR lpFileName);
TARVO_EXPORT UINT GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault,
                                        LPCSTR lpFileName);
TARVO_EXPORT DWORD GetPrivateProfileSectionA(LPCSTR lpAppName, LPSTR lpReturnedString,
                                             DWORD nSize, LPCSTR lpFileName);
TARVO_EXPORT DWORD GetPrivateProfileSectionNamesA(LPSTR lpszReturnBuffer, DWORD nSize,
                                                  LPCSTR lpFileName);
TARVO_EXPORT BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                             LPCSTR lpFileName);
TARVO_EXPORT BOOL WritePrivateProfileSectionA(LPCSTR lpAppName, LPCSTR lpString,
                                              LPCSTR lpFileName);

// The same on win.ini in the Windows folder.
TARVO_EXPORT DWORD GetProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                     LPSTR lpReturnedString, DWORD nSize);
TARVO_EXPORT UINT GetProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault);
TARVO_EXPORT DWORD GetProfileSectionA(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize);
TARVO_EXPORT BOOL WriteProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString);
TARVO_EXPORT BOOL WriteProfileSectionA(LPCSTR lpAppName, LPCSTR lpString);
