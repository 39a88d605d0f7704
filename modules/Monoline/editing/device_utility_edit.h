// The single-line builds of the shared device edit operations: each as its shared twin,
// with the device's utility data (the utility data modes, and the IEC 61850
// single-line mode at the project level) kept in the edit state and the record.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulekit {
struct LetterListStore;
struct ApparatusRecord;
}  // namespace modulekit

// The defaults a new device takes: the utility dialogs and the type choice set them.
struct SingleLineUtilityDefaults {
  int16_t code = 0;
  int16_t secondPlace = 0, thirdPlace = 0;
  uint16_t phases = 0;
};
SingleLineUtilityDefaults& SingleLineUtilityDefault();

// Under a voltage-level colour, the places found for the further voltage sides of the
// symbol being entered and its phases (the field lookup of its placement) are the
// panel's: the edit state's and those a new device takes. Nothing where no field was
// found.
void SingleLineLocatedSidesTake();

// Whether the device's utility data are kept: a utility data mode, or the IEC option at
// the project level.
bool SingleLineUtilityDataKept();

// The next number of the letter: the smallest 1..256 that no entry of the letter uses,
// only the entries of the place counting when `perPlace`; 257 when all are taken.
int32_t SingleLineSignNumberNext(const modulekit::LetterListStore& lists, const char* code, int32_t place, bool perPlace);
// The device that the designation names, or a new entry (-1000) at the current field
// and place; by name 1 gives a new device the next number of its letter, per field and
// place in a utility data mode (item 10404 shows it, "???" when the letter is full).
void FindOrAddSingleLineDeviceEntry(HWND dialog, int byName);
// The type's utility code from the catalogue unit, in the record, as the current code
// and as the default of new devices, where the utility data are kept; 1 read.
int SingleLineDeviceTypePartsLoad(HWND dialog, int32_t unit, int32_t type);
// The same whatever the module's own mode: a caller in a utility data mode of its own.
int SingleLineTypeUtilityCodeLoad(int32_t unit, int32_t type);
// The utility edit state of the current device: a new one takes the defaults (written
// into the record), a stored one its record's values.
void ReloadSingleLineDeviceState(HWND dialog, int32_t reload, int32_t freeSymbol, int32_t freeTerminal, int32_t keep);
// The stored device's utility values as the edit state's: voltage code, further sides,
// phases and operating designation.
void SingleLineUtilityValuesLoad(const modulekit::ApparatusRecord& r);
// A new device's utility values: the defaults new devices take, no operating
// designation yet; nothing where the utility data are not kept.
void SingleLineNewDeviceValuesTake();
// The colour of a field's voltage level (index 0-254): in the BELIX variant by the
// voltage letter its name begins with (D, E, H, J, K, M, N: 1-7), in the IEC variant the
// drawing's colour slot of its voltage level; -1 when not known.
int32_t SingleLineFieldVoltageColour(int32_t fieldIndex);
// Whether a voltage-level colour decides the device's colours: a utility or IEC variant
// (the IEC one only with voltage colouring switched on) where the field of the device's
// mounting place and its voltage colour are known.
bool SingleLineVoltageColourInForce();
