// What one selection of the catalogue picker keeps, callable without a window: the
// catalogue kinds and their states in the qualified-database table, the source flags a
// caller gives, the source the run has chosen and opened, the caller's two records and
// the texts the selection's records are named with. One load of the library serves one
// selection.
#pragma once

#include <cstdint>
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "qualified_db.h"

namespace catpicker {

// Index of a kind state and of the manufacturer slots of the qualified-database table.
enum CatalogueKind : int32_t {
  kKindCircuitSymbols = 0,
  kKindSingleLineSymbols = 1,
  kKindOptical = 2,
  kKindLayoutSymbols = 3,
  kKindCabinets = 4,
  kKindDevices = 5,
  kKindCables = 6,
  kKindTerminals = 7,
  kKindMaterials = 8,
};
constexpr int32_t kKindCount = QUALIFIED_KINDS;
constexpr int32_t kFirstManufacturerKind = QUALIFIED_SYMBOL_KINDS;

// The flags argument of the selection entries.
enum SourceFlag : int32_t {
  kFlagAllSources = 0x001,
  kFlagProject = 0x002,
  kFlagWorkplace = 0x004,
  kFlagCentral = 0x008,
  kFlagQualifiedSymbols = 0x010,
  kFlagManufacturer = 0x020,
  kFlagSelectedManufacturerOnly = 0x040,
  kFlagAllButExcluded = 0x080,
  kFlagSourceFixed = 0x100,
};

// The chosen source as a flag value, and the source that is open.
enum SourceCode : int32_t {
  kCodeNone = 0,
  kCodeAll = 1,
  kCodeProject = 2,
  kCodeWorkplace = 4,
  kCodeCentral = 8,
  kCodeStandardSymbols = 16,
  kCodeManufacturer = 32,
};
enum SourceState : int32_t {
  kStateNone = -1,
  kStateProject = 0,
  kStateWorkplace = 1,
  kStateCentral = 2,
  kStateStandardSymbols = 3,
  kStateManufacturer = 4,
};

constexpr int32_t kOwnUnit = QUALIFIED_OWN_CATALOGUE_UNIT;
constexpr int32_t kManufacturerFormat = 5;
constexpr uint8_t kNotInCombo = 255;
constexpr int32_t kPathSize = 256;

// Combo positions of the source items, by kind of item.
enum ComboItem { kItemAll, kItemProject, kItemWorkplace, kItemCentral, kItemSymbols, kItemFirstManufacturer, kComboItems };

// Texts the library keeps, filled when it is bound; each keeps its default when the
// resource text is missing.
struct Texts {
  char none[11] = "Nincs...  ";
  char unnamed[19] = "Nincs elnevezve...";
  char newNominal[21] = "";
  char extended[21] = "";
  char project[36] = "Project...";
  char workplace[36] = "WorkSpace...";
  char central[36] = "Central...";
  char qualifiedSymbols[36] = "Qualified...";
  char qualifiedManufacturer[36] = "";
  char manufacturer[36] = "Manufacturer...";
};
Texts& PickerTexts();

// The run variables of one selection entry.
struct Run {
  int32_t unit = kOwnUnit;
  int32_t code = kCodeNone;
  int32_t state = kStateNone;
  int32_t flags = 0;
  int32_t callerFlags = 0;              // the entry's flags, with which every dialog begins
  char folder[kPathSize] = "TarvoWin32\\Data\\";
  char stateFile[kPathSize] = "";
  char manufacturerName[QUALIFIED_NAME_SIZE] = "";
  int32_t slot = -1;
  int32_t format = 0;
  uint8_t comboPosition[kComboItems] = {kNotInCombo, kNotInCombo, kNotInCombo, kNotInCombo, kNotInCombo, kNotInCombo};
  int32_t currentPosition = 0;
  int32_t comboKind = 0;               // the kind whose sources the combo lists
  int32_t allUnits[3] = {-1, -1, -1};  // project, workplace, central in the all-sources mode
  int32_t allFormats[3] = {0, 0, 0};
  int32_t presetItem = 0;
  bool startFromMarked = false;
  char callerName[QUALIFIED_NAME_SIZE] = "";
  char previousName[QUALIFIED_NAME_SIZE] = "";
  int32_t previousActive = 0;
  int32_t savedEllEditWord = 0;
  int32_t savedHostEditWord = 0;
};

// The selection: the caller's records, checked when the library is bound, and the run.
struct SelectionState {
  ApplDllVezMu* host = nullptr;
  modulekit::Ell* ell = nullptr;
  Run run;
};
SelectionState& Selection();

// The kind's state in the qualified-database table (null without a table).
QualifiedKindState* KindState(int32_t kind);
// The manufacturer slot of a kind (null for a symbol kind or a slot out of range).
QualifiedDatabaseEntry* ManufacturerSlot(int32_t kind, int32_t slot);
// A folder text of the system paths record ("" without one).
std::string SystemFolder(int32_t offset);
constexpr int32_t kPathsCentralFolder = 18;
constexpr int32_t kPathsWorkplaceFolder = 82;
constexpr int32_t kPathsProjectsFolder = 146;
constexpr int32_t kPathsManufacturerFolder = 210;
constexpr int32_t kPathsProjectName = 848;
constexpr int32_t kPathsFolderSize = 64;
constexpr int32_t kPathsProjectNameSize = 33;

// The state file of the run's source: <folder><base>".Sta" for an own source,
// <manufacturer folder><database>"-"<base>".Sta" for a manufacturer database. A path too
// long for the run's buffer leaves it empty: no state file rather than another one.
void OwnStateFileSet(const char* baseName);
void ManufacturerStateFileSet(const char* databaseName, const char* baseName);

// The 58-byte life-cycle record of a catalogue element: cleared, then read from the
// segment and kept only when it begins with "V10.0"; the read result (0 for no element).
constexpr int32_t kLifeCycleRecordSize = 58;
int32_t LifeCycleRecordRead(int32_t unit, int32_t level, int32_t element, int32_t segment, uint8_t* record);
// Its status bits: 1 not recommended for new designs, 2 no longer made or sold, 4 obsolete.
int32_t LifeCycleBits(const uint8_t* record);

}  // namespace catpicker
