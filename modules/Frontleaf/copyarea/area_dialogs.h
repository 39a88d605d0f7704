// The small dialogs and controls of the copy-area settings: the cut settings dialog
// "TeruletBeallDlgBox" over the five cut values, the distortion buttons and scale box of
// the copy-area dialog, and the colour buttons with the colour chooser.
#pragma once

#include <cstdint>

#include "copyarea/area_data.h"
#include "win32.h"

// The scale box's entries: "-" (no scale) and the five scales with their distortion.
struct AreaScaleEntry {
  const char* name;
  double distortion;  // 0 for "-"
};
constexpr int32_t kAreaScaleEntries = 7;
const AreaScaleEntry* AreaScaleTable();
// The entry whose distortion equals both distortions, 0 ("-") when none does.
int32_t AreaScaleIndexOf(double distortionX, double distortionY);

// The module's help topic of a copy-area dialog.
void AreaHelpShow(HWND dialog, int32_t topic);
// The cut settings dialog run modally over `cuts` (LineCut, TextCut, SymbolCut, the
// picture cut, GroupCut): 1 and the new values when accepted, 0 and `cuts` unchanged.
int32_t AreaCutDialogRun(HWND owner, CopyAreaCuts* cuts);
INT_PTR CALLBACK AreaCutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The +0.5 and -0.5 buttons of both distortions enabled while the result stays within
// 0.1 .. 5; with `selectScale` the scale box shows the entry of the two distortions.
void DistortionButtonsUpdate(HWND dialog, int32_t selectScale, double distortionX, double distortionY);

// A plain click of a colour button: the colour chooser on `colour` (ignored while the
// chooser of that button is open); true when a colour was chosen.
bool AreaColourButtonClick(HWND dialog, int32_t button, int32_t* colour);
// A colour button: its colour inside its frame, a disabled one only the frame.
void AreaColourButtonPaint(const DRAWITEMSTRUCT* item, int32_t colour);
