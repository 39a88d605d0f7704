// What every selection family of the catalogue picker shares: the catalogue kinds and
// their states in the qualified-database table, the database sources and how one is
// chosen and opened, the source combo, the tree/list switch, the first-selection preset,
// the all-sources mode of the list dialogs and the question before an obsolete item.
// One load of the library serves one selection: these globals hold that selection.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "qualified_db.h"
#include "frame/segment_readers.h"
#include "volmarkmain.h"
#include "win32.h"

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

// Control ids shared by the tree and list dialogs of every family.
enum CommonControl : int {
  kIdSourceText = 1110,
  kIdSourceCombo = 1111,
  kIdCost = 1220,
  kIdSourceLabel = 4004,
  kIdManufacturerSheet = 4103,
  kIdAbout = 21006,
  kIdSettings = 32135,
  kIdTreeMode = 32231,
  kIdListMode = 32232,
  kIdPresetGroup = 32330,
  kIdPresetLast = 32331,
  kIdPresetMarked = 32332,
};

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

// What the picker asks of the electrical shell. The defaults are VolmarkMain's exports;
// a test puts its own in their place.
struct ShellProcs {
  int32_t (*question)(HWND owner, HINSTANCE instance, int32_t id, const char* text, int32_t icon, int32_t type);
  int32_t (*manufacturerSelect)(HWND owner, int32_t kind, int32_t* unit, char* name, int32_t nameLength, int32_t* slot);
  int32_t (*manufacturerReopen)(HWND owner, int32_t kind, int32_t slot, int32_t* write);
  void (*logoDraw)(HDC dc, int32_t x, int32_t y, int32_t, int32_t, int32_t, int32_t kindIndex, int32_t slot);
  void (*propertyShow)(HWND owner, ManufacturerReference reference, int32_t kind, int32_t anchorId);
  int32_t (*opticalLoad)(HWND owner);
  int32_t (*kindStateRead)(HWND owner, int32_t kind);
  void (*elString)(int32_t id, char* buffer, int32_t size);
  int32_t (*flagRead)(HWND owner, int32_t kind, const char* key);
  void (*flagSave)(HWND owner, int32_t kind, const char* key, int32_t* current, int32_t value);
  int32_t (*manufacturerOpen)(HWND owner, int32_t kind, const char* name, int32_t report);
  int32_t (*manufacturerSlotOf)(HWND owner, int32_t kind, const char* name);
};
ShellProcs& Shell();
void ShellReset();

struct Globals {
  ApplDllVezMu* host = nullptr;
  Ell* ell = nullptr;
  HINSTANCE resources = nullptr;     // CatpickerRc
  bool resourcesReleased = false;
  HINSTANCE previousModuleRc = nullptr;
  char help[260] = "";
  Texts texts;
  Run run;
};
Globals& G();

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

// An owner-drawn row's background, and its text colour over it.
void RowPaint(HDC dc, const RECT& rect, COLORREF back, COLORREF fore);
// The colours of an owner-drawn row of a selection list: selected white on blue, with
// the focus or disabled grey, an item whose life-cycle word is set light orange.
void SelectionRowColours(UINT itemState, bool flagged, COLORREF* back, COLORREF* fore);
// The entry index kept as the item data of a list box's selected row, -1 when none.
int32_t SelectedListEntry(HWND dialog, int id, int32_t count);
// Fills a list box with the names of the list's entries (each entry's index as its item
// data) and selects the entry of `selected`; an owner-drawn list without entries gets
// one row for its "none" text.
template <typename Entry>
void SelectionListFill(HWND dialog, int id, const Entry* entries, int32_t count, int32_t selected, bool noneRow) {
  HWND box = GetDlgItem(dialog, id);
  SendMessageA(box, LB_RESETCONTENT, 0, 0);
  LRESULT current = -1;
  for (int32_t i = 0; i < count; ++i) {
    const std::string name(entries[i].name, strnlen(entries[i].name, sizeof entries[i].name));
    const LRESULT at = SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendMessageA(box, LB_SETITEMDATA, static_cast<WPARAM>(at), i);
    if (entries[i].element == selected) current = at;
  }
  if (count == 0 && noneRow) SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
  SendMessageA(box, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
}
// Paints one owner-drawn row of a selection list: `text` in the colours of the row's
// state, or for a row past the entries the "none" text (UTF-8) in red on grey. Returns
// the rectangle left for more text on the row.
RECT SelectionRowDraw(const DRAWITEMSTRUCT* item, bool pastEntries, const std::string& text, bool flagged,
                      const char* noneTextUtf8);
// The messages the tree dialogs of the families share: the item height of their
// owner-drawn lists, their drawing, and a choice or double click in one of `lists`.
// True when handled.
bool SelectionTreeMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, std::initializer_list<int> lists,
                          void (*choose)(HWND dialog, int id), void (*draw)(const DRAWITEMSTRUCT* item));
// The title of a selection dialog with the version tag of the open catalogue.
void TitleVersionShow(HWND dialog);
// The 58-byte life-cycle record of a catalogue element: cleared, then read from the
// segment and kept only when it begins with "V10.0"; the read result (0 for no element).
constexpr int32_t kLifeCycleRecordSize = 58;
int32_t LifeCycleRecordRead(int32_t unit, int32_t level, int32_t element, int32_t segment, uint8_t* record);
// Its status bits: 1 not recommended for new designs, 2 no longer made or sold, 4 obsolete.
int32_t LifeCycleBits(const uint8_t* record);

// The source machinery.
int32_t CatalogueSourceOpen(HWND owner, int32_t flags, int32_t kind, int32_t catalogueType, const char* baseName,
                            const char* identification);
void KindStatePreset(int32_t flags, char* callerName, int32_t kind, int32_t item);
int32_t ManufacturerSlotRestore(int32_t kind, int32_t flags);
void AllSourcesBegin(int32_t kind);
int32_t AllSourcesEnd(int32_t kind, int32_t catalogueType, const char* baseName, const char* identification,
                      const char* rowManufacturer, int32_t reopen);
void ProjectSourceLabel(char* buffer, int32_t size);
bool ProjectSourceFolder(char* buffer, int32_t size);
// The catalogue folder of an own source (project, workplace, central) from the system
// paths record, the one place it is made: the project's by the utility rule, or with
// `projectOwn` always the project's own folder (the source combo's choice). False, and
// the folder left alone, for any other code.
bool OwnSourceFolder(int32_t code, char* folder, int32_t size, bool projectOwn = false);
void SourceComboItemDraw(const DRAWITEMSTRUCT* item);
int32_t SelectionModeSwitch(int32_t radioId, HWND dialog, int32_t kind);
void SelectionRadiosInit(HWND dialog, int32_t kind, int32_t item);
int32_t ObsoleteItemQuestion(HWND dialog, int32_t kind, int32_t statusA, int32_t statusB);
// Closes the catalogue of an own source (project, workplace or central) if one is open.
void OwnSourceClose();
// The end of a family's tree dialog: without a pick, or always with `closeTaken`, the
// own source is closed (a manufacturer's stays open); with a pick the state goes to the
// source's state file and a source fixed by the caller is remembered for the kind.
// 1 taken, 0 not.
INT_PTR TreeDialogFinish(int32_t kind, bool taken, void* state, int32_t stateSize, bool closeTaken = false);

// The source combo (manufacturer databases in the order of their names) and the
// manufacturer button, as the terminal catalogue has them.
void SourceComboFill(HWND dialog, int32_t kind);
int32_t SourceComboIndex(int32_t kind, const char* name);
// The system error of a source that cannot be chosen.
void SourceSelectionErrorShow(HWND owner);
// Makes a manufacturer slot the open source: 0, or 1 refused.
int32_t ManufacturerSourceSelect(HWND owner, int32_t kind, int32_t slot, const char* baseName);
void ManufacturerButtonEnable(HWND dialog);
void ManufacturerPropertyShow(HWND dialog, int32_t kind);
// The about box of the electrical shell with the picker's version.
void AboutShow(HWND dialog);
// The cost data of a catalogue element come with the cost entry of the terminal
// catalogue; until it is part of the installation the button says so.
// The cost entry of the chosen catalogue element (its segment 3 in the open unit) as a
// view; a beep when no element is chosen or no unit is open.
void CostDataShow(HWND dialog, int32_t level, int32_t element, int32_t list);
// The colour of the two texts at the top of a selection dialog.
COLORREF SourceTextColour(HWND dialog);

// What a family gives the source change of its dialogs.
struct FamilySource {
  int32_t kind;
  int32_t catalogueType;
  const char* baseName;
  const char* identification;
  void (*stateClear)();               // clears the family's selection state
  void (*stateLoad)(const char* file);  // reads the family's state file of the source
  void (*listsFill)(HWND dialog);     // refills the dialog's lists
  void (*presetTake)();               // makes the caller's item the selection
};
// A family's catalogue (kind, catalogue type, base name, identification) with the hooks of
// another of its dialogs: none for a list dialog, which keeps its sources' states itself.
constexpr FamilySource FamilySourceWith(const FamilySource& catalogue, void (*stateClear)() = nullptr,
                                        void (*stateLoad)(const char*) = nullptr,
                                        void (*listsFill)(HWND) = nullptr, void (*presetTake)() = nullptr) {
  return {catalogue.kind, catalogue.catalogueType, catalogue.baseName, catalogue.identification,
          stateClear, stateLoad, listsFill, presetTake};
}
// Choosing another item of the source combo: false when the dialog must end with 0.
bool SourceChange(HWND dialog, const FamilySource& family);
// The first-selection radios.
void PresetLastSelected(HWND dialog, const FamilySource& family);
void PresetMarkedItem(HWND dialog, const FamilySource& family);

// The messages every selection dialog handles alike: the tooltips of 4103 and 32135,
// the source combo (drawing, change), the colours of the two texts at the top, the
// manufacturer button, the tree/list switch and the first-selection radios. True when
// the message was handled; *result is what the dialog procedure returns.
struct CommonDialog {
  const FamilySource* family;
  ToolTipList* tips;
  bool hasListVariant;  // false: the list radio stays disabled
};
void CommonDialogInit(HWND dialog, const CommonDialog& common);
bool CommonDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, const CommonDialog& common,
                         INT_PTR* result);

// One selection family's part in the selection run.
struct SelectionFamily {
  int32_t kindCode = 0;       // the `SelectionKindCode` of the family
  int32_t kind = 0;           // its `CatalogueKind`
  size_t workBlocks[2] = {};  // sizes of the work blocks it takes (0: none)
  void (*callerTake)(void* const* blocks) = nullptr;  // keeps the caller's preset item
  INT_PTR (*treeDialog)(HWND owner) = nullptr;
  INT_PTR (*listDialog)(HWND owner) = nullptr;
  void (*resultCopy)(void* const* blocks) = nullptr;  // into the caller's variables, on a pick
  void (*flagsSave)(HWND owner) = nullptr;            // the family's Qualified.Ini flags
};
// The frame of the family entries: the optical data, the work blocks, the kind's state,
// the caller's preset, the tree and list dialogs until one ends, the result, and the
// restored editing words and freed resources. 1 taken, 0 cancelled or failed.
int32_t SelectionRun(HWND owner, const SelectionFamily& family, int32_t flags, char* callerName, int32_t item);
// The kind code of the running selection.
int32_t& SelectionKindCode();

}  // namespace catpicker
