// The cable type selection: a cable type and one of its constructions of the two-level
// cable catalogue (types, constructions), picked in the tree dialog "KabelekBox", with
// the construction's cores and the type's optical record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "optical_data.h"
#include "frame/name_lists.h"
#include "stores/catalogue_records.h"
#include "win32.h"

namespace catpicker {

struct FamilySource;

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
static_assert(sizeof(modulekit::CableListEntry::name) == kCableNameSize);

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

// The family's state while a selection runs (for the list dialog and the tests).
struct CableRun {
  CableSelectionState state{};
  CableSelectionState preset{};
  modulekit::CableListEntry types[kCableListEntries] = {};
  modulekit::CableListEntry constructions[kCableListEntries] = {};
  int32_t typeCount = 0;
  int32_t constructionCount = 0;
  bool optical[kCableListEntries] = {};
  CableOpticalRecord opticalRecord{};
  modulekit::CableTypeRecord record{};
  bool recordRead = false;
  int32_t typeLife = 0;
  int32_t constructionLife = 0;
  int32_t coresWanted = 0;
  bool coresAtLeast = false;
  int32_t savedListMode = -1;  // the kind's list mode while a core count forces the list
  int32_t core = 0;
  char noType[28] = "";
};
CableRun& Cables();

// What the list dialog shares with the tree, on the open unit of the run: the cleared
// state, the state file read into it, the caller's construction as the preset, the
// cable type record of the state's construction, the core count of a record, the type's
// optical record, its fibre text ("-" for a type that is not optical), the optical data
// box of button 2101, and "Rendben" with its life-cycle question.
// A child list on a unit: the types (level 0, element 1) or a type's constructions
// (level 1), at most 128 entries; the count.
int32_t CableChildListRead(int32_t unit, int32_t level, int32_t element, modulekit::CableListEntry* entries);
void CableSelectionReset();
void CableStateLoad(const char* file);
void CablePresetBuild(int32_t item);
void CableRecordRead();
int32_t CableCoresOf(const modulekit::CableTypeRecord& record);
void CableTypeOpticalRead();
bool CableTypeOptical();
std::string CableFibreText();
void CableOpticalBoxShow(HWND dialog);
void CableConfirm(HWND dialog);
// The name and number of a cable's optical record that the optical data box shows: the
// maximum transmission distance in metres and the characteristic attenuation in dB/km,
// kept as doubles behind the two code words.
double CableOpticalDistance(const CableOpticalRecord& record);
double CableOpticalAttenuation(const CableOpticalRecord& record);

// The cable catalogue as the family's dialogs open it: kind, catalogue type, base name
// and identification, with the tree dialog's state and list hooks.
const FamilySource& CableFamilySource();

}  // namespace catpicker
