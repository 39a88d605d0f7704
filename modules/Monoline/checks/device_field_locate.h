// The field (bay) a single-line device stands in, found from the field boundaries and
// field identifiers drawn on the page: the voltage systems the symbol draws with, the
// main field at its insertion point with that field's mounting place (made when the
// field has none) and, for a symbol of two or three voltage systems, the fields beside
// it; the voltage classes of those fields, the colours of the symbol's records by them,
// and the keeping or taking back of a place made for the device when its dialog ends.
#pragma once

#include <cstdint>

#include "win32.h"

struct DeviceFieldState {
  int32_t systemCount = 0;                 // voltage systems of the symbol, 0-3
  int32_t systemColour[3] = {-1, -1, -1};  // the drawing colour of each system
  uint8_t colourUsed[8] = {};              // colours 0-7 met
  int32_t field[3] = {-1, -1, -1};         // main, secondary and tertiary field index, -1 none
  int32_t mainPlace = 0;                   // 1-based
  int32_t mainRail = 0;                    // 1-based, 0 none
  int32_t otherPlace[2] = {0, 0};          // places of the secondary and tertiary field, 0 none
  int32_t voltageClass[3] = {-1, -1, -1};  // -1 not worked out
  int32_t phases = 7;                      // R, S and T
  int32_t createdPlace = -1;               // record index of the place the lookup made
  int32_t created = 0;
  int32_t classesWorkedOut = 0;            // set once the main field's class was computed
};
DeviceFieldState& DeviceField();

constexpr int32_t kNoFieldQuestion = 2143;

void DeviceFieldStateReset();
// The voltage systems of the drawing in the current record buffer (the symbol's, with
// the paste buffer current): colours 1-5 in that order, at most three; colour 0 alone
// when none of them is used but 0.
void PageVoltageSystemsCount();
// 0 when the main field was found; otherwise 1 when an owner was given and the designer
// cancelled question 2143, else 0. Works on the page drawing.
int32_t DeviceFieldLocate(HWND owner, double x, double y, double angle);
void DeviceFieldVoltageClasses();
// The voltage class of a field (0-254) by its designation letter or, at the IEC project
// level with voltage colouring, by the voltage level of its bay; the default otherwise.
int32_t FieldVoltageClass(int32_t field, int32_t defaultClass);
// 0 when the field has a place (its 1-based number, and the first rail in use of a panel
// place or 0), 1 when it has none.
int32_t FieldPlaceFind(int32_t field, int32_t* place, int32_t* rail);
// 0 when a place of the field was made (held in memory with its database element until
// `FieldPlaceCreationEnd`), 1 when the table is full or no element could be reserved.
int32_t FieldPlaceCreate(int32_t field, int32_t* place, int32_t* rail);
// Keeps (accepted) the place made by the lookup, writing the places, or takes it back.
int32_t FieldPlaceCreationEnd(int32_t accepted);
// The colour the current work-area record of the type takes by the voltage classes
// found: the record's own colour when none applies, or `fallback` when the main field's
// class is not known. -1 for a record type without colour.
int32_t DeviceElementColourOf(uint8_t recordType, int32_t fallback);
// Recolours the current work-area record so.
void DeviceElementColoursSet(uint8_t recordType, int32_t fallback);
