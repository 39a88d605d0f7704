// The controls of the device dialogs that follow the device being edited: the rail option
// pair of a terminal-type device and the part move button.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "stores/apparatus.h"

#include "win32.h"

// The rail check 1501 and the rail button 1503 enabled with `enable`; 1501 checked when
// enabled and bit 0 of the option byte (terminals on the opposite side) is set.
void EnableOptionPair(HWND dialog, bool enable, uint8_t option);
// The part move button 1627 enabled while the module's device editing state allows
// moving the picked part.
void EnablePartMoveButton(HWND dialog);

namespace circuit {

// The number part of a designation: what follows the characters it shares with its
// letter code (at most three), at most 15 characters.
std::string DesignationNumberText(const char* designation, size_t designationSize, const char* code,
                                  size_t codeSize);
// The edit fields of the module's device editing state from `device`: type, construction,
// flags, name, type and construction names, appended-type states, option byte, rail (a
// record naming no rail stands on `place` when above 0, else on the default rail),
// inscription and material blocks; and the display fields of the current part
// (`part`, a box part when `partKind` is above 0): visibility, label layout bytes
// (labelLayout[0] a box part's +13, [1] a symbol part's +2508 or a box part's +122, [2]
// +64 or +12) and label block. Without a valid part the visibility is 1, the rest 0.
void EditFieldsLoad(const modulekit::ApparatusStore& device, int32_t place);
// The edit fields and part display fields of the device dialogs loaded from the current
// device record (the module library's buffers and designation as well, the label options
// unpacked, the rail kept for the device store); the state combo, the cabled and
// terminal-type checks and the two label option checks set.
void LoadEditFields(HWND dialog);
// The device-wide edit fields (the current part's display fields stay) and the header:
// name, prefix and letter code with "Új készülék......." or "Meglévő készülék.........",
// state and checks, the rail pair, the default rail of a terminal-type device without a
// position, and the type panel. A device not stored yet has no rail position and the
// module place's low byte as its rail.
void ShowDeviceEditFields(HWND dialog);
// The type name, field and place signs, nominal data, the manufacturer with its logo
// button; the data sheet buttons enabled only with a logo.
void ShowDeviceTypePanel(HWND dialog);
// The device of a designation-letter row made current (row below 0: none): the record
// cleared, the row's controls enabled only for a row; a stored device read with its
// segments, its placed symbol parts marked with their index, the type buttons (1106,
// 10305, 1640) enabled only for a typed device, the change flags cleared, the edit
// fields, header and nominal data shown; otherwise the device controls emptied.
void LoadDeviceForSignList(HWND dialog, int32_t row);
// A row of the designation-letter list ("AparatSignList") chosen: a row without an entry
// of the letter list beeps (false); otherwise its entry becomes the current one, its
// device is loaded into the edit state (a device not stored yet gets a new device's
// record) and shown with its designation number, the controls of a stored or a new
// device shown (SignListStoredControlsShow), and a device without appended types takes
// its counts as the main type's. True when the row was taken.
bool SignListRowSelected(HWND dialog, int32_t row);
// A new device shows 1633 and 1621 and hides 1617, 1614 and 1622; a stored one the reverse.
void SignListStoredControlsShow(HWND dialog, bool stored);
// The modeless box terminal list window closed when open, the focus back to its owner.
void CloseBoxTerminalListWindow();
// The edits of a stored device written back; 1 when the user declined the storing
// question, -1 when the record could not be written (Segbase has told the user), else 0
// (also when nothing changed: nothing is written). The device's row of the project
// database follows a write.
int32_t CommitDeviceEdits(HWND dialog, int32_t ask);

// The designation a device is known by outside its field: its field and place signs,
// the device prefix and its designation, at most 69 characters.
std::string DeviceFullDesignation(const modulekit::ApparatusRecord& record);
// Whether the project database keeps a physical-device row for the device: the host's
// option bit 0x400, a bit of 0x30 in the record's placement byte and its functions mark.
bool PhysicalDeviceRowKept(int32_t hostOptions, const modulekit::ApparatusRecord& record);
// The device's physical-device row brought in line with its designation, name, place and
// rail, where the project database keeps one; a failure is shown on the dialog.
void UpdatePhysicalDeviceRow(HWND dialog, int32_t device, const modulekit::ApparatusRecord& record);

}  // namespace circuit
