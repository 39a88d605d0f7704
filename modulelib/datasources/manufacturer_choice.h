// The manufacturer of the qualified data source: its name and the kind row it was chosen
// for, which of the six manufacturer database kinds it has, and the choice kept in
// section "ManufacturerList" of the user's "User.ini".
#pragma once

#include <cstdint>

#include "win32.h"

constexpr int kManufacturerRows = 7;  // row 0 no manufacturer, rows 1..6 kinds 3..8
constexpr int kManufacturerNameSize = 24;
constexpr int32_t kManufacturerFirstKind = 3;

struct ManufacturerChoice {
  char name[kManufacturerNameSize + 1] = "";
  int32_t row = 0;
  int32_t available[kManufacturerRows] = {};  // the opened unit, 17 or more when there
};
ManufacturerChoice& Manufacturer();

// The choice read from "User.ini" and the manufacturer's databases opened.
void ManufacturerListInit();
// Reads (1) or writes (0) "Name" and "SetType".
void ManufacturerListSettingsExchange(int read);
void ManufacturerListSettingsWrite();
// Opens the chosen row's kind, and the other five when it is there; without a name, a
// row or the row's database the choice falls back to no manufacturer.
void ManufacturerDatabasesOpen();
// The chosen manufacturer's name, or null when none is.
const char* ManufacturerChosenName();
