// The user profile: the working values of the graphic base's user settings that the ten
// pages of "UserProfileBox" edit, where each lives (the host record, the base state, the
// main settings ini) and the comparison that writes back only what changed.
#pragma once

#include <cstdint>

#include "win32.h"

// Bits of the second option word (the mouse word) and the third (the interaction word).
#define PROFILE_FLOATING_MENU 0x1
#define PROFILE_FLOATING_BMP 0x4
#define PROFILE_CURSOR_RATE 0x8
#define PROFILE_POINT_TOOL 0x10
#define PROFILE_TOOL_WINDOW 0x20
#define PROFILE_FIND_TOOL 0x40
#define PROFILE_DESIGNATION_TOOL 0x80
#define PROFILE_CURSOR_TO_PREVIOUS 0x1

struct UserProfileValues {
  COLORREF screen[9];          // screen colours 1-9
  int32_t pageASwitch[2];
  int32_t layoutA, layoutB, windowC, messageLine;
  int32_t firstOptions, mouseBits, interactionBits;  // the three option words
  int32_t cursorSize, cursorRate, cursorTrack;
  int32_t pointToolTime;
  COLORREF pointBrush, pointText;
  int32_t snapSize;
  COLORREF snapColor;
  int32_t trackSize, trackTime;
  COLORREF track[8];
  int32_t zeroLines, quickText, quickBmp;
  double minPixelPerMm, minSymbolHeight;
  int32_t minCharSize;
  double bmpNeed;
  int32_t bmpSlice;            // thousands of bytes
  int32_t tmpFile;
  int32_t drawingMemory, pasteMemory;
  double windowZoom;
  int32_t recentDrawings;
  int32_t toolTime;
  COLORREF toolBrush, toolText;
  int32_t pageCSwitch[3];
  int32_t thinLines, wheelZoom;
  int32_t findTime;
  COLORREF findBrush;
};

UserProfileValues& ProfileWorking();
// Every working value from its place.
void UserProfileLoad();
// Every working value back to its default (page J's last button).
void UserProfileDefaults();
// Compares the working values with their places (write mode: stores the changed ones,
// writes the changed user state keys and the memory sizes, relays the main window out
// and tells when a restart is needed); with a dialog, its OK follows whether anything
// differs. 1 when a value that needs a redraw changed.
int32_t UserProfileApply(HWND dialog, int32_t write);
// Runs "UserProfileBox": 1 after OK, 0 after Cancel.
int32_t UserProfileBoxRun(HWND owner);
// The page k (0-9) of the box, created inside its tab control.
HWND UserProfilePageCreate(HWND tabControl, int32_t k);
// The pages' procedure (the page's letter index is its creation parameter).
INT_PTR CALLBACK UserProfilePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The pages' services: a value clamped to its range (a beep and true when it was
// outside), a trackbar's position as a value of the range and back, a number in a field.
bool ValueClampBeep(double* value, double min, double max);
int32_t TrackbarPosGet(HWND page, int32_t id, int32_t min, int32_t max);
void TrackbarPosSet(HWND page, int32_t id, int32_t value, int32_t min, int32_t max);
void DlgItemIntSet(HWND page, int32_t id, int32_t value);
// The box whose OK the pages' changes enable.
HWND UserProfileBox();
