// The device type selection: a type and its nominal data of the device catalogue,
// picked in the tree dialog "KeszulekSelectBox" (main group, group, device, type,
// nominal row), narrowed by the caller's symbol, plan sign or type-change criteria.
#pragma once

#include <cstddef>
#include <cstdint>

#include "catpicker.h"
#include "model/device_catalogue.h"
#include "win32.h"

namespace catpicker {

struct FamilySource;

constexpr int32_t kTypeChangePositions = TYPE_CHANGE_POSITIONS;

// The filters of one call; the library is loaded afresh for each call, so they start
// cleared.
struct DeviceTypeFilters {
  bool symbolFilter = false;
  int32_t symbol = -1;         // the caller's symbol, -1 none
  bool signFilter = false;
  char sign[5] = "";           // the caller's plan sign, at most 4 characters
  bool typeChange = false;
  TypeChangeCriteria criteria{};
  bool namesOnly = false;
};

// What the type filter looks at of a type: its symbol numbers and how many connection
// points it has.
struct TypeMakeup {
  const int16_t* symbols;
  int32_t symbolCount;
  int32_t pointCount;
};
// True when a type stays in the list while the symbol filter is on. The tree skips the
// comparisons whose required count is 0; the list of all types compares them too.
bool TypeFitsFilter(const DeviceTypeFilters& filters, const TypeMakeup& type, bool zeroCompared = false);

// The criteria as `SetDeviceType` keeps them: an alternative table with a negative
// number among the required symbols is cleared whole.
void TypeChangeCriteriaTake(const TypeChangeCriteria& given, DeviceTypeFilters* filters);

// The devices of the catalogue whose plan sign is exactly the given one, their names
// read from the catalogue, at most 128 in the list: how many matched in all (negative
// when the index cannot be read).
int32_t SignDevicesRead(int32_t unit, const char* sign, NameList* list, int32_t* listed);

// What the caller gets back.
struct DeviceTypeResult {
  int32_t type = -1;
  int32_t nominal = -1;
  int32_t terminal = 0;
  char typeName[kDeviceNameSize] = "";
  char values[3][kNominalValueSize] = {};
};

// The entry's work: 1 when a type was taken. planSign: the caller's designation letters
// (may be null); symbol: the caller's symbol, -1 none; type, nominal: the caller's
// ones (0 or less none); manufacturer: the manufacturer of the caller's type (may be
// null). On success the catalogue stays open for the caller, except in names-only mode.
int32_t DeviceTypeSelect(HWND owner, const char* planSign, int32_t symbol, int32_t type, int32_t nominal,
                         int32_t flags, char* manufacturer, const DeviceTypeFilters& preset, DeviceTypeResult* result);

// The three entries: the pick with its outputs (type and nominal -1, terminal 0 until a
// type is taken), the names-only pick, and the replacement pick of a type change.
int32_t DeviceTypePick(HWND owner, const char* planSign, int32_t symbol, int32_t* type, int32_t* nominal,
                       int32_t* terminal, int32_t flags, char* manufacturer);
int32_t DeviceTypeNamesPick(HWND owner, int32_t* type, char* typeName, int32_t* nominal, char* value1, char* value2,
                            char* value3, int32_t flags, char* manufacturer);
int32_t DeviceTypeReplacementPick(HWND owner, int32_t flags, char* manufacturer, int32_t* type, int32_t* nominal,
                                  const TypeChangeCriteria& criteria);

// The run of one selection (for the dialog and its tests).
struct DeviceTypeRun {
  DeviceSelectionState state{};
  DeviceSelectionState caller{};
  DeviceCatalogueView view{};
  DeviceTypeFilters filters;
  int32_t callerType = -1, callerNominal = -1;
  int32_t terminal = 0;
  int32_t typeLife = 0, nominalLife = 0;  // of the last picks, for the question on "Rendben"
  int32_t symbolFilterRead = 0, signFilterRead = 0;
  int32_t signMatches = 0;
  char extendedValues[kExtendedNames][kExtendedValueSlot] = {};
  void (*nominalChosen)() = nullptr;  // the list dialog keeps a chosen row in its source
};
DeviceTypeRun& DeviceTypes();

// Reads the tree along the state: the lists of each level with their default picks,
// the filtered types, the chosen type's data and nominal rows.
void DeviceTreeRead();

// The list of all types of all sources, "ListasKeszulekSelectBox".
INT_PTR DeviceTypeListDialog(HWND owner);

// What the tree and the list dialog share of the chosen type: its data read along the
// state (terminal word, structure drawing, life-cycle record, nominal rows), the
// device's characteristic names and plan-sign code, the nominal list with the chosen
// row's values and the detail buttons, and the question on "Rendben".
void DeviceTypeDataRead();
void DeviceAttributesRead();
void NominalPanelShow(HWND dialog);
void DeviceConfirm(HWND dialog);
void NominalListCreate(HWND dialog);
void NominalListSave();
void NominalColumnsReset();
// The nominal list while the list of all types is built: no rows, dashes for titles.
void NominalListBlank();
// The nominal list's notifications: true when the notice was the list's.
bool NominalListNotify(HWND dialog, LPARAM lParam);
// The detail, cost, layout and help buttons: true when the id was one of them.
bool DeviceDetailButton(HWND dialog, int id);

// A row of a nominal list: its cells over the colours of its life-cycle bits and of the
// chosen type's.
void NominalRowDraw(const DRAWITEMSTRUCT* item);
// The Segbase state of the open source: "Segbase.Ini" in an own source's folder, the
// qualified prefix for a manufacturer database.
void SourceDatabaseStateLoad();

// The device type catalogue as the family's dialogs open it: kind, catalogue type, base name
// and identification, with the tree dialog's state and list hooks.
const FamilySource& DeviceTypeFamilySource();

}  // namespace catpicker
