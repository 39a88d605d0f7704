// Saving pixels for people and tests: any window's client image, memory bitmap or the
// bitmap selected into a DC written as a PNG file. Paths are Linux paths (UTF-8).
#pragma once

#include "win32_base.h"

TARVO_EXPORT BOOL GdiSaveWindowPng(HWND hWnd, const char* linuxPath);
// As GdiSaveWindowPng, the picture taken now and its file written by a thread of its
// own, in the order asked. GdiSavedPngsFinish waits until every file asked for is
// written: FALSE when one could not be, with the first such path in failedPath.
TARVO_EXPORT BOOL GdiSaveWindowPngLater(HWND hWnd, const char* linuxPath);
TARVO_EXPORT BOOL GdiSavedPngsFinish(char* failedPath, DWORD size);
TARVO_EXPORT BOOL GdiSaveBitmapPng(HBITMAP hBitmap, const char* linuxPath);
TARVO_EXPORT BOOL GdiSaveDcPng(HDC hdc, const char* linuxPath);
