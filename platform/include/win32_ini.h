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

// A save that writes a store key by key: between the two calls the thread's profile
// writes are kept, each file is replaced once when the outermost batch ends, with what
// the writes one by one would have left, and the thread's reads meanwhile see them. The
// end says whether every file could be written (else FALSE, with the first file's error).
TARVO_EXPORT void PlatformProfileBatchBegin(void);
TARVO_EXPORT BOOL PlatformProfileBatchEnd(void);

// The same on win.ini in the Windows folder.
TARVO_EXPORT DWORD GetProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                     LPSTR lpReturnedString, DWORD nSize);
TARVO_EXPORT UINT GetProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault);
TARVO_EXPORT DWORD GetProfileSectionA(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize);
TARVO_EXPORT BOOL WriteProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString);
TARVO_EXPORT BOOL WriteProfileSectionA(LPCSTR lpAppName, LPCSTR lpString);
