// Data protection (CryptProtectData, CryptUnprotectData): a secret sealed for the user
// who runs the process. The seal is AES-256-GCM under a key of the user's own, made on
// first use in the user's configuration folder ($XDG_CONFIG_HOME or ~/.config,
// "tarvocad/protect.key", readable by that user alone); the user's id and the optional
// entropy are bound into the seal, so another user, another key or a changed byte does
// not open it. The output blob is LocalAlloc'ed; the caller frees it with LocalFree.
#pragma once

#include "tarvo_export.h"
#include "win32_base.h"

typedef struct _CRYPTOAPI_BLOB {
  DWORD cbData;
  BYTE* pbData;
} DATA_BLOB;

#define CRYPTPROTECT_UI_FORBIDDEN 0x1

// szDataDescr, pvReserved and pPromptStruct are not used (pass null); FALSE with
// GetLastError() when the user's key cannot be made or read, or the blob does not open.
TARVO_EXPORT BOOL CryptProtectData(DATA_BLOB* pDataIn, LPCWSTR szDataDescr, DATA_BLOB* pOptionalEntropy,
                                   void* pvReserved, void* pPromptStruct, DWORD dwFlags, DATA_BLOB* pDataOut);
TARVO_EXPORT BOOL CryptUnprotectData(DATA_BLOB* pDataIn, LPWSTR* ppszDataDescr, DATA_BLOB* pOptionalEntropy,
                                     void* pvReserved, void* pPromptStruct, DWORD dwFlags, DATA_BLOB* pDataOut);
