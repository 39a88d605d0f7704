// The cable model of the module: the working set the cable dialogs share (the loaded
// cable file, the one cable buffer with at most 126 cores, its number and field), the
// texts of the cable states, sign letters and core rows, and the cable data dialog
// "KabelAdatBox" with its core list. The dialog edits the buffer in place; its caller
// writes the record.
// A damaged cable file is told and refused.
#pragma once

#include <cstdint>
#include <string>

#include "list_control.h"
#include "qualified_db.h"
#include "stores/cable_file.h"
#include "win32.h"

namespace circuit {

// Change bits of the working set: the type or construction changed (after a run in
// which the type was chosen), the type chosen in this run, the designation changed.
enum CableChangeBit : int32_t { kCableTypeChanged = 1, kCableTypeChosen = 2, kCableDesignationChanged = 4 };

struct CableWorkingSet {
  int32_t number = 0;          // 0 no cable, else 1..1022 (index entry number - 1)
  int32_t cableField = 0;      // the field the cable belongs to
  int32_t displayBase = 0;     // the field's first cable number - 1
  int32_t pageOffset = 0;      // added to stored page numbers when shown
  int32_t currentCore = 0;     // the core of the mark being edited, 1-based; 0 none
  bool recordChanged = false;
  int32_t changeBits = 0;
};
CableWorkingSet& CableWork();

constexpr double kCableLengthMaximum = 100000.0;
constexpr int32_t kCableStates = 5;

// The state texts (electrical strings 143, 144, 145, 256, 518), dotted defaults.
const char* CableStateText(int32_t state);
// The letter of a sign 1..63, upper case when the sign was fixed by hand above 0; "-"
// below 1.
std::string CableSignLetter(int32_t sign, int32_t signFixed);
// The display number written into the designation of a record with the number mark:
// "%4i" with leading zeros, its last three characters at offsets 5-7 of the designation.
void CableNumberIntoDesignation(modulekit::CableRecord& record, int32_t displayNumber);

// "tartalék......" of a spare core's row (module string 153).
const char* CableSpareText();
// The texts of a core's row: number, core name (with names), status, position.
void CableCoreRowTexts(const modulekit::CableRecord& record, int32_t core, bool withNames, int32_t pageOffset,
                       char texts[4][64]);
// The core list of the buffer with the current core's row selected when it is placed.
void CableCoreListFill(HWND list, int32_t selectedRow, ListControlDesc* record);
// Whether the page settings show core names (the four-column list).
bool CableCoreNamesShown();

// The spare count one up or down, kept within the cores; false (and a beep) when it
// cannot move.
bool CableSpareStep(modulekit::CableRecord& record, int32_t delta);
// The spare count after a new type: 2 when it no longer fits, 0 when that does not
// either.
void CableSparesAfterType(modulekit::CableRecord& record);
// The length typed into the dialog, parsed as a number of metres; false when it is
// outside 0..100000.
bool CableLengthParse(const char* text, double* length);

// The manufacturer database of the cable's type (33 bytes from record offset 789).
ManufacturerReference CableManufacturer(const modulekit::CableRecord& record);
void CableManufacturerSet(modulekit::CableRecord& record, const ManufacturerReference& manufacturer);

// The optical data of a cable (record offset 182, 54 bytes) are the type's optical
// record as the catalogue gives it: the fibre code (nature and size) first, then the
// wavelength code, then the fibre values. Every reader takes the codes from here.
struct CableFibreCode {
  int32_t fiber = 0;
  int32_t wave = 0;
};
CableFibreCode CableFibreCodeOf(const uint8_t* opticalData);
// Whether the codes describe an optical cable.
bool CableTypeIsOptical(const uint8_t* opticalData);
// The fibre's nature, size and wavelength texts.
void CableFibreTexts(const uint8_t* opticalData, char* nature, int32_t natureSize, char* size, int32_t sizeSize,
                     char* wave, int32_t waveSize);

// The order number of a mounting place, by which the ends of a cable are ordered.
int CablePlaceOrder(int place);
// A mounting place as a cable end shows it: "=" and the field when it is not the current
// one, "+" and the place's name.
std::string CablePlaceText(int32_t place);
// The end texts 1826 and 1827 and the end checks 32101 and 32102 of the current cable:
// its ends in place order, worded as the cable lists word them; "-" without a cable.
void CableEndsPanelFill(HWND dialog);
// The assignment to a device of the shown end A or B of the current cable toggled (the
// record's own end as the ends are shown), the end devices taken from the cores again.
void CableEndAssignToggle(HWND dialog, bool endA);

// The cable data panel of cable `number` (1-1022; another number shows the empty panel
// with its edit controls disabled), `coreListRefill` refilling the calling dialog's core
// list. The cable's record is read with its cores first, unless the buffer is `held`: the
// cable data dialog shows the buffer its caller loaded and may have changed. False when
// the empty panel was shown.
bool CableDataPanelFill(HWND dialog, int32_t number, void (*coreListRefill)(HWND), bool held = false);

// The cable file of a cable field (0: the current one) loaded from the current field's
// folder, unless it is the loaded one already. 2 read (or new), 0 when the file is damaged: then
// the user was told (module message 35880) and the index is empty.
int32_t CableFieldFileLoad(int32_t cableField, bool reload = false);
int32_t CableFieldFileNumber(int32_t cableField);

int32_t CableDataDialog(HWND owner);
INT_PTR CALLBACK CableDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace circuit
