// The contact mirror (command 10124): at every contact of a relay or contactor the page
// and column of its coil; under every coil the device's contacts drawn turned by 90
// degrees with their terminal names and where each contact lies; beside every coil its
// type and data texts. On the current page, a picked rectangle or every page of the
// field (on a worker behind "TukorGeneralasBox"); what an earlier run wrote is deleted
// first, so a second run refreshes the page.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "win32.h"

namespace raster {

constexpr int32_t kMirrorGraphicType = 10000;
constexpr int32_t kMirrorTextGraphicType = 10010;
constexpr int32_t kMirrorLayer = 13;

struct ContactMirrorSettings {
  int32_t tukorMade = 1, tipusMade = 1, adatMade = 1, grafika = 1, uzenet = 1;
  int32_t vegrehajtas = 0;  // 0 delete and write, 1 delete only
  int32_t hatokor = 0;      // 0 every page, 1 the current page, 2 a picked rectangle
  int32_t pointX = 180, pointY = 40;
  TextAttrib typeAttrib{}, dataAttrib{}, contactAttrib{}, referenceAttrib{};
  double tipusX = 2.0, tipusY = 6.5;
  double adatX = 2.0, adatY = 3.0, adatYM = 0.0;
  double erintkezoX = 2.0, erintkezoY = 0.0;
  double refTextX = 4.0, refTextY = 0.0, refPoz = 0.0, refDelta = 0.0;
  bool designation = true;
};
ContactMirrorSettings& CurrentContactMirrorSettings();

void ContactMirrorDefaults();
void ContactMirrorSettingsRead();
void ContactMirrorSettingsWrite();

void ContactMirrorCommand(HWND parent);
INT_PTR CALLBACK ContactMirrorDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void ContactMirrorDialogFill(HWND dialog);
// The dialog's sample: a coil "-KS1" with its contacts, terminal names, references and
// data lines laid out with the current offsets and attributes, drawn into the paste
// buffer and painted into the control; grey while nothing of the mirror would be written.
void ContactMirrorPreviewDraw();
void ContactMirrorPreviewPaint(HWND dialog, int controlId);

void ContactMirrorCurrentPage();
int32_t ContactMirrorAreaStep();
void ContactMirrorAllPages();
DWORD WINAPI ContactMirrorPageWorker(void* parameter);

// The rectangle of the area scope (drawing units, inclusive).
struct MirrorArea {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
MirrorArea& CurrentMirrorArea();

void ContactMirrorDelete(int area);
void ContactMirrorPageScan(int area, int textMode);
void ContactMirrorDraw(int32_t column, int32_t row);
void ContactMirrorContactReference(int part, int32_t column, int32_t row);
void ContactMirrorTypeText(int32_t column, int32_t row);
void ContactMirrorDataTexts(int32_t column, int32_t row);

// The reference of symbol part `part` of the device read last: "page/column" with the
// field's page offset, " -" when the part is not placed.
void ContactMirrorReferenceText(int part, char* out, size_t size);

}  // namespace raster
