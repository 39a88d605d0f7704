// The picture viewer: a small modal window that shows one picture file (JPEG or PNG) at
// its natural size, with a title and an OK button below it. The terminal catalogue
// shows a terminal's product picture with it.
#pragma once

#include <cstdint>

#include "win32.h"

namespace cableentry {

// Starts GDI+, runs the dialog "PictureJPEGBox" of `resources` modally over `owner` and
// shuts GDI+ down again. `path` is the picture's Windows path (at most 255 characters),
// `title` the window's caption (at most 255; empty keeps the template's).
void PictureViewerShow(HINSTANCE resources, HWND owner, const char* path, const char* title);

INT_PTR CALLBACK PictureViewerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Loads the picture, records its size and, given a device context, draws it unscaled
// inside the border; a picture that cannot be loaded has the size 0 x 0.
void PictureDraw(HDC dc);
// Sizes the dialog to the picture (measured first when it is still to be) and puts the
// OK button below its right edge.
void PictureViewerFit(HWND dialog);

// Version 1, no background thread; the token is kept for the stop. 0 when started.
int32_t GdiplusStart();
void GdiplusStop();

}  // namespace cableentry
