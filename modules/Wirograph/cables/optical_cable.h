// The optical data of the current cable: its dialog, the flags shown in the parent dialog, the OK
// state of the optical dialog against the record as it was, and the connector code of
// an end changed in the outside master-data library Catstore.
#pragma once

#include <cstdint>

#include "stores/cable_file.h"
#include "win32.h"

namespace circuit {

// The record as the optical dialog found it; OK is enabled only once the record differs.
modulekit::CableRecord& OpticalRecordAtStart();
void OpticalCableFlagsShow(HWND window);
void OpticalDialogOkState(HWND window);
// 1 when Catstore changed the 12-byte connector code in place.
int32_t CallCatstoreOptical(HWND window, HWND button, uint8_t* connectorCode);

// The optical data of the current cable ("SetOpticalCableABox", "SetOpticalCableBBox"
// or, for a patch cord, "SetOpticalPatchBox", chosen again when the flags change); the
// record as it was comes back on Cancel. The dialog's result, 0 cancelled.
int32_t OpticalCableDialog(HWND parent);
void OpticalDialogFill(HWND dialog);
INT_PTR CALLBACK OpticalCableDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace circuit
