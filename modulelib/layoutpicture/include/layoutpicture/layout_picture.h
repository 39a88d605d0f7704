// The layout picture of a device: the outline drawing that is placed on layout pages,
// as its catalogue assigns it. The device data controls of a dialog filled from the
// device's apparatus record and catalogue (`FillDeviceTypeInfo`), and the modal view
// "DuvezidoesWiewBox" that shows the picture in a preview with its source, sizes and
// nominal data. The strip part popups of the cabinet layout module and the device type
// dialogs of the catalogue picker compile it in; each copy keeps its own state.
#pragma once

#include <cstdint>
#include <string>

#include "appl_dll_vez_mu.h"
#include "stores/place_symbol_record.h"
#include "win32.h"

struct ListControlDesc;
struct RecordBufferDesc;

namespace layoutpicture {


// Layout picture codes, as a catalogue keeps them per type and per nominal element.
constexpr int16_t kLayoutPictureType = 5000;       // drawn for the device type
constexpr int16_t kLayoutPictureNominal = 10000;   // drawn for the nominal element
constexpr int16_t kLayoutPictureOwnFirst = 5001;   // layout symbol (code - 5000) of the nominal data
constexpr int16_t kLayoutPictureOwnLast = 7048;
constexpr int16_t kLayoutPictureSymbolLast = 2048;  // 1..2048: layout symbol of the type

// The catalogue source the view reads the layout symbols from: the project's
// catalogue or a qualified manufacturer database.
constexpr int32_t kLayoutSourceProject = 2;
constexpr int32_t kLayoutSourceQualified = 0x20;

constexpr int32_t kLayoutSymbolNameSize = 36;

// The device whose picture the view shows.
struct LayoutPictureDevice {
  int32_t unit = -1;  // its catalogue unit
  int16_t typeElement = -1;
  int16_t nominalElement = -1;
  char typeText[37] = {};
  char values[3][21] = {};
};

// What the dialog works on while it runs.
struct LayoutPictureState {
  ApplDllVezMu* host = nullptr;
  HINSTANCE resources = nullptr;
  LayoutPictureDevice device;
  int16_t code = -1;
  int32_t qualifiedUnit = -1;  // the qualified layout database, below 17 when not open
  int32_t source = kLayoutSourceProject;
  char manufacturerName[25] = {};
  char symbolName[kLayoutSymbolNameSize + 1] = {};
  modulekit::PlaceSymbolRecord record{};  // drives the preview's extent, sizes and name
  char deviceName[32] = {};    // printed as the symbol's name in the preview
};
LayoutPictureState& LayoutPicture();

// The host record and the resource library that holds "DuvezidoesWiewBox"; without a
// binding the module's own are used.
void LayoutPictureBind(ApplDllVezMu* host, HINSTANCE resources);
// The catalogue source the next view reads from (`kLayoutSourceProject` or
// `kLayoutSourceQualified` with the manufacturer's name).
void LayoutPictureSourceSet(int32_t source, const char* manufacturerName);
// The device the next view shows, for a caller that has no apparatus record
// (a catalogue type and nominal element picked in a catalogue).
void LayoutPictureDeviceSet(const LayoutPictureDevice& device);

// Fills the device data controls of `dialog` from apparatus `apparatus` of the current
// field and its catalogue and makes it the device of the next view. The device
// catalogue unit, or -1 when the number is 0 or less, the record cannot be read or the
// device names a manufacturer database whose unit lies outside 17..127.
int32_t FillDeviceTypeInfo(HWND dialog, int32_t apparatus, int16_t* typeElement, int16_t* pictureCode, char* name,
                           int32_t nameLength, int32_t* noSize, int32_t* noDepth);

// Opens the view modally for `code`; with `open` set and the project source it opens
// the layout symbol database (unit 6) itself and closes it afterwards, else the caller
// keeps it open. Nothing is shown when that database cannot be opened.
void ShowLayoutPicture(HWND dialog, int16_t code, const char* deviceName, int32_t open);
INT_PTR CALLBACK LayoutPictureDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void LayoutPictureDlgInit(HWND dialog);

// Symbol `number` of the layout symbol database (unit 6): its drawing into `buffer`
// (at most 128,000 bytes), its record and its name; below 1 only the record is reset
// and the name becomes " <Nincs>...". 1 when a drawing was laid into the buffer.
int32_t LayoutSymbolLoad(int32_t number, RecordBufferDesc* buffer);

// The drawing callback of the view's preview: the loaded symbol's record drawn in the
// layout symbol database's look; the drawer's result.
int32_t LayoutSymbolDrawCallback();

// "NominalDataWiewBox", opened by the view's button 32109: every nominal data row of the
// view's device type with the layout symbol it uses.
INT_PTR CALLBACK NominalDataListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The rows of that list for the view's device: its values and its symbol text.
void NominalDataListFill(HWND list, ListControlDesc* record);
// A nominal row's own layout symbol from its level-4 number, 0 when the row has none.
int32_t NominalOwnSymbol(int16_t own);
// The symbol text of a nominal row: `own` its level-4 symbol number (10000, or its own
// symbol; else the type's applies), `type` the type's (1-2048 or 5000), the names already read.
std::string NominalSymbolText(int16_t own, int16_t type, const char* ownName, const char* typeName);

}  // namespace layoutpicture
