// The device's utility data as the element tool window shows it in two windows of their
// own: the extended nominal data of its catalogue entry and its operating data per
// phase. Their row painters serve the utility dialogs as well.
#pragma once

#include <cstdint>

#include "win32.h"

constexpr int32_t kOperatingDataRows = 64;
constexpr int32_t kOperatingDataSlot = 72;
constexpr int32_t kUtilityDataShownRows = 50;
// The row number of the one row that says there is nothing to show.
constexpr int32_t kNoUtilityDataRow = 32000;

// The three phase blocks of the device's operating data (R, S, T).
struct OperatingDataBlocks {
  char value[3][kOperatingDataRows][kOperatingDataSlot];
};

// The phase blocks shown as columns, in the order R, S, T: the number of columns and,
// in `blocks`, the block of each. A device without phase bits shows block R.
int32_t OperatingDataPhaseColumns(int32_t phaseBits, int32_t blocks[3]);

// What the windows show of the current device.
struct CurrentDeviceUtilityData {
  int32_t code = 0;          // the device's utility code
  int32_t peloKind = 0;      // the decoded element kind and voltage level
  int32_t peloLevel = 0;
  int32_t columns = 1;
  int32_t blocks[3] = {0, 0, 0};
  OperatingDataBlocks operating{};
  // The extended nominal data: the names and values of its rows.
  char extendedName[kUtilityDataShownRows][52] = {};
  char extendedValue[kUtilityDataShownRows][kOperatingDataSlot] = {};
  int32_t extendedRows = 0;
};
CurrentDeviceUtilityData& CurrentDeviceUtility();

// The phase columns, the operating data of the device and its utility code decoded as a
// PELO code: 0 for a valid PELO code (1..486), else 1.
int32_t LoadCurrentDeviceUtilityData(int32_t device, int32_t utilityCode, int32_t phaseBits);
// The rows the operating data window lists: up to the last that has a name or a value in
// a column shown, 0 when none has.
int32_t OperatingDataRowCount(const CurrentDeviceUtilityData& data);
int32_t ExtendedNominalDataRowCount(const CurrentDeviceUtilityData& data);

// The row's cells, as its painter draws them: the name ("(%i.) ???" for a row without
// one), "=", and the values of the columns shown; the no-data row says so.
struct UtilityDataRowTexts {
  char name[64];
  char value[3][kOperatingDataSlot + 1];
  int32_t values;
};
UtilityDataRowTexts OperatingDataRowTexts(const CurrentDeviceUtilityData& data, int32_t row);
UtilityDataRowTexts ExtendedNominalDataRowTexts(const CurrentDeviceUtilityData& data, int32_t row);

void DrawExtendedNominalDataRow(const DRAWITEMSTRUCT* item);
void DrawOperatingDataRow(const DRAWITEMSTRUCT* item);
// A modal dialog's list of utility data rows painted by the painters above: made as the
// list record says (its column widths kept in "UserList.ini") with `rows` rows (the
// no-data row when none), and released when the dialog ends.
struct ListControlDesc;
HWND UtilityDataListCreate(HWND dialog, ListControlDesc* record, int32_t rows);
void UtilityDataListRelease();
// The two windows, made by the element tool window over the base's "ElemToolDlg".
INT_PTR CALLBACK ExtendedNominalDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK OperatingDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Told when either window is destroyed, to release the pushed row.
void (*&UtilityDataWindowClosed())();
