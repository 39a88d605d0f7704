// The controls that the enter and the modify dialog of a single-line device share: the
// equipment state, the description with its history, the catalogue type, the direction
// and offsets of the designation text and the mirror and own-line options of the
// symbol. Each acts on the module's edit state.
#pragma once

#include <cstdint>
#include <string>

#include "editing/device_utility_edit.h"
#include "win32.h"

// The text of a control, at most `size` characters.
std::string SingleLineItemText(HWND dialog, int id, int size);
// Fills the shared controls from the edit state.
void SingleLineSharedControlsShow(HWND dialog);
// The catalogue type of the device and its nominal data as the edit buffers hold them.
void SingleLineTypeShow(HWND dialog);
// Under a voltage-level colour the designation's text colour and the own line colour are
// the device's field's (the line controls locked); otherwise the line controls are free.
void SingleLineVoltageColoursTake(HWND dialog);
// The labels of the three nominal data rows from the type's field names (three of 21
// bytes); null names give the rows' plain labels.
void SingleLineNominalLabelsShow(HWND dialog, const char (*names)[21]);
// The template radios (4004, 4005) and the store (4006) and apply (4007) of a template
// of the designation text's settings: 1 when a template was applied to the edit state.
int SingleLineTemplateCommand(HWND dialog, int id);
// The offsets typed into their boxes, taken when they lie within the limit.
void SingleLineOffsetsTake(HWND dialog);
// A command of a shared control: true when it was one. `changed` is set when the
// command changed the device's record data (its type, state or symbol options).
bool SingleLineSharedCommand(HWND dialog, int id, int code, bool& changed);
// The identification panel of the BELIX, QXV and IEC dialogs, shown from the edit state
// (the device's utility code or catalogue type, its nominal data, phases and further
// sides); the commands of the BELIX and QXV panel's phase boxes and side place buttons
// (the IEC panel has its own): false for another control or variant.
void SingleLineUtilityPanelShow(HWND dialog);
bool SingleLineUtilityPanelCommand(HWND dialog, int id, int code = 0);
// The phase bits (1 R, 2 S, 4 T, 8 N) after a click on box 0-3 of the utility panel:
// a single phase set clears N, none left sets N; N set clears the single phases, N
// cleared with none of them sets all three.
uint16_t SingleLineUtilityPhaseToggle(uint16_t phases, int box);
// The utility variants' check of the device as the dialog holds it (its utility code,
// catalogue type, symbol, phases and place): false when the designer cancelled the
// findings and the dialog stays open; true in the other variants. An advisory check
// (`cancel` 0) offers no Cancel.
bool SingleLineUtilityDeviceAccepted(HWND dialog, int32_t cancel = 1);

// The device's inscription table and linked materials, which the inscription table
// dialog (10505) edits in the device's edit buffers: loaded from the record, compared
// with it and written into it.
namespace modulekit {
struct ApparatusRecord;
}  // namespace modulekit
void SingleLineDeviceBlocksLoad(const modulekit::ApparatusRecord& r);
bool SingleLineDeviceBlocksDiffer(const modulekit::ApparatusRecord& r);
void SingleLineDeviceBlocksStore(modulekit::ApparatusRecord& r);
// 10505: the description as it stands in the dialog, then the device's inscription table.
void SingleLineInscriptionTableOpen(HWND dialog);

// The voltage, the places of the second and third voltage side, the phases and the
// operating designation of the utility and IEC variants, read from their controls.
void SingleLineVariantValuesRead(HWND dialog);

// Where the device whose record was read last has its single-line symbol (22053, 22054),
// the symbol's angle as the user counts it, and the show-on-page button (10414), enabled
// only for a symbol on a page of the current plan kind; "Nincs elhelyezve!..." for a
// device whose symbol lies on no page.
void SingleLinePositionShow(HWND dialog, double angle);
// " -Fedőlap- ...." for a symbol on a cover page (kind 1), " -Egyvonalas- ...." on any
// other, and the page word after the page number (CP1250).
const char* SingleLinePageKindText(int kind);
const char* SingleLinePageWord();
// Under a voltage-level colour the symbol's own line colour is that colour, switched on,
// and the line colour controls (10329, 10328, 10330) are disabled.
void SingleLineVoltageLineLock(HWND dialog);
// The device's mounting place and sub-place (1656).
void SingleLinePlaceShow(HWND dialog);
// The device's place chosen in the place selection (10209), from its own place: true
// when one was taken (the module's current place is then the chosen one), false when
// cancelled (the current place as it was). In a utility or IEC variant a place in another
// field brings that field's voltage-level colour, where one is in force, to the
// designation and the symbol's line, and the symbol is rebuilt.
bool SingleLinePlaceChoose(HWND dialog);
// The type removal button (10205): "Típus nélkül" for a device with a type, with ">>>"
// without one; enabled by `enable` while nothing of the device is placed and no extra
// entry is in use, and in the utility variants only for a device with a type.
void SingleLineDeviceTypeButtonShow(HWND dialog, int enable);
// Whether a symbol or terminal entry of the device is placed or an extra entry in use:
// its designation, place and type stay as they are.
bool SingleLineDeviceLocked();
// The tooltips of the enter or the modify dialog, and their share of its messages (true:
// the tooltip timer, handled).
void SingleLineDialogTipsInstall(HWND dialog, bool modify);
bool SingleLineDialogTipMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The owner-drawn step buttons of the offsets (and of the modify dialog's angle), their
// repeat while held (timer 32000), and the timer killed when the dialog goes: true when
// the message was theirs.
bool SingleLineStepButtonMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The dialog in the middle of the main window.
void SingleLineDialogCentre(HWND dialog);

// The example of the device's symbol (1616), the anchor chooser (2050-2059) and the
// offsets' track bars are the single-line elements' own, over their edit state: it
// takes the module's designation settings, symbol and angle (Put), the track bars and
// the example follow a change (Follow), the track bars are made beside the example when
// a dialog opens (Create) and enabled with the editing (Enable); the owner drawing and
// the track bars' scrolling go through Message (true: handled), which gives a changed
// label back to the module's edit state.
void SingleLineExampleStatePut();
void SingleLineExampleFollow(HWND dialog);
void SingleLineExampleCreate(HWND dialog);
void SingleLineExampleEnable(HWND dialog, bool editing);
bool SingleLineExampleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The edit state's symbol read from its database into the paste buffer and built with
// its mirror bits and own line colour, the placement's own symbol settings kept: false
// when it could not be read. The dialog's form repaints the example after it.
bool SingleLineEditSymbolBuild();
void SingleLineDialogSymbolRebuild(HWND dialog);
// Set when the own line colour or its switch changed in the dialog open (cleared by the
// opener).
int32_t& SingleLineLineChanged();
// Whether a stored device has extra entries in use: it keeps its description, type and
// place.
bool SingleLineDeviceHasExtras();

// The dialog's controls.
constexpr int kSingleLineDescriptionCombo = 10409;
