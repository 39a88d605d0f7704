// The clipboard: one per user, shared by every running process through a small store
// under the drive root, so that copy and paste work between two instances. Data is
// given and taken as movable global memory (bitmaps as HBITMAP).
#pragma once

#include "win32_base.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_SYLK 4
#define CF_DIF 5
#define CF_TIFF 6
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_PALETTE 9
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14
#define CF_HDROP 15
#define CF_LOCALE 16

#define WM_RENDERFORMAT 0x0305
#define WM_RENDERALLFORMATS 0x0306
#define WM_DESTROYCLIPBOARD 0x0307

TARVO_EXPORT BOOL OpenClipboard(HWND hWndNewOwner);
TARVO_EXPORT BOOL CloseClipboard(void);
TARVO_EXPORT BOOL EmptyClipboard(void);
TARVO_EXPORT HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
TARVO_EXPORT HANDLE GetClipboardData(UINT uFormat);
TARVO_EXPORT BOOL IsClipboardFormatAvailable(UINT format);
TARVO_EXPORT UINT RegisterClipboardFormatA(LPCSTR lpszFormat);
TARVO_EXPORT int CountClipboardFormats(void);
TARVO_EXPORT HWND GetClipboardOwner(void);
