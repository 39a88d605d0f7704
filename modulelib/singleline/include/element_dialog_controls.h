// The controls that the single-line element dialogs share and the routines behind
// them: the enabling of the controls with the refusal of a device that is already
// placed, the anchor position chooser, the example's trackbars, the angle reset button,
// the preview of the symbol on the page, and the label controls' commands.
#pragma once

#include <cstdint>

#include "win32.h"

// Refuses a device whose symbol already stands on a page (electrical message 401 with
// where it stands) and enables the dialog's controls by whether it can be edited; the
// designation text of 1656. True when the device can be edited.
bool SingleLineDialogControlsEnable(HWND dialog);
// Control 23001 enabled exactly while the two angles differ.
void EnableAngleResetButton(HWND dialog, double edited, double stored);
// Control 2050 and the squares 2051-2059, the anchor's square filled.
void PaintPositionChooser(HWND dialog);
// The example 1616 fitted into the frame 10304 and the two trackbars (0..30) made
// under and beside it.
void CreateLabelOffsetTrackbars(HWND dialog);
// The paste buffer drawn at the placement point and angle, highlighted when asked.
void RedrawSymbolPastePreview(int32_t highlight, int32_t drawMode);

// The label controls' commands (anchor 2051-2059, direction 353, text attribute 302,
// offsets 12041/12016 and their steps, template link and buttons 4004-4007, example
// rotation 1501, device kind 10410): true when the control was one of them.
bool SingleLineLabelCommand(HWND dialog, int control, int code);
// WM_HSCROLL / WM_VSCROLL of the offset trackbars: true when it was theirs.
bool LabelOffsetTrackbarScroll(HWND dialog, WPARAM wParam, LPARAM lParam);
// The direction box 353 from the label's angle.
void LabelDirectionShow(HWND dialog);
// The step buttons of the offsets enabled while the offsets are within the limit.
void LabelOffsetStepsEnable(HWND dialog);
