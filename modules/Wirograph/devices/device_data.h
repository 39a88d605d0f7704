// The device data dialog "KeszulekMegadBox" that a placed symbol opens to become a part
// of a device: the designation letter and number choose a stored device or make a new
// one, the dialog edits its name, state, options and catalogue type and picks which of
// its symbol parts the symbol is; after OK the device is stored with the part placed.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

// What the dialog stored: the device (its element number) and the symbol slot the placed
// symbol took (-1 none).
struct DeviceDataResult {
  int32_t number = 0;
  int32_t slot = -1;
};

// The symbol being placed, as the placing command gives it to the dialog.
struct DeviceDataPlacing {
  int32_t symbol = 0;      // the current symbol number, below 1 none
  int32_t rotation = 0;    // 0..3
  int32_t place = 0;       // the mounting place and rail of the picked cell
  int32_t rail = 0;
  double point[2] = {};    // the symbol's reference point on the page
};

// The dialog for the symbol placed at the cell, then the store: 0 nothing stored (the
// command ends).
int32_t DeviceDataBox(int32_t column, int32_t row, const DeviceDataPlacing& placing, DeviceDataResult* out);

// The device data dialog for a free symbol already on the page (its origin cell): the
// symbol's rotation, place and rail from the cell; after OK the symbol's cells carry the
// device and the chosen slot. With `highlight` the cell is drawn highlighted meanwhile.
// 0 nothing stored.
int32_t EditPlacedSymbolDeviceData(int32_t column, int32_t row, int32_t symbol, int32_t highlight);

// The two halves of EditPlacedSymbolDeviceData, for a placed part that moves to another
// device: the dialog, which chooses the device and its slot (0 cancelled; `placing` is
// what the store takes), and the store after it (0 nothing stored).
int32_t PlacedSymbolDeviceDataChoose(int32_t column, int32_t row, int32_t symbol, DeviceDataPlacing& placing);
int32_t PlacedSymbolDeviceDataStore(int32_t column, int32_t row, const DeviceDataPlacing& placing);

// The part placing's store of the device the new device dialog entered, its selected
// part placed at the cell: 0 nothing stored.
int32_t DevicePartStore(int32_t column, int32_t row, const DeviceDataPlacing& placing, DeviceDataResult* out);

// Before the selected part of the entered device is placed on a cell of `place` and
// `rail`: what the placing does next.
enum DevicePartPlaceAnswer { kPartPlaceGoOn = 0, kPartPlaceAnotherPoint, kPartPlaceCancel, kPartPlaceBackToDialog };
// The designation of the entered device is another device's at the same place and rail
// (question 141: Yes another point, No back to the new device dialog), or the stored
// device stands at another place or rail (question 454: Yes another point, No go on).
DevicePartPlaceAnswer DevicePartPlaceQuestions(HWND owner, int32_t place, int32_t rail);
// The entry of the letter's device list that carries the designation at the place and
// rail under another device number, -1 when none does.
int32_t DesignationClashEntry(const char* designation, int32_t place, int32_t rail, int32_t device);

// After a part of the entered device was placed or passed over: the selected part of
// the lowest rank becomes the one being placed and its placing starts (1); with none
// left the new device dialog opens again with its selection cleared (0). Nothing without
// a valid selected part.
int32_t NextDevicePart();
// The new device dialog selected several parts, placed one after the other; the dialog
// opens again after the last.
bool DevicePartsInOrder();
// The part of the slot made the selected part of the device being entered: its symbol
// number, 0 when the slot holds none.
int32_t DevicePartSelect(int32_t slot);

// The device dialogs' state combo 10410 with the five state texts and their name combo
// 10409 with the "AparatNames" history of names, limited to 30 characters.
void DeviceStateAndNameCombosFill(HWND dialog);

// The appended types dialog "KeszulekHozzafuzBox" for the device of a device dialog: OK
// keeps what it appended, Cancel gives the device back as it was. The placed symbol and
// the selected slot stay; refreshMode 1 rebuilds the slot texts of the device data
// dialog, 0 clears the new device dialog's part selection. 1 after OK.
int32_t DeviceDataAppendTypes(HWND owner, int32_t refreshMode);

// Command 13027: the new device dialog "NewKeszulekMegadBox", then the placing of the
// selected part; the toolbars come back when nothing is placed.
void NewDeviceDataBox();
// A device not stored yet built from the catalogue type chosen for it (the edit state's
// chosen type, construction and manufacturer): its record, symbol and terminal records.
void BuildDeviceFromCatalogueType(HWND owner);
// The current device into the edit state before a device dialog works on it: with
// `load` read (its placed parts marked) or, new with a chosen type, built; with
// `palette` its first free symbol part made current, with `boxPart` its first free box
// part (message 107 when none is left), with `warn` message 103 when a stored device
// stands at another place or rail than the picked cell. The change flags are cleared.
void LoadDeviceIntoEditState(HWND owner, int32_t load, int32_t palette, int32_t boxPart, int32_t warn);

// The current record made the one of a device not stored yet: cleared, with the
// defaults of a device without type, no rail position.
void NewDeviceRecordSet();

// The device of the new device dialog loaded (with `reload` read or built afresh, as
// LoadDeviceIntoEditState does), its first part with a symbol that is not placed made
// the selected one, whose symbol is placed next (-1 and none when every part is placed).
void DeviceDataLoad(int32_t reload);

// A scroll code of the device palette's scroll bar (the thumb's position in its high
// word): the palette moved by a row of 4, a page of 16 or to the thumb (only by 4 or
// more); a line or page code that cannot move beeps.
void ListScrollByCommand(int32_t code, HWND dialog);

// A click on palette button 31000..31015 of a device data dialog: the slot it shows
// chosen as the slot combo chooses it (a placed slot, or one of another symbol, refused
// with its message and the selection kept while there is one; the new device dialog's
// selection of several parts following SHIFT and CONTROL), the palette drawn again. The
// selected slot after the click, -1 for another id.
int32_t DevicePaletteButtonClick(HWND dialog, int32_t buttonId);
// The cursor over a window of a device data dialog: over a palette button that shows a
// slot, that slot's text in caption 31101 (written once per slot); elsewhere the caption
// cleared, in the new device dialog the hint how to select several parts.
void SymbolPaletteHoverCaption(HWND under, HWND dialog);
// The same caption for another window with the device's palette (the symbol list
// panel): cleared away from the buttons.
void SymbolPaletteSlotCaption(HWND under, HWND window);

// The new device dialog's procedure: the device data dialog's, with its own help topic.
INT_PTR CALLBACK NewDeviceDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Where the user left a device data dialog (screen position of its top-left corner),
// kept in the user settings' "Dialog-Positions" under "SymbolDevice.Point.X/Y" (the
// device data dialog) and "DataDevice.Point.X/Y" (the new device dialog). The first
// reading after the module was loaded clamps it to the virtual screen; a close writes it
// back when it changed.
struct DeviceDialogPosition {
  int32_t x = 0, y = 0;            // the current position
  int32_t savedX = 0, savedY = 0;  // as read or last written
  bool read = false;
  bool known = false;              // a position was read or taken
};
DeviceDialogPosition& DeviceDialogPositionOf(bool newDevice);
void DeviceDialogPositionRead(bool newDevice);
void DeviceDialogPositionWrite(bool newDevice);

// The designation letter codes that a circuit symbol offers (segment 2 of its element: a
// count and up to 12 codes of 4 bytes), as the texts of list 10401: a single "?" when it
// offers none.
int32_t SymbolLetterCodes(const uint8_t* record50, char codes[12][4]);

// OK of the dialog: a slot is selected and the device is stored or new.
bool DeviceDataOkAllowed(int32_t slot, int32_t slotCount, int32_t device);

// The element name of a symbol in its symbol database, "?" without a symbol.
std::string SymbolNameOf(int32_t symbol);
