// Resources of a loaded resource library (or of any module): string tables, menus,
// bitmaps, icons, cursors, and the raw resource calls.
#pragma once

#include "win32_base.h"

#define RT_CURSOR MAKEINTRESOURCEA(1)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_MENU MAKEINTRESOURCEA(4)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_STRING MAKEINTRESOURCEA(6)
#define RT_RCDATA MAKEINTRESOURCEA(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCEA(12)
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)

// Copies string `uID` of the module's string table into the buffer, cut to
// cchBufferMax - 1 characters and always terminated; returns the characters copied.
// 0 when the module has no such string (the buffer is left as it was) or when the
// buffer is empty.
TARVO_EXPORT int LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);

// A bitmap of the module's resources (BITMAP statement) as a GDI bitmap; null when
// there is none or its data is not an uncompressed DIB.
TARVO_EXPORT HBITMAP LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName);

// Bitmap, icon and cursor files of a resource library: FindResourceA with RT_BITMAP
// (the bitmap without its file header, as Windows keeps it), RT_ICON/RT_GROUP_ICON or
// RT_CURSOR/RT_GROUP_CURSOR (the file as it is).
TARVO_EXPORT HRSRC FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
TARVO_EXPORT HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
TARVO_EXPORT LPVOID LockResource(HGLOBAL hResData);
TARVO_EXPORT DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);
TARVO_EXPORT BOOL FreeResource(HGLOBAL hResData);
