// The terminal catalogue's services that the modules which show a terminal maker's
// catalogue compile in: the selection record and the type, terminal and accessory item
// records with their readers, the list layouts kept in "Terminal.ini", the owner-drawn
// rows, function rows and online button, the item picture, the hover information
// window and the terminal page "WeidTerminalBox". Each copy works on the globals of the
// module that compiles it in, as the catalogue readers of the original did.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "connectionplace/connection_place.h"
#include "appl_dll_vez_mu.h"
#include "frame/name_lists.h"
#include "list_control.h"
#include "qualified_db.h"
#include "stores/catalogue_records.h"
#include "stores/place_symbol_record.h"
#include "win32.h"

struct RecordBufferDesc;

namespace terminalcatalogue {

constexpr int32_t kCatalogNameSize = 21;
constexpr int32_t kTypeDataSize = 316;
constexpr int32_t kTerminalDataSize = 427;
constexpr int32_t kNominalDataSize = 415;
constexpr int32_t kAssignedTerminalsSize = 11264;
constexpr int32_t kAssignedTerminalSize = 22;
constexpr int32_t kTerminalDataLifeCycleAt = 117;
constexpr int32_t kNominalDataLifeCycleAt = 105;
constexpr int32_t kTypeReplacements = 5;
constexpr char kTerminalIni[] = "TarvoWin32\\UserSettings\\Terminal.ini";
constexpr char kTerminalCodeListTag[] = "Terminal_KOD_V9.10";

#pragma pack(push, 1)
// The selection of a catalogue tree (kind or group, type, item), also its state file.
struct [[gnu::packed]] CatalogSelectionRecord {
  uint8_t changed;  // 255 unchanged: the state file is not written
  int16_t kind;     // -1 or 0 none
  int16_t type;
  int16_t code;
  char kindName[kCatalogNameSize];
  char typeName[kCatalogNameSize];
  char codeName[kCatalogNameSize];
};
static_assert(sizeof(CatalogSelectionRecord) == 70);
static_assert(offsetof(CatalogSelectionRecord, kind) == 1);
static_assert(offsetof(CatalogSelectionRecord, code) == 5);
static_assert(offsetof(CatalogSelectionRecord, kindName) == 7);
static_assert(offsetof(CatalogSelectionRecord, typeName) == 28);
static_assert(offsetof(CatalogSelectionRecord, codeName) == 49);

// A recommended replacement of a type that its maker no longer recommends.
struct [[gnu::packed]] TypeReplacement {
  int32_t type;  // 0 or less: empty
  char name[25];
};
static_assert(sizeof(TypeReplacement) == 29);

// The data of a terminal type (segment 3 of its level-2 element).
struct [[gnu::packed]] TypeDataRecord {
  char nominalCurrent[11];
  char nominalVoltage[11];
  char crossSection[11];
  float size[3];  // X, Y, Z in mm
  uint8_t rail;   // 1 "TS 32", 2 "TS 35" ("NS 35" of the third maker)
  uint8_t functions;  // 0x02 breakable, 0x04 short-circuit, 0x08 lamella, 0x10 bus rail
  int32_t jack[3];    // optical connector code
  uint8_t levels[9];  // [0] number of levels
  char wireMin[11];
  char wireMax[11];
  uint8_t wireCount;  // connectable wires
  uint8_t kept91[10];
  uint8_t maker;
  uint8_t lifeCycle;  // not zero: the maker no longer recommends it
  uint8_t kept103[32];
  TypeReplacement replacements[kTypeReplacements];
  uint8_t rest[kTypeDataSize - 280];
};
static_assert(sizeof(TypeDataRecord) == kTypeDataSize);
static_assert(offsetof(TypeDataRecord, size) == 33);
static_assert(offsetof(TypeDataRecord, rail) == 45);
static_assert(offsetof(TypeDataRecord, functions) == 46);
static_assert(offsetof(TypeDataRecord, jack) == 47);
static_assert(offsetof(TypeDataRecord, levels) == 59);
static_assert(offsetof(TypeDataRecord, wireMin) == 68);
static_assert(offsetof(TypeDataRecord, wireMax) == 79);
static_assert(offsetof(TypeDataRecord, wireCount) == 90);
static_assert(offsetof(TypeDataRecord, maker) == 101);
static_assert(offsetof(TypeDataRecord, lifeCycle) == 102);
static_assert(offsetof(TypeDataRecord, replacements) == 135);

// The data of a terminal item (segment 4 of its level-3 element of the terminal tree).
struct [[gnu::packed]] TerminalDataRecord {
  char colour[24];
  char material[24];
  char supplement[24];
  uint8_t kept72[8];
  int32_t packageQuantity;
  char designation[33];
  uint8_t lifeCycle;  // not zero: the maker no longer recommends it
  uint8_t kept118[181];
  char description[128];
};
static_assert(sizeof(TerminalDataRecord) == kTerminalDataSize);
static_assert(offsetof(TerminalDataRecord, packageQuantity) == 80);
static_assert(offsetof(TerminalDataRecord, lifeCycle) == kTerminalDataLifeCycleAt);
static_assert(offsetof(TerminalDataRecord, description) == 299);

// The data of an accessory item (segment 4 of its level-3 element of the accessory tree).
struct [[gnu::packed]] NominalDataRecord {
  char colour[24];
  char material[24];
  char size[24];
  uint8_t kept72[24];
  int32_t packageQuantity;
  int32_t assignedCount;  // the entries of segment 5
  uint8_t kept104;
  uint8_t lifeCycle;      // bit 0: the maker no longer recommends it
  uint8_t kept106[181];
  char description[128];
};
static_assert(sizeof(NominalDataRecord) == kNominalDataSize);
static_assert(offsetof(NominalDataRecord, packageQuantity) == 96);
static_assert(offsetof(NominalDataRecord, assignedCount) == 100);
static_assert(offsetof(NominalDataRecord, lifeCycle) == kNominalDataLifeCycleAt);
static_assert(offsetof(NominalDataRecord, description) == 287);

// A terminal an accessory fits (segment 5 of the accessory item).
struct [[gnu::packed]] AssignedTerminalEntry {
  char code[21];
  uint8_t rails;  // bit 0 fits "TS 32", bit 1 "TS 35"; none: not given
};
static_assert(sizeof(AssignedTerminalEntry) == kAssignedTerminalSize);
static_assert(kAssignedTerminalsSize == 512 * kAssignedTerminalSize);

// The chosen symbol of a selection dialog.
struct [[gnu::packed]] SymbolSelection {
  uint8_t kind;    // 255 none
  int16_t number;  // -1 none
  char name[36];
};
static_assert(sizeof(SymbolSelection) == 39);
#pragma pack(pop)

// The host record, the resource library the services use (titles, templates, texts)
// and the module's message box (VolmarkBoxQuestion's arguments; null: VolmarkMain's).
typedef int32_t (*CatalogueMessageBox)(HWND owner, HINSTANCE instance, int32_t id, const char* text, int32_t icon,
                                       int32_t type);
void TerminalCatalogueBind(ApplDllVezMu* host, HINSTANCE resources, CatalogueMessageBox box = nullptr);

// Record readers: the buffer cleared, then segment 3 of a level-2 element (type data),
// segment 4 of a level-3 element (terminal data, accessory nominal data); 1 when the
// element is not above 0, the unit is 8 or less or the read fails, else 0.
int32_t TypeDataRead(int32_t unit, int32_t element, TypeDataRecord* buffer);
int32_t TerminalDataRead(int32_t unit, int32_t element, uint8_t* buffer /* 427 */);
int32_t NominalDataRead(int32_t unit, int32_t element, uint8_t* buffer /* 415 */);
// Whether a group (level 1) or accessory type (level 2) is no longer recommended: its
// 183-byte segment 3 read and its byte 1 not zero (`bitOnly`: bit 0 of it set).
bool CatalogueGroupFlagged(int32_t unit, int32_t level, int32_t element, bool bitOnly);
// The module's current type record: cleared (zero, "?" as each of the three nominal
// texts), and read from segment 3 of a level-2 element without a unit check (-1 for an
// element below 1, else the read's result).
TypeDataRecord& CurrentTypeData();
void TypeDataClear();
int32_t ApparatTypeDataRead(int32_t unit, int32_t element);
// The terminals an accessory fits (`count` entries of segment 5 of its level-3 element,
// the count from its nominal data) into an 11,264-byte buffer, cleared first: 1 for an
// element below 1, a unit of 8 or less or a failed read, 0 when read or for no count.
int32_t AssignedTerminalsRead(int32_t unit, int32_t element, int32_t count, AssignedTerminalEntry* buffer);
// The 10-byte header of a symbol element (segment 3; level 2 of a kind-1 symbol
// database, level 1 of the others), zeroed first: 0 for an element below 1, else the
// read's result.
int32_t SymbolElementHeaderRead(int32_t unit, int32_t kind, int32_t element, uint8_t* record /* 10 */);
// The module's database state record (955 bytes, "Segbase.Ini" after a folder or a
// file-name prefix): the graphic defaults until it is loaded, once, from the project's
// data directory, or by `CatalogueDatabaseStateLoad` from another place.
constexpr int32_t kDatabaseStateSize = 955;
constexpr int32_t kDatabaseStatePlaceText = 219;     // the place symbols' text attribute
constexpr int32_t kDatabaseStatePlaceOutline = 271;  // the place symbols' outline line attribute
const uint8_t* CatalogueDatabaseState();
void CatalogueDatabaseStateLoad(const char* prefix);
// The module's current drawing record of a layout symbol, read from (unit, level,
// element, segment): cleared, its name alignment preset from the database state's place
// text attribute (a shorter stored record keeps it), read when the element is above 0;
// with the host record bound, a record without an extent takes the view window (also
// into the stored block extent), any other sets both to its extent.
modulekit::PlaceSymbolRecord& CurrentSymbolDrawRecord();
void SymbolDrawDataRead(int32_t unit, int32_t level, int32_t element, int32_t segment);
// The module's chosen symbol, and its reset to none ("Nincs elnevezve...").
SymbolSelection& CurrentSymbolSelection();
void SymbolSelectionClear();
// The six list buffers of the terminal and accessory trees (groups and types 257 entries
// of 23 bytes, codes after their 19-byte list header 74 entries), zero-filled when taken:
// 1 when one cannot be taken (those taken stay until freed), else 0. Freeing twice is
// harmless.
constexpr int32_t kTerminalListBuffers = 6;
constexpr size_t kNameListBufferSize = 5911;
constexpr size_t kCodeListBufferSize = 1721;
enum TerminalListBufferKind : int32_t {
  kTerminalGroupList,
  kTerminalTypeList,
  kTerminalCodeList,
  kAccessoryGroupList,
  kAccessoryTypeList,
  kAccessoryCodeList
};
int32_t TerminalListBuffersAlloc();
void TerminalListBuffersFree();
uint8_t* TerminalListBuffer(TerminalListBufferKind kind);
// The index of a symbol database (element 2 of level 0 for kind 1, else element 1): its
// count from the element's first characteristic word (0..2048, else 0) and its entries
// (segment 1; another length than the count's gives 0 entries) in a block of the
// module; a negative characteristic read is returned, else the segment read's result.
// The caller frees an earlier block before the next read.
int32_t SymbolIndexRead(int32_t unit, int32_t kind);
void SymbolIndexFree();
int32_t SymbolIndexCount();
const modulekit::SymbolIndexEntry* SymbolIndexEntries();
// The index's 2,304-byte group block (segment 3) and its 8 bytes per entry (segment 4,
// read after the index), passed on whole: the read's result.
constexpr int32_t kSymbolIndexGroupsSize = 2304;
constexpr int32_t kSymbolIndexLinksSize = 16384;
int32_t SymbolIndexGroupsRead(int32_t unit, int32_t kind);
int32_t SymbolIndexLinksRead(int32_t unit, int32_t kind);
const uint8_t* SymbolIndexGroups();
const uint8_t* SymbolIndexLinks();
// The 15-character text of segment 1 of an element into `text` (16 bytes): "?" and
// zeros for an element below 1 (-1) or a segment of another length; else the Segbase
// result.
int32_t CatalogItemTextRead(int32_t unit, int32_t level, int32_t element, char* text);
// The rail text of a type: "TS 32"/"TS 35" ("NS 35" of the third maker), `none` else;
// "-" appended for a breakable type.
std::string RailText(const TypeDataRecord& data, int32_t maker, const char* none);

// The catalogue's report lists and their layouts in "Terminal.ini".
enum CatalogueListKind : int32_t {
  kWeidTypeList,  // terminal kinds
  kWeidTermList,  // terminal types
  kWeidKodList,   // terminal codes
  kWeidMiscList,  // accessory kinds
  kWeidTartList,  // accessories
  kWeidCikkList,  // article numbers
  kWeidModList,   // function pages: groups
  kWeidFunctLis1, // set pages: types
  kWeidKodList1,  // set pages: sets
  kWeidFunctLis2, // item pages: types
  kWeidKodList2,  // item pages: items
  kCatalogueLists
};
ListControlDesc& CatalogueListDesc(CatalogueListKind kind);
// The built-in widths copied aside once while the library is loaded, and put back on the
// lists of a page (system menu command 1006).
void CatalogueListDefaultsKeep();
void CatalogueListDefaultsRestore(HWND page, CatalogueListKind first);
void CatalogueListDefaultRestore(HWND page, CatalogueListKind kind);
// The columns of a page's list from its Terminal.ini section; the widths written back.
HWND CatalogueListCreate(HWND page, CatalogueListKind kind);
void CatalogueListSave(HWND* list, CatalogueListKind kind);

// The texts of a row's columns, asked for while a list is filled.
typedef std::string (*CatalogueCellText)(void* context, int32_t row, int32_t column);
// Fills a list with one row per entry (item data = row), each column's text from
// `cell`, the row of `current` selected and focused; `marks` (may be null) tells which
// rows are drawn as no longer recommended. An empty list gets the placeholder row
// (item data 32000) and is disabled. No selection is reported while it fills.
void CatalogueListFill(HWND list, CatalogueListKind kind, const modulekit::TerminalListEntry* entries, int32_t count,
                       int32_t current, CatalogueCellText cell, void* context, const bool* marks);
// The row a list notification chose (a row becoming selected), -1 for none or while a
// list is filled; `doubleClick` set for a double click on a row.
int32_t CatalogueListChosen(const NMHDR* notification, bool* doubleClick);
// Whether a row of a list kind is drawn as no longer recommended (set by the fills).
bool CatalogueRowFlagged(CatalogueListKind kind, int32_t row);

// Row colours of a maker list: selected white (flagged rows light orange) on blue,
// focused on grey, the placeholder row red on light grey, flagged rows on light orange,
// others on the window colour.
void CatalogueRowColours(UINT itemState, bool flagged, bool placeholder, COLORREF* back, COLORREF* fore);
// Owner-draws one row of a maker list column by column from its item texts.
void CatalogListItemDraw(const DRAWITEMSTRUCT* item, HWND list, CatalogueListKind kind);
// Owner-draws a row of the general dialog's type or code list box: selected white on
// blue, focused or disabled on light grey, flagged rows on light orange, an empty list
// "Nincsenek típusok!!!" / "Nincsenek sorkapcsok!!!" in red.
void TerminalTypeItemDraw(const DRAWITEMSTRUCT* item, const char* text, bool flagged, bool empty);
void TerminalCodeItemDraw(const DRAWITEMSTRUCT* item, const char* text, bool flagged, bool empty);
// The function rows 1-4 of a type's functions: the items' data the row numbers, padded
// with empty rows to four.
void FunctionRowsFill(HWND list, uint8_t functions);
// The "SorLec" bitmap of the module's resources, loaded once; freed with the library's
// pages (FunctionRowBitmapFree).
HBITMAP FunctionRowBitmap();
void FunctionRowBitmapFree();
// Owner-draws row 1-4 of the function list: its picture and its text on light grey.
void TerminalPropertyItemDraw(const DRAWITEMSTRUCT* item);
// The texts of function rows 1-4 (breakable, short-circuitable, lamellable, railable):
// dotted defaults that the strip editor replaces from strings 1364-1367 at its start.
struct FunctionRowTextSet {
  char breakable[22];
  char shortable[26];
  char lamellable[26];
  char railable[23];
};
FunctionRowTextSet& FunctionRowTexts();
// Owner-draws the online page button: yellow face with blue text, grey when disabled, a
// 3-D frame (sunken when pressed), its caption centred.
void LinkButtonDraw(const DRAWITEMSTRUCT* item);
// The underlined small font of the online button (width 6, height 10, "MS Sans Serif", CE).
HFONT UnderlinedFontCreate(int32_t width, int32_t height, int32_t weight, const char* face, int32_t charset);

// The picture of a catalogue item (segment 6 of its level-3 element).
int32_t CatalogPictureMissing(int32_t unit, int32_t element);
void TerminalPictureShow(HWND owner, const char* text1, const char* text2, int32_t unit, int32_t element);

// The hover information window over a page's two lists (type list, item list).
struct HoverInfoSource {
  int32_t unit = -1;
  int32_t page = 0;  // 0 terminal page, 1 accessory page
  int32_t maker = -1;
  const char* makerName = "";  // the display name
  const CatalogSelectionRecord* selection = nullptr;
  const modulekit::TerminalListEntry* types = nullptr;
  int32_t typeCount = 0;
  const modulekit::TerminalListEntry* items = nullptr;
  int32_t itemCount = 0;
};
void HoverInfoSourceSet(const HoverInfoSource& source);
// WM_SETCURSOR of the page: a client-area mouse move to a new place closes the window
// and restarts the hover timer.
void HoverInfoTimerRestart(LPARAM setCursor, HWND page);
void HoverInfoWindowClose(HWND page);
// WM_TIMER 64400 of the page: opens the window over the hovered row of the type list or
// the item list (page kind 0 terminal page, 1 accessory page).
void HoverInfoTimerCheck(HWND page, HWND typeList, HWND itemList, int32_t pageKind);
// The rows the window shows for a row ("label", "value", bold, indented; a separator; a
// step down of `gap` pixels): for tests and for the painting.
struct HoverInfoRow {
  std::string label, value;
  bool bold = false, indented = false, warning = false, separator = false;
  int32_t gap = 0;
};
// Paint 0: measures the hovered row's panel and sizes the window and its close button;
// paint 1: draws it (WM_PAINT).
void TerminalInfoPanelDraw(HWND window, HFONT bold, int32_t paint);
// One cell: the text (an empty one a blank) at the row rectangle moved right by `x`;
// measuring widens `maxWidth` to `extra` + its width; `advance` moves the row down by
// its height + 2.
void InfoPanelTextCell(HDC dc, int32_t paint, RECT* row, int32_t x, int32_t extra, int32_t* maxWidth,
                       int32_t advance, const char* text);
// `typeList`: the type list hovered (else the item list); `row` its item data.
std::vector<HoverInfoRow> HoverInfoRows(bool typeList, int32_t row);

// The terminal page "WeidTerminalBox" over the module's terminal tree.
struct TerminalPageModel {
  int32_t unit = -1;
  int32_t maker = -1;
  HWND main = nullptr;  // the dialog that takes OK
  CatalogSelectionRecord* selection = nullptr;
  const modulekit::TerminalListEntry* kinds = nullptr;
  const int32_t* kindCount = nullptr;
  const modulekit::TerminalListEntry* types = nullptr;
  const int32_t* typeCount = nullptr;
  const modulekit::TerminalListEntry* codes = nullptr;
  const int32_t* codeCount = nullptr;
  const TypeDataRecord* typeData = nullptr;  // of the chosen type
  const char* material = nullptr;            // of the chosen code
  const bool* accessoryLock = nullptr;       // a double click only beeps while set
  // A double click on a row of any list; without it a double click on a code row takes
  // OK unless the lock is set.
  void (*activate)() = nullptr;
  const char* makerName = "";
  // A row chosen at level 0 (kind), 1 (type) or 2 (code): the module takes it into the
  // selection and reads the lists below it.
  void (*choose)(int32_t level, int32_t index) = nullptr;
  void (*cost)(HWND page) = nullptr;
  void (*online)(HWND page) = nullptr;
  void (*refresh)(HWND page) = nullptr;  // the module's own fields after a start or a choice
  // The current type (level 1) or code (level 2) chosen again: its record read again.
  void (*reread)(int32_t level) = nullptr;
};
void TerminalPageModelSet(const TerminalPageModel& model);
INT_PTR CALLBACK TerminalPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The panels of the terminal type dialog ("SorkapocsBox": group list 1402, type list
// 1408, code list 1421 with the type's data beside them) over the module's loaded
// terminal lists and its current type record. The caller sets the source before the
// fills; a fill-only flag of 0 or less also enables the type data (when there are types
// and the database was opened writable) and the material number.
constexpr int32_t kTypeDialogMostTypes = 256;
constexpr int32_t kTypeDialogMostCodes = 73;
struct TypeDialogSource {
  CatalogSelectionRecord* selection = nullptr;  // the terminal selection
  const modulekit::TerminalListEntry* groups = nullptr;
  const int32_t* groupCount = nullptr;
  const modulekit::TerminalListEntry* types = nullptr;
  const int32_t* typeCount = nullptr;
  const modulekit::TerminalListEntry* codes = nullptr;
  const int32_t* codeCount = nullptr;
  int32_t unit = -1;  // the catalogue in use
};
// What the fills keep: each entry's no longer recommended byte, those of the chosen
// type and item (0 when not listed), and the chosen item's material number text.
struct TypeDialogPanelState {
  uint8_t typeFlags[kTypeDialogMostTypes + 1] = {};
  uint8_t codeFlags[kTypeDialogMostCodes + 1] = {};
  int32_t typeDiscontinued = 0;
  int32_t itemDiscontinued = 0;
  char itemText[15] = {};
};
void TypeDialogSourceSet(const TypeDialogSource& source);
TypeDialogPanelState& TypeDialogPanels();
void TypeDialogGroupsFill(HWND dialog, int32_t fillOnly);
void TypeDialogTypesFill(HWND dialog, int32_t fillOnly);
void TypeDialogTypeDataShow(HWND dialog);
void TypeDialogItemsFill(HWND dialog, int32_t fillOnly);
// WM_DRAWITEM of list box 1408 and 1421 (other controls are not painted): the entry's
// text, no longer recommended rows (of an item row also all of such a type) on light
// orange unless selected, an empty list's red line.
void TypeDialogTypeDraw(const DRAWITEMSTRUCT* item);
void TypeDialogItemDraw(const DRAWITEMSTRUCT* item);
// The terminal selection to none ("Nincs elnevezve...", "Nincs...") and the item text "?".
void TerminalSelectionReset();

// The module's catalogue database source: the sources its catalogue dialogs offer (the
// owner-drawn combo 1111, each item's data its position, a manufacturer database's the
// first manufacturer position plus its slot), the one selected, the manufacturer
// database switched to and its state file.
enum : uint8_t {
  kSourceAll = 0x01,
  kSourceProject = 0x02,
  kSourceWorkplace = 0x04,
  kSourceCentral = 0x08,
  kSourceQualified = 0x10,  // offered only without kSourceAllButExcluded
  kSourceManufacturers = 0x20,
  kSourceSelectedOnly = 0x40,     // only the manufacturer database selected for the kind
  kSourceAllButExcluded = 0x80,   // every manufacturer database but the kind's excluded one
};
struct CatalogueSourceState {
  uint8_t flags = kSourceProject;
  int32_t selected = kSourceProject;
  // Combo positions of the sources 0x01 to 0x10 and of the first manufacturer database,
  // then the current item's data; 255 not offered.
  uint8_t items[7] = {255, 255, 255, 255, 255, 255, 255};
  int32_t sourceNumber = 0;  // 0 project, 1 workplace, 2 central, 4 manufacturer; -1 saved
  int32_t qualifiedKind = 0;
  char manufacturer[24] = {};
  int32_t unit = -1;
  char statePath[256] = {};
  char names[48][24] = {};
  int32_t sortIndex[48] = {};
};
// The module's database kind (4 layout symbols "Duvezido", 5 "Szekreny", 6 "Keszulek",
// 7 "Kabelek", 8 "Sorkapoc", 9 "Anyagok") and its settings record's source byte.
void CatalogueSourceBind(int32_t moduleKind, const uint8_t* settingsSource);
CatalogueSourceState& CatalogueSource();
int32_t CatalogueSourceModuleKind();
// The data sheet of the manufacturer database switched to (cleared when not writable).
const uint8_t* CatalogueSourceDataSheet();
// Fills and selects the combo: 1 when it holds at most one item (it is then disabled).
int32_t FillCatalogueSourceCombo(HWND dialog);
void EnableQualifiedSheetButton(HWND dialog);
// Switches to manufacturer database `slot` of the module's qualified kind (the two
// shared writable words to what its reopening allowed): 0, or 1 refused (slots above
// 47 and free slots with the system's error message).
int32_t SelectQualifiedManufacturerDatabase(HWND window, int32_t slot, int32_t writable);
// The data sheet of the kind's selected manufacturer database; a beep when none.
void ShowQualifiedDataSheet(HWND window, int32_t kind, int32_t control);
// The names of a kind's manufacturer databases at their slots and the slots in name
// order (runs of digits by value); the position of a name in the list, 0 when absent.
void QualifiedNamesSortedIndex(int32_t kindIndex, int32_t* count);
int32_t QualifiedNameIndex(const char* name);
// 1 saves the source state (and the item positions go to 255, the source number to -1),
// 0 puts it back.
void SaveRestoreCatalogueSource(int32_t save);
// The source from the settings record's byte: 0 workplace, 1 central, 3 manufacturer
// databases, else the project.
void CatalogueSourceFromSettings();
// "<Létesítmény>", the project database's name in the source lists.
void ProjectSourceName(char* buffer, int32_t size);

// The segment of a catalogue element that holds its cost record, in every catalogue.
constexpr int32_t kCostDataSegment = 3;
// The cost entry "KoltsegMegadasBox" ("KoltsegMegadasBoxRus" with the Russian edition)
// on the cost record (segment `segment`) of one catalogue element: the record read, the
// dialog run, and the record written back when it ended with OK, the module's changed
// flag is set and the call is still editable (a database not opened writable makes it a
// view). `list` shows the linked items.
void KoltsegMegadas(HWND owner, int32_t unit, int32_t level, int32_t element, int32_t segment, int32_t editable,
                    int32_t list);
INT_PTR CALLBACK CostEntryDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void CostEntryInit(HWND dialog);
// The linked items into the list, row `row` current.
void CostLinkedItemsFill(HWND dialog, int32_t row);
// The texts kept under "Modul0", "Modul1", ... of a section of a user settings file
// added to a combo box.
void CostComboHistoryLoad(HWND dialog, int32_t combo, const char* section, const char* fileName);
// The module's changed flag that a stored change of the cost entry sets (never cleared
// by it); the layout module shares it with its layout list window.
int32_t& CostEntryChanged();

// Fixed segments of catalogue and symbol units.
constexpr int32_t kDrawingSegmentMost = 128000;
constexpr int32_t kDrawingSegmentHead = 13;  // stored beyond a record buffer's used length
constexpr int32_t kSymbolDataSize = 52163;
constexpr int32_t kTypeCodeIndexMost = 2048;
#pragma pack(push, 1)
// An entry of the catalogue's code index, the one layout of every catalogue's.
using TypeCodeEntry = modulekit::PlanSignEntry;
#pragma pack(pop)
// The three characteristic names of a type group (segment 3 of its level-2 element:
// "Attribute_V10.0" and three 21-byte names, or the older 33 bytes of three 11-byte
// names) into the module's attribute record, "?" each when cleared or of another form;
// then the group's attribute list. -1 for an element below 1, a negative read result of
// the head, else the list read's result.
int32_t TypeAttributesRead(int32_t unit, int32_t element);
// The module's type code (segment 4 of a level-2 element, exactly 4 bytes), "?" when
// none was read: -1 for an element below 1, else the read's result.
const char* CurrentTypeCode();
int32_t TypeCodeRead(int32_t unit, int32_t element);
// The catalogue's code index: its count (segment 2, 2 bytes, 0..2048; else 0) and its
// entries (segment 3, count x 6 bytes; another length gives the count 0). A negative
// read result is returned, -1 when the entries cannot be held.
int32_t TypeCodeIndexRead(int32_t unit);
int32_t TypeCodeIndexCount();
const TypeCodeEntry* TypeCodeIndexEntries();
// A record buffer stored as a segment (at most 128,000 bytes, 13 beyond its used
// length). The read clears the sort-layer table first and sets the used length only
// when more than 13 bytes were read; both do nothing for an element below 1.
void DrawingSegmentRead(int32_t unit, int32_t level, int32_t element, int32_t segment, RecordBufferDesc* buffer);
void DrawingSegmentWrite(int32_t unit, int32_t level, int32_t element, int32_t segment, RecordBufferDesc* buffer);
// A symbol's placement data (segment 10, 52,163 bytes), kept only when its first text
// is "V10.0"; else the buffer is left cleared.
void SymbolDataV10Read(int32_t unit, int32_t level, int32_t element, uint8_t* buffer);
// A cabinet symbol's side views in its placement data: their count (int32 at byte 6,
// held to 0..12), side view j's (0-based) name (64 characters from byte 10 of its
// 4,338-byte block) and the three floats of its drawing record that place its name text
// (x, y and direction, bytes 102, 106 and 110 of the first block), and the mounting
// plate block (the data's last 97 bytes).
constexpr int32_t kSymbolDataSideViews = 12, kSymbolDataViewSize = 4338, kSymbolDataPlateSize = 97;
int32_t SymbolDataSideViewCount(const uint8_t* data);
const char* SymbolDataSideViewName(const uint8_t* data, int32_t view);
void SymbolDataSideViewLabel(const uint8_t* data, int32_t view, float* xyAngle3);
const uint8_t* SymbolDataPlateBlock(const uint8_t* data);
// A circuit symbol's drawing (segment 1 of level 1, at most 128,000 bytes): 1 to 2048
// from the circuit symbol database (unit 4), above from the qualified one (element
// number - 2048; a unit outside 17..127 is logged and nothing is read).
void CircuitSymbolDrawingRead(int32_t number, uint8_t* buffer);

// The function lists of a maker's catalogue (segment 1 of level-0 elements 3 to 12):
// which accessory items go with which terminal types.
constexpr int32_t kFunctionListMost = 3830;
constexpr char kFunctionListVersion[] = "V9.10";
#pragma pack(push, 1)
// One catalogue item with the names of its three levels.
struct [[gnu::packed]] ItemRefGroup {
  char groupName[21];
  int16_t group;
  char typeName[21];
  int16_t type;
  char itemName[21];
  int16_t item;
};
static_assert(sizeof(ItemRefGroup) == 69);

struct [[gnu::packed]] FunctionListHead {
  int16_t kind;   // 1 sets, 2 to 4 items
  int16_t count;  // 0..3830
  char version[6];
};
static_assert(sizeof(FunctionListHead) == 10);

// An entry of a set list (kind 1).
struct [[gnu::packed]] FunctionSetEntry {
  ItemRefGroup items[3];
  char name[21];
  int16_t terminalType;  // level 2
  int16_t capacity;
  uint8_t kept232[2];
  uint8_t flags;  // bit 0: no longer recommended
  uint8_t kept235[309];
};
static_assert(sizeof(FunctionSetEntry) == 544);
static_assert(offsetof(FunctionSetEntry, name) == 207);
static_assert(offsetof(FunctionSetEntry, capacity) == 230);
static_assert(offsetof(FunctionSetEntry, flags) == 234);

// An entry of an item list (kinds 2 to 4).
struct [[gnu::packed]] FunctionItemEntry {
  ItemRefGroup item;
  char terminalTypeName[21];
  int16_t terminalType;  // level 2; of the rail lists the rail kind
  char colour[24];
  char material[24];
  char supplement[24];
  double width;  // mm along the rail
  double height;
  double depth;
  int32_t valueA;
  int32_t valueB;
  uint8_t converted;  // 1: brought from the older layout
  uint8_t flags;      // bit 0: no longer recommended
  uint8_t kept198[438];
};
static_assert(sizeof(FunctionItemEntry) == 636);
static_assert(offsetof(FunctionItemEntry, terminalType) == 90);
static_assert(offsetof(FunctionItemEntry, width) == 164);
static_assert(offsetof(FunctionItemEntry, valueA) == 188);
static_assert(offsetof(FunctionItemEntry, converted) == 196);
#pragma pack(pop)

// Loads one function list (the one loaded before released): its kind 1 to 4; -1 for an
// element below 3 or a unit below 9, and with a beep for another kind; a negative
// database result when a read fails; 0 for an empty segment. A list of the older layout
// is converted to "V9.10" on reading.
int32_t FunctionListRead(int32_t unit, int32_t element);
void FunctionListRelease();
// The loaded list: its head, and its entries by kind (null when the loaded list is of
// the other kind or none is loaded).
const FunctionListHead* FunctionListLoaded();
const FunctionSetEntry* FunctionSetList();
const FunctionItemEntry* FunctionItemList();

// The accessories of one terminal strip (the strip editor's record, stored per strip in
// the field database as "Terminals- V3.0"): per strip row seven slots.
constexpr int32_t kStripRowsMost = 1278;
constexpr int32_t kAccessorySlots = 7;
constexpr char kStripAccessoryVersion[] = "Terminals- V3.0";
#pragma pack(push, 1)
struct [[gnu::packed]] ItemRef {
  int16_t group;
  char typeName[21];
  int16_t type;
  int16_t item;
};
static_assert(sizeof(ItemRef) == 27);

struct [[gnu::packed]] AccessoryPart {
  uint8_t bits;     // 0x01 in use, 0x02 error, 0x04/0x08 marks, 0x10 changed
  uint8_t zero;
  uint8_t runBits;  // 0x01 first row of a run
  uint8_t runRows;
  ItemRef refs[3];
  char maker[33];  // the ManufacturerRef of the references' catalogue
};
static_assert(sizeof(AccessoryPart) == 118);
static_assert(offsetof(AccessoryPart, maker) == 85);

// Slots 0 lamella, 1 and 5 short-circuit bridges, 2 and 6 busbars, 3 separator, 4 module.
struct [[gnu::packed]] StripAccessoryHead {
  char version[16];
  int32_t rowCount;
  uint8_t rail;       // 0 none, 1 "TS 32", 2 "TS 35"
  uint8_t railState;  // set by the strip check
  uint8_t zero;
  double length;      // cm
  ItemRef railItem;
  char railMaker[33];
};
static_assert(sizeof(StripAccessoryHead) == 91);
static_assert(offsetof(StripAccessoryHead, length) == 23);
static_assert(offsetof(StripAccessoryHead, railMaker) == 58);

struct [[gnu::packed]] StripAccessoryRecord {
  StripAccessoryHead head;
  AccessoryPart rows[kStripRowsMost][kAccessorySlots];
};
static_assert(sizeof(StripAccessoryRecord) == 1055719);
#pragma pack(pop)

// What the stored form needs of the strip's rows: each row's accessory key (1 or more)
// and whether it is a terminal row.
struct StripRowKeys {
  const int16_t* keys = nullptr;
  const bool* terminal = nullptr;
  int32_t count = 0;
  // Each row's maker number (0 other, 1-7) and the catalogue it names (its name empty:
  // none); needed only when an older form's maker references are converted.
  const uint8_t* makers = nullptr;
  const ManufacturerReference* catalogues = nullptr;
};
// The stored form into the record (cleared first, "Terminals- V3.0"): the current form
// and the two older ones ("Weidmüller V1.0", "Weidmüller V2.0", whose identification
// then stays in the record until it is written); each entry goes to the first row of
// its key, entries of no row are skipped. 0 when taken, 1 for a stored form of 16
// bytes or less or shorter than its head, 2 for another identification (with a beep).
int32_t StripAccessoryUnpack(const uint8_t* stored, int32_t length, StripAccessoryRecord* record,
                             const StripRowKeys& rows);
// The stored form of the record: the head (row count and "Terminals- V3.0" set), one
// entry per terminal row with a key and a slot in use, then 0.
std::vector<uint8_t> StripAccessoryPack(StripAccessoryRecord* record, const StripRowKeys& rows);
// The accessory record of strip `strip` of mounting place `place` (1-based: segment
// `strip` of the place's level-2 element of the connection place unit), read and
// unpacked (nothing read leaves the record empty under "Terminals- V3.0"; an older form's
// maker references are converted to the current catalogues): 0 when a stored form was
// taken, else 1. The write packs it there, the element's segments raised to `strip`
// first: 0 written, else 1 (also for a unit open for reading only, whose writes the
// database would pass over in silence).
int32_t StripAccessoryRead(int32_t place, int32_t strip, StripAccessoryRecord* record, const StripRowKeys& rows);
int32_t StripAccessoryWrite(int32_t place, int32_t strip, StripAccessoryRecord* record, const StripRowKeys& rows);
// Whether the unit the accessory records are kept in is open and takes writes, and the
// path of its file (the field's "ConectPlace.Inf").
bool StripAccessoriesWritable();
std::string StripAccessoryFile();
// The references of the first `slots` slots of the terminal rows, and the rail's, from
// the numbers of the older catalogues to the makers' current ones (cleared where none is
// found): the rail after the strip's majority maker, each row after its catalogue's name.
void StripAccessoryMakerConvert(StripAccessoryRecord* record, const StripRowKeys& rows, int32_t slots);

}  // namespace terminalcatalogue
