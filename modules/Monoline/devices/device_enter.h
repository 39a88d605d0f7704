// Entering the device of a single-line symbol: the enter dialog of the module's variant,
// the device chosen by its designation letter and number (a new one or one of the
// field's devices without a single-line symbol), its description, state and catalogue
// type; on OK the device record takes the single-line data and the symbol is drawn as
// the bound group of the device.
#pragma once

#include <cstdint>
#include <vector>

#include "win32.h"

// 0 when the device was stored and drawn, 1 when cancelled or refused. `placed` is 1 for
// a symbol already on the page, 0 for one being placed just now.
int SingleLineDeviceEnterDlg(int32_t highlight, int32_t placed, int32_t symbol, double angle, double x, double y);
// Which place records are in use, and, after an entry, the places made during it kept
// (OK) or taken back and written (Cancel), the current place as it was before: the
// number of places taken back.
std::vector<bool> SingleLinePlacesInUse();
int32_t SingleLineEnterPlaceFinish(bool kept, const std::vector<bool>& before, int32_t currentBefore);
// The paste buffer's symbol drawn at the edit state's place and angle, highlighted when
// asked: the preview of the symbol being entered.
void SingleLinePasteShow(bool highlighted);
// The edit state's designation text attribute and offsets become the defaults of the
// next device (a dialog changed them): they are the project settings record's, which is
// marked changed, so that they last beyond the module's run.
void SingleLineTextDefaultsTake();
INT_PTR CALLBACK SingleLineSymbolEnterDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The device's designation as drawn beside its symbol: the device prefix, the letter
// and the number ("-Q1").
const char* SingleLineDesignationText();

// The catalogue type of the device from the device catalogues (Catpicker's
// `SetKeszulekTipus`): 1 when a type was taken into the edit state.
int SingleLineDeviceTypeChoose(HWND dialog);
// The same in a utility data mode of the caller's (0 none, 1 BELIX, 2 PELO): the choice
// offers the utility catalogue and the chosen type's utility code becomes the current
// one (SingleLineEdit().voltage) and the default of new devices.
int SingleLineDeviceTypeChooseInMode(HWND dialog, int32_t utilityMode);
// The same choice for a bus wire's type in the bus wires' utility data mode: the
// choice's numbers go in as the current device's, the chosen type's numbers, texts and
// utility code come back, and the current device's buffers are left as they were; 1
// chosen.
struct BusWireTypeChoice;
int BusWireTypeChooseFromDevices(HWND owner, BusWireTypeChoice* choice);
// Writes the edit state into the device record of the placed symbol, a new device
// getting its number and its entry in its letter's list: 1 stored, 0 failed.
int SingleLineDeviceStore();
// The utility and IEC values of the edit state into the device record, in those
// variants.
namespace modulekit {
struct ApparatusRecord;
}  // namespace modulekit
void SingleLineUtilityValuesStore(modulekit::ApparatusRecord& record);

// Whether the device already has its single-line symbol on a page (message 401 names
// where): a device has one at most.
bool SingleLineSymbolElsewhere(int16_t symbol, int16_t page);
// The enter dialog's controls for the device that the letter and number name: a device
// whose symbol is already on a page is told (message 401) and cannot be edited; the
// place is chosen for a new device only.
void SingleLineDeviceDialogState(HWND dialog);
// The designation number typed: 1-256, or 0 for anything else.
int32_t SingleLineDesignationNumber(const char* text);
