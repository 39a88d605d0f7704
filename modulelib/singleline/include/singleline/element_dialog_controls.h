// The controls that the single-line element dialogs share and the routines behind
// them: the enabling of the controls with the refusal of a device that is already
// placed, the anchor position chooser, the example's trackbars, the angle reset button,
// the preview of the symbol on the page, and the label controls' commands.
#pragma once

#include <cstdint>

#include "win32.h"

namespace singleline {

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

// The current device's single-line fields taken into the edit state, its place and
// placement shown, its symbol read into the paste buffer and built with its mirror
// bits, and the list dialog's controls enabled by whether the drawing may be changed.
void SingleLineElementEditLoad(HWND dialog);
// The symbol chosen in the catalogue module: 0 when a new symbol number was taken into
// the edit state, 1 when nothing was chosen.
int SingleLineSymbolSelect(HWND dialog);
// The symbol graphics after a change of the own line colour or the mirror bits: the
// pending image erased, the symbol read again from its database (unless `reread` is
// false: the paste buffer's drawing as it stands), the group built with the mirror bits,
// the example repainted and the pending image drawn again.
void SingleLineSymbolGraphicsRebuild(HWND dialog, bool reread);
// The edit state's symbol read into the paste buffer and built with its mirror bits and
// own line colour: false when its database cannot be read.
bool SingleLineElementSymbolBuild();
// Whether a pending image of the symbol stands on the page while a dialog is open.
int32_t& SingleLinePendingImage();

// The commands of the controls every element dialog shares beyond the label's: own line
// colour 10329 and its attribute 10328/10330, mirror boxes 10332/10333, the name
// history 2071/2072, the manufacturer's data sheet 4103, the kind combo 10410: true when
// the control was one of them (or of the label's).
bool SingleLineElementCommand(HWND dialog, int control, int code);
// The owner drawing shared by the dialogs: example 1616, the chooser squares, the
// manufacturer's logo 4104, the step buttons, the line sample 10328 (every owner-draw
// message makes the example ready). True when the item was one of them.
bool SingleLineElementDrawItem(HWND dialog, const DRAWITEMSTRUCT* item);
// The five kind texts in 10410 with the kind selected, and the name history in 10409.
void DeviceKindComboFill(HWND dialog, uint8_t kind);
void ElementNameHistoryLoad(HWND dialog);

// The tooltips of an element dialog (0 entry, 1 modify, 2 list) and their share of its
// messages (true: the tooltip timer, handled; WM_DESTROY destroys the table).
void SingleLineElementTipsInstall(HWND dialog, int32_t dialogKind);
bool SingleLineElementTipMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Buttons 4006 (mode 0, store the label as a template) and 4007 (mode 1, apply one).
void SingleLineTemplateButton(HWND dialog, int32_t mode);
// The row notification of the designation list dialog that has nothing to do here.
void SingleLineEmptyRowNotify(HWND dialog, int32_t row);
// The mounting place dialog: true when a place was chosen (the module's current place
// and sub-place are then the chosen ones), false with the previous ones restored.
bool MountingPlaceChoose(HWND dialog);

}  // namespace singleline
