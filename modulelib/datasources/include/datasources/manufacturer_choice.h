// The manufacturer of the qualified data source: its name and the kind row it was chosen
// for, which of the six manufacturer database kinds it has, and the choice kept in
// section "ManufacturerList" of the user's "User.ini".
#pragma once

#include <cstdint>

#include "win32.h"

namespace datasources {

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

// The kind of database of a row (rows 1..6: kinds 3..8).
int32_t ManufacturerKindOfRow(int row);
// The slots of `kind` in the electrical record's qualified table that are in use, by
// their names ascending; at most QUALIFIED_SLOTS.
int ManufacturerSlotsCollect(int32_t kind, int32_t* slots);

// The manufacturer's choice for the qualified source in "SetDataListManufacturerTypeBox";
// non-zero when confirmed, else 0 with the choice as it was.
int ManufacturerTypeDialog(HWND owner);
// The data sheet of the chosen manufacturer's database of the chosen row, or of a row.
void ManufacturerPropertyShow(HWND dialog);
void ManufacturerKindPropertyShow(HWND dialog, int row);
// The chosen manufacturer's logo in an owner-drawn button for a row, or an empty button
// when the source is not the qualified one, the row has no database or nothing is chosen.
void ManufacturerLogoButtonDraw(const DRAWITEMSTRUCT* item, int row, int control);

}  // namespace datasources
