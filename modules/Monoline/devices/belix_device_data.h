// The BELIX controls of the single-line device dialogs: the phase boxes, the secondary
// and tertiary mounting place of a transformer, and the read-only view of an enclosed
// device's extended catalogue data ("SetBov1Box" .. "SetBov3Box" by the number of the
// kind's nominal data labels).
#pragma once

#include <cstdint>

#include "win32.h"

constexpr int32_t kBelixExtendedDataButton = 1237;
constexpr int32_t kBelixNotEnclosedDevice = 2193;
constexpr int32_t kBelixNoDataLabels = 209;
constexpr int32_t kBelixExtendedDataHelp = 324;

// The extended data labels of a device kind and their element names; kinds without
// extended data have empty labels.
struct BelixExtendedLabels {
  char label[3][36];
  char element[3][16];
};
const BelixExtendedLabels& BelixExtendedDataLabels(int32_t kind);

// 1237, 32111 to 32114, 32122 and 32125 of a device dialog; 1 when the id was one of
// them, 0 for any other (nothing done).
int BelixDeviceCommand(HWND dialog, int32_t id);
void ShowBelixExtendedData(HWND dialog);
INT_PTR CALLBACK BelixExtendedDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The row's label and value into the bar under the list; a row beyond the items beeps.
void BelixExtendedDataRowShow(HWND dialog, int32_t row);
