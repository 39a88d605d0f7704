// The devices of the current mounting place in the order the fitting plan draws them
// ("VizazaveBeallitKeszBox", button 1510 of the generation and settings dialogs): their
// order by drag or by sort ("VizazaveRendezKeszBox", "RendezABCBox"), a free device's
// start on a new page, and a strip-mounted device's strip and position
// ("VizazaveSorkapocsKeszBox"). OK writes the place's table and the changed apparatus
// records back.
#pragma once

#include <cstdint>

#include "win32.h"

struct DRAWITEMSTRUCT;
struct ListControlDesc;
namespace modulelib {
struct PlaceAparatEntry;
}  // namespace modulelib
namespace modulekit {
struct PlaceRecord;
}  // namespace modulekit

constexpr int kPlaceStrips = 62;

void EditPlacedDevicesDialog(HWND owner);
// The current place's record, null when no place is current.
const modulekit::PlaceRecord* CurrentFittingPlace();
// The terminals of each strip of the current place, counted from its connection points.
void PlaceStripTerminalCounts(int16_t (&counts)[kPlaceStrips]);
INT_PTR CALLBACK PlacedDevicesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DevicePositionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SortListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// One owner-drawn row over the devices `devices` (entry 1 the first device).
void DrawFitApListItem(const DRAWITEMSTRUCT* item, ListControlDesc* record, const modulelib::PlaceAparatEntry* devices,
                       int32_t deviceCount);
// Set when OK of the dialog changed the table (read by the generation).
int32_t& PlacedDevicesChanged();

// The strip position of a device as the position dialog keeps it: the strip (1..62), the
// position (0 beginning, 1..1022 after that terminal, 9999 end) and the option byte.
struct DevicePosition {
  int32_t strip = 1;
  int32_t position = 0;
  uint8_t option = 0;
};
// A terminal number typed at a strip with numbering offset `offset`: the position, or -1
// when it is no position 1..1022 (the beginning and end texts give 0 and 9999).
int32_t TypedDevicePosition(const char* text, int32_t offset);
// The position after a spin press (+1 up, -1 down); the same position when the press
// only beeps.
int32_t SteppedDevicePosition(int32_t position, int32_t step);
