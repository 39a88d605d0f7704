// The field's materials list unit "Materials.Lis" (unit 15 in the field's folder): its
// opening, creation and upgrade, the place list state it keeps (which mounting places
// take part in the lists, how many times each counts, the entry counts last saved, the
// current place), and the preparing of a field's places for the list editor.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

namespace materialsedit {

constexpr int kMaterialsListUnit = 15;
constexpr int kListStatePlaces = 255;
constexpr char kMaterialsUnitText[] = "Materials lists for TarvoCAD VOLMARK V8.4";
constexpr char kMaterialsUnitOldText[] = "Materials lists for TarvoCAD VOLMARK V6.0";

#pragma pack(push, 1)
struct [[gnu::packed]] PlaceListState {
  char version[6];                           // "V10.0"; "V8.40" has the same layout
  int32_t allPlaces;                         // loading selects every place taking part
  uint8_t selected[kListStatePlaces];        // per place index
  uint8_t multiplier[kListStatePlaces];
  int32_t deviceCount[kListStatePlaces];     // as last saved
  int32_t terminalCount[kListStatePlaces];
  int32_t materialCount[kListStatePlaces];   // of the field material list, as last looked at
  uint8_t reserved1[1020];
  int16_t currentPlace;                      // 1-based; below 1 none
  uint8_t reserved2[128];
};
// The older record of 127 places, converted on load.
struct [[gnu::packed]] PlaceListStateOld {
  char version[6];
  int32_t allPlaces;
  uint8_t selected[127];
  uint8_t multiplier[127];
  int32_t deviceCount[127];
  int32_t terminalCount[127];
  uint8_t reserved[128];
};
#pragma pack(pop)
static_assert(sizeof(PlaceListState) == 4730);
static_assert(offsetof(PlaceListState, allPlaces) == 6);
static_assert(offsetof(PlaceListState, selected) == 10);
static_assert(offsetof(PlaceListState, multiplier) == 265);
static_assert(offsetof(PlaceListState, deviceCount) == 520);
static_assert(offsetof(PlaceListState, terminalCount) == 1540);
static_assert(offsetof(PlaceListState, materialCount) == 2560);
static_assert(offsetof(PlaceListState, reserved1) == 3580);
static_assert(offsetof(PlaceListState, currentPlace) == 4600);
static_assert(offsetof(PlaceListState, reserved2) == 4602);
static_assert(sizeof(PlaceListStateOld) == 1408);
static_assert(offsetof(PlaceListStateOld, selected) == 10);
static_assert(offsetof(PlaceListStateOld, multiplier) == 137);
static_assert(offsetof(PlaceListStateOld, deviceCount) == 264);
static_assert(offsetof(PlaceListStateOld, terminalCount) == 772);
static_assert(offsetof(PlaceListStateOld, reserved) == 1280);

// Shared by the list unit, the place lists and the list editor.
struct MaterialsListUnitState {
  PlaceListState state{};
  int32_t currentPlaceIndex = 0;   // 0-based: the place whose lists are loaded and saved
  int32_t stateChanged = 0;        // a live count differs from the one kept in the state
  int32_t unitOpened = 0;          // whoever finds it set after a walk closes unit 15
  int32_t stateUnread = 0;         // memory kept the state from being read: none to save
  int32_t placeCount = 0;          // the places of the field prepared for the lists
  // The title block's place reference: -1 none.
  int32_t titleBlockPlace = -1;
  int32_t titleBlockPlaceValue = 0;
};
MaterialsListUnitState& MaterialsListUnit();

// The current field's "Materials.Lis" as unit 15: 0 open with an accepted text, 1 not.
// With `create` a missing file is made; a V6.0 unit of a writable field is upgraded.
int OpenMaterialsListUnit(int create);
// The current field has a "Materials.Lis" (it is made when its place lists are first saved).
bool MaterialsListUnitExists();
// Whether the call that just failed failed for want of memory (its last error says so).
bool MemoryRanOutInCall();
void ListStateLoad();
void ListStateConvertOld();
void ListStateSave();
void ListStateSaveIfChanged();
// A fresh state: every place in use takes the field's selection of the materials list,
// multiplier 1. The number of places.
int32_t ListStateReset();
void FieldPlacesOpenForLists(HWND owner);
// The current field's item count in the materials list (the devices, terminal and field
// material counts of its selected places taking part in the lists), marking the list
// changed when it differs.
void FieldItemCountUpdate();

}  // namespace materialsedit
