// The rows of the single-line device lists: one row per device with its field, place,
// designation, type, description, nominal data and state, in a list view.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

struct ApparatusRecord;

constexpr int kSingleLineDeviceColumns = 10;

// The texts of a device's row (CP1250); a new device (no record yet) shows "-" and
// "Új készülék.." as its type.
std::vector<std::string> SingleLineDeviceRowTexts(const ApparatusRecord* record, const char* field,
                                                  const char* place, const char* designation);
void SingleLineDeviceColumnsCreate(HWND list);
// The row of the device whose record was read last at `row` (inserted there, or written
// over the row that is there), the row's item data the device's number.
void SingleLineDeviceListRowShow(HWND list, int row, int32_t device);
// Refills the list with the devices of the loaded number list (`allLetters` false) or
// of every letter of the field, read from the unit; the number of rows.
int SingleLineDeviceRowsFill(HWND list, int unit, bool allLetters);
