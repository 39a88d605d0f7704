// The catalogue type of a device: choosing, replacing and removing it, and the type
// buttons of the device dialogs.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulekit {
struct ApparatusTerminalBlock;
}  // namespace modulekit

namespace modulelib {

// Lets the user pick a device type through the catalogue selection library, which is
// loaded for the pick and freed after it. type, construct: in the offered ones, out the
// chosen ones; option: out the chosen type's option word; manufacturer: 33 bytes, in the
// offered reference, out the chosen one. 1 chosen, 0 not (a missing library or entry
// point says so first).
int SelectDeviceTypeFromCatalogue(HWND owner, const char* signCode, int32_t symbol, int32_t* type,
                                  int32_t* construct, int32_t* option, int32_t kind, uint8_t* manufacturer);
// Gives the current device a catalogue type chosen by the user: with checkSymbol the
// symbol being placed must be one of the type's, with refuseWhenPlaced a device with a
// placed part keeps its type (message 104). 1 taken (or the catalogue closed), 0 not.
int AssignDeviceTypeFromCatalogue(HWND owner, int32_t checkSymbol, int32_t refuseWhenPlaced);
// Replaces the type of a device whose parts may be placed.
void ReplaceDeviceType(HWND owner);
// The new type read into the catalogue lists (symbol list and terminal list) and its
// names: replaces the base type of the current device, placed symbols and attached
// connection records moving to their places in the new type. 0 replaced, else the
// message that refused it (124, 125, 290) and the device as it was.
struct DeviceTypeChoice {
  int32_t type = 0;
  int32_t construct = 0;
  int32_t option = 0;
  int32_t bothOffered = 0;    // the type can be drawn either as symbols or as a box
  int32_t terminalWord = 0;
  char typeName[38] = {};
  char nominal[64] = {};
  char fieldNames[3][21] = {};
  uint8_t manufacturer[33] = {};
};
int ReplaceDeviceTypeWith(HWND owner, const DeviceTypeChoice& choice);
// The chosen type's names, nominal-data field names and both lists (into the catalogue
// lists) from its manufacturer database; false when that cannot be opened.
bool DeviceTypeChoiceRead(HWND owner, DeviceTypeChoice& choice);
// For each of the 248 new symbol rows the old base row that moves there (-1 none): a
// placed row keeps its row where the new type has its symbol there, else takes the first
// free row of its symbol. 124 a placed symbol has no row in the new type, 125 the new
// terminal list is shorter than the attached connection records need (messages when an
// owner is given), else 0.
int MapPlacedSymbolsToType(HWND owner, int32_t oldSymbols, int32_t oldTerminals, int16_t* map);
// The first entries of the new terminal list as the connection records; the attachments
// of the first oldCount old records go over by terminal name, an attachment whose name is
// gone to the first free record.
void MergeTerminalEntries(int32_t oldCount, modulekit::ApparatusTerminalBlock& block, const uint8_t* newList);
// 1 when the dialog ended there or was cancelled, 0 when the type was removed.
int RemoveDeviceType(HWND owner);
// The type buttons enabled by whether the device has a type; 10304 captioned for it.
void ShowTypeButtons(HWND dialog);
// The type button 1690: "Típus módosít.." (1) for a new device or one with nothing placed,
// "Hozzáfűz....." (0) for a typed device with a placed part, "-" and disabled (1) without
// type.
int UpdateTypeButtonCaption(HWND dialog);

}  // namespace modulelib
