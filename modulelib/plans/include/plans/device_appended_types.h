// The appended catalogue types of a device: up to 48 further types (accessories,
// auxiliary contact blocks) behind the device's own, each with its symbol rows and
// connection records, its manufacturer, nominal data, part sign and state, and the
// dialog "KeszulekHozzafuzBox" that edits them. While the dialog is open every type's
// rows are kept in a backup block of its own; the device's flat arrays (the base type's
// rows first, then each type's in slot order) are joined from them again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "stores/apparatus.h"
#include "win32.h"

namespace modulelib {

struct DeviceTypeChoice;

#pragma pack(push, 1)
struct [[gnu::packed]] DevicePartsSymbolBackup {
  int32_t count[modulekit::kApparatusGroups];
  modulekit::ApparatusSymbolBlock part[modulekit::kApparatusGroups];
};
struct [[gnu::packed]] DevicePartsTerminalBackup {
  int32_t count[modulekit::kApparatusGroups];
  modulekit::ApparatusTerminalBlock part[modulekit::kApparatusGroups];
};
#pragma pack(pop)
static_assert(sizeof(DevicePartsSymbolBackup) == 30308064);
static_assert(sizeof(DevicePartsTerminalBackup) == 7192992);

// The dialog's state: the current type, the number in use, whether a command runs, the
// backups and the device as it was when the dialog opened.
struct AppendedTypesState {
  int32_t current = 0;
  int32_t count = 0;
  int32_t busy = 0;
  std::unique_ptr<DevicePartsSymbolBackup> symbols;
  std::unique_ptr<DevicePartsTerminalBackup> terminals;
  std::unique_ptr<modulekit::ApparatusRecord> recordCopy;
  std::unique_ptr<modulekit::ApparatusSymbolBlock> symbolCopy;
  std::unique_ptr<modulekit::ApparatusTerminalBlock> terminalCopy;
};
AppendedTypesState& AppendedTypes();

// Option bits of the record's appended-types byte.
constexpr uint8_t kPartsNoState = 1, kPartsOwnState = 2, kPartsStateCopied = 4;

// The slots in use, contiguous from slot 0.
int AppendedTypeCount(const modulekit::ApparatusRecord& record);
// Every appended type of the record cleared (type, construction, counts and names) with
// the main type's counts; the record is marked changed. The dialog that cleared them
// refuses the part move until the device is stored again.
void ClearAppendedTypes(modulekit::ApparatusRecord& record);
// Each type's rows copied out of the flat arrays into its backup (the base rows are
// skipped): 0 done, 1 out of memory.
int SaveDevicePartsBackup();
// The given copies (or none) put into the device blocks, the totals set to the base
// counts and every type's backup rows appended behind them; rows behind the totals are
// cleared.
void RestoreDevicePartsBackup(const modulekit::ApparatusSymbolBlock* symbols, const modulekit::ApparatusTerminalBlock* terminals);
void FreeDevicePartsBackup();
void CopyAppendedType(int32_t from, int32_t to);
// The current type moved to `target`, the types between shifting by one.
void MoveAppendedTypeSlots(int32_t target);
// A type chosen in the catalogue (its lists in the catalogue lists) appended behind the
// last type or inserted at the current one: 0 done, 290 when the device would pass 248
// symbols or 510 connection records, -1 with 48 types already.
int AppendedTypeAdd(HWND owner, const DeviceTypeChoice& choice, int32_t insert);
// Who answers whether a type that offers both representations keeps its symbol parts (6)
// or its box parts (7); anything else cancels.
using SymbolOrBoxChooser = int32_t (*)(HWND owner);
// The current type replaced by another chosen type, its placed rows and attachments
// following: 0 done, else the refusal (124, 125, 290) and the type as it was; -1 when the
// user cancelled the symbol-or-box question (`chooseSymbolOrBox`, the settings without it).
int AppendedTypeReplace(HWND owner, const DeviceTypeChoice& choice, SymbolOrBoxChooser chooseSymbolOrBox = nullptr);
// The current type removed: 0 done, 137 a symbol row or 138 a connection record of it is
// placed (the message names it), -1 without types.
int AppendedTypeRemove(HWND owner);
// 1 when `sign` is not empty and another slot in use has it.
int PartSignInUse(const char* sign, int32_t slot);
// Every slot's state from the device's, once, when states per type are switched on.
void CopyDeviceStateToParts();
// The texts of the types list's columns 0..8 for a slot.
void AppendedTypeRowTexts(int32_t slot, std::string texts[9]);
// The label of a connection record of a type: part sign, separator and terminal name.
std::string PartTerminalLabel(int32_t slot, const modulekit::TerminalPointRecord& record);

// The steps of the dialog's buttons, without the refill of its list: a type chosen in
// the catalogue appended (or inserted at the current one), the current type's type
// replaced, its nominal data chosen. 0 done; -1 nothing chosen (or 48 types already,
// with a beep), else the refusal the step has shown.
int AppendedTypeChooseAndAdd(HWND owner, int32_t insert);
int AppendedTypeChooseAndReplace(HWND owner, SymbolOrBoxChooser chooseSymbolOrBox = nullptr);
int AppendedTypeNominalChoose(HWND owner);
// The types list filled with `select` current, the part buttons, terminal list and
// symbol grid following it; the state controls shown from the option byte.
void AppendedTypesListFill(HWND dialog, int32_t select);
void AppendedTypeStateControlsShow(HWND dialog);

// Runs "KeszulekHozzafuzBox" for the device of a device dialog: OK joins the device's
// arrays from the types, Cancel puts the device back byte for byte. 1 after OK. A
// module that adds to the dialog gives its own procedure, which leaves the rest to
// AppendTypesDlgProc.
int AppendTypesBox(HWND dialog, DLGPROC procedure = nullptr);
INT_PTR CALLBACK AppendTypesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The Delete key on the types list of "KeszulekHozzafuzBox": its remove button 1615.
void AppendTypesDeleteKey(HWND dialog);
// A double click on a column of the types list of "KeszulekHozzafuzBox": the designation
// (1511) on column 0, the type (1690) on 1-2, the nominal data (1106) on 3-5, and on the
// state column 6, while the device keeps states per type, the current type's state in
// place; anything else beeps.
void AppendTypesDoubleClick(HWND dialog, int32_t column);
// "ConnectDeviceSignSetBox" for the current type's part sign: 1 stored.
int EditPartSignBox(HWND dialog);

}  // namespace modulelib
