// The flat GDI+ calls the system makes: start-up and shut-down, a picture loaded from a
// JPEG or PNG file, its size, and drawing it into a rectangle of a device context.
// A file that is missing, short, corrupt or of another format gives no picture and a
// failing status, never a half-read one.
#pragma once

#include "win32_base.h"

enum GpStatus {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
  PropertyNotFound = 19,
  PropertyNotSupported = 20,
};
typedef GpStatus Status;

// Version 1 is the only one there is; the background thread and the external codecs
// are not offered.
struct GdiplusStartupInput {
  UINT GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};
struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};

struct GpImage;
struct GpGraphics;

// Start-up counts: every successful start takes a token that its shut-down gives back,
// and the calls below work while at least one token is out.
TARVO_EXPORT GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                                     GdiplusStartupOutput* output);
TARVO_EXPORT void GdiplusShutdown(ULONG_PTR token);

// The file name is a Windows path; it is taken to the system code page for the drive.
TARVO_EXPORT GpStatus GdipLoadImageFromFile(const WCHAR* filename, GpImage** image);
TARVO_EXPORT GpStatus GdipDisposeImage(GpImage* image);
TARVO_EXPORT GpStatus GdipGetImageWidth(GpImage* image, UINT* width);
TARVO_EXPORT GpStatus GdipGetImageHeight(GpImage* image, UINT* height);

TARVO_EXPORT GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics);
TARVO_EXPORT GpStatus GdipDeleteGraphics(GpGraphics* graphics);
// The picture stretched into the rectangle (logical units of the DC), blended over
// what is there by its alpha.
TARVO_EXPORT GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height);
