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
// Video clips (AVI statement) have no numbered type: they are typed by this name.
#define RT_AVI "AVI"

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
// RT_CURSOR/RT_GROUP_CURSOR, or RT_AVI (the file as it is).
TARVO_EXPORT HRSRC FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
TARVO_EXPORT HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
TARVO_EXPORT LPVOID LockResource(HGLOBAL hResData);
TARVO_EXPORT DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);
TARVO_EXPORT BOOL FreeResource(HGLOBAL hResData);

// Calls the function with each dialog (RT_DIALOG) or menu (RT_MENU) name of the module's
// resources, in the script's order, until it returns FALSE: a numbered one as
// MAKEINTRESOURCE, a named one as its text (valid during the call). FALSE with
// ERROR_RESOURCE_TYPE_NOT_FOUND when the module holds no resource of the type.
typedef BOOL(CALLBACK* ENUMRESNAMEPROCA)(HMODULE hModule, LPCSTR lpType, LPSTR lpName, LONG_PTR lParam);
TARVO_EXPORT BOOL EnumResourceNamesA(HMODULE hModule, LPCSTR lpType, ENUMRESNAMEPROCA lpEnumFunc, LONG_PTR lParam);

// Icons and cursors: the system's own (IDI_*, IDC_* with a null instance) and those of a
// resource library (ICON, CURSOR statements; .ico/.cur files). Loaded ones are shared:
// loading again gives the same handle and DestroyIcon leaves them alone.
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDI_HAND MAKEINTRESOURCEA(32513)
#define IDI_QUESTION MAKEINTRESOURCEA(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEA(32515)
#define IDI_ASTERISK MAKEINTRESOURCEA(32516)
#define IDI_WINLOGO MAKEINTRESOURCEA(32517)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK
#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_CROSS MAKEINTRESOURCEA(32515)
#define IDC_UPARROW MAKEINTRESOURCEA(32516)
#define IDC_SIZENWSE MAKEINTRESOURCEA(32642)
#define IDC_SIZENESW MAKEINTRESOURCEA(32643)
#define IDC_SIZEWE MAKEINTRESOURCEA(32644)
#define IDC_SIZENS MAKEINTRESOURCEA(32645)
#define IDC_SIZEALL MAKEINTRESOURCEA(32646)
#define IDC_NO MAKEINTRESOURCEA(32648)
#define IDC_HAND MAKEINTRESOURCEA(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEA(32650)
#define IDC_HELP MAKEINTRESOURCEA(32651)

struct ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;
  HBITMAP hbmColor;
};
typedef ICONINFO* PICONINFO;

#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
#define DI_DEFAULTSIZE 0x0008

TARVO_EXPORT HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);
TARVO_EXPORT HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName);
TARVO_EXPORT HICON CreateIconIndirect(PICONINFO piconinfo);
TARVO_EXPORT BOOL GetIconInfo(HICON hIcon, PICONINFO piconinfo);
TARVO_EXPORT BOOL DestroyIcon(HICON hIcon);
TARVO_EXPORT BOOL DestroyCursor(HCURSOR hCursor);
TARVO_EXPORT BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon);
TARVO_EXPORT BOOL DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth,
                             UINT istepIfAniCur, HBRUSH hbrFlickerFreeDraw, UINT diFlags);
TARVO_EXPORT HCURSOR SetCursor(HCURSOR hCursor);
TARVO_EXPORT HCURSOR GetCursor(void);
