// The snap settings of automatic capture (point mode 9): nine switches and a distance
// kept in the user state section "PtElkap", and their dialog.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

struct SnapSettings {
  int32_t MeglevoPt;     // existing points
  int32_t FelezoPt;      // mid points
  int32_t MerolegesFl;   // perpendicular feet
  int32_t MetszoPtFl;    // intersections
  int32_t KorKozeppont;  // circle and arc centres
  int32_t KorErinto;     // tangent points
  int32_t Parhuzamos;    // parallels at the snap distance
  int32_t FoIranyba;     // main direction when nothing is caught
  int32_t Racs;          // grid when nothing is caught
  double AktPTav;        // snap distance in drawing units
};

extern "C" {
// mode 0 reads the nine switches of the record from the user state, 1 writes them.
TARVO_EXPORT void SnapSettingsIni(SnapSettings* settings, int32_t mode);
// Runs the dialog "PtElkapModBeallitDlgBox" over the owner; its result, or 0 when the
// dialog was already open.
TARVO_EXPORT int32_t SnapSettingsBox(HWND owner);
TARVO_EXPORT INT_PTR CALLBACK SnapSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                                  LPARAM lParam);
TARVO_EXPORT void SnapSettingsChecks(HWND dialog, const SnapSettings* settings);
// The live settings (read at start-up, written at exit with the user state).
TARVO_EXPORT void SnapSettingsGet(SnapSettings* out);
// 1 after the last snap dialog ended with OK, 0 from its opening.
TARVO_EXPORT int32_t SnapSettingsChangedFlag(void);
}
