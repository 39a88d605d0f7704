// The cable type selection: a cable type and one of its constructions of the two-level
// cable catalogue (types, constructions), picked in the tree dialog "KabelekBox", with
// the construction's cores and the type's optical record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "optical_data.h"
#include "frame/name_lists.h"
#include "win32.h"

namespace catpicker {

constexpr char kCableBase[] = "Kabelek";
constexpr char kCableIdentification[] = "KabelDataBase for TarvoCAD VOLMARK V9.3";
constexpr int32_t kCableCatalogueType = 7;
constexpr int32_t kCableKindCode = 7;
constexpr int32_t kCableNameSize = 25;
constexpr int32_t kCableListEntries = 128;
constexpr int32_t kCableCoreSlots = 126;
constexpr int32_t kCableCoreNameSize = 32;
// The caller's core count is a minimum, not an exact count.
constexpr int32_t kFlagCoresAtLeast = 0x400;

#pragma pack(push, 1)
// The selection state kept in the source's state file.
struct [[gnu::packed]] CableSelectionState {
  uint8_t changed;  // 255 unchanged
  int16_t type;     // -1 none
  int16_t construction;
  char typeName[kCableNameSize];
  char constructionName[kCableNameSize];
};
static_assert(sizeof(CableSelectionState) == 55);
static_assert(offsetof(CableSelectionState, typeName) == 5);
static_assert(offsetof(CableSelectionState, constructionName) == 30);
#pragma pack(pop)
static_assert(sizeof(CableListEntry::name) == kCableNameSize);

// What a taken construction gives the caller.
struct CableResult {
  int32_t type = -1;
  int32_t construction = -1;
  int32_t cores = 0;
  char typeName[28] = "";
  char constructionName[28] = "";
  char coreNames[kCableCoreSlots][kCableCoreNameSize] = {};
  CableOpticalRecord optical{};
};

// The selection: `construction` the caller's (preset when the first choice is the
// marked item), `cores` above 0 a wanted core count (exact, or at least with
// kFlagCoresAtLeast). 1 when a construction was taken.
int32_t CableSelect(HWND owner, int32_t construction, int32_t cores, int32_t flags, char* manufacturerName,
                    CableResult* result);
// The exported entry's arguments around CableSelect: every output cleared first, each
// non-empty core name copied into its 32-byte slot; pointers may be null.
int32_t CableTypePick(HWND owner, int32_t* type, int32_t* construction, int32_t* cores, char* typeName,
                      char* constructionName, char* coreNames, void* optical, int32_t flags, char* manufacturerName);
INT_PTR CALLBACK KabelekDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace catpicker
